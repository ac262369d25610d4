#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/dialogs/dialog_types.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/particles.h"
#include "engine/input/events.h"
#include "engine/input/input.h"
#include "engine/runtime/instance.h"

namespace zv {

// A picture or a colour behind every instance of the screen.
struct Background_Layer {
    Image image;
    Color color = c_black;
    bool use_color = false;  // fill with the colour instead of the image
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    bool tile_x = false, tile_y = false;
    double hspeed = 0, vspeed = 0;  // pixels per frame
    double alpha = 1;
    bool visible = true;
};

// Screens, instances and the frame loop. One frame, in order:
//   1. input events and dialog results, 2. frame timers, 3. per-frame handlers, 4. sequences, 5. drawing,
//   6. the requested screen change, restart or end.
// An instance created during a frame starts with the next; one destroyed gets no further handler.
// After 4 the screen's particles move; in 5 they are drawn above every instance. Leaving a screen clears them.
// In 4 an owner advances only if it was active and running when the frame began: one made active, resumed
// or attached during the frame (a choice button, "Continue", a step starting another owner) fires in the next.
class Runtime {
  public:
    using Screen_Builder = std::function<void(Runtime&)>;

    Runtime(Canvas& canvas, Input& input) : canvas_(canvas), input_(input) {}
    ~Runtime();

    // Screens
    void add_screen(std::string_view name, Screen_Builder build);
    bool has_screen(std::string_view name) const { return screens_.find(name) != screens_.end(); }
    std::vector<std::string> screen_names() const;
    void set_first_screen(std::string_view name) { first_screen_ = name; }
    const std::string& first_screen() const { return first_screen_; }
    // Enters the first screen now; call once before the first frame.
    void start();
    const std::string& screen() const { return current_; }

    // Requests, carried out at the end of the frame; a later request replaces an earlier one. A name that
    // is no screen goes to on_unknown_screen, or without one throws std::logic_error naming it: a mistake in
    // the program, never a choice of the player.
    void goto_screen(std::string_view name);
    void restart_screen();
    void restart_program();
    void end_program() { end_requested_ = true; }
    bool ended() const { return ended_; }
    // The screen a pending request will open ("" when none); a restart of the screen names the current one.
    std::string requested_screen() const;
    // The name given to the last goto_screen, even one that a restart of the program outranked.
    const std::string& last_requested_screen() const { return last_requested_; }
    // Whether the current screen was entered by restart_screen rather than arrived at from elsewhere (a
    // goto_screen, even to itself, is an arrival).
    bool restarted() const { return restarted_; }
    // Called instead of throwing with a requested name that is no screen: a shipped program says so and
    // goes somewhere safe rather than stopping a player's game.
    std::function<void(std::string_view)> on_unknown_screen;
    // Called when a program restart has discarded everything, before the first screen is entered.
    std::function<void()> on_program_restart;
    // Called each time a screen has been built, with it current: for what every screen of a kind holds
    // beside its own objects.
    std::function<void(Runtime&)> on_screen_built;
    // Called when the window is closed (its button, Alt+F4), in the frame's input phase; none: the program
    // ends. A close by the system (Ev_Quit::at_once) always ends it.
    std::function<void()> on_close;
    // A finger's press within its reach of something to press: moves (x, y) onto it and returns true. The
    // whole touch, to its lift, is then moved by as much. None: a finger presses where it lands.
    std::function<bool(double& x, double& y, double reach)> aim_touch;
    // Called with each screen's name as it is entered, before it is built (for tools that count them).
    std::function<void(const std::string&)> on_enter;

    // Instances
    template <class T, class... Args>
    T& create(double px, double py, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        adopt(std::move(owned), px, py);
        ref.on_create();
        return ref;
    }
    // Live instances of a kind (derived kinds included), in creation order.
    std::vector<Instance*> instances_of(std::string_view kind, bool include_inactive = false) const;
    Instance* first_of(std::string_view kind, bool include_inactive = false) const;
    // Whether the kind has live, active instances.
    bool exists(std::string_view kind) const { return first_of(kind) != nullptr; }
    std::vector<Instance*> all_instances() const;
    // Runs numbered user handler n of every live active instance of the kind, with the caller.
    void notify(std::string_view kind, int n, Instance* caller);
    void notify(Instance& target, int n, Instance* caller);

    // Screen look
    std::vector<Background_Layer>& backgrounds() { return backgrounds_; }
    Color back_color = c_black;
    bool draw_back_color = true;
    double view_x = 0, view_y = 0;
    Particle_System& particles() { return particles_; }

    // The frame
    void frame(const std::vector<Event>& events, const std::vector<Dialog_Result>& dialog_results = {});
    void draw();
    std::uint64_t frame_number() const { return frame_; }
    Input& input() { return input_; }
    Canvas& canvas() { return canvas_; }

  private:
    enum class Request { none, go, restart_screen, restart_program };
    void adopt(std::unique_ptr<Instance> inst, double px, double py);
    std::vector<Instance*> participants() const;
    bool takes_part(const Instance& i) const;
    void handle_pointer_event(const Event& e);
    void update_hover();
    void run_timers();
    void run_sequences();
    // Which owners may advance in this frame's sequence phase.
    void arm_sequences();
    void finish_frame();
    bool first_layer_covers() const;
    void enter(const std::string& name);
    void discard(bool keep_persistent);

    Canvas& canvas_;
    Input& input_;
    std::map<std::string, Screen_Builder, std::less<>> screens_;
    std::string first_screen_;
    std::string current_;
    std::vector<std::unique_ptr<Instance>> instances_;
    std::vector<Background_Layer> backgrounds_;
    Surface world_;  // drawn into when the view is moved
    Particle_System particles_;
    std::uint64_t frame_ = 0;
    std::uint64_t next_serial_ = 1;
    Request request_ = Request::none;
    std::string request_name_;
    std::string last_requested_;
    bool end_requested_ = false;
    bool restarted_ = false;
    bool ended_ = false;
    bool in_frame_ = false;
    double touch_dx_ = 0, touch_dy_ = 0;  // how far the finger's press was moved onto what it aimed at
};

}  // namespace zv
