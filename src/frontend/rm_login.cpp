/*
 * Runs the title screen, where a game is set up, loaded or started. Building the screen reads
 * Start.ini into Game_State and makes the name box, pickers, lists and buttons from it. From then
 * on Control_Title_Bar copies the picks into Game_State on each step and refreshes the title bar,
 * while a typed name goes through Store_Player_Name. New Game writes the chosen settings to
 * Start.ini before it starts; Load Game first stops the pickers, so that they cannot overwrite
 * what is loaded.
 */
#include "frontend/rm_login.h"

#include <algorithm>
#include <cctype>

#include "assets/title_art.h"
#include "endgame/hiscore_charts.h"
#include "endgame/hiscore_list.h"
#include "endgame/score.h"
#include "frontend/help_buttons.h"
#include "frontend/name_box.h"
#include "engine/runtime/number_text.h"
#include "market/location_screens.h"
#include "state/boot.h"
#include "state/difficulty.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/quit.h"
#include "state/save_load.h"
#include "state/tally.h"
#include "ui/ui.h"
#include "ui/ui_combobox.h"
#include "ui/ui_textbox.h"
#include "state/screen_names.h"

namespace zv {

namespace {

namespace pal = ui_palette;

// The screen's plan: two panels side by side, the buttons under them.
constexpr Title_Panel left_panel{40, 76, 460, 524};
// The gap between the panels, 460 to 480, differs from the one between the two large buttons,
// which stand 20 to either side of x 480.
constexpr Title_Panel right_panel{480, 76, 940, 524};
constexpr double column_x = 70, column_w = 360;
constexpr double scores_x = 500, scores_w = 420;
constexpr int button_w = 220, button_h = 56;
constexpr double buttons_y = 554;
// Counted leftwards from the middle: 480 - 220 - 20 - 20 - 180 = 40, which is also the left edge
// of the left panel.
constexpr double how_to_play_x = 480 - button_w - 20 - 20 - how_to_play_w;
constexpr int tiny_quit_size = 28;
// Largest first: Set_Title_Bar takes the first font that fits and narrows the letters only at the
// last one, so the order matters.
constexpr std::array<int, 4> title_bar_fonts = {22, 20, 18, 16};

constexpr Color plate = make_color(24, 14, 64);
constexpr Color plate_rim = make_color(120, 60, 200);
constexpr Color hilite_a = make_color(110, 40, 170), hilite_b = make_color(40, 20, 110);

// The whole number of days in a length picker's entry ("180 Days" gives 180).
double digits_of(std::string_view entry) {
    // Reading stops at the first character that is not a digit: "180 Days" goes 1, 18, 180 and
    // ends at the blank. An entry that does not start with a digit gives 0. The cast is needed
    // because isdigit is undefined for negative char values.
    double v = 0;
    for (char ch : entry) {
        if (!std::isdigit(static_cast<unsigned char>(ch))) break;
        v = v * 10 + (ch - '0');
    }
    return v;
}

void style_plate(ui_defaults& c) {
    c.uiBackColor = plate;
    c.uiTextColor = pal::neon_yellow;
    c.uiBorderColor = plate_rim;
    c.uiBorderBackColor = plate_rim;
    c.uiHiliteColor = c_white;
    c.uiHiliteBackColor = hilite_a;
    c.uiHiliteBackColor2 = hilite_b;
    c.uiRadiusX = c.uiRadiusY = 10;
}

ui_label& make_label(Game& g, double px, double py, double w, double h, const std::string& text, Color colour,
                     int font) {
    auto& l = g.rt().create<ui_label>(px, py, g.engine);
    l.set_size(w, h);
    l.uiTextValue = text;
    l.uiTextColor = colour;
    l.uiFont = font;
    l.uiAlign = align_center;
    l.uiDrawBackColor = 0;
    return l;
}

// The prompt is shown as the text while itemindex is -1, which Control_Title_Bar takes as nothing
// picked.
ui_combobox& make_picker(Game& g, double py, const std::string& prompt, auto const& entries) {
    auto& c = g.rt().create<ui_combobox>(column_x, py, g.engine);
    c.set_size(column_w, 40);
    style_plate(c);
    c.uiDrawOutline = 1;
    c.uiFont = 20;
    c.uiTextColor = pal::neon_green;
    c.uiTextValue = prompt;
    c.items.assign(entries.begin(), entries.end());
    c.itemindex = -1;
    return c;
}

// routine is the name under which a line-drawing function was registered, not the function itself,
// so the screen registers its routines before it makes its lists.
ui_listbox_ext_Diner& make_list(Game& g, double px, double py, double w, double h, const std::string& header,
                                const std::string& routine) {
    auto& l = g.rt().create<ui_listbox_ext_Diner>(px, py, g.engine);
    l.set_size(w, h);
    style_plate(l);
    l.uiFont = 16;
    l.uiTextLabel = header;
    l.uiBorderColor = pal::neon_yellow;
    l.uiBorderBackColor = make_color(70, 30, 120);
    l.uiCustomDrawScript = routine;
    return l;
}

// Puts a remembered pick back on its picker; a row it does not have leaves nothing picked.
void keep_pick(ui_combobox& picker, int row) {
    // The size is cast to int so that a row of -1, the mark for no pick, is compared as a signed
    // number. The prompt stays in place when the row is refused.
    if (row < 0 || row >= static_cast<int>(picker.items.size())) return;
    picker.itemindex = row;
    picker.uiTextValue = picker.items[static_cast<std::size_t>(row)];
}

// Start.ini's settings, or the first start's when there is none. False when the guard stopped.
bool read_start(Game& g, bool with_difficulty) {
    // Without a Start.ini the level and length are not touched, so the caller has to set the level
    // from the difficulty. Passing false for with_difficulty keeps the difficulty already in
    // Game_State.
    Game_State& s = g.state;
    if (!g.store.exists(start_ini)) {
        s.player_name = "Strawberry";
        if (with_difficulty) s.difficulty = 2;
        return true;
    }
    // The result of the commit is the function's result, so true means that the guard let both the
    // opening and the closing through.
    Guarded_Write start(g, start_ini);
    if (!start) return false;
    if (with_difficulty) s.difficulty = g.ini.read_number(start_section, "Difficulty", 2);
    s.level = g.ini.read_string(start_section, "Level", "Midnight Toker");
    s.player_name = fit_player_name(g.ini.read_string(start_section, "Player", "Strawberry"));
    return start.commit();
}

// The difficulty is put right first, because the level is looked up from the corrected number and
// the two must agree.
void name_level_from_difficulty(Game_State& s) {
    s.difficulty = known_difficulty(s.difficulty);
    s.level = level_of(s.difficulty);
}

}  // namespace

std::string Title_Bar_Text(const Game& g) {
    const Game_State& s = g.state;
    // A "#" in a name is a character of the name, not a line break.
    return s.gamename + "   \"" + literal_text(s.player_name) + "\"   (" + s.level + "/" + num_text(s.length) +
           "Days )";
}

// Does nothing when the label is gone or is not a ui_defaults; the kind is checked before the cast
// because static_cast would not notice a wrong type.
void Set_Title_Bar(Game& g) {
    Instance* i = g.state.titlebar_label.get(g.rt());
    if (!i || !i->is_kind("ui_defaults")) return;
    auto& bar = *static_cast<ui_defaults*>(i);
    bar.uiTextValue = Title_Bar_Text(g);
    // A long name must keep the bar on its one line: a smaller font first, then narrower letters.
    Canvas& c = g.canvas();
    // Each font is tried at normal width, which also undoes a narrowing left by a longer name. The
    // extra "X" in the measured text keeps a margin. If the last font still gives 1100 in a room
    // of 880, the letters are scaled to 880 / 1100 = 0.8.
    const double room = bar.width();
    for (int font : title_bar_fonts) {
        bar.uiFont = font;
        bar.uiXscale = 1;
        const double w = c.measure(bar.uiTextValue + "X", font).w;
        if (w <= room) return;
        if (font == title_bar_fonts.back()) bar.uiXscale = room / w;
    }
}

// Gives the name as it will be kept, or nullopt when a character cannot be drawn. The drawing test
// comes before the cut, so an undrawable character refuses the name even if it lies beyond the
// length limit.
std::optional<std::string> Accepted_Player_Name(Canvas& c, const std::string& typed) {
    auto trimmed = [](std::string t) {
        // For "  Al " the first kept place is 2 and the last is 3, so two characters are taken.
        // Text of blanks alone must return early, since substr would throw when given npos.
        const std::size_t b = t.find_first_not_of(" \t");
        if (b == std::string::npos) return std::string();
        return t.substr(b, t.find_last_not_of(" \t") - b + 1);
    };
    // "|" ends a field of a high-score entry, so it cannot be part of a name.
    const std::string t = trimmed(hiscore_safe_name(typed));
    // Every font the name is drawn in: the box's, the title bar's and the high-score list's.
    for (bool bold : {false, true})
        if (!c.can_draw(t, 22, bold)) return std::nullopt;
    // Trimmed again after the cut, so that no blank is left at the end to be lost at the next start.
    return trimmed(utf8_head(t, player_name_chars));
}

// False has two meanings. For a refused name Game_State is untouched and a message is shown; when
// the guard stops the write, Game_State already has the new name. Name_Box_Keeper puts the earlier
// name back in both cases.
bool Store_Player_Name(Game& g, const std::string& typed) {
    const auto name = Accepted_Player_Name(g.canvas(), typed);
    if (!name) {
        g.dialogs().message(std::string(unshowable_name_message));
        return false;
    }
    g.state.player_name = *name;
    Guarded_Write start(g, start_ini);
    if (!start) return false;
    // Only the name is written here. The difficulty and level go to the file when New Game is
    // pressed.
    g.ini.write_string(start_section, "Player", *name);
    if (!start.commit()) return false;
    name_level_from_difficulty(g.state);
    return true;
}

// Draws one line and returns the height it took, 0 for a line without text. The text comes from
// the table where the row exists there and from the item otherwise, so one routine serves both the
// help list, which fills its table, and the score formula, which fills only its items.
double Help_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double line_height,
                    double width, const std::string& item, int selected) {
    Canvas& c = list.canvas();
    if (selected == 1) {
        c.rect4(x, y, x + width, y + line_height, list.uiHiliteBackColor, list.uiHiliteBackColor2,
                list.uiHiliteBackColor, list.uiHiliteBackColor2);
        // Drawing also records the selection: Game_State gets the index of the selected row
        // whenever that row is drawn.
        g.state.itemIndex = index;
    }
    const std::string& text = index < static_cast<int>(list.table.size()) ? list.cell(index, 0) : item;
    if (text.empty()) return 0;
    Text_Style st = list.row_style();
    st.color = c_green;
    c.text(x + 5, y + 2, text, st);
    return line_height;
}

