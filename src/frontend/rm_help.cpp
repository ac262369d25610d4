/*
 * Builds the help screen: a backdrop, a scrolling list and a Back button. Each visit reads the
 * help text into one-cell rows, adds the version, and gives the list one item per row; the list
 * then draws its lines through the routine registered as "Help_listbox". Back takes its target
 * from help_from in Game_State, which Open_Help fills in before it comes here.
 */
#include "frontend/rm_help.h"

#include "assets/title_art.h"
#include "frontend/help_buttons.h"
#include "frontend/rm_login.h"
#include "state/boot.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/version.h"
#include "ui/ui.h"

namespace zv {

namespace {

namespace pal = ui_palette;

// The panel is worked out from the list, so the two move together: it spans 76 to 884 across and
// 56 to 564 down, with the larger margin at the top. back_y leaves 12 below it.
constexpr double list_x = 90, list_y = 92, list_w = 780, list_h = 458;
constexpr Title_Panel panel{list_x - 14, list_y - 36, list_x + list_w + 14, list_y + list_h + 14};
constexpr int back_w = 200, back_h = 48;
constexpr double back_y = 576;

// Back to where help was opened. A game loaded onto the help screen never came from anywhere: it goes to
// the place the player is at.
class But_Back : public Screen_Button {
  public:
    But_Back(Game& g, const Image& strip) : Screen_Button("But_Back", strip, "Back"), g_(g) {
        caption_font = 20;
        focus_role = Focus_Role::back;
    }

  protected:
    void released() override {
        Game_State& s = g_.state;
        // This has to be a copy, since the field is cleared before the target is used. Clearing it
        // keeps an old target from serving a later visit.
        const std::string to = s.help_from;
        s.help_from.clear();
        if (to.empty() || to == rm_help)
            Back_To_Main(g_);
        else
            g_.rt().goto_screen(to);
    }

  private:
    Game& g_;
};

}  // namespace

// The added "#" also keeps blank lines alive: an empty line becomes "#", while Help_listbox gives
// a cell with no text a height of 0 and draws nothing.
std::vector<std::vector<std::string>> Help_Rows(Game& g) {
    std::vector<std::vector<std::string>> rows;
    if (!g.store.exists(help_txt)) return rows;
    if (auto lines = g.store.read_lines(help_txt))
        for (const std::string& l : *lines) rows.push_back({l + "#"});
    return rows;
}

void Add_Version_Rows(std::vector<std::vector<std::string>>& rows) {
    if (!rows.empty()) rows.push_back({"#"});
    rows.push_back({Version_Line() + "#"});
}

std::string Version_Line() { return std::string("Zorvane version ") + game_version; }

void add_help_screen(Game& g) {
    g.rt().add_screen(rm_help, [&g](Runtime& rt) {
        Canvas& c = g.canvas();
        register_help_listbox(g);
        Background_Layer back;
        back.image = make_title_art(c, &panel, 1);
        rt.backgrounds().assign(1, back);

        // 1. Only the corner buttons stay.
        Show_Corner_Labels(g, false);

        // 2. to 4. The list, read afresh on every visit.
        auto& list = rt.create<ui_listbox_ext_Diner>(list_x, list_y, g.engine);
        list.set_size(list_w, list_h);
        list.uiTextLabel = "Help File";
        list.uiDrawHeader = 0;
        list.uiAlign = align_left;
        list.uiFont = 18;
        list.uiDrawLines = 0;
        list.uiBackColor = c_black;
        list.uiBorderColor = pal::neon_yellow;
        list.uiHiliteBackColor = make_color(70, 20, 110);
        list.uiHiliteBackColor2 = make_color(30, 10, 70);
        list.uiCustomDrawScript = "Help_listbox";
        list.key_rows = false;
        list.table = Help_Rows(g);
        Add_Version_Rows(list.table);
        list.items.clear();
        // Items and table must have the same length, because the drawing routine uses an item's
        // index to find its table row. The item texts are only the row numbers.
        for (std::size_t i = 0; i < list.table.size(); ++i) list.items.push_back(std::to_string(i));

        rt.create<But_Back>(480 - back_w / 2.0, back_y, g, make_plate_strip(c, back_w, back_h, make_color(60, 26, 120)));
    });
}

}  // namespace zv
