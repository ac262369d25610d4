// The title screen as a player meets it: the title bar, the pickers, the name box, the high scores.
#include <gtest/gtest.h>

#include "endgame/hiscore_list.h"
#include "engine/dialogs/dialog_box.h"
#include "engine/store/protected_map.h"
#include "frontend/rm_login.h"
#include "state/boot.h"
#include "state/game_files.h"
#include "support/game_fixture.h"
#include "support/ink.h"
#include "support/null_canvas.h"
#include "support/shots.h"
#include "ui/ui.h"
#include "ui/ui_combobox.h"

namespace zv {
namespace {

using test::Game_Fixture;

// Row centres of the two pickers' lists (font 20: rows of 29 pixels).
constexpr double difficulty_row0 = 231 + 14, length_row0 = 287 + 14, row = 29;

// The fixture is built without starting the game, so a test can first lay down the files the start
// will read. After that it calls boot(), or f.start() and f.boot() itself when it needs the
// running game's store in between.
class Title_Screen : public ::testing::Test {
  protected:
    // A failed ASSERT returns from this helper only; the test is marked as failed but carries on
    // after the call.
    void boot() {
        f.start();
        ASSERT_EQ(f.boot(), "rm_login");
        f.h().frames(1);
    }
    // A missing title bar gives an empty text, so a comparison fails with a readable message
    // instead of following a null pointer.
    std::string title() {
        auto* bar = static_cast<ui_defaults*>(f.state().titlebar_label.get(f.rt()));
        return bar ? bar->uiTextValue : "";
    }
    // Picker 1 is the difficulty and 2 the length, and y must come from the matching row0
    // constant. The first click opens the list, the second lands on the row, and the frames after
    // each let the list open and the choice take effect.
    void pick(int picker, double y) {
        ASSERT_TRUE(f.h().click("ui_combobox", picker));
        f.h().frames(2);
        f.h().click_at(200, y);
        f.h().frames(8);
    }
    // The title screen is expected to hold exactly two lists of this type, with the scores second.
    // Any other number gives null, which the tests check for before they use the list.
    ui_listbox_ext_Diner* scores() {
        auto lists = f.rt().instances_of("ui_listbox_ext_Diner");
        return lists.size() == 2 ? static_cast<ui_listbox_ext_Diner*>(lists[1]) : nullptr;
    }
    Game_Fixture f{Game_Fixture::Options{.start = false}};
};

// No star of the sky sits on the quotation's letters: the band it is written in is bare sky.
TEST_F(Title_Screen, NoStarShinesInTheQuotationsBand) {
    boot();
    Instance* quote = f.rt().first_of("ui_Label_Quotes");
    ASSERT_NE(quote, nullptr);
    const Rect r = quote->bounds();
    EXPECT_GE(r.w, 900) << "the quotation has the band";
    // The quotation's own bright letters would count as stars, so it is hidden and the screen
    // drawn again. Its bounds were taken beforehand.
    quote->visible = false;
    f.h().frames(1);
    const auto px = f.g().canvas().read_screen();
    int stars = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            // The screen is read as one run of pixels, row after row, 960 to a row: x 5 on y 2 is
            // pixel 2 * 960 + 5 = 1925.
            const RGBA_Pixel& p = px[static_cast<std::size_t>(y) * 960 + static_cast<std::size_t>(x)];
            // Each bright pixel adds one, so a single star may count several times; only zero
            // passes. Blue has the higher bar: 130, 130, 160 counts and 130, 130, 140 does not.
            stars += p.r > 120 && p.g > 120 && p.b > 150;
        }
    EXPECT_EQ(stars, 0);
}

// No file is put down before the start, so everything seen here is a default: the name, the
// difficulty, 30 days, and a Load button that is disabled because nothing was saved.
TEST_F(Title_Screen, TheFirstStartNamesStrawberryAndHasNothingToLoad) {
    boot();
    EXPECT_EQ(title(), "Zorvane   \"Strawberry\"   (Midnight Toker/30Days )");
    auto* load = static_cast<But_Load_Game*>(f.h().find("But_Load_Game"));
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->disabled());
    EXPECT_FALSE(f.h().find("But_Save")) << "no corner controls on the title screen";
    EXPECT_EQ(f.state().vigorish, 0.075);
}

