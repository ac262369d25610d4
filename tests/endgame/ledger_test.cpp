// The player's ledger: what a game writes into it through the real screens and routines, its file, its story,
// and the chart on the end screens and the title screen.
#include <gtest/gtest.h>

#include <cmath>

#include "endgame/hiscore_charts.h"
#include "endgame/ledger_view.h"
#include "endgame/score.h"
#include "market/location_fixture.h"
#include "market/travel.h"
#include "state/game_files.h"
#include "state/ledger.h"
#include "support/shots.h"
#include "ui/ui_list_base.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Thirty days whose figures change on known days: the bank fills from day 11, the debt is gone
// from day 12, and property appears on day 21, the day of the Bungalow entry. The columns after
// the day are cash, bank, debt, property and load.
Ledger sample() {
    Ledger l;
    l.first_day = 1;
    // Day 1 has 20,000 + 1 * 300 = 20,300 in cash, no bank, a debt of 22,000 and a load of 8,000;
    // each third day has no load.
    for (int d = 1; d <= 30; ++d)
        l.days.push_back({d, 20000.0 + d * d * 300, d > 10 ? 9000.0 : 0.0, d < 12 ? 22000.0 : 0.0, d > 20 ? 150000.0 : 0.0, d % 3 ? 8000.0 : 0.0});
    l.entries = {{1, Ledger_Kind::trip, "Downtown LA to Humboldt Co.", 58, 640},
                 {1, Ledger_Kind::bought, "Purple Haze", 14000, 20},
                 {3, Ledger_Kind::sold, "Purple Haze", 31500, 20},
                 {4, Ledger_Kind::encounter, "police: jailed", 0, 0},
                 {4, Ledger_Kind::jail, "police", 0, 0},
                 {9, Ledger_Kind::sold, "Sour Tangie", 48200.5, 35},
                 {12, Ledger_Kind::encounter, "gang: hurt", -300, 0},
                 {12, Ledger_Kind::encounter, "gang: got away", 0, 0},
                 {17, Ledger_Kind::death, "died", 0, 0},
                 {21, Ledger_Kind::purchase, "Bungalow", 150000, 0}};
    return l;
}

// The sale of 48200.5 makes the round trip cover a fraction too. Each bad text breaks a rule of
// the format, and one bad line is enough to refuse the whole file.
TEST(Ledger, ItsFileReadsBackTheSameAndRefusesWhatNoGameWrote) {
    const Ledger l = sample();
    const auto back = ledger_from_text(ledger_text(l), 30);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, l);
    struct Case {
        const char* what;
        std::string text;
    };
    // Fields are parted by tabs and the first one names the line. An entry goes on with its day,
    // two numbers and, last, its text.
    const std::string head = "first\t1\n";
    for (const Case& c : {Case{"no first line", "day\t1\t1\t1\t1\t1\t1\n"},
                          Case{"a day skipped", head + "day\t1\t1\t1\t1\t1\t1\nday\t3\t1\t1\t1\t1\t1\n"},
                          Case{"a day twice", head + "day\t1\t1\t1\t1\t1\t1\nday\t1\t1\t1\t1\t1\t1\n"},
                          Case{"cash not a number", head + "day\t1\tnan\t1\t1\t1\t1\n"},
                          Case{"a day far past the end", head + "sold\t400\t1\t1\tHaze\n"},
                          Case{"a kind unknown", head + "stolen\t2\t1\t1\tHaze\n"},
                          Case{"entries out of order", head + "sold\t5\t1\t1\tHaze\nsold\t4\t1\t1\tHaze\n"},
                          Case{"a day before the first", "first\t5\nday\t4\t1\t1\t1\t1\t1\n"},
                          Case{"half a line", head + "sold\t4\t1\n"}})
        EXPECT_FALSE(ledger_from_text(c.text, 30)) << c.what;
    EXPECT_TRUE(ledger_from_text(head, 30)) << "a ledger begun today, with nothing in it yet";
}

