/*
 * Paints and runs the corner buttons, and keeps the cash and stash labels in step with the tally.
 * A button picks its pair of frames from the current screen, keeps its hover in a Game_State field
 * that both its step and its drawing use, and leaves the action of a release to its subclass. Help
 * and Music let that shared step run first and then put a lit state of their own over the frame.
 * Ensure_Corner_Controls makes the controls, Show_Corner_Controls wakes them on a screen, and
 * Refresh_Corner_Labels copies the tally's figures into Game_State and the label texts.
 */
#include "frontend/corner_controls.h"

#include <array>

#include "engine/runtime/number_text.h"
#include "frontend/help_buttons.h"
#include "frontend/sound_controllers.h"
#include "market/money.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/quit.h"
#include "state/save_load.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

constexpr std::array<std::string_view, 4> alternate_screens = {rm_atm, rm_cops, rm_gangs, rm_sharks};
// Drawn over everything else of a screen.
constexpr double corner_depth = -10000;

enum class Icon { save, help, music, quit };

// The frame number holds two choices: 2 and up give the red rim, and an odd number gives the lit
// face. Frame 0 is thus violet and dark, and frame 3 red and lit.
void paint_icon(Canvas& k, Icon icon, int f) {
    const double s = corner_button_size, m = s / 2;
    const bool alt = f >= 2;
    const bool lit = f % 2 == 1;
    const Color rim = alt ? make_color(200, 40, 40) : make_color(140, 80, 220);
    const Color face = lit ? mix_color(rim, c_white, 0.25) : mix_color(rim, c_black, 0.55);
    k.circle(m, m, m, face, mix_color(face, c_black, 0.5));
    k.circle(m, m, m - 1, rim, rim, true);
    const Color ink = c_yellow;
    switch (icon) {
        case Icon::save:
            k.round_rect(11, 10, 29, 30, 2, 2, ink);
            k.rect(15, 10, 25, 17, face);
            k.rect(14, 22, 26, 29, mix_color(ink, c_white, 0.6));
            break;
        case Icon::help:
            k.text(m, m, "?", centred_caption(24, ink));
            break;
        case Icon::music:
            k.line(23, 10, 23, 26, ink, 3);
            k.line(23, 10, 30, 14, ink, 3);
            k.circle(19, 27, 5, ink, ink);
            // Off: struck through.
            if (f % 2 == 0) k.line(9, 31, 31, 9, c_red, 3);
            break;
        case Icon::quit:
            k.line(13, 13, 27, 27, ink, 4);
            k.line(27, 13, 13, 27, ink, 4);
            break;
    }
}

Image icon_strip(Canvas& c, Icon icon) {
    return c.make_image(corner_button_size, corner_button_size, corner_frames,
                        [icon](Canvas& k, int f) { paint_icon(k, icon, f); });
}

}  // namespace

ui_Label_Stash::ui_Label_Stash(Engine& engine) : ui_label(engine) { add_kind("ui_Label_Stash"); }

// hover_flag picks the Game_State field that holds this button's hover. Each use tests it for null
// first, so a button without one works but never shows its caption.
Corner_Button::Corner_Button(Game& g, std::string_view kind, const Image& strip, std::string_view hover_caption,
                             double Game_State::*hover_flag)
    : Screen_Button(kind, strip), g_(g), hover_caption_(hover_caption), hover_flag_(hover_flag) {
    persistent = true;
    set_depth(corner_depth);
}

// The screen is looked up on each call rather than remembered, so a button that lives on through a
// change of screen still gets the right pair.
int Corner_Button::base_frame() const {
    const std::string& s = runtime().screen();
    for (std::string_view a : alternate_screens)
        if (s == a) return 2;
    return 0;
}

// The remainder keeps the lit half while the base changes: frame 1 becomes 3 on the ATM screen,
// and 3 becomes 1 again after it. The hover flag is worked out anew here, so it replaces whatever
// on_enter or on_leave set before.
void Corner_Button::on_step() {
    // The pair of frames follows the screen, since the button outlives every screen.
    frame = base_frame() + frame % 2;
    // The keys' focus shows the caption as the pointer's hover does.
    if (hover_flag_)
        g_.state.*hover_flag_ = under(runtime().input().x, runtime().input().y) || key_focused(g_.engine, *this) ? 1 : 0;
}

void Corner_Button::on_enter() {
    if (hover_flag_) g_.state.*hover_flag_ = 1;
}
void Corner_Button::on_press() { frame = base_frame() + 1; }
void Corner_Button::on_hold() { frame = base_frame() + 1; }
void Corner_Button::clear_hover() {
    if (hover_flag_) g_.state.*hover_flag_ = 0;
}
void Corner_Button::on_leave() {
    frame = base_frame();
    clear_hover();
}
// released() comes last because it may leave the screen, as But_Help's does through Open_Help; the
// frame is already back to its resting one by then.
void Corner_Button::on_release() {
    frame = base_frame();
    released();
}

