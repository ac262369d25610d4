// The location screens as a player sees them: lists, services, location buttons and the region switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "assets/vehicles.h"
#include "location_fixture.h"
#include "market/location_screens.h"
#include "support/ink.h"
#include "support/shots.h"
#include "ui/ui_label.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Picks a list by its position among the ui_listbox_ext_Diner instances on the open screen. The
// index is unchecked, so the screen must hold more than k of them. The tests ask again after
// opening another screen instead of keeping the pointer.
ui_listbox_ext_Diner* list(Location_Fixture& l, int k) {
    return dynamic_cast<ui_listbox_ext_Diner*>(l.f.rt().instances_of("ui_listbox_ext_Diner")[static_cast<std::size_t>(k)]);
}
// Positions for list(), in the order instances_of returns them. The market is at 2 on the city
// screen and on the county screen, so the same names serve both.
enum { status = 0, stash = 1, market = 2 };

// Counts rows by their first cell, because a table may also hold blank rows that take no part in
// the list. A row with an empty first cell does not count even if its other cells are filled.
int drawn_rows(ui_listbox_ext_Diner* l) {
    int n = 0;
    for (const auto& r : l->table) n += !r.empty() && !r[0].empty();
    return n;
}

bool active(Location_Fixture& l, const char* kind) { return l.f.rt().first_of(kind) != nullptr; }

// Checks the status list cell by cell, so labels with their leading space, money signs and
// thousands separators are all part of the contract. The odometer is the one value set here (1234
// becomes "1,234"); the others come from the new game.
TEST(Location_Screen, StatusRowsAndAnEmptyStash) {
    Location_Fixture l;
    l.tally("MILES", 1234);
    l.open("rm_main_cities");
    auto* s = list(l, status);
    ASSERT_EQ(s->table.size(), 8u);
    EXPECT_EQ(s->table[0], (std::vector<std::string>{" Day/Game:", "1/30"}));
    EXPECT_EQ(s->table[1][1], "$20,000");
    EXPECT_EQ(s->table[3][1], "$25,000");
    EXPECT_EQ(s->table[6], (std::vector<std::string>{" Odometer:", "1,234"}));
    EXPECT_EQ(s->table[7][1], "Fists");
    EXPECT_EQ(drawn_rows(list(l, stash)), 0);
    EXPECT_EQ(list(l, stash)->uiTextLabel, "Stash           Pounds               Cost/lb");
}

// Difficulty 4 offers six strains. The first visit rolls and stores them, and the second, with
// samelist set, has to read the stored ones back instead of rolling again.
TEST(Location_Screen, HardestLaListShowsSixAndTheSameSixAgain) {
    Location_Fixture l;
    l.f.state().difficulty = 4;
    // A game at this difficulty never stored more than six keys.
    for (int k = 6; k < 12; ++k)
        for (const char* sec : {"City", "Units", "Price"}) l.set("City.ini", sec, std::to_string(k), "");
    l.open("rm_main_cities");
    // A copy, since the list is looked up afresh after the screen has been opened a second time.
    const auto first = list(l, market)->table;
    EXPECT_EQ(drawn_rows(list(l, market)), 6);
    // Asks the next visit to show the stored list. The screen uses the flag up, which is why it
    // must read 0 at the end.
    l.f.state().samelist = 1;
    l.open("rm_main_cities");
    const auto again = list(l, market)->table;
    EXPECT_EQ(drawn_rows(list(l, market)), 6) << "the empty stored keys take no room";
    // The second table may be longer than the first, but not shorter: the three-iterator
    // std::equal below reads first.size() rows from it without checking where it ends.
    ASSERT_GE(again.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), again.begin()));
    EXPECT_EQ(l.f.state().samelist, 0);
}

// The same screen is opened for two places. The store and diner buttons depend on CUR_CTY and must
// be gone in Beverly Hills, while selling stays possible in both.
TEST(Location_Screen, StoreAndDinerOnlyDowntown) {
    Location_Fixture l;
    l.open("rm_main_cities");
    for (const char* b : {"But_Sell", "But_Bank", "But_Real_Estate", "But_Wheels", "But_Store", "But_Diner"})
        EXPECT_TRUE(active(l, b)) << b;
    EXPECT_TRUE(active(l, "But_Save") && active(l, "ui_Label_Cash") && active(l, "ui_Label_Stash"));
    EXPECT_EQ(l.f.h().find("But_City1")->frame, 2) << "Downtown LA is marked";
    l.tally("CUR_CTY", "Beverly Hills");
    l.open("rm_main_cities");
    EXPECT_FALSE(active(l, "But_Store"));
    EXPECT_FALSE(active(l, "But_Diner"));
    EXPECT_TRUE(active(l, "But_Sell"));
}

