// The help screen: its list from Help.txt, and Back to wherever it was opened from.
#include <gtest/gtest.h>

#include <cctype>

#include "frontend/rm_help.h"
#include "market/location_fixture.h"
#include "state/save_load.h"
#include "support/shots.h"
#include "ui/ui.h"

namespace zv {
namespace {

using test::Location_Fixture;

// Gives null when the screen has no such list or the instance is of another type, so every caller
// checks the result before using it.
ui_listbox_ext_Diner* help_list(Location_Fixture& l) {
    return dynamic_cast<ui_listbox_ext_Diner*>(l.f.rt().first_of("ui_listbox_ext_Diner"));
}

// The save in the middle is the point: it overwrites cur_room, and Back must still find its way to
// the counties.
TEST(Help_Screen, FromACountyAndBackWithASaveInBetween) {
    Location_Fixture l;
    l.tally("CUR_CTY", "Humboldt Co.");
    l.open("rm_main_counties");
    ASSERT_TRUE(l.f.h().click("But_Help"));
    l.f.h().frames(2);
    ASSERT_EQ(l.f.rt().screen(), "rm_help");
    // Two notions of place part here: the runtime already shows rm_help, while cur_room still
    // names the screen that was left.
    EXPECT_EQ(l.f.state().cur_room, "rm_main_counties");
    EXPECT_FALSE(l.f.rt().first_of("ui_Label_Cash")) << "the labels hide";
    EXPECT_TRUE(l.f.rt().first_of("But_Save")) << "the corner buttons stay";

    ASSERT_TRUE(l.f.h().click("But_Save"));
    l.f.h().frames(2);
    EXPECT_EQ(l.last_message(), "Save Complete.");
    // From here on cur_room no longer names the counties, so Back cannot rely on it for the way
    // home.
    EXPECT_EQ(l.f.state().cur_room, "rm_help") << "the save notes its own screen";
    ASSERT_TRUE(l.f.h().click("But_Back"));
    l.f.h().frames(2);
    EXPECT_EQ(l.f.rt().screen(), "rm_main_counties");
}

// The second press happens on rm_help itself. If it noted the current screen as the place to
// return to, Back would lead from help to help.
TEST(Help_Screen, HelpPressedOnHelpStillReturnsToTheFirstScreen) {
    Location_Fixture l;
    l.open("rm_main_cities");
    ASSERT_TRUE(l.f.h().click("But_Help"));
    l.f.h().frames(2);
    ASSERT_TRUE(l.f.h().click("But_Help"));
    l.f.h().frames(2);
    ASSERT_EQ(l.f.rt().screen(), "rm_help");
    ASSERT_TRUE(l.f.h().click("But_Back"));
    l.f.h().frames(2);
    EXPECT_EQ(l.f.rt().screen(), "rm_main_cities");
}

TEST(Help_Screen, AGameLoadedOntoHelpGoesBackToItsPlace) {
    Location_Fixture l;
    l.tally("CUR_CTY", "Lake Co.");
    l.open("rm_main_counties");
    ASSERT_TRUE(l.f.h().click("But_Help"));
    l.f.h().frames(2);
    ASSERT_TRUE(l.f.h().click("But_Save"));
    l.f.h().frames(2);
    // The next run starts afresh and loads the game, which was saved on the help screen.
    Reset_Game_State(l.f.state());
    // A place other than the saved Lake Co., so the return to the counties cannot lean on a value
    // left over in the state.
    l.f.state().cur_cty = "Downtown LA";
    ASSERT_TRUE(Load_Game(l.f.g()));
    l.f.h().frames(2);
    ASSERT_EQ(l.f.rt().screen(), "rm_help");
    ASSERT_TRUE(l.f.h().click("But_Back"));
    l.f.h().frames(2);
    EXPECT_EQ(l.f.rt().screen(), "rm_main_counties");
}

TEST(Help_Screen, TheTitleScreensButtonOpensItAndBackReturnsThere) {
    test::Game_Fixture f;
    ASSERT_EQ(f.boot(), "rm_login");
    f.h().frames(1);
    ASSERT_TRUE(f.h().click("But_How_To_Play"));
    f.h().frames(2);
    ASSERT_EQ(f.rt().screen(), "rm_help");
    EXPECT_FALSE(f.rt().first_of("But_Save")) << "still none from the title screen";
    ASSERT_TRUE(f.h().click("But_Back"));
    f.h().frames(2);
    EXPECT_EQ(f.rt().screen(), "rm_login");
}

TEST(Help_Screen, EveryLineIsARowEmptyOnesIncludedAndNoFileIsNoRows) {
    Location_Fixture l;
    // Three lines give three rows, each closed by a #, and the final newline adds no fourth. An
    // empty row and the version follow, which makes five rows and the items 0 to 4.
    l.f.put_working("Help.txt", "FIRST\n\nthird line\n");
    l.open("rm_help");
    auto* list = help_list(l);
    ASSERT_NE(list, nullptr);
    const std::string version = Version_Line() + "#";
    EXPECT_EQ(list->table,
              (std::vector<std::vector<std::string>>{{"FIRST#"}, {"#"}, {"third line#"}, {"#"}, {version}}));
    EXPECT_EQ(list->items, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    // The row positions are looked at only after a frame has run with the list on screen.
    l.f.h().frames(1);
    ASSERT_EQ(list->itemspos.size(), 5u);
    const double lh = list->line_height();
    EXPECT_EQ(list->itemspos[1] - list->itemspos[0], lh) << "an empty line keeps its row";
    // Three line heights for the third row means the rows start one line height down, not at zero.
    EXPECT_EQ(list->itemspos[2], 3 * lh);
}

// The shipped text is wrapped to the list: no line runs under the scroll arrows, and a sentence that goes on
// to the next row had no room there for its next word.
TEST(Help_Screen, EveryShippedLineFitsTheListAndFillsIt) {
    Location_Fixture l;
    l.open("rm_help");
    auto* list = help_list(l);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->table.size(), 100u);
    Canvas& c = l.f.g().canvas();
    const double room = list->width() - 5 - 45;  // from the rows' indent to the scroll arrows
    auto width = [&](const std::string& s) { return c.measure(s, list->uiFont).w; };
    int went_on = 0;
    for (std::size_t i = 0; i < list->table.size(); ++i) {
        // The closing # is taken off so that only the words of the row are measured.
        const std::string line = list->table[i][0].substr(0, list->table[i][0].size() - 1);
        EXPECT_LE(width(line), room) << line;
        // The last row has no row after it, and table[i + 1] below would read past the end.
        if (i + 1 == list->table.size()) continue;
        const std::string next = list->table[i + 1][0];
        // A row that carries on the sentence starts with a small letter or a figure; a colon opens a list.
        const bool carries_on =
            !next.empty() && (std::islower(static_cast<unsigned char>(next[0])) || std::isdigit(static_cast<unsigned char>(next[0])));
        if (!carries_on || line.ends_with(':')) continue;
        ++went_on;
        // The next row's first word ends at a blank or at the closing #: "goes on#" gives "goes",
        // and a lone "end#" gives "end".
        const std::string word = next.substr(0, next.find_first_of(" #"));
        // The line with the next word added has to pass nine tenths of the room: if the room were
        // 500 pixels, more than 450. A shorter result means the word could have stayed on the line
        // above.
        EXPECT_GT(width(line + " " + word), 0.9 * room) << "wrapped short: " << line;
    }
    // Without this count the check on short wrapping would also pass if no row were ever taken for
    // a continued one.
    EXPECT_GE(went_on, 20) << "the paragraphs run over several rows";
}

TEST(Help_Screen, NoHelpFileIsAnEmptyList) {
    test::Game_Fixture f(test::Game_Fixture::Options{.shipped = std::filesystem::temp_directory_path() /
                                                                "zorvane-no-shipped-data",
                                                     .start = false});
    // Help_Rows yields the file's lines alone; the version comes from Add_Version_Rows, so a
    // missing file leaves nothing here.
    EXPECT_TRUE(Help_Rows(f.g()).empty());
    // The version still shows, alone.
    std::vector<std::vector<std::string>> rows;
    // With no rows before it the version gets no empty row in front, unlike after a text.
    Add_Version_Rows(rows);
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{Version_Line() + "#"}}));
}