// The help and title screens both call this as they open, each time with the same name and
// function. The routine holds a reference to the game, which must outlive the toolkit's use of it.
void register_help_listbox(Game& g) {
    ui_toolkit(g.engine)->routines.add_ext_line_draw(
        "Help_listbox", [&g](ui_listbox_ext_Diner& l, int i, double px, double py, double th, double w,
                             const std::string& item, int sel) { return Help_listbox(g, l, i, px, py, th, w, item, sel); });
}

Control_Title_Bar::Control_Title_Bar(Game& g, Ui_Ref difficulty_picker, Ui_Ref length_picker)
    : Instance("Control_Title_Bar"), g_(g), difficulty_(difficulty_picker), length_(length_picker) {}

void Control_Title_Bar::on_step() {
    Game_State& s = g_.state;
    if (!stopped_) {
        auto* d = static_cast<ui_combobox*>(difficulty_.get());
        auto* l = static_cast<ui_combobox*>(length_.get());
        // The picks are noted on each step so that the title screen can restore them after a visit
        // to the help; a picker that is gone counts as -1.
        s.title_difficulty_pick = d ? d->itemindex : -1;
        s.title_length_pick = l ? l->itemindex : -1;
        // Rows count from 0 and difficulties from 1, so row 1 gives difficulty 2. With nothing
        // picked, the difficulty and level from Start.ini stay.
        if (d && d->itemindex >= 0 && d->itemindex < static_cast<int>(d->items.size())) {
            s.difficulty = d->itemindex + 1;
            s.level = d->items[static_cast<std::size_t>(d->itemindex)];
        }
        Set_Title_Bar(g_);
        if (l && l->itemindex >= 0 && l->itemindex < static_cast<int>(l->items.size()))
            s.length = digits_of(l->items[static_cast<std::size_t>(l->itemindex)]);
        // Repeated after the length is set, so that the bar shows a new length in the same step.
        Set_Title_Bar(g_);
    }
    // This stands outside the test, so the rate keeps following the difficulty after the pickers
    // are stopped, a loaded game's included.
    s.vigorish = vigorish_of(s.difficulty);
}