TEST_F(Title_Screen, ChronicAnd180DaysShowAtOnceAndStartAGameWithItsDebt) {
    boot();
    // Row 2 counted from zero: 245 + 2 * 29 = 303, the middle of the Chronic row.
    pick(1, difficulty_row0 + 2 * row);
    EXPECT_EQ(title(), "Zorvane   \"Strawberry\"   (Chronic/30Days )");
    pick(2, length_row0 + 3 * row);
    EXPECT_EQ(title(), "Zorvane   \"Strawberry\"   (Chronic/180Days )");
    // Without any pick this is 0.075, as the test of the first start shows.
    EXPECT_EQ(f.state().vigorish, 0.08);
    ASSERT_TRUE(f.h().click("But_New_Game"));
    // The splash has to run its full length before the game's first screen comes up; the five
    // frames more are slack.
    f.h().frames(splash_frames_desktop + 5);
    EXPECT_EQ(f.rt().screen(), "rm_main_cities");
    // The debt goes with the difficulty and the days with the length; both are read from
    // Tally.ini, where the new game wrote them.
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "DEBT"), "28000");
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "GAMELENGTH"), "180");
    EXPECT_EQ(f.ini("Start.ini", "START", "Level"), "Chronic");
}

// Reading the help and coming back keeps the name, the difficulty and the length, whichever were set,
// and the game started then is the one picked.
struct Kept_Case {
    std::string name;        // typed in the name box; empty: left as it was
    int difficulty, length;  // rows picked; -1 none
    // bar is the whole text of the title bar, the same before and after the help; debt and days
    // are the texts Tally.ini holds once the game has begun.
    std::string bar, debt, days;
};

// GoogleTest finds this function through the namespace of Kept_Case, so it has to stay beside the
// type. A failing case is then named by its title bar instead of by a dump of bytes.
void PrintTo(const Kept_Case& c, std::ostream* os) { *os << c.bar; }

class Title_After_Help : public Title_Screen, public ::testing::WithParamInterface<Kept_Case> {};

// The trip goes from the title to the help and back, then into a new game. The bar, the pickers
// and the files are each checked, since any one of them could lose a choice while the others keep
// it.
TEST_P(Title_After_Help, KeepsWhatWasPickedAndStartsThatGame) {
    const Kept_Case& c = GetParam();
    boot();
    if (!c.name.empty()) {
        // The answer is laid ready first, because the click on the name box is what asks for it.
        f.h().answer(c.name);
        ASSERT_TRUE(f.h().click("ui_textbox_Playername"));
        f.h().frames(2);
    }
    if (c.difficulty >= 0) pick(1, difficulty_row0 + c.difficulty * row);
    if (c.length >= 0) pick(2, length_row0 + c.length * row);
    // The choices must be right before the help is opened, so that a difference found afterwards
    // can only come from the trip.
    ASSERT_EQ(title(), c.bar);
    ASSERT_TRUE(f.h().click("But_How_To_Play"));
    f.h().frames(2);
    ASSERT_EQ(f.rt().screen(), "rm_help");
    ASSERT_TRUE(f.h().click("But_Back"));
    f.h().frames(2);
    ASSERT_EQ(f.rt().screen(), "rm_login");
    EXPECT_EQ(title(), c.bar);
    auto* d = static_cast<ui_combobox*>(f.h().find("ui_combobox", 1));
    auto* l = static_cast<ui_combobox*>(f.h().find("ui_combobox", 2));
    ASSERT_TRUE(d && l);
    // A picker that was left alone shows its prompt, though the title bar already names the
    // default. The test for -1 also keeps the index within the entries.
    EXPECT_EQ(d->uiTextValue, c.difficulty >= 0 ? std::string(difficulty_entries[c.difficulty]) : "Select Difficulty");
    EXPECT_EQ(l->uiTextValue, c.length >= 0 ? std::string(length_entries[c.length]) : "Game Length");
    // Only the first case fits this, so the four runs do not write the same picture over one
    // another.
    if (c.difficulty == 2 && c.length == 3) {
        EXPECT_TRUE(f.h().screenshot(test::shot_path("title_after_help.png").string()));
    }
    ASSERT_TRUE(f.h().click("But_New_Game"));
    f.h().frames(splash_frames_desktop + 5);
    // The picked rows 0, 2 and 3 give debts of 22000, 28000 and 32000. With no pick the default
    // difficulty gives 25000.
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "DEBT"), c.debt);
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "GAMELENGTH"), c.days);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, Title_After_Help,
    ::testing::Values(Kept_Case{"", 2, 3, "Zorvane   \"Strawberry\"   (Chronic/180Days )", "28000", "180"},
                      Kept_Case{"Dee Dee", 3, -1, "Zorvane   \"Dee Dee\"   (Ascetic Holy Man/30Days )", "32000", "30"},
                      Kept_Case{"", -1, 4, "Zorvane   \"Strawberry\"   (Midnight Toker/365Days )", "25000", "365"},
                      Kept_Case{"", 0, -1, "Zorvane   \"Strawberry\"   (Lightweight/30Days )", "22000", "30"}));

