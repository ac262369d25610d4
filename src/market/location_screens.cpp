/*
 * Builds the two location screens, Los Angeles and the counties, with one routine. The build reads
 * the ini files into the game state and the list tables, then lays lists, labels and buttons over
 * a painted ground; a refused read ends it early. The lists draw through routines registered by
 * name, which also record the selected row in state.itemIndex for the trading code. Two flags set
 * before a screen change, samelist and inbetween, decide whether the market is the stored list,
 * blank rows or a fresh roll. Toggle_Room_Buttons serves the encounter and shop screens as well.
 */
#include "market/location_screens.h"

#include <array>
#include <cmath>
#include <optional>

#include "assets/clinic_art.h"
#include "assets/location_art.h"
#include "assets/vehicles.h"
#include "endgame/health_lives.h"
#include "engine/runtime/number_text.h"
#include "frontend/corner_controls.h"
#include "frontend/help_buttons.h"
#include "market/market_roll.h"
#include "market/money.h"
#include "market/trade.h"
#include "market/travel.h"
#include "services/bank.h"
#include "services/tax_audit.h"
#include "state/boot.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/picture_slot.h"
#include "ui/ui_label.h"
#include "ui/ui_listbox_ext_diner.h"
#include "ui/ui_text.h"
#include "ui/ui_toolkit.h"
#include "state/screen_names.h"

namespace zv {

namespace {


// Layout of both screens.
constexpr double list_font = 13;
constexpr double hud_x = 20, hud_y = 92, hud_w = 340, hud_h = 184;
constexpr double market_x = 380, market_y = 92, market_w = 380, market_h = 256;
constexpr double stash_x = 380, stash_y = 394, stash_w = 380, stash_h = 176;
constexpr double bar_x = 20, bar_y = 290;
constexpr double loc_x = 20, loc_y = 360, loc_step_x = 170, loc_step_y = 46;
constexpr double service_x = 780, service_y = 70, service_w = 160, service_h = 40, service_step = 46;
constexpr double vehicle_x = 780, vehicle_y = 480;
constexpr double switch_x = 20, switch_y = 526, switch_w = 330, switch_h = 44;

const Color text_yellow = c_yellow;
const Color text_green = c_green;
const Color row_lit = make_color(120, 40, 170);

// The frames given to the ground painters, worked out from the layout above so that they move with
// it. A list gets 8 pixels around it and 30 above for its header: the market's frame runs from
// 372, 62 to 768, 356. The first frame holds both the status list and the health bar, the last one
// the quotation.
constexpr std::array<Panel, 5> screen_panels{{
    {hud_x - 8, hud_y - 30, hud_x + hud_w + 8, bar_y + 54},
    {market_x - 8, market_y - 30, market_x + market_w + 8, market_y + market_h + 8},
    {stash_x - 8, stash_y - 30, stash_x + stash_w + 8, stash_y + stash_h + 8},
    {loc_x - 8, loc_y - 10, loc_x + 2 * loc_step_x, switch_y + switch_h + 8},
    {10, 578, 950, 634},
}};

bool is_location_screen(std::string_view screen) { return screen == rm_main_cities || screen == rm_main_counties; }


// The buttons, the vehicle and the skulls of both screens.
struct Location_Strips {
    Image location_button, service_button, switch_button, clinic_button, skull, fuel_pump, vehicle;
    int vehicle_key = 0;
};

// The screens' pictures, in a hidden persistent object. A ground goes with the last screen showing it. The
// strips stay from one location screen to the next (a trade reopens the screen, the switch crosses to the
// other region) and are let go on the first frame of any other screen, so a shop or an encounter does not
// carry them; coming back paints them again.
class Location_Art : public Instance {
  public:
    explicit Location_Art(Canvas& c) : Instance("Location_Art"), canvas_(c) {
        persistent = true;
        visible = false;
        la = {c, [](Canvas& k) { return make_la_night(k, screen_panels.data(), static_cast<int>(screen_panels.size())); }};
        north = {c, [](Canvas& k) {
                     return make_north_coast_night(k, screen_panels.data(), static_cast<int>(screen_panels.size()));
                 }};
    }
    void on_step() override {
        if (strips_ && !is_location_screen(runtime().screen())) strips_.reset();
    }
    void on_draw(Canvas&) override {}