// Clicking the button of the present location must cost nothing: a message appears, the screen
// stays and DAY is still 1. Hovering over another location shows the cost of the trip, and leaving
// the button blanks that text.
TEST(Location_Screen, AlreadyThereAndTheTripLabel) {
    Location_Fixture l;
    l.open("rm_main_cities");
    ASSERT_TRUE(l.f.h().click("But_City1"));
    EXPECT_EQ(l.last_message(), "You are already in Downtown LA.  Please select another location.");
    EXPECT_EQ(l.f.rt().screen(), "rm_main_cities");
    EXPECT_EQ(l.ini("Tally.ini", "TALLY", "DAY"), "1");
    ASSERT_TRUE(l.f.h().hover("But_City2"));
    // The label is filled in by a frame that runs after the hover, so one has to pass before the
    // search.
    l.f.h().frames(1);
    ui_label* trip = nullptr;
    // A screen can have several ui_label instances, so the right one is found by how its text
    // begins. The pointer is kept, because after the pointer leaves the button the same label must
    // be empty and could no longer be found this way.
    for (Instance* i : l.f.rt().instances_of("ui_label"))
        if (auto* t = dynamic_cast<ui_label*>(i); t && t->uiTextValue.starts_with("Travel")) trip = t;
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(trip->uiTextValue, "Travel Time = 1 Hrs  Share Cost = $1");
    ASSERT_TRUE(l.f.h().leave("But_City2"));
    EXPECT_EQ(trip->uiTextValue, "");
}

// Looking at the other region does not move the player, so the county screen has no buy or ATM
// button, no market rows and no marked county. Switching back must not roll a new market either.
TEST(Location_Screen, SwitchingRegionsShowsNoServicesWhereThePlayerIsNot) {
    Location_Fixture l;
    l.open("rm_main_cities");
    const auto la_list = list(l, market)->table;
    ASSERT_TRUE(l.f.h().click("But_Switch"));
    l.f.h().frames(2);
    ASSERT_EQ(l.f.rt().screen(), "rm_main_counties");
    EXPECT_FALSE(active(l, "But_Buy"));
    EXPECT_FALSE(active(l, "But_ATM"));
    EXPECT_EQ(drawn_rows(list(l, market)), 0);
    // Frame 2 is the "you are here" mark that But_City1 carries in Downtown LA.
    for (int k = 1; k <= 6; ++k) EXPECT_NE(l.f.h().find("But_Cnty" + std::to_string(k))->frame, 2);
    ASSERT_TRUE(l.f.h().click("But_Switch"));
    l.f.h().frames(2);
    ASSERT_EQ(l.f.rt().screen(), "rm_main_cities");
    EXPECT_EQ(list(l, market)->table, la_list) << "back to the place's stored list";
}

// Each case gets a new game, so a click in one cannot affect the next. The check reads the
// requested screen straight after the click, without running a frame for the target.
TEST(Location_Screen, ServiceButtonsGoToTheirScreens) {
    const struct {
        const char* where;
        const char* screen;
        const char* button;
        const char* target;
    } cases[] = {{"Downtown LA", "rm_main_cities", "But_Bank", "rm_bank"},
                 {"Downtown LA", "rm_main_cities", "But_Real_Estate", "rm_realty_homes"},
                 {"Downtown LA", "rm_main_cities", "But_Wheels", "rm_wheels"},
                 {"Downtown LA", "rm_main_cities", "But_Store", "rm_store_threads"},
                 {"Downtown LA", "rm_main_cities", "But_Diner", "rm_diner"},
                 {"Lake Co.", "rm_main_counties", "But_ATM", "rm_atm"},
                 {"Lake Co.", "rm_main_counties", "But_Real_Estate", "rm_realty_homes"}};
    for (const auto& c : cases) {
        Location_Fixture l;
        l.tally("CUR_CTY", c.where);
        l.open(c.screen);
        ASSERT_TRUE(l.f.h().click(c.button)) << c.button;
        EXPECT_EQ(l.f.rt().last_requested_screen(), c.target) << c.button;
    }
}

