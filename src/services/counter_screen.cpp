/*
 * Builds the common parts of a service screen and keeps its two lists in step. Opening lays the
 * background, creates the owner object, loads the tally and only then fills the corner labels; a
 * failure means the page must not be built. Rows are made one per stock item, blank where an item
 * is not to be seen, so a row's position stays equal to its item number. The lists name the owner
 * as their event object, and the owner uses that same name to find them when a choice in one must
 * clear the other.
 */
#include "services/counter_screen.h"

#include "engine/runtime/number_text.h"
#include "frontend/corner_controls.h"
#include "market/location_screens.h"
#include "services/store_trade.h"
#include "state/game.h"
#include "state/game_files.h"
#include "ui/ui_images.h"
#include "ui/ui_label.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

namespace {

constexpr int list_font = 15;
// Serves both as the owner's kind and as the lists' event object. The two uses must stay the same
// text, or on_user no longer recognises the lists.
constexpr const char* owner_kind = "Counter_Screen";

void night_look(ui_listbox_ext_Diner& l) {
    l.uiFont = list_font;
    l.uiTextColor = ui_palette::neon_green;
    l.uiDrawBackColor = 0;
    l.uiDrawLines = 0;
    l.uiBorderBackColor = ui_palette::purple;
    l.uiBorderColor = ui_palette::neon_yellow;
    l.uiHiliteBackColor = ui_palette::purple;
    l.uiHiliteBackColor2 = ui_palette::deep_purple;
    l.uiHiliteColor = ui_palette::neon_yellow;
    l.canfocus = 0;
}

// Starts from the shared look and then overrides its text colour, so night_look has to run first.
// No event object is set here, which keeps the memo out of the owner's clearing.
ui_listbox_ext_Diner& make_memo(Game& g, const Rect& r, const std::string& caption, const std::string& text) {
    auto& m = g.rt().create<ui_listbox_ext_Diner>(r.x, r.y, g.engine);
    night_look(m);
    m.set_size(r.w, r.h);
    m.uiTextColor = ui_palette::neon_yellow;
    m.uiTextLabel = caption;
    m.uiDrawHilite = 0;
    m.uiMemo = text;
    return m;
}

ui_listbox_ext_Diner& make_counter_list(Game& g, const Rect& r, const std::string& caption, const Counter_Rows& rows,
                                        const std::string& routine, bool arrows) {
    auto& l = g.rt().create<ui_listbox_ext_Diner>(r.x, r.y, g.engine);
    night_look(l);
    l.set_size(r.w, r.h);
    l.uiTextLabel = caption;
    l.uiScrollArrows = arrows ? 1 : 0;
    l.uiCustomDrawScript = routine;
    l.uiEventObject = owner_kind;
    l.table = rows;
    l.items.clear();
    // The items are just the row numbers as text, one for each table row; what is shown comes from
    // the table through the drawing routine.
    for (std::size_t i = 0; i < rows.size(); ++i) l.items.push_back(std::to_string(i));
    return l;
}

}  // namespace

namespace {

// Matches the whole name exactly, so a different case or an added word is not hidden.
bool is_hidden(const Stock_Item& it, Hidden_Names hidden) {
    for (std::string_view h : hidden)
        if (it.name == h) return true;
    return false;
}

}  // namespace

Counter_Rows owned_rows(const std::vector<Stock_Item>& items, Hidden_Names hidden) {
    Counter_Rows rows;
    for (const Stock_Item& it : items) {
        // Needs both ownership and a name that is not hidden. An owned "Coat" with 20 pockets
        // reads "Coat - 20P"; anything else leaves a blank row in its place.
        if (it.owned > 0 && !is_hidden(it, hidden))
            rows.push_back({it.name + " - " + num_text(it.pockets) + "P", "", num_text(it.price)});
        else
            rows.push_back({"", "", ""});
    }
    return rows;
}

Counter_Rows for_sale_rows(const std::vector<Stock_Item>& items, Hidden_Names hidden) {
    Counter_Rows rows;
    for (const Stock_Item& it : items) {
        // Ownership is not looked at, so an item the player already has remains among those for
        // sale.
        if (is_hidden(it, hidden))
            rows.push_back({"", "", ""});
        else
            rows.push_back({it.name + " - " + num_text(it.pockets) + "pkts", "", num_text(it.price)});
    }
    return rows;
}