    // Paints what is not there yet and returns a reference into strips_. It holds only until
    // on_step lets the strips go, so use it while building the screen and do not keep it.
    const Location_Strips& strips(double transport) {
        Canvas& c = canvas_;
        if (!strips_) {
            strips_.emplace();
            strips_->location_button = make_location_button_strip(c);
            strips_->service_button =
                make_service_button_strip(c, static_cast<int>(service_w), static_cast<int>(service_h));
            strips_->switch_button = make_service_button_strip(c, static_cast<int>(switch_w), static_cast<int>(switch_h));
            strips_->clinic_button = make_clinic_button_strip(c, static_cast<int>(service_w), static_cast<int>(service_h));
            strips_->skull = make_skull_strip(c);
            strips_->fuel_pump = make_fuel_pump(c);
            // Stands for no vehicle painted yet, so the comparison below paints one at first use.
            // After that the picture is redone only when the transport gives another frame.
            strips_->vehicle_key = -1;
        }
        if (const int key = vehicle_frame_of(transport); key != strips_->vehicle_key) {
            strips_->vehicle = make_vehicle(c, key);
            strips_->vehicle_key = key;
        }
        return *strips_;
    }

    Picture_Slot la, north;

  private:
    Canvas& canvas_;
    std::optional<Location_Strips> strips_;
};

// The first call creates the object; being persistent, it is found again by later screens, which
// is how the strips outlive a single screen.
Location_Art& art(Game& g) {
    if (auto* a = dynamic_cast<Location_Art*>(g.rt().first_of("Location_Art", true))) return *a;
    return g.rt().create<Location_Art>(0, 0, g.canvas());
}

Text_Style row_text(const ui_listbox_ext_Diner& list, Color color) {
    Text_Style st = list.row_style();
    st.color = color;
    st.halign = align_left;
    st.valign = valign_top;
    return st;
}

// Right-aligned, so the x given to it is where the text ends. The column functions below return
// such end positions.
Text_Style amount_text(const ui_listbox_ext_Diner& list, Color color) {
    Text_Style st = row_text(list, color);
    st.halign = align_right;
    return st;
}

void highlight(ui_listbox_ext_Diner& list, double x, double y, double w, double h) {
    list.canvas().round_rect(x, y, x + w, y + h, 4, 4, row_lit);
}

// The shared body of the market and stash rows.
double draw_trade_row(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double lh, double w,
                      int selected, std::string_view selectable_on, bool stash) {
    // Draws one row from the list's table: name in cell 0, pounds in cell 1, price in cell 2. The
    // return value is the height used, 0 for a blank row.
    const std::string& name = list.cell(index, 0);
    // Both lists stand on both screens, but each can be picked from on one only: the market in the
    // counties, where the player buys, and the stash in Los Angeles, where the player sells.
    // Elsewhere a selection neither lights the row nor touches itemIndex, so the two lists do not
    // overwrite each other's choice.
    const bool lit = selected == 1 && list.runtime().screen() == selectable_on;
    // Written as the row is drawn, and before the test for a blank name, so a selected blank row
    // becomes itemIndex too. Code that uses the index has to allow for an empty row.
    if (lit) g.state.itemIndex = index;
    if (name.empty()) return 0;
    Canvas& c = list.canvas();
    if (lit) highlight(list, x, y, w, lh);
    c.text(x + 5, y + 1, name, row_text(list, lit ? c_white : text_yellow));
    const std::string& middle = list.cell(index, 1);
    // A column end of 0 means the cell is not drawn. The market in Los Angeles relies on it: its
    // pounds are empty text, and "lbs" must not appear alone.
    const double mx = stash ? stash_pounds_end(middle.size()) : market_pounds_end(middle.size());
    if (mx > 0) c.text(x + mx, y + 1, middle + "lbs", amount_text(list, text_green));
    const std::string& price = list.cell(index, 2);
    const double px = stash ? stash_price_end(price.size()) : market_price_end(price.size());
    if (px > 0) c.text(x + px, y + 1, price, amount_text(list, text_green));
    return lh;
}

}  // namespace

// --- columns ---

// The stash's pounds end well right of the longest shipped strain name ("Sunset Strip Sativa"), with room
// for a three-digit holding with decimals between them.
double market_pounds_end(std::size_t n) { return n >= 1 && n <= 5 ? 228 : 0; }

// The length is that of the formatted price. Empty text and anything of 13 characters or more
// gives 0 and is left out of the row.
double market_price_end(std::size_t n) { return n >= 1 && n <= 12 ? 338 : 0; }

// No length test is needed here: stash_rows leaves pounds and price empty only where the name is
// empty, and draw_trade_row has returned by then.
double stash_pounds_end(std::size_t) { return 205; }

double stash_price_end(std::size_t) { return 333; }

double generic_price_end(std::size_t n, std::string_view screen) {
    if (n < 1 || n > 12) return 0;
    // The realty's names run long ("Hillside Estate with Tennis Court"), so its prices stand at the row's far
    // end, just clear of the scroll arrows.
    if (screen == rm_realty_business || screen == rm_realty_homes) return 392;
    return screen == rm_clinic ? 335 : 355;
}

// Counts characters, not bytes, so accented letters do not shrink the text: 79 characters get font
// 18, 80 to 110 get 16, and 111 or more get 14.
int quote_font(std::string_view quote) {
    const std::size_t n = utf8_count(quote);
    return n < 80 ? 18 : n <= 110 ? 16 : 14;
}

// --- list drawing ---

double Hud_Display(ui_listbox_ext_Diner& list, int index, double x, double y, double lh, double, const std::string&,
                   int) {
    Canvas& c = list.canvas();
    c.text(x + 5, y + 1, list.cell(index, 0), row_text(list, text_yellow));
    c.text(x + 250, y + 1, list.cell(index, 1), row_text(list, text_green));
    return lh;
}

double Products_listbox_drawlist(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double lh,
                                 double w, const std::string&, int selected) {
    return draw_trade_row(g, list, index, x, y, lh, w, selected, rm_main_counties, false);
}

double Stash_listbox(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double lh, double w,
                     const std::string&, int selected) {
    return draw_trade_row(g, list, index, x, y, lh, w, selected, rm_main_cities, true);
}

double Generic_listbox_drawlist(Game& g, ui_listbox_ext_Diner& list, int index, double x, double y, double lh,
                                double w, const std::string&, int selected) {
    const std::string& name = list.cell(index, 0);
    // Unlike the market and stash rows, this one takes the selection on whatever screen the list
    // stands.
    if (selected == 1) g.state.itemIndex = index;
    if (name.empty()) return 0;
    Canvas& c = list.canvas();
    if (selected == 1) highlight(list, x, y, w, lh);
    c.text(x + 5, y + 1, name, row_text(list, selected == 1 ? c_white : text_yellow));
    const std::string& price = list.cell(index, 2);
    // The length tested is that of the raw cell, before Money formats it. The column itself does
    // not depend on it, beyond showing the price or not.
    const double px = generic_price_end(price.size(), list.runtime().screen());
    if (px > 0) c.text(x + px, y + 1, Money(std::string_view(price)), amount_text(list, text_green));
    return lh;
}

void register_list_routines(Game& g) {
    Ui_Routines& r = ui_toolkit(g.engine)->routines;
    // The four routines are added together, so finding the first means the rest are there and a
    // rebuilt screen adds nothing twice. The names must match what make_list is given as its
    // routine.
    if (r.ext_line_draw("Hud_Display")) return;
    r.add_ext_line_draw("Hud_Display", Hud_Display);
    r.add_ext_line_draw(std::string(market_routine), [&g](ui_listbox_ext_Diner& l, int i, double x, double y,
                                                          double lh, double w, const std::string& t, int s) {
        return Products_listbox_drawlist(g, l, i, x, y, lh, w, t, s);
    });
    r.add_ext_line_draw(std::string(stash_routine), [&g](ui_listbox_ext_Diner& l, int i, double x, double y, double lh,
                                              double w, const std::string& t, int s) {
        return Stash_listbox(g, l, i, x, y, lh, w, t, s);
    });
    r.add_ext_line_draw("Generic_listbox_drawlist", [&g](ui_listbox_ext_Diner& l, int i, double x, double y,
                                                         double lh, double w, const std::string& t, int s) {
        return Generic_listbox_drawlist(g, l, i, x, y, lh, w, t, s);
    });
}

// --- buttons ---

Goto_Button::Goto_Button(Game& g, std::string_view kind, const Image& strip, std::string text, std::string_view target)
    : Screen_Button(kind, strip, std::move(text)), g_(g), target_(target) {}

void Goto_Button::released() { g_.rt().goto_screen(target_); }

Action_Button::Action_Button(Game& g, std::string_view kind, const Image& strip, std::string text,
                             void (*act)(Game&))
    : Screen_Button(kind, strip, std::move(text)), g_(g), act_(act) {}

void Action_Button::released() {
    // What one press writes reaches the disk with one sync of the folder.
    Data_Store::Sync_Group group(g_.store);
    act_(g_);
}

But_Cancel::But_Cancel(Game& g, const Image& strip) : Screen_Button("But_Cancel", strip, "Cancel Transaction"), g_(g) {
    focus_role = Focus_Role::back;
}

void But_Cancel::released() { Back_To_Main(g_); }

namespace {

void store_released(Game& g) {
    if (g.state.cur_cty == "Downtown LA")
        g.rt().goto_screen(rm_store_threads);
    else
        g.dialogs().message("Sorry, you must be in Downtown LA to shop at Granny Vossel's Military Surplus Store.");
}

// Crosses to the other region's screen without moving the player. If cur_cty is not in that
// region, inbetween makes its market blank. If it is, the player is coming back, and samelist
// brings the stored list. From Downtown LA, going north shows blank rows, and returning shows the
// same prices as before, so going back and forth does not roll a new market.
void switch_released(Game& g) {
    Game_State& s = g.state;
    s.inbetween = 1;
    if (g.rt().screen() == rm_main_counties) {
        if (is_la_city(s.cur_cty)) {
            s.inbetween = 0;
            s.samelist = 1;
        }
        g.rt().goto_screen(rm_main_cities);
    } else {
        if (is_county(s.cur_cty)) {
            s.inbetween = 0;
            s.samelist = 1;
        }
        g.rt().goto_screen(rm_main_counties);
    }
}

// Travels to one place on release. Hovering over it shows what the trip takes in the shared label
// below the buttons.
class Location_Button : public Screen_Button {
  public:
    Location_Button(Game& g, const Image& strip, const Place& p, Instance_Ref trip_label)
        : Screen_Button(p.button, strip, std::string(p.name)), g_(g), place_(p.name), label_(trip_label) {
        caption_font = 15;
    }
    void on_enter() override {
        // Has to come first: the two calls below are passed only the game, so the place under the
        // pointer must already be in the state.
        g_.state.nxt_loc = std::string(place_);
        if (Fuel_Per_Trip(g_)) say(trip_label_text(g_));
    }
    void on_leave() override {
        Screen_Button::on_leave();
        // Sliding straight onto a neighbour enters it before this one hears it was left.
        if (g_.state.nxt_loc == place_) say("");
    }