// The county market is stored in County.ini under Counties, Units and Cost, one key per row. Row 0
// has to be stored as the same text that is shown, column by column.
TEST(Location_Screen, CountyScreenRemembersItselfAndStoresItsList) {
    Location_Fixture l;
    l.tally("CUR_CTY", "Trinity Co.");
    l.open("rm_main_counties");
    EXPECT_EQ(l.f.state().cur_room, "rm_main_counties");
    EXPECT_EQ(l.f.h().find("But_Cnty6")->frame, 2);
    auto* m = list(l, market);
    // An assertion and not an expectation, because the lines below index row 0.
    ASSERT_EQ(drawn_rows(m), 12);
    EXPECT_EQ(l.ini("County.ini", "Counties", "0"), m->table[0][0]);
    EXPECT_EQ(l.ini("County.ini", "Units", "0"), m->table[0][1]);
    EXPECT_EQ(l.ini("County.ini", "Cost", "0"), m->table[0][2]);
}

// The font steps down at 80 and at 111 characters, and the cases sit on both sides of each step.
// The two-byte letter tells characters from bytes: 79 of them are 158 bytes, which a byte count
// would put at font 14 instead of 18.
TEST(Location_Screen, QuotationFontGoesByCharactersNotBytes) {
    auto repeat = [](const std::string& unit, int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += unit;
        return t;
    };
    const struct {
        std::string line;
        int font;
    } cases[] = {{repeat("\xc3\xa9", 79), 18},  // 158 bytes, still short
                 {repeat("a", 80), 16},
                 {repeat("\xc3\xa9", 110), 16},
                 {repeat("a", 111), 14}};
    // Every screen with a quotation sizes it alike.
    for (const char* screen : {"rm_main_counties", "rm_main_cities", "rm_store_threads", "rm_wheels"})
        for (const auto& c : cases) {
            Location_Fixture l;
            l.f.put_working("Quotes.txt", c.line + "\n");
            l.open(screen);
            // The quotation is a ui_label on some screens and a ui_Label_Quotes on others, so both
            // kinds are searched through their common base, and the match is made on the text.
            const ui_defaults* quote = nullptr;
            for (const char* kind : {"ui_label", "ui_Label_Quotes"})
                for (Instance* i : l.f.rt().instances_of(kind))
                    if (auto* t = dynamic_cast<ui_defaults*>(i); t && t->uiTextValue == c.line) quote = t;
            ASSERT_NE(quote, nullptr) << screen << ": a file of one line always shows it";
            EXPECT_EQ(quote->uiFont, c.font) << screen << ", " << c.line.size() << " bytes";
        }
}