But_New_Game::But_New_Game(Game& g, const Image& strip) : Screen_Button("But_New_Game", strip, "New Game"), g_(g) {
    caption_font = 22;
}

// The settings must be committed before the game starts; if the guard stops either step, New_Game
// is not called.
void But_New_Game::released() {
    Guarded_Write start(g_, start_ini);
    if (!start) return;
    g_.ini.write_number(start_section, "Difficulty", g_.state.difficulty);
    g_.ini.write_string(start_section, "Level", g_.state.level);
    if (!start.commit()) return;
    New_Game(g_);
}

But_Load_Game::But_Load_Game(Game& g, const Image& strip, const Image& disabled_plate)
    : Screen_Button("But_Load_Game", strip, "Load Game"), g_(g), disabled_plate_(disabled_plate) {
    caption_font = 22;
    // Worked out once, when the button is made, so the look does not follow a save that appears or
    // vanishes while the screen is open.
    disabled_ = !Saved_Game_Exists(g);
}

void But_Load_Game::on_press() {
    if (!disabled_) Screen_Button::on_press();
}

void But_Load_Game::on_hold() {
    if (!disabled_) Screen_Button::on_hold();
}

void But_Load_Game::on_draw(Canvas& c) {
    // A plate that is not valid falls back to the normal drawing, so the button is still visible
    // while disabled.
    if (!disabled_ || !disabled_plate_.valid()) {
        Screen_Button::on_draw(c);
        return;
    }
    const Rect b = bounds();
    c.image(disabled_plate_, 0, b.x, b.y);
    Text_Style st;
    st.font = caption_font;
    st.bold = true;
    st.color = c_black;
    st.halign = align_center;
    st.valign = valign_middle;
    c.text(b.x + b.w / 2, b.y + b.h / 2, caption_text, st);
}