// The sales add up to 31,500 + 48,200.50 = 79,700.50, told as $79,701: half a dollar rounds up.
// The gang endings are told in another order than the ledger holds them, where "hurt" comes first.
TEST(Ledger, TheStoryTellsTheGameInShortLines) {
    const std::vector<std::string> want = {
        "Best sale: 35 lbs of Sour Tangie for $48,201 on day 9",
        "Weed bought: $14,000, sold: $79,701",
        "Shops: $150,000 spent",
        "Drove 2,340 miles in 1 trip",
        "Nights in jail: 1",
        "Gangs, twice: got away, hurt",
        "The police, once: jailed",
        "Died on day 17",
    };
    // The miles come from the argument, not from the trips: 2,340 is told although the one trip in
    // the ledger has 640.
    EXPECT_EQ(ledger_story(sample(), 2340), want);
    // An empty ledger still gives its sales, driving and jail lines with zeros, but none about
    // shops or a death.
    Ledger quiet;
    EXPECT_EQ(ledger_story(quiet, 0), (std::vector<std::string>{"Not a pound sold", "Weed bought: $0, sold: $0",
                                                                  "Drove 0 miles in 0 trips", "Nights in jail: 0",
                                                                  "Nobody stopped you on the road"}));
}

// Day 4 holds both an encounter that ended in jail and a jail entry, yet gets a single mark. The
// gang encounters of day 12 get none.
TEST(Ledger, TheChartMarksDeathsAndArrestsOnTheirDays) {
    const Money_Chart m = ledger_chart(sample(), 30);
    EXPECT_EQ(m.first_day, 1);
    EXPECT_EQ(m.last_day, 30);
    ASSERT_EQ(m.values.size(), 30u);
    // 20,300 + 8,000 - 22,000 comes to 6,300 for day 1.
    EXPECT_DOUBLE_EQ(m.values[0], 20300 + 0 + 0 + 8000 - 22000) << "cash + bank + property + load - debt";
    ASSERT_EQ(m.marks.size(), 2u);
    EXPECT_EQ(m.marks[0].day, 4);
    EXPECT_EQ(m.marks[0].label, "jail");
    EXPECT_EQ(m.marks[1].day, 17);
    EXPECT_EQ(m.marks[1].label, "died");
}

// Through the routines the screens call: a day skipped by a long trip keeps the figures of the day before,
// and an encounter is written with how it ended.
TEST(Ledger, DaysAndEncountersAsTheGameGoes) {
    Location_Fixture l;
    Game& g = l.f.g();
    Game_State& s = l.f.state();
    Ledger_Begin(g);
    s.day = 1;
    Ledger_Note_Day(g, 0);
    s.day = 4;
    s.cash = 5000;
    // Going from day 1 to day 4 adds three rows. Day 3 repeats the cash of day 1, and the 5,000
    // and the load of 1,200 belong to day 4.
    Ledger_Note_Day(g, 1200);
    ASSERT_EQ(g.ledger.days.size(), 4u);
    EXPECT_EQ(g.ledger.days[2].day, 3);
    EXPECT_EQ(g.ledger.days[2].cash, g.ledger.days[0].cash) << "a day on the road: as it was";
    EXPECT_EQ(g.ledger.days[3].load, 1200);

    // An encounter's ending is worked out from what changed in the state between its beginning and
    // its end. A jailing changes nothing there, so it has to be reported by a call of its own.
    struct Case {
        const char* kind;
        std::function<void(Game_State&)> happens;
        bool jailed;
        const char* told;
    };
    const Case cases[] = {
        {"police", [](Game_State&) {}, false, "police: got away"},
        {"police", [](Game_State& st) { st.stash = 0; }, false, "police: lost stash"},
        {"police", [](Game_State&) {}, true, "police: jailed"},
        {"gang", [](Game_State& st) { st.cash -= 100; }, false, "gang: lost cash"},
        {"gang", [](Game_State& st) { st.health -= 20; }, false, "gang: hurt"},
        {"gang", [](Game_State& st) { st.health = -5; }, false, "gang: died"},
        {"collectors", [](Game_State& st) { st.debt = 0; }, false, "collectors: paid the debt"},
    };
    for (const Case& c : cases) {
        // Each case alters the state, so all the compared fields are put back before the encounter
        // begins. Setting them after that call would itself look like something the encounter did.
        s.cash = 5000, s.stash = 10, s.health = 80, s.lives = 3, s.debt = 22000;
        Ledger_Encounter_Begins(g, c.kind);
        c.happens(s);
        // Has to come between the beginning and the end, as the end is what writes the entry.
        if (c.jailed) Ledger_Jailed(g);
        Ledger_Encounter_Ends(g);
        ASSERT_FALSE(g.ledger.entries.empty());
        EXPECT_EQ(g.ledger.entries.back().what, c.told);
        EXPECT_EQ(g.ledger.entries.back().kind, Ledger_Kind::encounter);
    }
    // The last case has already closed its encounter, so a second end must leave the ledger as it
    // is.
    const std::size_t before = g.ledger.entries.size();
    Ledger_Encounter_Ends(g);
    EXPECT_EQ(g.ledger.entries.size(), before) << "no encounter under way, nothing told";
}