// Amounts of every width end in one column, and the longest strain name stays clear of the pounds.
TEST(Location_Screen, AmountsEndInOneColumnClearOfTheNames) {
    // Works on the drawn pixels, since alignment can't be read from the table's strings. The stash
    // mixes short and long amounts on purpose: 1 beside 100.25 pounds, $900 beside $11,000.
    Location_Fixture l;
    l.tally("POCKETS", 200);
    l.slot(0, "Sunset Strip Sativa", 12.25, 11000);  // the longest shipped name
    l.slot(1, "OG", 4.5, 900);
    l.slot(2, "Bubba Kush", 100.25, 980);
    l.slot(3, "Marine Layer", 1, 1250);
    // The total agrees with the four slots: 12.25 + 4.5 + 100.25 + 1 = 118.
    l.tally("STASH", 118);
    // Puts the longest name into the market too, at the first position, so that the county list is
    // tested with it.
    l.set("Products.ini", "Dopes", "0", "Sunset Strip Sativa");
    const struct {
        const char* screen;
        Rect rows;       // the list's rows, below its caption
        double split;    // pounds (or names) left of it, prices right of it
        bool pounds;     // a pounds column to check
        test::Ink_Test name_ink;
    } cases[] = {
        {"rm_main_cities", {380, 396, 380, 172}, 620, true, test::yellowish},     // the stash
        {"rm_main_counties", {380, 94, 380, 250}, 620, true, test::yellowish},    // the market
        {"rm_main_counties", {380, 396, 380, 172}, 620, true, test::yellowish},   // the stash
        {"rm_store_threads", {496, 378, 400, 156}, 760, false, test::yellowish},  // clothing for sale
        {"rm_wheels", {496, 378, 400, 156}, 750, false, nullptr},                 // vehicles for sale
    };
    for (const auto& c : cases) {
        // The county screen shows a market only where the player is, so the move comes before the
        // screen is opened.
        if (std::string(c.screen) == "rm_main_counties") l.tally("CUR_CTY", "Humboldt Co.");
        l.open(c.screen);
        l.f.h().frames(2);
        const auto screen = l.f.g().canvas().read_screen();
        // For the stash rows at x 380, 380 wide and split at 620, the left part is 240 wide and
        // the right part 380 + 380 - 620 = 140.
        const Rect left_part{c.rows.x, c.rows.y, c.split - c.rows.x, c.rows.h};
        const Rect right_part{c.split, c.rows.y, c.rows.x + c.rows.w - c.split, c.rows.h};
        const auto prices = test::ink_lines(screen, right_part, test::greenish);
        // One line alone would agree with itself, so several prices are required before their
        // right edges are compared, with one pixel of tolerance.
        ASSERT_GE(prices.size(), 3u) << c.screen;
        for (const auto& p : prices) EXPECT_NEAR(p.right, prices[0].right, 1) << c.screen << " price at y " << p.top;
        if (!c.pounds) continue;
        const auto pounds = test::ink_lines(screen, left_part, test::greenish);
        const auto names = test::ink_lines(screen, left_part, c.name_ink);
        // Names and pounds share the left part and are told apart by colour. They are paired by
        // index below, so there must be equally many lines of each.
        ASSERT_EQ(pounds.size(), names.size()) << c.screen;
        for (std::size_t i = 0; i < pounds.size(); ++i) {
            EXPECT_NEAR(pounds[i].right, pounds[0].right, 1) << c.screen << " pounds at y " << pounds[i].top;
            EXPECT_GE(pounds[i].left - names[i].right, 8) << c.screen << " name and pounds at y " << names[i].top;
        }
    }
}

// The pixels of a region of the screen, row by row.
std::vector<RGBA_Pixel> region(Canvas& c, int x, int y, int w, int h) {
    // The screen is one array of rows 960 pixels wide, so x 12, y 350 is at 350 * 960 + 12 =
    // 336012. Bounds are not checked; the rectangle must lie on the screen.
    const auto screen = c.read_screen();
    std::vector<RGBA_Pixel> out;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) out.push_back(screen[static_cast<std::size_t>(row * 960 + col)]);
    return out;
}
// Passing both ends makes regions of different size unequal instead of reading past the shorter
// one.
bool same(const std::vector<RGBA_Pixel>& a, const std::vector<RGBA_Pixel>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RGBA_Pixel& p, const RGBA_Pixel& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    });
}

// The buttons and the vehicle are kept while the player trades or crosses regions, let go at a shop, and
// painted the same on the way back.
TEST(Location_Screen, StripsStayAcrossTheRegionsGoAtAShopAndComeBackTheSame) {
    // Identity of the shared image shows whether something was painted again, and pixels show
    // whether a new painting matches the old one.
    Location_Fixture l;
    l.tally("TRANSPORT", 5);
    l.open("rm_main_cities");
    // Returns a weak pointer so that the test itself does not keep the image alive, which would
    // hide its release. A kind that is not on the screen gives an empty pointer, which counts as
    // expired.
    auto held = [&](const char* kind) {
        const Instance* i = l.f.rt().first_of(kind);
        return i ? i->sprite.weak() : std::weak_ptr<Image::Impl>{};
    };
    const auto vehicle = held("Vehicle_Picture"), button = held("But_City1");
    ASSERT_FALSE(vehicle.expired());
    ASSERT_FALSE(button.expired());
    // The location buttons, the switch and the fuel pump; the service column and the vehicle.
    Canvas& c = l.f.g().canvas();
    const auto left = region(c, 12, 350, 350, 225), right = region(c, 775, 60, 170, 510);

    l.f.rt().restart_screen();
    l.f.h().frames(2);
    EXPECT_EQ(held("Vehicle_Picture").lock(), vehicle.lock()) << "a reopened screen paints nothing again";
    l.tally("CUR_CTY", "Humboldt Co.");
    l.open("rm_main_counties");
    EXPECT_EQ(held("But_Cnty1").lock(), button.lock()) << "the other region shares them";

    // The player returns to Downtown LA first, so that the last city screen marks the same button
    // as when the pixels were taken.
    l.tally("CUR_CTY", "Downtown LA");
    l.open("rm_store_threads");
    EXPECT_TRUE(vehicle.expired());
    EXPECT_TRUE(button.expired());
    l.open("rm_main_cities");
    EXPECT_TRUE(same(region(c, 12, 350, 350, 225), left));
    EXPECT_TRUE(same(region(c, 775, 60, 170, 510), right));
}