// A game's end brings the title back with nothing picked: the help's memory is not the last game's.
TEST_F(Title_Screen, ANewGameForgetsThePicks) {
    boot();
    pick(1, difficulty_row0 + 2 * row);
    ASSERT_TRUE(f.h().click("But_New_Game"));
    f.h().frames(splash_frames_desktop + 5);
    ASSERT_EQ(f.rt().screen(), "rm_main_cities");
    // This goes to the title directly and not by way of the help, so there is no visit to help
    // from which picks should come back.
    f.rt().goto_screen("rm_login");
    f.h().frames(2);
    auto* d = static_cast<ui_combobox*>(f.h().find("ui_combobox", 1));
    ASSERT_NE(d, nullptr);
    // An index of -1 means no row is picked, although the title bar still names the difficulty.
    EXPECT_EQ(d->itemindex, -1);
    EXPECT_EQ(title(), "Zorvane   \"Strawberry\"   (Chronic/30Days )") << "Start.ini's difficulty";
}

TEST_F(Title_Screen, PickingNothingKeepsTheDifficultyOfStartIni) {
    // Start.ini counts the difficulties from 1 and the picker its rows from 0, so 4 here is the
    // picker's row 3, with the same debt of 32000.
    f.put_working("Start.ini", "[START]\nDifficulty=4\nLevel=Ascetic Holy Man\nPlayer=Kim\n");
    boot();
    EXPECT_EQ(title(), "Zorvane   \"Kim\"   (Ascetic Holy Man/30Days )");
    ASSERT_TRUE(f.h().click("But_New_Game"));
    f.h().frames(splash_frames_desktop + 5);
    EXPECT_EQ(f.ini("Tally.ini", "TALLY", "DEBT"), "32000");
}

// One bad value gives up the whole file: the name Kim goes too, not just the difficulty.
TEST_F(Title_Screen, ADifficultyOutOfRangeIsToldOfAndTheSettingsStartAgain) {
    f.put_working("Start.ini", "[START]\nDifficulty=9\nLevel=Nonsense\nPlayer=Kim\n");
    boot();
    EXPECT_EQ(f.state().difficulty, 2);
    EXPECT_EQ(title(), "Zorvane   \"Strawberry\"   (Midnight Toker/30Days )");
    // The first message is read by its index below, so an empty list has to end the test here.
    ASSERT_FALSE(f.dialogs().messages().empty());
    EXPECT_NE(f.dialogs().messages()[0].find("Start.ini, where your name and difficulty are kept, was damaged"),
              std::string::npos);
    // The damaged file is kept whole under another name, so the player's old settings can still be
    // looked up.
    EXPECT_EQ(f.g().store.read("Start.ini.bad"), "[START]\nDifficulty=9\nLevel=Nonsense\nPlayer=Kim\n");
    f.h().frames(1);
    EXPECT_TRUE(test::shot_of_message(f.g().canvas(), f.dialogs().messages()[0], "start_ini_damaged.png"));
}

