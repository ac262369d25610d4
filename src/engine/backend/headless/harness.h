#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace zv {

class Headless_Backend;

// Drives an engine on the headless backend as a player would: frames, pointer, keys, answers to boxes.
// Pointer actions each take the frames a real click takes (press in one frame, release in the next).
class Harness {
  public:
    Harness(Engine& engine, Headless_Backend& backend);

    void frames(int n = 1);

    // Pointer at a point
    void point(double x, double y);
    void down();
    void up();
    void click_at(double x, double y);
    // A finger's press and lift at a point, as a touch screen reports them.
    void tap_at(double x, double y);

    // Pointer on the k-th (from 1) active instance of a kind on the current screen; false if there is none.
    Instance* find(const std::string& kind, int k = 1) const;
    bool click(const std::string& kind, int k = 1);
    bool tap(const std::string& kind, int k = 1);
    bool press(const std::string& kind, int k = 1);
    bool release(const std::string& kind, int k = 1);
    bool hover(const std::string& kind, int k = 1);
    bool leave(const std::string& kind, int k = 1);

    // Keyboard: a key goes down in one frame and up in the next; typed text goes one character a frame.
    void key(Key k, bool shift = false);
    void type(const std::string& text);

    // The window's close button (or Alt+F4), in a frame of its own.
    void close_window();

    // Answers for the next boxes, in order
    void answer(const std::string& text) { engine_.dialogs.queue({Scripted_Answer::text, text}); }
    void answer_yes() { engine_.dialogs.queue({Scripted_Answer::yes, ""}); }
    void answer_no() { engine_.dialogs.queue({Scripted_Answer::no, ""}); }
    void cancel() { engine_.dialogs.queue({Scripted_Answer::cancel, ""}); }
    void accept_default() { engine_.dialogs.queue({Scripted_Answer::keep, ""}); }

    void force(const std::vector<std::int64_t>& draws) { engine_.random.force(draws); }
    const std::string& screen() const { return engine_.runtime.screen(); }
    bool screenshot(const std::string& path) { return engine_.canvas.save_png(path); }

    Engine& engine() { return engine_; }

  private:
    static void centre(const Instance& i, double& x, double& y);
    Engine& engine_;
    Headless_Backend& backend_;
};

}  // namespace zv
