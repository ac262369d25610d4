#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogs/dialog_types.h"
#include "engine/gfx/canvas.h"
#include "engine/input/keys.h"
#include "engine/runtime/sequence.h"

namespace zv {

class Runtime;

// One object of a screen. An object kind is a class; derived kinds call their base's handler to inherit it.
// Every handler runs only while the instance is alive and active.
class Instance {
  public:
    static constexpr int timer_count = 16;

    explicit Instance(std::string_view kind);
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // The most derived kind, and whether this instance is of a kind or derives from it.
    const std::string& kind() const { return kinds_.back(); }
    bool is_kind(std::string_view k) const;
    const std::vector<std::string>& kinds() const { return kinds_; }

    Runtime& runtime() const { return *runtime_; }
    std::uint64_t serial() const { return serial_; }

    // Geometry: the position is the drawing position; the sprite's origin sits there.
    double x = 0, y = 0, xstart = 0, ystart = 0;
    double xscale = 1, yscale = 1, angle = 0;
    double image_alpha = 1;
    Color image_blend = c_white;
    Image sprite;
    int frame = 0;
    // Size of the pointer area when there is no sprite.
    double box_w = 0, box_h = 0;
    virtual Rect bounds() const;
    bool under(double px, double py) const { return bounds().contains(px, py); }

    bool visible = true;     // false: no draw handlers, everything else runs
    bool persistent = false; // survives a change of screen (but not a program restart)

    double depth() const { return depth_; }
    void set_depth(double d) { depth_ = d; }

    bool active() const { return active_; }
    void set_active(bool on) { active_ = on; }
    bool alive() const { return alive_; }
    // Destroys the instance: its destruction handler runs now, it gets no further handler, and it leaves the
    // screen at the end of the frame.
    void destroy();

    // Frame timers: set to n frames, the timer handler runs n frames later (a timer set during a frame starts
    // counting with the next one, whatever phase set it); -1 is off.
    void set_timer(int n, int frames);
    int timer(int n) const;

    Sequence_Runner seq;

    // Handlers
    virtual void on_create() {}
    virtual void on_step() {}
    virtual void on_draw(Canvas& c);  // default: draw the sprite
    virtual void on_draw_end(Canvas&) {}
    virtual void on_press() {}
    virtual void on_hold() {}
    virtual void on_release() {}
    virtual void on_enter() {}
    virtual void on_leave() {}
    virtual void on_wheel(int) {}
    virtual void on_press_anywhere() {}
    virtual void on_hold_anywhere() {}
    virtual void on_release_anywhere() {}
    virtual void on_wheel_anywhere(int) {}
    virtual void on_key_press(Key) {}
    virtual void on_key_release(Key) {}
    virtual void on_text(const std::string&) {}
    virtual void on_timer(int) {}
    virtual void on_user(int, Instance*) {}
    virtual void on_dialog_result(const Dialog_Result&) {}
    virtual void on_destroy() {}
    virtual void on_program_end() {}

    // The draw handler with the sprite in its current state; kinds that draw more call it first.
    void draw_self(Canvas& c) const;

  protected:
    // A derived kind adds its own name in its constructor.
    void add_kind(std::string_view k) { kinds_.emplace_back(k); }

  private:
    friend class Runtime;
    std::vector<std::string> kinds_;
    Runtime* runtime_ = nullptr;
    std::uint64_t serial_ = 0;
    std::uint64_t born_frame_ = 0;
    double depth_ = 0;
    bool active_ = true;
    bool alive_ = true;
    bool pointer_inside_ = false;
    bool seq_armed_ = false;  // active and running as the frame began
    std::array<int, timer_count> timers_{};
    std::array<std::uint64_t, timer_count> timer_set_in_{};  // the frame that set each timer
};

}  // namespace zv