TEST_F(Title_Screen, ANewNameGoesToTheTitleBarAndStartIni) {
    boot();
    f.h().answer("Dee Dee");
    ASSERT_TRUE(f.h().click("ui_textbox_Playername"));
    f.h().frames(2);
    EXPECT_EQ(title(), "Zorvane   \"Dee Dee\"   (Midnight Toker/30Days )");
    // The name reaches Start.ini as soon as it is given; no game has to be started for it to be
    // kept.
    EXPECT_EQ(f.ini("Start.ini", "START", "Player"), "Dee Dee");
}

// Blanks at either end go, and at most 24 characters stay: thirty letters become 24. A name that
// is not valid text or has no picture in the font is refused with a message.
TEST_F(Title_Screen, ANameIsTakenAsItWillBeShownAndComesBackTheSame) {
    boot();
    const struct {
        std::string typed;
        std::string kept;  // empty: refused, the name before stays
    } cases[] = {
        {"  Kestrel \t", "Kestrel"},
        {"No#1", "No#1"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},
        {std::string(30, 'a'), std::string(24, 'a')},
        {std::string(23, 'b') + " and more", std::string(23, 'b')},  // the cut leaves no blank at the end
        {std::string(24, '\xc3') + "", ""},                          // not UTF-8
        {"Mo\xff", ""},
        {"\xe6\x97\xa5\xe6\x9c\xac", ""},  // no picture in the font
        {"Tab\x01", ""},
    };
    // Holds the name that should stand at the moment. A refused case leaves it alone, so the
    // checks below then compare with the last name that was taken.
    std::string name = f.state().player_name;
    for (const auto& c : cases) {
        // The count from before the answer shows that an accepted name brings no message with it.
        const std::size_t told = f.dialogs().messages().size();
        f.h().answer(c.typed);
        ASSERT_TRUE(f.h().click("ui_textbox_Playername"));
        f.h().frames(2);
        if (c.kept.empty()) {
            EXPECT_EQ(f.dialogs().last_message(), std::string(unshowable_name_message)) << c.typed;
        } else {
            EXPECT_EQ(f.dialogs().messages().size(), told) << c.typed;
            name = c.kept;
        }
        EXPECT_EQ(f.state().player_name, name) << c.typed;
        EXPECT_EQ(f.ini("Start.ini", "START", "Player"), name) << c.typed;
        auto* box = static_cast<ui_defaults*>(f.h().find("ui_textbox_Playername"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->uiTextValue, name) << "the box shows what was kept";
        // The title bar gets the name by way of literal_text, while the box and the file hold it
        // plain. This matters for a name such as No#1.
        EXPECT_EQ(title(), "Zorvane   \"" + literal_text(name) + "\"   (Midnight Toker/30Days )");
    }
    // What was kept is what the next start shows.
    f.rt().restart_program();
    ASSERT_EQ(f.boot(), "rm_login");
    // The last cases were all refused, so the name that comes back is the one of 23 letters b.
    EXPECT_EQ(f.state().player_name, name);
}

TEST_F(Title_Screen, ALongNameFromAnOlderFileIsCutWithAnEllipsis) {
    f.put_working("Start.ini", "[START]\nDifficulty=2\nPlayer=" + std::string(40, 'W') + "\n");
    boot();
    // The ellipsis is one character of three bytes, so 23 letters and it make the full 24. A name
    // typed in the box is cut without one.
    EXPECT_EQ(f.state().player_name, std::string(23, 'W') + "\xe2\x80\xa6");
    EXPECT_EQ(title(), "Zorvane   \"" + std::string(23, 'W') + "\xe2\x80\xa6\"   (Midnight Toker/30Days )");
}

TEST_F(Title_Screen, AnyNameKeepsTheTitleBarOnOneLineAndWhole) {
    boot();
    // An everyday name, one of 24 mixed characters, the same length in wide letters, and one with
    // # signs, which must not split the bar into several lines.
    const std::string names[] = {"Dee Dee", "Bartholomew Maximilian F", std::string(24, 'W'), "#1 #2 #3"};
    for (const std::string& name : names) {
        f.h().answer(name);
        ASSERT_TRUE(f.h().click("ui_textbox_Playername"));
        f.h().frames(2);
        auto* bar = static_cast<ui_label*>(f.state().titlebar_label.get(f.rt()));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->uiTextValue, "Zorvane   \"" + literal_text(name) + "\"   (Midnight Toker/30Days )");
        EXPECT_FALSE(bar->multi_line()) << name;
        // The bar may draw its text narrowed, so the measured width is multiplied by the scale:
        // 1200 pixels at 0.75 would take up 900.
        const double drawn_w = f.g().canvas().measure(bar->uiTextValue, bar->uiFont).w * bar->uiXscale;
        EXPECT_LE(drawn_w, bar->width()) << name;
    }
}

