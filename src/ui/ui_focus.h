#pragma once
// One focus for any hand. The keys (and a pad, whose buttons arrive as keys) move a focus among the
// screen's controls and the rows of its lists: Tab and Shift+Tab in reading order, the arrows by direction
// (inside a list, from row to row); Enter and Space press what has it; Escape presses the screen's way back.
// The pointer's hover moves the same focus, so there is one highlight. The ring shows from the first key
// until the pointer presses; the focus is remembered per screen, so a screen built anew (a trade reopens
// its screen) and a screen come back to keep it.
//
// A control joins by being a screen button or by saying what it is in `focus_kind` (the toolkit's kinds
// do); a screen only tells which button leads back (`Screen_Button::focus_role`).
#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "ui/ui_refs.h"

namespace zv {

// What a screen button is to the keys beyond being pressed: Escape presses `back` (Street, Back), else
// `next` (Continue, when it is the way on), else, where the screen allows it, `quit`; a pad's Start presses
// `quit`.
enum class Focus_Role { none, back, next, quit };

// What the focus does with a control: press it, choose its rows, scroll it, open it (a drop-down), or give
// it the keys (an edit box while it has the caret).
enum class Focus_Kind { none, press, rows, scroll, drop_down, edit };

struct Focus_Target {
    Instance* control = nullptr;
    Rect box;
    Focus_Kind kind = Focus_Kind::none;
    Focus_Role role = Focus_Role::none;
};

// The targets of the current screen, in reading order: by lines from the top, each line from the left.
std::vector<Focus_Target> focus_targets(Runtime& rt);

// The target among `targets` that lies nearest `from` in the direction (dx, dy), one of the four arrows;
// -1 when nothing lies that way.
int focus_neighbour(const std::vector<Focus_Target>& targets, const Rect& from, int dx, int dy, int skip = -1);

// What outlives a screen.
struct Focus_Memory {
    struct Spot {
        std::string kind;  // the control's kind and its place among those of its kind
        int nth = 0;
    };
    bool ring_shown = false;
    std::map<std::string, Spot> by_screen;
    Spot last;  // on any screen: a button of the same kind on the next (the trip's switch) takes it on
};
Focus_Memory& focus_memory(Engine& engine);

// The screen's focus: made by `Ensure_Focus_Keeper` as each screen is built, in front of everything.
class Focus_Keeper : public Instance {
  public:
    explicit Focus_Keeper(Engine& engine);

    // What has the focus now (none when nothing does).
    Instance* focused() const { return focus_.get(runtime()); }
    // Escape presses the quit button when nothing else leads back (the location screens).
    bool escape_quits = false;
    // Moves the focus, as the keys do (the control hears the pointer enter; the one left hears it leave).
    void set_focus(Instance* control);

    void on_create() override;
    void on_step() override;
    void on_key_press(Key k) override;
    void on_draw(Canvas& c) override;

  private:
    bool handle_open_drop_down(Key k);
    void move(int dx, int dy);
    void tab(bool back);
    void press(const Focus_Target& t);
    void escape();
    void scroll_page(Key k);
    // The focused target, or, when there is none, the one the screen starts on.
    int current(const std::vector<Focus_Target>& targets) const;
    int starting(const std::vector<Focus_Target>& targets) const;
    void remember();

    Engine& engine_;
    Owner_Ref focus_;
    Owner_Ref entered_;  // the button told of a key's focus as if the pointer had entered it
    double seen_x_ = -1, seen_y_ = -1;
};

// A finger pressed at (px, py) and covers `reach` around it: when nothing to press lies under it, the
// nearest target within the reach (never one farther than another) takes the press, at its point nearest
// the finger; (px, py) is moved there and true returned.
bool aim_finger(Runtime& rt, double& px, double& py, double reach);

// The current screen's keeper, made unless it has one (it also aims the fingers' presses).
Focus_Keeper& Ensure_Focus_Keeper(Engine& engine);
// The keeper of the current screen, if any.
Focus_Keeper* focus_keeper(Runtime& rt);
// Whether the keys have put the focus on `control` and the ring shows (controls with a hover look of their
// own show it then too).
bool key_focused(Engine& engine, const Instance& control);

}  // namespace zv