void But_Load_Game::released() {
    // The save is looked for again because it may have gone since the button was made.
    if (disabled_ || !Saved_Game_Exists(g_)) return;
    // Must come before the load: a controller still running would write the picked difficulty,
    // level and length over the loaded ones at its next step.
    if (Instance* ctl = runtime().first_of("Control_Title_Bar"))
        static_cast<Control_Title_Bar*>(ctl)->stop_pickers();
    // The loaded game's own settings stand; the next title starts with nothing picked.
    g_.state.title_difficulty_pick = g_.state.title_length_pick = -1;
    But_Load_Game_Released(g_);
}

But_Tiny_Quit::But_Tiny_Quit(Game& g, const Image& strip) : Screen_Button("But_Tiny_Quit", strip), g_(g) {
    focus_role = Focus_Role::quit;
}

void But_Tiny_Quit::on_draw(Canvas& c) {
    Screen_Button::on_draw(c);
    const Rect b = bounds();
    // On a button 28 wide, 9 off each side leaves a cross 10 across.
    const double m = 9;
    c.line(b.x + m, b.y + m, b.x + b.w - m, b.y + b.h - m, c_white, 2);
    c.line(b.x + b.w - m, b.y + m, b.x + m, b.y + b.h - m, c_white, 2);
}

void But_Tiny_Quit::released() { But_Quit_Released(g_); }