TEST_F(Title_Screen, TheHighScoreListShowsTheEntriesInTheOrderAdded) {
    f.start();
    Value_Map table;
    // An entry is the name, the level, the date and the score, each closed by a bar. The keys are
    // the places in the list, written as text.
    const char* entries[] = {"Maria|3|7/4/2026|91234.5|", "Kim|1|12/25/2026|4400|", "Dee Dee|4|1/1/2027|-120|",
                             "Al|2|3/9/2027|250000|", "Strawberry|2|10/31/2027|0|"};
    for (int i = 0; i < 5; ++i) table[std::to_string(i)] = std::string(entries[i]);
    // Enough rows to scroll, the last with the widest score there is room for.
    for (int i = 5; i < 15; ++i) table[std::to_string(i)] = "Rowan " + std::to_string(i) + "|2|1/2/2028|123456|";
    table["15"] = std::string("Last Rowan|2|1/2/2028|1000|");
    // Key 6 replaces one of the Rowan rows made above while key 15 is a new one, which is why 16
    // rows are expected and not 17.
    table["6"] = std::string("Big Spender|1|12/31/2028|12345678.90|");
    // The table goes through save_protected_map, since a file that fails its check would be set
    // aside as damaged. It must be in place before the boot, which reads it.
    ASSERT_TRUE(save_protected_map(f.g().store, hiscore_dat, table));
    // With a single line to choose from, the quotation on the screen is known beforehand.
    f.put_working("Quotes.txt", "Only one line here.\n");
    ASSERT_EQ(f.boot(), "rm_login");
    f.h().frames(2);
    auto* list = scores();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->uiTextLabel, "Player         Level        Date             Score");
    ASSERT_EQ(list->table.size(), 16u);
    EXPECT_EQ(list->table[1], (std::vector<std::string>{"Kim", "1", "12/25/2026", "4400"}));
    auto* quote = static_cast<ui_defaults*>(f.h().find("ui_Label_Quotes"));
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->uiTextValue, "Only one line here.");
    f.h().frames(2);
    EXPECT_TRUE(f.h().screenshot(test::shot_path("title_screen_high_scores.png").string()));
    // Dates and scores each end in one column, the long score too, clear of each other and of the arrow
    // that says more lie below.
    const auto screen = f.g().canvas().read_screen();
    // The line between the two columns lies four pixels past the end of the dates: ink to its left
    // belongs to a date, ink to its right to a score.
    const double split = list->x + hiscore_date_end + 4;
    const auto dates = test::ink_lines(screen, {list->x + 170, list->y + 2, split - list->x - 170, list->height() - 4},
                                       test::greenish);
    const auto scores = test::ink_lines(
        screen, {split, list->y + 2, list->x + list->width() - split, list->height() - 4}, test::greenish);
    // Only part of the 16 rows fits in the list, so a minimum is asked for. The equal counts on
    // the next line let dates[i] and scores[i] stand for the same row.
    ASSERT_GE(scores.size(), 10u);
    ASSERT_EQ(dates.size(), scores.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Every right edge is held against that of the first row, so a text that is not set flush
        // right shows up whatever its length.
        EXPECT_NEAR(dates[i].right, dates[0].right, 1) << "date at y " << dates[i].top;
        EXPECT_NEAR(scores[i].right, scores[0].right, 1) << "score at y " << scores[i].top;
        EXPECT_LT(scores[i].right, list->x + list->width() - 40) << "score at y " << scores[i].top;
        EXPECT_GE(scores[i].left - dates[i].right, 8) << "date and score at y " << scores[i].top;
    }
    ASSERT_TRUE(f.h().click("ui_combobox", 2));
    f.h().frames(16);
    EXPECT_TRUE(f.h().screenshot(test::shot_path("title_screen_picker_open.png").string()));
    // A second click shuts this picker before the other one is opened, so the pictures that follow
    // show one open list.
    ASSERT_TRUE(f.h().click("ui_combobox", 2));
    f.h().frames(16);
    ASSERT_TRUE(f.h().click("ui_combobox", 1));
    // Four frames catch the list while it is still opening; the twelve after the picture bring it
    // to the same sixteen as the other picker had.
    f.h().frames(4);
    EXPECT_TRUE(f.h().screenshot(test::shot_path("title_screen_difficulty_opening.png").string()));
    f.h().frames(12);
    EXPECT_TRUE(f.h().screenshot(test::shot_path("title_screen_difficulty_open.png").string()));
}