TEST(Help_Screen, TheLastLineIsTheVersion) {
    Location_Fixture l;
    l.open("rm_help");
    auto* list = help_list(l);
    ASSERT_NE(list, nullptr);
    // The row before the last is read below, and size() - 2 would wrap round on a shorter table.
    ASSERT_GE(list->table.size(), 2u);
    // ZORVANE_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(list->table.back()[0], "Zorvane version " ZORVANE_VERSION "#");
    EXPECT_EQ(list->table[list->table.size() - 2][0], "#") << "an empty row sets it apart";
    EXPECT_NE(std::string(ZORVANE_VERSION).find('.'), std::string::npos) << "a release number from the build";
}

// Two things are followed apart: the button's frame, which stays at 1 once the pointer has been
// there, and mouseover_help, which falls back to 0 as soon as the pointer leaves.
TEST(Help_Screen, TheHelpButtonStaysLitOncePointedAtAndItsCaptionOnlyWhileOverIt) {
    Location_Fixture l;
    l.open("rm_main_cities");
    Instance* help = l.f.h().find("But_Help");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->frame, 0);
    ASSERT_TRUE(l.f.h().hover("But_Help"));
    l.f.h().frames(1);
    EXPECT_EQ(help->frame, 1);
    EXPECT_EQ(l.f.state().mouseover_help, 1);
    l.f.h().point(480, 620);
    l.f.h().frames(2);
    EXPECT_EQ(help->frame, 1) << "lit until released on";
    EXPECT_EQ(l.f.state().mouseover_help, 0);
}

TEST(Help_Screen, Screenshots) {
    Location_Fixture l;
    l.open("rm_main_cities");
    ASSERT_TRUE(l.f.h().click("But_Help"));
    l.f.h().frames(3);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_help.png").string()));
    // Scrolled on by the wheel, a tapped row lit.
    auto* list = help_list(l);
    ASSERT_NE(list, nullptr);
    list->set_scroll_offset(-22 * 30);
    // The click comes after the scrolling, so the row it lights is one of those scrolled into
    // view.
    l.f.h().click_at(300, 300);
    l.f.h().frames(3);
    EXPECT_TRUE(l.f.h().screenshot(test::shot_path("rm_help_scrolled.png").string()));
}

}  // namespace
}  // namespace zv