// The screens show one vehicle alone, painted as its frame of the car lot's strip.
TEST(Location_Screen, OneVehicleIsItsFrameOfTheStrip) {
    // Both drawings use the same background and the same position, so any difference comes from
    // the painting itself.
    Location_Fixture l;
    Canvas& c = l.f.g().canvas();
    const Image fleet = make_vehicle_strip(c);
    for (int k = 0; k < vehicle_frames; ++k) {
        c.clear(make_color(8, 6, 30));
        c.image(fleet, k, 33, 47);
        // The region starts 10 pixels before the vehicle at 33, 47 and ends 10 past it, so paint
        // spilling out of the frame is compared as well.
        const auto framed = region(c, 23, 37, vehicle_frame_w + 20, vehicle_frame_h + 20);
        const Image one = make_vehicle(c, k);
        EXPECT_EQ(one.frames(), 1);
        c.clear(make_color(8, 6, 30));
        c.image(one, 0, 33, 47);
        EXPECT_TRUE(same(region(c, 23, 37, vehicle_frame_w + 20, vehicle_frame_h + 20), framed)) << "vehicle " << k;
    }
}

// Writes pictures to look at. The test checks only that they could be saved, not what they show.
TEST(Location_Screen, Screenshots) {
    const std::filesystem::path out = test::shot_path("").parent_path();
    std::filesystem::create_directories(out);
    Location_Fixture l;
    l.tally("POCKETS", 40);
    l.slot(0, "Bubba Kush", 12, 1100);
    l.slot(1, "Trinity Thunder", 4.5, 980);
    l.slot(2, "Sunset Strip Sativa", 12.25, 11000);  // the longest shipped name, the widest price
    // 12 + 4.5 + 12.25 pounds, in step with the slots above.
    l.tally("STASH", 28.75);
    l.tally("MILES", 1234);
    l.open("rm_main_cities");
    l.f.state().itemIndex = 0;
    l.f.h().hover("But_City3");
    l.f.h().frames(2);
    EXPECT_TRUE(l.f.h().screenshot((out / "rm_main_cities.png").string()));
    l.tally("CUR_CTY", "Humboldt Co.");
    l.tally("TRANSPORT", 8);
    l.open("rm_main_counties");
    l.f.h().hover("But_Cnty2");
    l.f.h().frames(2);
    EXPECT_TRUE(l.f.h().screenshot((out / "rm_main_counties.png").string()));

    // Every vehicle frame side by side, with its key, for a look at the whole fleet.
    Canvas& c = l.f.g().canvas();
    const Image fleet = make_vehicle_strip(c);
    ASSERT_EQ(fleet.frames(), vehicle_frames);
    c.clear(make_color(8, 6, 30));
    for (int k = 0; k < vehicle_frames; ++k) {
        // Four vehicles to a row: number 5 goes to column 1 of row 1, one cell right and one cell
        // down, with room under each frame for its label.
        const double x = 20 + (k % 4) * (vehicle_frame_w + 70), y = 40 + (k / 4) * (vehicle_frame_h + 100);
        c.image(fleet, k, x, y);
        Text_Style st;
        st.font = 16;
        st.color = c_yellow;
        c.text(x, y + vehicle_frame_h + 8, "Vehicle " + std::to_string(k), st);
    }
    EXPECT_TRUE(l.f.h().screenshot((out / "vehicles.png").string()));
}

}  // namespace
}  // namespace zv