// The widest scores a row can be given, each in Money form, whole, ending in the score column's end and
// clear of its date; the file keeps the stored text.
TEST_F(Title_Screen, ScoresAreShownAsMoneyWholeAndEndInTheirColumn) {
    struct Case {
        const char *name, *date, *stored, *shown;
    };
    // The stored text gains a dollar sign and commas, with the minus in front: -33800 becomes
    // -$33,800. Just below a trillion the figure is still written out in full; 1200000000000 is
    // worded as $1.2 trillion.
    const Case cases[] = {
        {"Bartholomew Maximilian", "12/31/2028", "12345678.90", "$12,345,678.90"},
        {"Al", "12/25/2026", "-33800", "-$33,800"},
        {"Dee Dee", "10/31/2027", "1200000000000", "$1.2 trillion"},
        {"WWWWWWWWWWWWWWWWWWWWWWWW", "11/30/2027", "-12345678.90", "-$12,345,678.90"},
        {"Kim", "12/31/2028", "999999999999.99", "$999,999,999,999.99"},
        {"Maria", "12/31/2028", "-999999999999.99", "-$999,999,999,999.99"},
        {"Pat", "1/1/2027", "-130300000000000000", "-$130.3 quadrillion"},
        {"Rowan", "12/12/2027", "0", "$0"},
    };
    f.start();
    Value_Map table;
    for (int i = 0; i < 8; ++i)
        table[std::to_string(i)] = std::string(cases[i].name) + "|2|" + cases[i].date + "|" + cases[i].stored + "|";
    ASSERT_TRUE(save_protected_map(f.g().store, hiscore_dat, table));
    // The file as it was before the title screen saw it; the comparison further down proves that
    // showing the scores does not rewrite it.
    const auto stored_file = f.g().store.read(hiscore_dat);
    ASSERT_EQ(f.boot(), "rm_login");
    f.h().frames(2);
    auto* list = scores();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->table.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(hiscore_score_shown(cases[i].stored), cases[i].shown);
        EXPECT_EQ(list->table[i][3], cases[i].stored) << "only the display changes";
    }
    EXPECT_TRUE(f.h().screenshot(test::shot_path("title_screen_high_scores_as_money.png").string()));
    EXPECT_EQ(f.g().store.read(hiscore_dat), stored_file);
    const auto screen = f.g().canvas().read_screen();
    const double split = list->x + hiscore_date_end + 4;
    const auto dates = test::ink_lines(screen, {list->x + 160, list->y + 2, split - list->x - 160, list->height() - 4},
                                       test::greenish);
    const auto shown = test::ink_lines(
        screen, {split, list->y + 2, list->x + list->width() - split, list->height() - 4}, test::greenish);
    // All eight rows fit without scrolling, so the line of ink at i belongs to cases[i].
    ASSERT_EQ(shown.size(), 8u);
    ASSERT_EQ(dates.size(), shown.size());
    // The list gives its rows two pixels less than its own width; a glyph's ink stops a pixel or two short of
    // its advance.
    const double row_w = list->width() - 2;
    const double score_end = list->x + hiscore_score_end(row_w);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_LE(shown[i].right, score_end) << cases[i].shown;
        // With the check above this leaves a window of two pixels: if the column ended at 500, the
        // ink would have to stop between 498 and 500.
        EXPECT_GE(shown[i].right, score_end - 2) << cases[i].shown;
        EXPECT_GE(shown[i].left - dates[i].right, 8) << cases[i].shown;
        // A wide score may not reach left past the start of its column; the one pixel allows for
        // the edge of a glyph.
        EXPECT_GE(shown[i].left, list->x + hiscore_score_start - 1) << cases[i].shown;
    }
    // The scores up to the one the table makes room for are drawn in the cells' font; only wider ones shrink.
    Canvas& c = f.g().canvas();
    for (const char* s : {"$12,345,678.90", "-$33,800", "$1.2 trillion", "-$12,345,678.90"})
        EXPECT_EQ(hiscore_score_font(c, s, row_w), hiscore_row_font) << s;
    for (const char* s : {"$999,999,999,999.99", "-$999,999,999,999.99", "-$130.3 quadrillion"}) {
        const int font = hiscore_score_font(c, s, row_w);
        EXPECT_LT(font, hiscore_row_font) << s;
        // The smaller font has to bring the text within the column, from hiscore_score_start to
        // hiscore_score_end. A smaller size alone would not prove that it fits.
        EXPECT_LE(c.measure(s, font).w, hiscore_score_end(row_w) - hiscore_score_start) << s;
    }
}