// Registers the function that builds the screen. It holds the game by reference, so the game must
// outlive the runtime's list of screens. The order inside matters: routines before lists, the
// title bar label before Set_Title_Bar, and the pickers before their controller.
void add_login_screen(Game& g) {
    g.rt().add_screen(rm_login, [&g](Runtime& rt) {
        Canvas& c = g.canvas();
        Game_State& s = g.state;
        Ui_Routines& routines = ui_toolkit(g.engine)->routines;
        register_help_listbox(g);
        routines.add_ext_line_draw("Hiscore_listbox", Hiscore_listbox);

        const Title_Panel panels[] = {left_panel, right_panel};
        Background_Layer back;
        back.image = make_title_art(c, panels, 2);
        rt.backgrounds().assign(1, back);

        // 1. The quotation
        const Title_Panel& band = title_quote_band;
        auto& quote = rt.create<ui_Label_Quotes>(band.x1, band.y1, g.engine);
        quote.set_size(band.x2 - band.x1, band.y2 - band.y1);
        quote.uiAlign = align_center;
        quote.uiDrawBackColor = 0;
        quote.uiTextColor = make_color(255, 190, 240);
        // Without the desktop or the file, the quotation stays blank. The list is checked for
        // being empty before a line is picked from it, and the font is then chosen to suit that
        // line.
        if (g.desktop && g.store.exists(quotes_txt)) {
            auto lines = g.store.read_lines(quotes_txt);
            if (lines && !lines->empty()) {
                quote.uiTextValue = g.random().pick(*lines);
                quote.uiFont = quote_font(quote.uiTextValue);
            }
        }

        // 2. The title bar
        auto& bar = make_label(g, 40, 4, 880, 32, "", pal::neon_yellow, title_bar_fonts.front());
        // Set_Title_Bar finds the bar through this reference, so it has to be set before the first
        // call.
        s.titlebar_label.set(&bar);
        // When the guard stops the read, the screen is left here with only the backdrop, the
        // quotation and an empty title bar.
        if (!read_start(g, true)) return;
        name_level_from_difficulty(s);
        Set_Title_Bar(g);

        // 3. The name box
        make_label(g, column_x, 88, column_w, 28, "Player Name", pal::neon_green, 20);
        // A touch build types the name on the on-screen keyboard; the desktop asks in a text box.
        ui_textbox& name = g.desktop ? static_cast<ui_textbox&>(rt.create<ui_textbox_Playername>(column_x, 120, g.engine))
                                     : Make_Touch_Name_Box(g, column_x, 120);
        name.set_size(column_w, 44);
        style_plate(name);
        name.uiFont = 22;
        name.uiAlign = align_center;
        // On a touch build the cast gives null and no callback is set; the Name_Box_Keeper made
        // along with that box stores the name instead.
        if (auto* asked = dynamic_cast<ui_textbox_Playername*>(&name)) {
            asked->uiTextLabel = "Player Name";
            // The box shows the name as it was taken, or the old one when it was refused.
            asked->on_name = [&g, asked](const std::string& n) {
                Store_Player_Name(g, n);
                asked->uiTextValue = g.state.player_name;
            };
        }
        if (g.store.exists(start_ini)) {
            if (!read_start(g, false)) return;
            // The level always names the difficulty, whatever Start.ini calls it.
            name_level_from_difficulty(s);
        } else {
            s.player_name = "Strawberry";
        }
        name.uiTextValue = s.player_name;

        // The pickers, and the controller that reads them every frame.
        auto& difficulty = make_picker(g, 190, "Select Difficulty", difficulty_entries);
        auto& length = make_picker(g, 246, "Game Length", length_entries);
        // Back from the help, the pickers show what was picked before it.
        keep_pick(difficulty, s.title_difficulty_pick);
        // Both pickers need their rows back before the controller's first step, which copies the
        // rows into these same fields and would otherwise replace a remembered pick with -1.
        keep_pick(length, s.title_length_pick);
        rt.create<Control_Title_Bar>(0, 0, g, Ui_Ref(difficulty), Ui_Ref(length));

        // 4. The score formula
        auto& formula = make_list(g, column_x, 364, column_w, 140, "Score Calculation Formula", "Help_listbox");
        // Only the items are filled, so Help_listbox draws the item texts themselves.
        formula.items.assign(score_formula_rows.begin(), score_formula_rows.end());
        formula.key_rows = false;

        // 5. The high scores
        make_label(g, scores_x, 88, scores_w, 30, "Zorvane High Score List", pal::neon_green, 22);
        auto& scores = make_list(g, scores_x, 160, scores_w, 344, std::string(hiscore_header), "Hiscore_listbox");
        scores.uiFont = hiscore_header_font;
        scores.items.clear();
        for (const Hiscore_Entry& e : Read_Hiscores(g)) {
            // The number is taken before the push, so the first entry is "0". Each pass adds one
            // item and one table row, which keeps the two in step.
            scores.items.push_back(std::to_string(scores.items.size()));
            scores.table.push_back({e.player, e.level, e.date, e.score});
        }
        // A chosen row's game as a chart, over the formula.
        auto& chart = rt.create<Hiscore_Chart_View>(column_x, 340, g, Ui_Ref(scores), column_w, 164);
        // A smaller depth is drawn in front. The chart starts 24 above the formula and ends level
        // with it at 340 + 164 = 504, so it covers it whole.
        chart.set_depth(formula.depth() - 1);

        // 6. The buttons
        Image strip = make_title_button_strip(c, button_w, button_h);
        rt.create<But_New_Game>(480 - button_w - 20, buttons_y, g, strip);
        rt.create<But_Load_Game>(480 + 20, buttons_y, g, strip, make_disabled_plate(c, button_w, button_h));
        // Half the difference in height, (56 - 36) / 2 = 10, centres the lower button on the row
        // of the larger ones.
        rt.create<But_How_To_Play>(how_to_play_x, buttons_y + (button_h - how_to_play_h) / 2.0, g,
                                   make_small_button_strip(c));
        rt.create<But_Tiny_Quit>(960 - tiny_quit_size - 6, 6, g,
                                 make_plate_strip(c, tiny_quit_size, tiny_quit_size, make_color(150, 30, 90)));

        // 7. The screen: no corner controls here.
        Show_Corner_Labels(g, false);
        Deactivate_Game_Objects(g);
    });
}

}  // namespace zv
