#include "frontend/name_box.h"

#include <algorithm>

#include "frontend/rm_login.h"
#include "state/game.h"
#include "ui/ui_editbox.h"
#include "ui/ui_keyboard.h"

namespace zv {

ui_editbox& Make_Touch_Name_Box(Game& g, double x, double y) {
    Runtime& rt = g.engine.runtime;
    auto& box = rt.create<ui_editbox>(x, y, g.engine);
    box.uiControlName = "Player Name";
    box.uiTabOrder = 1;
    box.uiFocusColor = make_color(70, 40, 130);
    box.uiFocusTextColor = make_color(255, 236, 64);
    box.uiCursorColor = make_color(70, 255, 128);
    auto& keeper = rt.create<Name_Box_Keeper>(0, 0, g, box);
    auto& keys = rt.create<ui_keyboard>(0, 0, g.engine);
    keys.uiBackColor = make_color(74, 52, 138);
    keys.uiBackColor2 = make_color(24, 18, 58);
    keys.uiSKeyBackColor = keys.uiSKeyBackColor2 = make_color(60, 44, 110);
    keys.uiSKeyDownColor = make_color(0, 140, 120);
    keys.uiEventInstance = &keeper;
    keys.uiEventNum = 0;
    keeper.keyboard = &keys;
    return box;
}

Name_Box_Keeper::Name_Box_Keeper(Game& g, ui_editbox& box) : Instance("Name_Box_Keeper"), g_(g), box_(&box) {}

void Name_Box_Keeper::on_step() {
    auto* box = static_cast<ui_editbox*>(box_.get());
    if (!box) return;
    const bool focused = box->isFocused == 1;
    if (focused && !was_focused_) name_before_ = g_.state.player_name;
    // The title bar shows the name as it is typed; the file waits for the end of the typing.
    if (focused) {
        // A "|" would end the name's field in a high-score entry: it turns into "/" as it is typed.
        std::replace(box->uiTextValue.begin(), box->uiTextValue.end(), '|', '/');
        g_.state.player_name = box->uiTextValue;
    }
    auto* keys = static_cast<ui_keyboard*>(keyboard.get());
    const bool shown = keys && keys->shown();
    if ((was_focused_ && !focused) || (was_shown_ && !shown)) keep();
    was_focused_ = focused;
    was_shown_ = shown;
}

void Name_Box_Keeper::on_user(int n, Instance*) {
    if (n == 0) keep();
}

void Name_Box_Keeper::keep() {
    auto* box = static_cast<ui_editbox*>(box_.get());
    if (!box) return;
    // A refused name gives way to the one before the typing; the box shows what was kept.
    if (!Store_Player_Name(g_, box->uiTextValue)) g_.state.player_name = name_before_;
    box->uiTextValue = g_.state.player_name;
    name_before_ = g_.state.player_name;
}

}  // namespace zv