// An amount with a fraction gets two decimals, so 91234.5 is shown as $91,234.50, while a whole
// one such as 4400 gets none.
TEST(Hiscore_Row, AStoredTextThatIsNoNumberIsShownAsItIs) {
    EXPECT_EQ(hiscore_score_shown(""), "");
    EXPECT_EQ(hiscore_score_shown("lots"), "lots");
    EXPECT_EQ(hiscore_score_shown("4400"), "$4,400");
    EXPECT_EQ(hiscore_score_shown("91234.5"), "$91,234.50");
}

TEST_F(Title_Screen, TheHighScoreHeadingsStandOverTheirColumns) {
    boot();
    auto* list = scores();
    ASSERT_NE(list, nullptr);
    Canvas& c = f.g().canvas();
    const std::string header(hiscore_header);
    // The header is drawn centred over the list in the list's font; the cells at their fixed places.
    const double header_w = c.measure(header, list->uiFont).w;
    // The middle of the list less half the header: with x 100, a width of 400 and a header of 300,
    // the text begins at 150.
    const double left = list->x + list->width() / 2 - header_w / 2;
    struct Heading {
        const char* name;
        double heading_at, column_at;
    };
    // The header is a single string, so a heading's place is found by measuring the text that
    // comes before it.
    const Heading headings[] = {
        {"Player starts over the names", left, list->x + 5},
        {"Level starts over the marks", left + c.measure(header.substr(0, header.find("Level")), list->uiFont).w,
         list->x + hiscore_level_x},
    };
    // The headings are placed by the centred string and the cells by fixed offsets, so they meet
    // only roughly; 16 pixels apart is still accepted.
    for (const Heading& k : headings) EXPECT_NEAR(k.heading_at, k.column_at, 16) << k.name;
    // The scores end under their heading, which they keep clear of the scroll arrows.
    const double score_heading = left + c.measure(header.substr(0, header.find("Score")), list->uiFont).w;
    // The scores are set flush right, so it is their end that is compared: it must fall between
    // the start of the word Score and the end of the header.
    const double score_end = list->x + hiscore_score_end(list->width());
    EXPECT_GT(score_end, score_heading);
    EXPECT_LT(score_end, left + header_w);
}