// A trip through the game's own routine goes into the ledger with its miles.
TEST(Ledger, ATripIsWrittenAsItHappens) {
    Location_Fixture l;
    Game& g = l.f.g();
    ASSERT_FALSE(g.ledger.days.empty()) << "the location screen wrote its day";
    // Taken before the trip, so that the difference at the end is the trip's own miles.
    const double miles = l.f.state().odometer;
    l.f.h().hover("But_Cnty1");
    l.f.rt().goto_screen("rm_main_counties");
    l.f.h().frames(2);
    l.f.h().hover("But_Cnty1");
    l.f.h().frames(1);
    ASSERT_EQ(Cty_Change(g, "Humboldt Co.", "rm_main_counties"), Trip_Result::made);
    l.f.h().frames(2);
    ASSERT_FALSE(g.ledger.entries.empty());
    const Ledger_Entry& trip = g.ledger.entries.back();
    EXPECT_EQ(trip.kind, Ledger_Kind::trip);
    // " to Humboldt Co." is 16 characters long, so finding it at size - 16 means the text ends
    // with the destination.
    EXPECT_EQ(trip.what.find(" to Humboldt Co."), trip.what.size() - 16) << trip.what;
    EXPECT_DOUBLE_EQ(trip.quantity, l.f.state().odometer - miles);
}

// The end screens and the title screen as a player sees them, with a ledger behind them.
TEST(Ledger, TheEndScreensAndTheHighScoreListShowTheChart) {
    Location_Fixture l;
    Game& g = l.f.g();
    // The sample takes the place of the fixture's own ledger before the screens open, so their
    // views have a full game to show.
    g.ledger = sample();
    l.f.state().odometer = 2340;
    for (const char* screen : {"rm_winner", "rm_game_over"}) {
        l.open(screen);
        l.f.h().frames(3);
        const auto shot = test::shot_path(std::string("ledger-") + screen + ".png");
        // The pictures are for a person to look at; the test itself checks only that they could be
        // written and that both views exist.
        ASSERT_TRUE(l.f.h().screenshot(shot.string()));
        ASSERT_NE(l.f.h().find("Ledger_Chart_View"), nullptr) << screen;
        ASSERT_NE(l.f.h().find("Ledger_Story_View"), nullptr) << screen;
    }
    // The game ends on the table, with its chart beside it; the title screen shows it when its row is chosen.
    l.f.state().day = 31;
    ASSERT_TRUE(Save_Hiscore(g));
    const auto chart = Read_Hiscore_Chart(g, 0);
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->values.size(), 30u);
    // The chart's figures may differ from the ledger's by a thousandth: day 30 is worth 290,000 +
    // 9,000 + 150,000 = 449,000, which allows 449 either way.
    EXPECT_NEAR(chart->values.back(), sample().days.back().worth(), 1e-3 * std::fabs(sample().days.back().worth()));
    EXPECT_EQ(chart->marks.size(), 2u);
    EXPECT_FALSE(Read_Hiscore_Chart(g, 1)) << "no row 1";
    l.open("rm_login");
    // The cast gives null both for a missing list and for an instance of another type, so the
    // check below covers the two.
    auto* list = dynamic_cast<List_Base*>(l.f.h().find("ui_listbox_ext_Diner", 2));
    ASSERT_NE(list, nullptr);
    // Setting the index stands in for the player's choice; row 0 is the one whose chart was read
    // above.
    list->itemindex = 0;
    l.f.h().frames(3);
    ASSERT_TRUE(l.f.h().screenshot(test::shot_path("ledger-title-chosen-row.png").string()));
}

// A line starts with its row, then the first and last day, then the values with commas between
// them. The reader is told which row it wants and gives nothing for a line of another row.
TEST(Ledger, AHighScoreChartLineReadsBackAndABadOneIsSkipped) {
    const std::string line = hiscore_chart_line(3, sample(), 30);
    const auto m = hiscore_chart_of(line, 3);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->values.size(), 30u);
    EXPECT_FALSE(hiscore_chart_of(line, 4)) << "another row's";
    EXPECT_FALSE(hiscore_chart_of("3\t1\t30\t1,x,3\t\t", 3));
    // Days 1 to 2 have room for two values, and the line has three.
    EXPECT_FALSE(hiscore_chart_of("3\t1\t2\t1,2,3\t\t", 3)) << "more days than the game had";
}

}  // namespace
}  // namespace zv
