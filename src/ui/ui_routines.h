#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/gfx/canvas.h"

namespace zv {

class ui_listbox;
class ui_listbox_ext_Diner;
class ui_listbox_horz;

// Line-draw callbacks. The list has already chosen its font and alignment (its row_style()); the routine sets
// its own colours and draws on list.canvas().
//
// Extended list: every row in order; returns the height the row takes (0: the row takes no room and cannot
// be picked). x is 0 and y the row's top in the list's off-screen image; rows far above the visible part are
// called at drawing opacity 0 with x = y = 0, only to learn their heights.
using Ext_Line_Draw = std::function<double(ui_listbox_ext_Diner& list, int index, double x, double y,
                                           double line_height, double width, const std::string& item,
                                           int selected)>;
// Plain list: only the rows drawn, at their place on the screen; rows are always one line height apart.
using List_Line_Draw =
    std::function<void(ui_listbox& list, int index, double x, double y, double line_height)>;
// Horizontal list: every cell in order; returns the width the cell takes. `image` is the cell's image, or
// an empty one when it has none.
using Cell_Draw = std::function<double(ui_listbox_horz& list, int index, double x, double y, double height,
                                       double item_width, const std::string& text, int selected,
                                       const Image& image)>;
// Called with the click number instead of playing a click sound.
using Sound_Routine = std::function<void(int click)>;
// Draws a bubble's box in place of the plain one.
using Back_Draw = std::function<void(double left, double top, double right, double bottom, Color back,
                                     Color back2)>;
// A routine without arguments, such as the new game that a toolkit button starts.
using Ui_Action = std::function<void()>;

// The routines that controls name in their properties (uiCustomDrawScript, uiClickSound, uiCustomDrawBack).
// The game registers them; a name nobody registered finds nothing, and the control then does nothing.
class Ui_Routines {
  public:
    void add_ext_line_draw(const std::string& name, Ext_Line_Draw f) { ext_[name] = std::move(f); }
    void add_line_draw(const std::string& name, List_Line_Draw f) { plain_[name] = std::move(f); }
    void add_cell_draw(const std::string& name, Cell_Draw f) { cell_[name] = std::move(f); }
    void add_sound(const std::string& name, Sound_Routine f) { sound_[name] = std::move(f); }
    void add_back_draw(const std::string& name, Back_Draw f) { back_[name] = std::move(f); }
    void add_action(const std::string& name, Ui_Action f) { action_[name] = std::move(f); }

    const Ext_Line_Draw* ext_line_draw(const std::string& name) const { return find(ext_, name); }
    const List_Line_Draw* line_draw(const std::string& name) const { return find(plain_, name); }
    const Cell_Draw* cell_draw(const std::string& name) const { return find(cell_, name); }
    const Sound_Routine* sound(const std::string& name) const { return find(sound_, name); }
    const Back_Draw* back_draw(const std::string& name) const { return find(back_, name); }
    const Ui_Action* action(const std::string& name) const { return find(action_, name); }

  private:
    template <class F>
    static const F* find(const std::map<std::string, F, std::less<>>& m, const std::string& name) {
        if (name.empty()) return nullptr;
        auto it = m.find(name);
        return it != m.end() && it->second ? &it->second : nullptr;
    }
    std::map<std::string, Ext_Line_Draw, std::less<>> ext_;
    std::map<std::string, List_Line_Draw, std::less<>> plain_;
    std::map<std::string, Cell_Draw, std::less<>> cell_;
    std::map<std::string, Sound_Routine, std::less<>> sound_;
    std::map<std::string, Back_Draw, std::less<>> back_;
    std::map<std::string, Ui_Action, std::less<>> action_;
};

}  // namespace zv