TEST_F(Title_Screen, ADamagedHighScoreTableIsToldOfAndEveryCopyKept) {
    f.start();
    // The first text has the form of a table but a checksum that does not match; the second is no
    // table at all. Both must be treated alike.
    const std::string damaged[] = {"zorvane-map 1\nt 0=Me|1|1/1/2027|9999999|\nsha1 0000\n", "junk\n"};
    const std::string kept[] = {"Hiscore.dat.bad", "Hiscore.dat.bad.2"};
    for (int i = 0; i < 2; ++i) {
        f.put_working("Hiscore.dat", damaged[i]);
        // The restart makes the coming boot read the file anew, so each round meets its own
        // damaged table.
        f.rt().restart_program();
        ASSERT_EQ(f.boot(), "rm_login");
        f.h().frames(1);
        EXPECT_EQ(f.dialogs().last_message(),
                  "The high-score table was damaged, so it starts again empty. The damaged table was kept as " +
                      literal_text(f.g().store.working_path(kept[i]).string()) + ".");
        ASSERT_NE(scores(), nullptr);
        EXPECT_TRUE(scores()->items.empty());
    }
    // Checked only after both rounds, when the second copy has had its chance to overwrite the
    // first.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(f.g().store.read(kept[i]), damaged[i]) << "no copy replaces another";
    // No damaged file is put down for this third start, so a further message would mean that the
    // table put in place of the damaged one cannot be read either.
    const std::size_t told = f.dialogs().messages().size();
    f.rt().restart_program();
    ASSERT_EQ(f.boot(), "rm_login");
    f.h().frames(1);
    EXPECT_EQ(f.dialogs().messages().size(), told) << "the fresh table is fine";
}

// No score file is put down here, so a missing table counts as an empty one: the list is there and
// has no rows.
TEST_F(Title_Screen, AnEmptyHighScoreTableShowsOnlyTheHeader) {
    boot();
    ASSERT_NE(scores(), nullptr);
    EXPECT_TRUE(scores()->items.empty());
}

TEST(Hiscore_Row, MarksAndFields) {
    EXPECT_EQ(hiscore_level_mark("3"), "(C)");
    Hiscore_Entry e = split_hiscore_entry("Al|2|3/9/2027|250000|");
    EXPECT_EQ(e.player + "," + e.level + "," + e.date + "," + e.score, "Al,2,3/9/2027,250000");
    // An entry with too few bars is not refused: the fields it has are filled and the missing ones
    // stay empty.
    e = split_hiscore_entry("short|1");
    EXPECT_EQ(e.level, "1");
    EXPECT_EQ(e.date, "");
}

TEST(Hiscore_Row, ALongNameStopsShortOfTheLevelMark) {
    // Font 14 on the null canvas: 7 pixels a character; 17 and an "X" fit before the level mark.
    test::Null_Canvas c;
    EXPECT_EQ(hiscore_name_shown(c, "Al"), "Al");
    // The 22 characters are cut to 17, which take 17 * 7 = 119 pixels, and no ellipsis is added to
    // mark the cut.
    EXPECT_EQ(hiscore_name_shown(c, "Bartholomew Maximilian"), "Bartholomew Maxim");
    // The # comes back with a backslash before it, so that it is drawn as a plain sign.
    EXPECT_EQ(hiscore_name_shown(c, "No#1"), "No\\#1");
}

}  // namespace
}  // namespace zv