  protected:
    void released() override {
        // The build marks the button of the place the player is in as selected, so pressing it
        // gets a message and no trip.
        if (selected()) {
            g_.dialogs().message(already_in_message(place_));
            return;
        }
        // Set again so that the trip goes to the button released, whichever one was entered last.
        g_.state.nxt_loc = std::string(place_);
        Danger(g_, place_);
    }

  private:
    void say(const std::string& t) {
        // The label is looked up on each use; if the reference finds none, the cast gives null and
        // the text is dropped.
        if (auto* l = dynamic_cast<ui_label*>(label_.get(runtime()))) l->uiTextValue = t;
    }
    Game& g_;
    std::string_view place_;
    Instance_Ref label_;
};

class Vehicle_Picture : public Instance {
  public:
    explicit Vehicle_Picture(const Image& picture) : Instance("Vehicle_Picture") { sprite = picture; }
};

// Everything the status list shows comes from Tally.ini and Stock.ini, read as the screen opens.
bool read_status(Game& g) {
    Game_State& s = g.state;
    Ini_Store& ini = g.ini;
    Guarded_Read tally(g, tally_ini);
    if (!tally) return false;
    s.cur_cty = ini.read_string(tally_section, "CUR_CTY", missing_text);
    s.prv_cty = ini.read_string(tally_section, "PRV_CTY", missing_text);
    s.length = ini.read_number(tally_section, "GAMELENGTH", 0);
    s.day = ini.read_number(tally_section, "DAY", 0);
    set_money(s.cash, ini.read_number(tally_section, "CASH", 0));
    s.pockets = ini.read_number(tally_section, "POCKETS", 0);
    set_money(s.banked, ini.read_number(tally_section, "BANK", 0));
    set_money(s.debt, ini.read_number(tally_section, "DEBT", 0));
    s.stash = ini.read_number(tally_section, "STASH", 0);
    s.weapon_id = ini.read_number(tally_section, "WEAPON", 0);
    s.transport_id = ini.read_number(tally_section, "TRANSPORT", 0);
    s.threads_id = ini.read_number(tally_section, "THREADS", 0);
    s.hours_driven = ini.read_number(tally_section, "HOURS", 0);
    s.odometer = ini.read_number(tally_section, "MILES", 0);
    // The ini reads name a section and a key but no file, so which file they reach depends on the
    // guard that is open. Close one file before opening the next.
    tally.close();
    Guarded_Read stock(g, stock_ini);
    if (!stock) return false;
    // The names are keyed by the ids just read from Tally.ini, so that file has to come first:
    // weapon 2 is key "2" of Weapons.
    s.weapon = ini.read_string("Weapons", num_text(s.weapon_id), missing_text);
    s.threads = ini.read_string("Threads", num_text(s.threads_id), missing_text);
    s.transport = ini.read_string("Transports", num_text(s.transport_id), missing_text);
    return true;
}

// Builds label and value pairs for Hud_Display. The odometer borrows Money for its digit grouping
// and cuts the first character, so it relies on the currency sign being a single character in
// front.
List_Rows status_rows(const Game_State& s) {
    return {
        {" Day/Game:", num_text(s.day) + "/" + num_text(s.length)},
        {" Cash:", Money(s.cash)},
        {" Bank Deposits:", Money(s.banked)},
        {" Debt:", Money(s.debt)},
        {" Stash:", num_text(s.stash) + "/" + num_text(s.pockets)},
        {" Hours Driven Today:", num_text(s.hours_driven)},
        {" Odometer:", Money(s.odometer).substr(1)},
        {" Weapon:", s.weapon},
    };
}

// Reads keys "0", "1" and so on up to the first gap. A strain with no pounds still takes a blank
// row, which keeps row number and key the same: with 5, 0 and 3 pounds, selecting the third strain
// gives itemIndex 2, its key. Dropping the blank would make that 1, the wrong strain. A refused
// read gives nullopt, which is not the same as an empty stash.
std::optional<List_Rows> stash_rows(Game& g) {
    Guarded_Read products(g, products_ini);
    if (!products) return std::nullopt;
    List_Rows rows;
    for (int k = 0; g.ini.key_exists(stash_section, std::to_string(k)); ++k) {
        const std::string key = std::to_string(k);
        const double pounds = g.ini.read_number(stash_pounds_section, key, 0);
        if (pounds > 0)
            rows.push_back({g.ini.read_string(stash_section, key, missing_text), num_text(pounds),
                            Money(g.ini.read_number(stash_paids_section, key, 0))});
        else
            rows.push_back({"", "", ""});
    }
    return rows;
}

// The stored list of a place: one row per key of the name section.
std::optional<List_Rows> stored_rows(Game& g, std::string_view file, std::string_view names,
                                     std::string_view middle, std::string_view prices, bool blank) {
    Guarded_Read guarded(g, file);
    if (!guarded) return std::nullopt;
    List_Rows rows;
    for (const std::string& key : g.ini.keys(names)) {
        // A blank list has as many rows as the stored one, with nothing in them, and leaves the
        // file as it was.
        if (blank)
            rows.push_back({"", "", ""});
        else
            rows.push_back({g.ini.read_string(names, key, missing_text), g.ini.read_string(middle, key, missing_text),
                            g.ini.read_string(prices, key, missing_text)});
    }
    return rows;
}

// A fresh list becomes the place's stored list, keys "0" upward; keys beyond it keep what they hold.
bool store_rows(Game& g, std::string_view file, std::string_view names, std::string_view middle,
                std::string_view prices, const List_Rows& rows) {
    Guarded_Write guarded(g, file);
    if (!guarded) return false;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        const std::string key = std::to_string(p);
        g.ini.write_string(names, key, rows[p][0]);
        g.ini.write_string(middle, key, rows[p][1]);
        g.ini.write_string(prices, key, rows[p][2]);
    }
    return guarded.commit();
}

std::optional<List_Rows> fresh_city_rows(Game& g) {
    // Stops at the first step that fails. The shuffle has to come before the sorting, since the
    // rows below are read in key order and shown that way.
    if (!Shuffle_Products(g) || !Alphabetize_Products(g)) return std::nullopt;
    const Market_Row m = market_row(g.state.difficulty);
    List_Rows rows;
    Guarded_Read products(g, products_ini);
    if (!products) return std::nullopt;
    for (int p = 0; p < m.product_count; ++p) {
        const std::string key = std::to_string(p);
        // Los Angeles prices are the rolled prices times the difficulty's factor, in whole
        // amounts: with a factor of 1.25, a price of 333 comes to 416.25 and is stored as 416.
        const double price = std::round(g.ini.read_number(prices_section, key, 0) * m.la_sale_factor);
        rows.push_back({g.ini.read_string(dopes_section, key, missing_text), "", Money(price)});
    }
    products.close();
    // Products.ini is closed before this write. The rows are returned only once they are stored,
    // because a later visit with samelist set reads them back from the file and must show the same
    // prices.
    if (!store_rows(g, city_ini, "City", "Units", "Price", rows)) return std::nullopt;
    return rows;
}

// Works as fresh_city_rows does, but also rolls the pounds on offer and uses the prices as they
// stand, with no sale factor.
std::optional<List_Rows> fresh_county_rows(Game& g) {
    if (!Shuffle_Products(g) || !Alphabetize_Products(g) || !Randomize_Pounds(g)) return std::nullopt;
    const Market_Row m = market_row(g.state.difficulty);
    List_Rows rows;
    Guarded_Read products(g, products_ini);
    if (!products) return std::nullopt;
    for (int p = 0; p < m.product_count; ++p) {
        const std::string key = std::to_string(p);
        rows.push_back({g.ini.read_string(dopes_section, key, "No Dopes"),
                        num_text(g.ini.read_number(pounds_section, key, 0)),
                        Money(g.ini.read_number(prices_section, key, 0))});
    }
    products.close();
    if (!store_rows(g, county_ini, "Counties", "Units", "Cost", rows)) return std::nullopt;
    return rows;
}

// Chooses among three lists, and the order of the tests counts: samelist wins over inbetween, and
// with neither set the market is rolled anew. Code that reopens a location screen and wants the
// same prices must therefore set samelist beforehand.
std::optional<List_Rows> market_rows(Game& g, bool la) {
    Game_State& s = g.state;
    const std::string_view file = la ? city_ini : county_ini;
    const std::string_view names = la ? "City" : "Counties", prices = la ? "Price" : "Cost";
    if (s.samelist == 1) {
        auto rows = stored_rows(g, file, names, "Units", prices, false);
        // Good for one opening only, and cleared even when the read was refused; left set, it
        // would stop the next visit from rolling a market.
        s.samelist = 0;
        return rows;
    }
    if (s.inbetween == 1) {
        if (la) return stored_rows(g, file, names, "Units", prices, true);
        // The counties' blank list is always 12 rows and reads no file, whereas the city's takes
        // its row count from the stored list.
        return List_Rows(12, std::vector<std::string>{"", "", ""});
    }
    return la ? fresh_city_rows(g) : fresh_county_rows(g);
}

ui_listbox_ext_Diner& make_list(Game& g, double x, double y, double w, double h, std::string header,
                                std::string routine, const List_Rows& rows) {
    auto& l = g.rt().create<ui_listbox_ext_Diner>(x, y, g.engine);
    l.set_size(w, h);
    l.uiFont = static_cast<int>(list_font);
    l.uiTextColor = text_yellow;
    l.uiBackColor = make_color(8, 6, 30);
    l.uiDrawBackColor = 0;
    l.uiBorderBackColor = make_color(70, 30, 120);
    l.uiBorderColor = text_green;
    l.uiDrawLines = 0;
    l.uiTextLabel = std::move(header);
    l.uiCustomDrawScript = std::move(routine);
    l.table = rows;
    l.items.clear();
    // Items and table run in parallel: the listbox counts and selects by item, and the draw
    // routine uses that index to look up the table. An empty table still gets one empty item.
    for (const auto& r : rows) l.items.push_back(r.empty() ? "" : r[0]);
    if (l.items.empty()) l.items = {""};
    return l;
}

ui_label& make_label(Game& g, double x, double y, double w, double h, int font, Color color, int align) {
    auto& l = g.rt().create<ui_label>(x, y, g.engine);
    l.set_size(w, h);
    l.uiFont = font;
    l.uiTextColor = color;
    l.uiAlign = align;
    l.canfocus = 0;
    return l;
}

// Every line of the file is a quotation, a blank one included, so each has the same chance.
std::string random_quote(Game& g) {
    const auto lines = g.store.read_lines(quotes_txt);
    // The random pick needs at least one line, so a missing or empty file gives an empty
    // quotation.
    if (!lines || lines->empty()) return "";
    return g.random().pick(*lines);
}

void build_location_screen(Game& g, bool la) {
    Runtime& rt = g.rt();
    Game_State& s = g.state;
    Location_Art& a = art(g);
    // The audit's draw comes before the market's, and an audit leaves after this one frame.
    rt.create<Tax_Levy_Check>(0, 0, g);
    register_list_routines(g);
    Ensure_Corner_Controls(g);
    // Escape on the street asks whether to quit.
    Ensure_Focus_Keeper(g.engine).escape_quits = true;
    rt.backgrounds().clear();
    Background_Layer bg;
    bg.image = la ? a.la.get() : a.north.get();
    rt.backgrounds().push_back(bg);
    if (!la) s.cur_room = std::string(rm_main_counties);

    if (la) g.canvas().release_cached_textures();
    // Comes before the rest because the vehicle picture, the status rows, the marked place and the
    // buttons switched on at the end depend on the state it fills.
    if (!read_status(g)) return;
    const Location_Strips& strips = a.strips(s.transport_id);
    make_list(g, hud_x, hud_y, hud_w, hud_h, "Status", "Hud_Display", status_rows(s)).key_rows = false;

    const auto stash = stash_rows(g);
    if (!stash) return;
    make_list(g, stash_x, stash_y, stash_w, stash_h,
              la ? "Stash           Pounds               Cost/lb" : "Strains          Pounds                Cost/lb",
              std::string(stash_routine), *stash);

    const auto market = market_rows(g, la);
    if (!market) return;
    make_list(g, market_x, market_y, market_w, market_h,
              la ? "Strains in Demand              Price/lb" : "Strains              Available         Cost/lb",
              std::string(market_routine), *market);

    // Away from the desktop the Los Angeles screen has no quotation, and random_quote is not
    // called at all, so neither the file nor the random numbers are touched.
    const std::string quote = la && !g.desktop ? "" : random_quote(g);
    auto& q = make_label(g, 24, 582, 912, 48, quote_font(quote), text_yellow, 1);
    q.uiTextValue = quote;

    // Created ahead of the location buttons, since each of them takes a reference to it. It sits
    // under their three rows, at y 496.
    auto& trip = make_label(g, loc_x, loc_y + 3 * loc_step_y - 2, 330, 24, 14, text_green, 0);
    Instance_Ref trip_ref;
    trip_ref.set(&trip);
    rt.create<Bar_Fuel>(loc_x + 2 * loc_step_x - fuel_pump_size - 12, loc_y + 3 * loc_step_y, strips.fuel_pump);

    rt.create<Vehicle_Picture>(vehicle_x, vehicle_y, strips.vehicle);

    // Back on the street: an encounter is over, and the day's figures go into the ledger.
    Ledger_Encounter_Ends(g);
    Ledger_Note_Day(g, Load_Cost(g));
    rt.create<Chk_Health_Lives>(0, 0, g);
    rt.create<Bar_Health>(bar_x, bar_y, g);
    // One label shared by the three skulls. They are numbered from the right: the leftmost is 3
    // and the rightmost is 1.
    auto& skull_label = make_label(g, bar_x, bar_y + 30, 240, 20, 13, text_yellow, 0);
    Instance_Ref skull_ref;
    skull_ref.set(&skull_label);
    // Left to right: the life in play first goes last.
    for (int n = 1; n <= 3; ++n)
        rt.create<Skull>(bar_x + health_bar_w + 6 + (n - 1) * (skull_size + 4), bar_y - 2, g, strips.skull, 4 - n,
                         skull_ref);

    // Location buttons of the region.
    const int first = la ? 0 : 6;
    // Two columns of three. The table of places must hold the six cities first and the six
    // counties after them: in the counties, i = 3 is place 9, in the second column and second row,
    // at 190, 406.
    for (int i = 0; i < 6; ++i) {
        const Place& p = places()[static_cast<std::size_t>(first + i)];
        auto& b = rt.create<Location_Button>(loc_x + (i % 2) * loc_step_x, loc_y + (i / 2) * loc_step_y, g,
                                             strips.location_button, p, trip_ref);
        b.set_selected(s.cur_cty == p.name);
    }
    rt.create<Action_Button>(switch_x, switch_y, g, "But_Switch", strips.switch_button,
                             la ? "Go to N. California to Buy Weed" : "Go Back to LA to Sell Weed", switch_released);

    // Service buttons, in the order they stand in the column.
    double sy = service_y;
    // Hands out the current slot and moves one step down, so the order of the calls is the order
    // on screen. The clinic lands after the region's own buttons: at y 392 below seven in Los
    // Angeles, at 208 below three in the counties.
    auto next = [&]() {
        const double y = sy;
        sy += service_step;
        return y;
    };
    if (la) {
        rt.create<Action_Button>(service_x, next(), g, "But_Sell", strips.service_button, "Sell", Sell_Released);
        rt.create<Action_Button>(service_x, next(), g, "But_Toss", strips.service_button, "Toss", Toss_Released);
        rt.create<Goto_Button>(service_x, next(), g, "But_Bank", strips.service_button, "Bank", rm_bank);
        rt.create<Goto_Button>(service_x, next(), g, "But_Real_Estate", strips.service_button, "Realty", rm_realty_homes);
        rt.create<Goto_Button>(service_x, next(), g, "But_Wheels", strips.service_button, "Car Lot", rm_wheels);
        rt.create<Action_Button>(service_x, next(), g, "But_Store", strips.service_button, "Store", store_released);
        rt.create<Goto_Button>(service_x, next(), g, "But_Diner", strips.service_button, "Diner", rm_diner);
    } else {
        rt.create<Action_Button>(service_x, next(), g, "But_Buy", strips.service_button, "Buy", Buy_Released);
        rt.create<Action_Button>(service_x, next(), g, "But_ATM", strips.service_button, "ATM", Open_ATM);
        rt.create<Goto_Button>(service_x, next(), g, "But_Real_Estate", strips.service_button, "Realty", rm_realty_homes);
    }
    // The clinic takes anybody, anywhere; it is in no group, so it shows whenever the screen does.
    rt.create<Goto_Button>(service_x, next(), g, "But_Clinic", strips.clinic_button, "", rm_clinic);

    if (!Refresh_Corner_Labels(g)) return;
    Show_Corner_Controls(g);
    const std::string_view screen = la ? rm_main_cities : rm_main_counties;
    // Switched off first, then on only if the player is in this region. Someone just looking
    // across from the other one sees the screen but cannot trade there.
    Toggle_Room_Buttons(g, screen, false);
    if (la ? is_la_city(s.cur_cty) : is_county(s.cur_cty)) Toggle_Room_Buttons(g, screen, true);
}

struct Room_Row {
    std::string_view screen;
    std::vector<std::string_view> buttons;
};

// The buttons that are switched as a group on each screen. The texts must equal the kinds the
// buttons are created with; a name that matches no button is passed over without notice.
const std::vector<Room_Row>& room_table() {
    static const std::vector<Room_Row> rows{
        {rm_main_cities, {"But_Sell", "But_Bank", "But_Real_Estate", "But_Wheels"}},
        {rm_main_counties, {"But_Buy", "But_ATM", "But_Real_Estate"}},
        {rm_cops, {"But_Cooperate", "But_Bribe_Cops", "But_Fight", "But_Run", "But_Run_and_Toss"}},
        {rm_court, {"But_Bribe_Judge", "But_Bribe_Jury", "But_Trial_Verdict"}},
        {rm_gangs, {"But_Fight", "But_Run", "But_Run_and_Toss"}},
        {rm_diner, {"But_Diner_Buy", "But_Borrow_Debt", "But_Pay_Debt", "But_Street"}},
        {rm_sharks, {"But_Pay_Now", "But_Pay_Later", "But_Fight", "But_Run"}},
        {rm_tiger, {"But_Feed_Tiger"}},
    };
    return rows;
}

void set_kind_active(Game& g, std::string_view kind, bool on) {
    // The search has to take in inactive buttons, or one that was switched off could not be
    // switched on again.
    for (Instance* i : g.rt().instances_of(kind, true)) i->set_active(on);
}

}  // namespace

void Toggle_Room_Buttons(Game& g, std::string_view screen, bool show) {
    for (const Room_Row& row : room_table()) {
        if (row.screen != screen) continue;
        for (std::string_view b : row.buttons) set_kind_active(g, b, show);
    }
    if (screen == rm_main_cities) {
        // The store and the diner are not in the table because being in the region is not enough
        // for them: they also need the player to be in Downtown LA.
        const bool downtown = show && g.state.cur_cty == "Downtown LA";
        set_kind_active(g, "But_Store", downtown);
        set_kind_active(g, "But_Diner", downtown);
        if (!show) set_kind_active(g, "But_Feed_Tiger", false);
    }
    // While the choices of the police encounter are showing, the button to move on is kept off.
    if (screen == rm_cops && show) set_kind_active(g, "But_Continue", false);
}

// The builders run whenever their screen opens and hold the game by reference, so it has to
// outlive the runtime's screens.
void add_location_screens(Game& g) {
    g.rt().add_screen(rm_main_cities, [&g](Runtime&) { build_location_screen(g, true); });
    g.rt().add_screen(rm_main_counties, [&g](Runtime&) { build_location_screen(g, false); });
}

}  // namespace zv