void Corner_Button::on_draw(Canvas& c) {
    draw_self(c);
    if (!hover_flag_ || g_.state.*hover_flag_ != 1) return;
    Text_Style st = centred_caption(14, c_yellow);
    st.valign = valign_bottom;
    // With the button at y 6 and 40 high there is no room above, so the bottom of the caption lies
    // at 6 + 40 + 16 = 62. From y 18 on it lies 2 above the button.
    const Rect b = bounds();
    // Above the button; at the top of the screen that would be off it, so below instead.
    const double ty = b.y >= 18 ? b.y - 2 : b.y + b.h + 16;
    c.text(b.x + b.w / 2, ty, hover_caption_, st);
}

But_Save::But_Save(Game& g, const Image& strip)
    : Corner_Button(g, "But_Save", strip, "Save", &Game_State::mouseover_save) {}
void But_Save::released() { But_Save_Released(g_); }

But_Quit::But_Quit(Game& g, const Image& strip)
    : Corner_Button(g, "But_Quit", strip, "Quit", &Game_State::mouseover_quit) {
    focus_role = Focus_Role::quit;
}
void But_Quit::released() { But_Quit_Released(g_); }

But_Help::But_Help(Game& g, const Image& strip)
    : Steady_Corner_Button(g, "But_Help", strip, "Help", &Game_State::mouseover_help) {}

// The shared step must run first: it sets the hover flag tested here, and a frame that the last
// line replaces. One step with the flag set turns lit_ on, and only released() turns it off.
void But_Help::on_step() {
    Corner_Button::on_step();
    if (g_.state.mouseover_help == 1) lit_ = true;
    frame = base_frame() + (lit_ ? 1 : 0);
}

void But_Help::released() {
    Open_Help(g_);
    lit_ = false;
    frame = base_frame();
}

But_Music::But_Music(Game& g, const Image& strip)
    : Steady_Corner_Button(g, "But_Music", strip, "Music", &Game_State::mouseover_music) {}

// The shared step is still needed for the hover flag. Its frame is then replaced from music_on, so
// a change to that setting shows at the next step, wherever it was made.
void But_Music::on_step() {
    Corner_Button::on_step();
    frame = base_frame() + (g_.state.music_on == 1 ? 1 : 0);
}

void But_Music::released() { Switch_Music(g_); }

void Ensure_Corner_Controls(Game& g) {
    Runtime& rt = g.rt();
    // But_Save stands for the whole set: it is made first, and once it is found nothing else is
    // looked for or made.
    if (rt.first_of("But_Save", true)) return;
    Canvas& c = g.canvas();
    const double top = 6;
    // Steps of 50 leave gaps of 10 between buttons 40 wide, and the row ends at x 950.
    rt.create<But_Save>(760, top, g, icon_strip(c, Icon::save));
    rt.create<But_Help>(810, top, g, icon_strip(c, Icon::help));
    rt.create<But_Music>(860, top, g, icon_strip(c, Icon::music));
    rt.create<But_Quit>(910, top, g, icon_strip(c, Icon::quit));
    auto label = [&](auto& l, double w) {
        l.persistent = true;
        l.set_depth(corner_depth);
        l.uiFont = 18;
        l.uiTextColor = c_green;
        l.uiAlign = 0;
        l.uiDrawShadows = 1;
        l.uiBackColor2 = c_black;
        l.canfocus = 0;
        l.set_size(w, 30);
    };
    // The cash label ends at 16 + 240 = 256, just short of the stash label at 262; widening it
    // means moving the other.
    label(rt.create<ui_Label_Cash>(16, 12, g.engine), 240);
    label(rt.create<ui_Label_Stash>(262, 12, g.engine), 230);
}

void Show_Corner_Controls(Game& g) {
    // The buttons are found by kind, so a new kind of button is woken here only if
    // game_button_kinds lists it.
    for (std::string_view kind : game_button_kinds)
        for (Instance* i : g.rt().instances_of(kind, true)) i->set_active(true);
    Show_Corner_Labels(g, true);
}

std::string stash_label_text(double stash, double pockets) {
    return "STASH: " + num_text(stash) + "/" + num_text(pockets) + " MAX";
}

// The figures go into locals first, and Game_State changes only after the read is closed. When the
// guard stops the read, state and labels therefore keep their old values.
bool Refresh_Corner_Labels(Game& g) {
    Game_State& s = g.state;
    Guarded_Read tally(g, tally_ini);
    if (!tally) return false;
    const double stash = g.ini.read_number(tally_section, "STASH", 0);
    const double pockets = g.ini.read_number(tally_section, "POCKETS", 0);
    const double cash = g.ini.read_number(tally_section, "CASH", 20000);
    tally.close();
    s.stash = stash;
    s.pockets = pockets;
    set_money(s.cash, cash);
    Runtime& rt = g.rt();
    // The cast gives null when there is no such label or it is of another type. The text is then
    // skipped, but Game_State already has the new figures.
    if (auto* l = dynamic_cast<ui_label*>(rt.first_of(stash_label_kind, true)))
        l->uiTextValue = stash_label_text(stash, pockets);
    if (auto* l = dynamic_cast<ui_label*>(rt.first_of(cash_label_kind, true))) {
        l->uiTextValue = cash_label_text(cash);
        s.cash_label.set(l);
    }
    return true;
}

}  // namespace zv
