#pragma once
#include <string>
#include <vector>

#include "engine/runtime/path.h"
#include "ui/ui_defaults.h"

namespace zv {

// Text drawn a character at a time: each character wobbles, pulses and fades on the text's own oscillators
// (uiTextEffect 0 all alike, 1 alternate characters, 2 alternate words), or appears typewriter-fashion at
// uiTypeSpeed characters a second (3), or runs along uiPath. Set uiTextValue, then uiAnimated = 1 to
// (re)start; uiAnimated is taken at once and starts none of the base's looping effects. User handler 0
// starts it too.
class ui_textani : public ui_defaults {
  public:
    explicit ui_textani(Engine& engine);

    Path uiPath;  // empty is none
    double uiPathSpeed = 0;  // pixels a frame; a negative speed drops the first character every lap
    int uiPathAbsolute = 0;
    double uiTypeSpeed = 3;
    int uiAlignAni = 1;
    int uiTextEffect = 0;

    // Each shown character as last drawn.
    std::vector<std::string> uiCArray;
    std::vector<double> uiCArrayXpos, uiCArrayYpos, uiCArrayRot, uiCArrayZoom, uiCArrayAlpha;
    std::vector<Color> uiCArrayColor;

    // The typewriter's count of characters shown so far.
    std::size_t typed() const { return typed_; }
    // How far along the path the text's first character is, as a fraction of its length.
    double path_position() const { return path_pos_; }
    bool moving() const { return moving_; }
    // Index of the first character still shown (a negative path speed drops them).
    std::size_t first_shown() const { return first_; }

    void on_draw(Canvas& c) override;
    void on_user(int n, Instance* caller) override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void start();
    void swing();
    void apply_effect();
    void place(Canvas& c);
    void run_path();
    std::string shown_text_;
    bool started_ = false;
    std::size_t first_ = 0, typed_ = 0;
    long long frames_ = 0;
    double wobble_ = 0, pulse_ = 1, fading_ = 1;
    double wobble_dir_ = 1, pulse_dir_ = 1, fading_dir_ = 1;
    double path_pos_ = 0;
    bool moving_ = false;
    std::vector<double> path_turn_;  // the path's heading under each character
    std::vector<bool> off_path_;     // run off the end of an open path
};

// Characters a typewriter at `speed` characters a second has shown after `frames` frames, never more than
// `length`: floor(frames x speed / frame rate). A speed of nothing (or less) shows nothing.
std::size_t typewriter_count(long long frames, double speed, int frame_rate, std::size_t length);

}  // namespace zv