Counter_Screen::Counter_Screen() : Instance(owner_kind) {}

// The event number is ignored. Every other list with this owner gets -1, while the caller keeps
// its line, so at most one of the page's lists has a chosen row.
void Counter_Screen::on_user(int, Instance* caller) {
    for (Instance* i : runtime().instances_of("ui_listbox_ext_Diner")) {
        auto* l = dynamic_cast<ui_listbox_ext_Diner*>(i);
        if (l && i != caller && l->uiEventObject == owner_kind) l->itemindex = -1;
    }
}

bool Open_Service(Game& g, const Image& background) {
    Background_Layer back;
    back.image = background;
    g.rt().backgrounds().push_back(back);
    g.rt().create<Counter_Screen>(0, 0);
    // The owner already exists at this point, but no corner control has been placed by this
    // function if the tally cannot be read.
    if (!Read_Counter_Tally(g)) return false;
    Ensure_Corner_Controls(g);
    Show_Corner_Controls(g);
    return Refresh_Corner_Labels(g);
}

// An empty optional can come from either the opening or the stock read; a caller treats both as a
// stop.
std::optional<std::vector<Stock_Item>> Open_Counter(Game& g, const Image& background, Gear_Group group) {
    if (!Open_Service(g, background)) return std::nullopt;
    return Read_Stock_Group(g, group);
}

ui_listbox_ext_Diner& make_counter_page(Game& g, const Counter_Page& page) {
    using namespace counter_layout;
    auto& m = make_memo(g, memo, page.memo_caption, page.memo_text);
    // Both lists share one drawing routine, and only the player's own list can lose its arrows or
    // roll as credits.
    auto& own = make_counter_list(g, own_list, page.own_caption, page.own, page.routine, page.own_arrows);
    own.uiCredits = page.own_credits ? 1 : 0;
    make_counter_list(g, sale_list, page.sale_caption, page.sale, page.routine, true);
    auto& t = make_plain_label(g, {0, title_y, 960, 32}, std::string(page.title), 26, ui_palette::neon_yellow);
    t.uiDrawShadows = 1;
    t.uiBackColor2 = c_black;
    return m;
}

ui_label& make_plain_label(Game& g, const Rect& r, const std::string& text, int font, Color color) {
    auto& l = g.rt().create<ui_label>(r.x, r.y, g.engine);
    l.set_size(r.w, r.h);
    l.uiTextValue = text;
    l.uiFont = font;
    l.uiAlign = 1;
    l.uiTextColor = color;
    l.uiDrawBackColor = 0;
    l.canfocus = 0;
    return l;
}

// The label is created before any of the early returns, so its place on the screen is set even
// when no quotation is loaded.
void make_quote_label(Game& g, const Rect& r, bool every_build) {
    auto& q = g.rt().create<ui_Label_Quotes>(r.x, r.y, g.engine);
    q.set_size(r.w, r.h);
    q.uiAlign = 1;
    q.uiTextColor = ui_palette::neon_green;
    q.canfocus = 0;
    if (!g.desktop && !every_build) return;
    const auto lines = g.store.read_lines(quotes_txt);
    // An empty file must stop here, since the highest index below would become -1.
    if (!lines || lines->empty()) return;
    // With 40 lines the range is 0 to 39, which keeps the pick inside the vector.
    const auto pick = g.random().whole(0, static_cast<std::int64_t>(lines->size()) - 1);
    q.uiTextValue = (*lines)[static_cast<std::size_t>(pick)];
    // The font is chosen from the quotation itself, so the text has to be set first.
    q.uiFont = quote_font(q.uiTextValue);
}

std::vector<Rect> counter_plates() {
    using namespace counter_layout;
    // The lists' caption bands sit just above them.
    auto with_band = [](Rect r) {
        // Moving the top up and adding the same amount to the height leaves the bottom in place:
        // the memo's plate runs from 100 to 308 instead of 124 to 308.
        r.y -= 24;
        r.h += 24;
        return r;
    };
    return {with_band(memo), with_band(own_list), with_band(sale_list)};
}

}  // namespace zv
