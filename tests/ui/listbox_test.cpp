/*
 * Drives the plain, extended and horizontal lists with a scripted pointer and checks what they
 * pick, how they scroll and what their drawing routines are given. The fixture makes a list with
 * numbered rows, an owner that records events and a sound routine that counts ticks. Gesture tests
 * press, move and release step by step, since how long and how far a drag goes decides whether it
 * becomes a pick, a flick or a plain scroll. The extended list's tests also rest on the row
 * heights its routine returns, which fix where later rows lie and how far the list scrolls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ui.h"
#include "ui_fixture.h"

namespace zv {
namespace {

using ui_test::Ui_Test;

// Stands in for a combo box: a control that remembers the handlers its drop-down raises.
class ui_test_combo : public ui_defaults {
  public:
    explicit ui_test_combo(Engine& e) : ui_defaults(e) { add_kind("ui_test_combo"); }
    std::vector<int> calls;
    void on_user(int n, Instance* caller) override {
        // Only numbers below 10 are recorded; every one is still passed on to the base class.
        if (n < 10) calls.push_back(n);
        ui_defaults::on_user(n, caller);
    }
};

// Each row's text is its own index, so a lookup such as text_of("1") finds row 1.
std::vector<std::string> numbered(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(std::to_string(i));
    return v;
}

// On the null canvas the line height of font 24 is 24 + 5 = 29. Lists sit at (100, 100), 200 x 145: five
// line heights.
class Ui_List : public Ui_Test {
  protected:
    // Makes a list wired to the recording owner as event 2 and to the "Tick" sound, and draws it
    // once. Whatever a test changes afterwards shows from the next frame.
    template <class L = ui_listbox>
    L& list(int rows) {
        L& l = make<L>(100, 100);
        l.set_size(200, 145);
        l.items = numbered(rows);
        l.uiEventObject = "Test_Owner";
        l.uiEventNum = 2;
        l.uiClickSound = "Tick";
        l.uiCallBackSound = 1;
        frames();
        return l;
    }
    // The routine is registered before any list exists, so the name each list is given already has
    // something behind it.
    Ui_List() {
        ui_toolkit(engine)->routines.add_sound("Tick", [this](int) { ++ticks; });
    }
    ui_test::Owner& boss = owner();
    int ticks = 0;
};

// --- plain list ---

TEST_F(Ui_List, APlainListWhoseRowsFitDoesNotScrollShowsNoFooterAndIgnoresDrags) {
    // 3 x 29 = 87, and 116 with the header band, both under 145.
    auto& l = list(3);
    EXPECT_FALSE(l.can_scroll());
    EXPECT_EQ(drawn().filled(l.uiBorderBackColor).size(), 1u);  // the header band only
    down(150, 200);
    move(150, 150);
    frames(6);
    up(150, 150);
    frames(3);
    EXPECT_EQ(l.scroll_offset(), 0);
}

TEST_F(Ui_List, APlainListTooLongScrollsBetweenItsLimits) {
    auto& l = list(20);
    EXPECT_TRUE(l.can_scroll());
    // 20 rows are 580 high, 435 more than the view. The plain list scrolls two line heights
    // further, so the limit is -493.
    EXPECT_DOUBLE_EQ(l.bottom_limit(), -(20 * 29 - 145) - 2 * 29);
    EXPECT_EQ(drawn().filled(l.uiBorderBackColor).size(), 2u);  // header and footer bands
}

struct Pick_Case {
    const char* name;
    int header;
    double press_y;
    int row;
};

// With a header, row n starts at 129 + 29n: 160 gives 31 / 29, row 1. Without one, rows start at
// 100: 170 gives 70 / 29, row 2. A press on the header takes the first row and one below the rows
// takes the last.
TEST_F(Ui_List, PlainPicksByRowUnderTheHeader) {
    const Pick_Case cases[] = {
        {"on the header band", 1, 105, 0},   {"first row", 1, 139, 0},       {"second row", 1, 160, 1},
        {"below the last row", 1, 240, 2},   {"no header: top row", 0, 105, 0}, {"no header: third row", 0, 170, 2},
    };
    for (const Pick_Case& k : cases) {
        auto& l = list(3);
        l.uiDrawHeader = k.header;
        frames();
        // The owner and the tick count outlive each list, so they are reset for every case.
        boss.calls.clear();
        ticks = 0;
        click(150, k.press_y);
        EXPECT_EQ(l.itemindex, k.row) << k.name;
        // The plain list tells its owner at once, and clicks.
        ASSERT_EQ(boss.calls.size(), 1u) << k.name;
        EXPECT_EQ(boss.calls[0].n, 2);
        EXPECT_EQ(boss.calls[0].caller, &l);
        EXPECT_EQ(ticks, 1);
        // The next list goes to the same place; the old one must be gone before it is clicked.
        l.destroy();
        frames();
    }
}

TEST_F(Ui_List, AComboBoxHearsItsDropDownsPick) {
    // Placed well to the side, so the click reaches only the list.
    auto& combo = make<ui_test_combo>(600, 100);
    auto& l = list(3);
    l.uiComboID = &combo;
    l.uiEventNum = 5;
    click(150, 170);
    ASSERT_EQ(combo.calls.size(), 1u);
    EXPECT_EQ(combo.calls[0], 5);
}

TEST_F(Ui_List, AReleaseMoreThanFifteenPixelsAwayIsNoPick) {
    auto& l = list(3);
    // 160, 175 and 176 all lie in row 1 (129 + 29 = 158 to 187), so only the distance moved
    // decides: 16 pixels cancel the pick, 15 still allow it.
    down(150, 160);
    move(150, 176);
    up(150, 176);
    EXPECT_EQ(l.itemindex, -1);
    EXPECT_TRUE(boss.calls.empty());
    down(150, 160);
    move(150, 175);
    up(150, 175);
    EXPECT_EQ(l.itemindex, 1);
}

TEST_F(Ui_List, APlainLineDrawRoutineGetsTheDrawnRowsOnly) {
    struct Call {
        int index;
        double x, y, th;
    };
    std::vector<Call> calls;
    ui_toolkit(engine)->routines.add_line_draw("Rows", [&](ui_listbox&, int i, double rx, double ry, double th) {
        calls.push_back({i, rx, ry, th});
    });
    auto& l = list(20);
    l.uiCustomDrawScript = "Rows";
    l.set_scroll_offset(-40);
    // Calls from earlier drawing are dropped, since the checks below compare neighbours and expect
    // one run of rows.
    calls.clear();
    frames();
    ASSERT_FALSE(calls.empty());
    // Row 1's top is 100 - 40 + 29 + 29 = 118: the first at or below the list's top.
    EXPECT_EQ(calls.front().index, 1);
    EXPECT_DOUBLE_EQ(calls.front().y, 118);
    EXPECT_DOUBLE_EQ(calls.front().x, 100);
    EXPECT_DOUBLE_EQ(calls.front().th, 29);
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_DOUBLE_EQ(calls[i].y - calls[i - 1].y, 29);
    // A row is drawn only if it fits whole: with tops at 118, 147, 176 and 205, row 4 is the last.
    EXPECT_LE(calls.back().y - 100, 145 - 29);
    // It draws the rows in place of the list: no row text of its own.
    EXPECT_EQ(drawn().text_of("1"), nullptr);
}

TEST_F(Ui_List, AListWithNoRowsDrawsOnlyItsFrame) {
    auto& l = list(0);
    l.uiTextLabel = "Stash";
    frames();
    ASSERT_EQ(drawn().drawn_texts.size(), 1u);
    // The caption is the one text drawn, and a click finds no row to take, so the selection stays
    // at -1.
    EXPECT_EQ(drawn().drawn_texts[0].text, "Stash");
    click(150, 170);
    EXPECT_EQ(l.itemindex, -1);
}

TEST_F(Ui_List, TheDefaultRowsShowTheSelectionAndLines) {
    auto& l = list(4);
    l.itemindex = 1;
    frames();
    const auto* picked = drawn().text_of("1");
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->style.color, l.uiHiliteColor);
    // Header, then row 0, then 2 pixels of padding.
    EXPECT_DOUBLE_EQ(picked->y, 100 + 29 + 29 + 2);
    EXPECT_DOUBLE_EQ(picked->x, 105);
    EXPECT_EQ(drawn().text_of("0")->style.color, l.uiTextColor);
    int lines = 0;
    for (const auto& s : drawn().shapes) lines += s.what == "line";
    EXPECT_EQ(lines, 3);  // under every row but the selected one
}

// --- gestures, by scripted pointer paths ---

TEST_F(Ui_List, ASlowDragMovesTheListAndStopsWhereReleased) {
    auto& l = list(20);
    down(150, 200);
    move(150, 170);
    move(150, 150);
    EXPECT_DOUBLE_EQ(l.scroll_offset(), -50);
    // Holding still this long makes the release a plain stop instead of a flick.
    frames(5);  // past 160 ms
    up(150, 150);
    frames(10);
    EXPECT_DOUBLE_EQ(l.scroll_offset(), -50);
    EXPECT_FALSE(l.flicking());
    // The release was 50 pixels from the press, too far for a pick.
    EXPECT_EQ(l.itemindex, -1);
}

TEST_F(Ui_List, AQuickDragFlicksAboutItsStrengthFurther) {
    auto& l = list(40);
    down(150, 220);
    move(150, 190);
    move(150, 160);
    // Read before the release, because up() already moves the list by the flick's first step.
    double released_at = l.scroll_offset();
    EXPECT_DOUBLE_EQ(released_at, -60);
    up(150, 160);  // 100 ms: strength 50 - 100 + 3 x 60 = 130, upwards; its first step is taken at once
    EXPECT_TRUE(l.flicking());
    // The first step has taken a tenth of the strength, leaving 117.
    EXPECT_NEAR(l.flick_strength(), -130 * 0.9, 0.01);
    frames(60);
    EXPECT_FALSE(l.flicking());
    double travel = l.scroll_offset() - released_at;
    // Steps of 13, 11.7 and so on, each 0.9 of the last, add up to nearly 130. The bounds allow
    // for the flick ending a little early.
    EXPECT_LT(travel, -120);
    EXPECT_GT(travel, -131);
}

TEST_F(Ui_List, PulledPastTheStartItSnapsBackByRubberBand) {
    auto& l = list(20);
    down(150, 150);
    // 40 is under a third of the height (48.3), so the gesture goes on and the release is what
    // starts the band.
    move(150, 190);
    frames(6);
    EXPECT_DOUBLE_EQ(l.scroll_offset(), 40);
    up(150, 190);  // the band starts in this very frame
    std::vector<double> seen{l.scroll_offset()};
    for (int i = 0; i < 5; ++i) {
        frames();
        seen.push_back(l.scroll_offset());
    }
    // Steps of 40 / 6 in whole pixels + 2 = 8.
    EXPECT_EQ(seen, (std::vector<double>{32, 24, 16, 8, 0, 0}));
}

TEST_F(Ui_List, PushedPastTheEndItSnapsBackToTheLimit) {
    auto& l = list(20);
    // 30 past the limit gives steps of 30 / 6 + 2 = 7 by the same rule, so five frames are enough
    // and the last must be cut short to land exactly.
    l.set_scroll_offset(l.bottom_limit() - 30);
    frames(8);
    EXPECT_DOUBLE_EQ(l.scroll_offset(), l.bottom_limit());
    EXPECT_FALSE(l.rubber_band());
}

TEST_F(Ui_List, DraggingAThirdOfTheHeightPastALimitEndsTheGesture) {
    auto& l = list(20);
    down(150, 150);
    move(150, 200);  // 50 past the start: more than 145 / 3
    EXPECT_FALSE(l.gesture_running());
    move(150, 230);  // still held, but nothing follows it now
    // A late release must neither pick a row nor scroll the list again.
    up(150, 230);
    frames(12);
    EXPECT_DOUBLE_EQ(l.scroll_offset(), 0);
    EXPECT_EQ(l.itemindex, -1);
}

TEST_F(Ui_List, TheWheelScrollsATenthOfTheHeight) {
    auto& l = list(20);
    // The wheel acts on the list under the pointer, so the pointer is moved there first.
    move(150, 150);
    wheel(-1);
    // 145 / 10 cut to whole pixels is 14 a notch; two notches give 28.
    EXPECT_DOUBLE_EQ(l.scroll_offset(), -14);
    wheel(-2);
    EXPECT_DOUBLE_EQ(l.scroll_offset(), -42);
    wheel(1);
    EXPECT_DOUBLE_EQ(l.scroll_offset(), -28);
    move(600, 600);
    wheel(-1);  // not over the list
    EXPECT_DOUBLE_EQ(l.scroll_offset(), -28);
    EXPECT_EQ(l.itemindex, -1);
}

TEST_F(Ui_List, CreditsRollToTheEndAndStartOver) {
    auto& l = list(8);  // bottom limit -(232 - 145) - 58 = -145
    l.uiCredits = 1;
    frames(10);
    // 0.6 of a pixel a frame.
    EXPECT_NEAR(l.scroll_offset(), -6, 1e-9);
    int n = 0;
    // The 145 pixels take about 242 frames, ten of them already run. The cap of 400 keeps a list
    // that never starts over from hanging the test.
    while (l.scroll_offset() < -0.5 && n < 400) {
        frames();
        ++n;
    }
    EXPECT_GT(n, 200);
    EXPECT_EQ(l.scroll_offset(), 0);
}

// --- memo ---

TEST_F(Ui_List, AMemoReplacesTheRowsAndScrollsToTheTop) {
    auto& l = list(30);
    l.uiFont = 10;  // 5 pixels a character: rows below 197 pixels
    l.set_scroll_offset(-100);
    // A bare # breaks the line, while an escaped one stays in the row together with its backslash.
    l.uiMemo = "Officer Daly reads your rights.#You have \\#3 on the docket.";
    frames();
    // The memo is emptied once taken, so it is not laid out again on later frames.
    EXPECT_TRUE(l.uiMemo.empty());
    EXPECT_EQ(l.scroll_offset(), 0);
    ASSERT_EQ(l.items.size(), 2u);
    EXPECT_EQ(l.items[0], "Officer Daly reads your rights. ");
    EXPECT_EQ(l.items[1], "You have \\#3 on the docket. ");
    EXPECT_DOUBLE_EQ(l.line_height(), 15);
}

// --- extended list ---

// Rows of different heights; every third row is empty and takes no room.
class Ui_Ext_List : public Ui_List {
  protected:
    // One call of the row routine as it was received, with the canvas alpha at that moment, which
    // tells measured rows from drawn ones.
    struct Call {
        int index;
        double x, y, th, width;
        std::string item;
        int selected;
        double alpha;
    };
    // The routine draws nothing and returns the row's height, which the list uses to place the
    // rows after it.
    Ui_Ext_List() {
        ui_toolkit(engine)->routines.add_ext_line_draw(
            "Rows", [this](ui_listbox_ext_Diner& l, int i, double rx, double ry, double th, double w,
                           const std::string& item, int selected) {
                calls.push_back({i, rx, ry, th, w, item, selected, l.canvas().alpha()});
                return height_of(i);
            });
    }
    // Rows 0 to 5 are 20, 21, 0, 23, 24 and 0 high.
    static double height_of(int i) { return i % 3 == 2 ? 0 : 20 + i; }
    // The routine is set after the first frame, so another is run to measure the rows with it; the
    // recorded calls come from that frame.
    ui_listbox_ext_Diner& ext(int rows) {
        auto& l = list<ui_listbox_ext_Diner>(rows);
        l.uiCustomDrawScript = "Rows";
        calls.clear();
        frames();
        return l;
    }
    // The latest call for a row.
    const Call* call_for(int index) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->index == index) return &*it;
        return nullptr;
    }
    std::vector<Call> calls;
};

TEST_F(Ui_Ext_List, TheRoutineGetsEveryVisibleRowWithTheProtocolsArguments) {
    auto& l = ext(6);
    l.itemindex = 3;
    calls.clear();
    frames();
    ASSERT_EQ(calls.size(), 6u);
    double top = 0;
    for (const Call& c : calls) {
        // Positions are in the list's own image, not on the screen: x starts at 0 and y is shifted
        // down by the margin.
        EXPECT_EQ(c.x, 0);
        EXPECT_DOUBLE_EQ(c.y, top + ui_listbox_ext_Diner::margin) << c.index;
        // The routine is told the plain line height, whatever height it returned before.
        EXPECT_DOUBLE_EQ(c.th, 29);
        EXPECT_DOUBLE_EQ(c.width, 198);
        EXPECT_EQ(c.item, std::to_string(c.index));
        EXPECT_EQ(c.selected, c.index == 3 ? 1 : 0);
        EXPECT_EQ(c.alpha, 1);
        top += height_of(c.index);
        // itemspos holds where a row ends, not where it starts, so the height is added first.
        EXPECT_DOUBLE_EQ(l.itemspos[static_cast<std::size_t>(c.index)], top);
    }
    EXPECT_FALSE(l.can_scroll());  // 20 + 21 + 0 + 23 + 24 + 0 = 88 < 145
}

TEST_F(Ui_Ext_List, RowsFarAboveAreMeasuredUnseenAndRowsBelowAreNotCalled) {
    auto& l = ext(60);
    l.set_scroll_offset(-600);
    calls.clear();
    frames();
    // Works out the list's layout a second time, row by row. Rows 0 to 22 start above 600 - 128 =
    // 472 and are only measured; row 23 starts at 496 and is drawn at 24; row 31 starts at 730 and
    // is the last one drawn. The 28 rows after it count 29 each.
    double top = 0, view = 600;
    for (int i = 0; i < 60; ++i) {
        const Call* c = call_for(i);
        if (top < view - 128) {
            ASSERT_NE(c, nullptr) << i;
            EXPECT_EQ(c->alpha, 0) << i;
            EXPECT_EQ(c->x, 0);
            EXPECT_EQ(c->y, 0);
            top += height_of(i);
        } else if (top <= view + 145 + 1) {
            ASSERT_NE(c, nullptr) << i;
            EXPECT_EQ(c->alpha, 1) << i;
            EXPECT_DOUBLE_EQ(c->y, top - view + 128) << i;
            top += height_of(i);
        } else {
            EXPECT_EQ(c, nullptr) << i;  // counted as one line height
            top += 29;
        }
        EXPECT_DOUBLE_EQ(l.itemspos[static_cast<std::size_t>(i)], top) << i;
    }
    // The limit rests partly on those estimated heights, and unlike the plain list it has no two
    // extra line heights.
    EXPECT_DOUBLE_EQ(l.bottom_limit(), -(top - 145));
}

TEST_F(Ui_Ext_List, ARowOfNoHeightCannotBePicked) {
    auto& l = ext(6);  // rows end at 20, 41, 41, 64, 88, 88
    click(150, 100 + 45);
    EXPECT_EQ(l.itemindex, 3);
    click(150, 100 + 41);
    // A row's end belongs to the next row that has any height, here row 3.
    EXPECT_EQ(l.itemindex, 3);  // 41 is row 1's end; the empty row 2 lies nowhere
    click(150, 100 + 40);
    EXPECT_EQ(l.itemindex, 1);
}

TEST_F(Ui_Ext_List, ItTellsItsOwnerAfterTheDelayAndClicksAtOnce) {
    auto& l = ext(6);
    l.uiDelayEvent = 3;
    calls.clear();
    click(150, 110);
    EXPECT_EQ(l.itemindex, 0);
    EXPECT_EQ(ticks, 1);
    // Drawn with the new selection before the owner hears of it.
    EXPECT_EQ(call_for(0)->selected, 1);
    frames(2);
    EXPECT_TRUE(boss.calls.empty());
    frames();
    ASSERT_EQ(boss.calls.size(), 1u);
    EXPECT_EQ(boss.calls[0].n, 2);
}

TEST_F(Ui_Ext_List, APressBelowTheLastRowKeepsTheSelectionOrPicksTheFirstRow) {
    auto& l = ext(6);
    click(150, 230);
    // Rows end at 88 and the press is at 130. With nothing selected the first row is taken, where
    // a plain list would take its last.
    EXPECT_EQ(l.itemindex, 0);
    l.itemindex = 4;
    click(150, 230);
    EXPECT_EQ(l.itemindex, 4);
    frames(2);
    // A press that leaves the selection alone still ticks and tells the owner; the frames let the
    // delayed event arrive.
    EXPECT_EQ(boss.calls.size(), 2u);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Ui_Ext_List, WithoutARoutineRowsAreOneLineHeightEach) {
    auto& l = list<ui_listbox_ext_Diner>(8);
    EXPECT_DOUBLE_EQ(l.itemspos[7], 8 * 29);
    EXPECT_TRUE(l.can_scroll());
    // 232 - 145 = 87, against 145 for a plain list of as many rows.
    EXPECT_DOUBLE_EQ(l.bottom_limit(), -(8 * 29 - 145));
    const auto* row = drawn().text_of("2");
    ASSERT_NE(row, nullptr);  // drawn into the list's image (here, for want of one, at its coordinates)
    EXPECT_DOUBLE_EQ(row->y, 2 * 29 + 128 + 2);
    EXPECT_DOUBLE_EQ(row->x, 5);
}

TEST_F(Ui_Ext_List, MoveToTopAndHoverSelection) {
    auto& l = list<ui_listbox_ext_Diner>(30);
    l.set_scroll_offset(-200);
    l.uiMoveToTop = 1;
    frames();
    EXPECT_EQ(l.scroll_offset(), 0);
    // The request clears itself, so later scrolling is not undone.
    EXPECT_EQ(l.uiMoveToTop, 0);

    l.uiHoverSelect = 1;
    // 63 pixels down is row 2 (58 to 87); no button is pressed.
    move(150, 100 + 29 * 2 + 5);
    frames();
    EXPECT_EQ(l.itemindex, 2);
    move(150, 100 + 29 * 3 + 5);
    EXPECT_EQ(l.itemindex, 3);
}

// --- horizontal list ---

TEST_F(Ui_List, AHorizontalListPicksByCellAndCanSnapAFlickToACell) {
    // The extent runs across: 12 x 100 = 1200, of which 200 are in view.
    auto& h = list<ui_listbox_horz>(12);  // cells of 100 pixels in a 200-pixel strip
    EXPECT_TRUE(h.can_scroll());
    EXPECT_DOUBLE_EQ(h.bottom_limit(), -(1200 - 200));
    click(250, 150);
    frames(2);
    EXPECT_EQ(h.itemindex, 1);
    EXPECT_EQ(boss.calls.size(), 1u);

    // The quick drag of 60 pixels flicks onwards, and snapping must bring it to rest on a multiple
    // of 100, a cell's left edge.
    h.uiSnapLeft = 1;
    down(280, 150);
    move(250, 150);
    move(220, 150);
    up(220, 150);
    frames(60);
    EXPECT_FALSE(h.flicking());
    double off = h.scroll_offset();
    EXPECT_LT(off, -60);
    EXPECT_NEAR(off / 100, std::round(off / 100), 1e-9);
}

TEST_F(Ui_List, AHorizontalListWithAutoSelectSelectsTheFirstCellInView) {
    auto& h = list<ui_listbox_horz>(12);
    h.uiAutoSelect = 1;
    h.set_scroll_offset(-250);
    frames();
    // At 250 cell 2 (200 to 300) is cut off, so cell 3 is the first whose left edge is in view.
    EXPECT_EQ(h.itemindex, 3);
}

TEST_F(Ui_List, TheHorizontalCellRoutineGetsItsNineArguments) {
    struct Call {
        int index;
        double x, y, h, w;
        std::string text;
        int selected;
        bool has_image;
    };
    std::vector<Call> calls;
    ui_toolkit(engine)->routines.add_cell_draw(
        "Cells", [&](ui_listbox_horz&, int i, double cx, double cy, double ch, double cw, const std::string& t,
                     int sel, const Image& im) {
            calls.push_back({i, cx, cy, ch, cw, t, sel, im.valid()});
            // The returned width places the next cell; the width passed in stays 100 for every
            // cell.
            return i == 1 ? 0.0 : 60.0;
        });
    auto& h = list<ui_listbox_horz>(5);
    h.uiCustomDrawScript = "Cells";
    h.itemindex = 2;
    calls.clear();
    frames();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_DOUBLE_EQ(calls[0].x, 100);  // the strip's image keeps one cell to the left
    EXPECT_DOUBLE_EQ(calls[2].x, 160);  // after 60 and a cell of no width
    EXPECT_EQ(calls[2].selected, 1);
    EXPECT_DOUBLE_EQ(calls[3].h, 145);
    EXPECT_DOUBLE_EQ(calls[3].w, 100);
    EXPECT_EQ(calls[4].text, "4");
    EXPECT_FALSE(calls[0].has_image);
    // The end of cell 4: 60 + 0 + 60 + 60 + 60.
    EXPECT_DOUBLE_EQ(h.itemspos[4], 240);
}

}  // namespace
}  // namespace zv
