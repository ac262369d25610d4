/*
 * Builds sample screens of lists, a memo, buttons, a label and the toolkit's pictures, saves each
 * as a PNG and tests chosen pixels. The fixture starts an empty screen on which each test creates
 * its controls. Calling shoot runs the frames, writes the file and keeps a copy of the screen,
 * which at and count then read, so no pixel check can come before it. Most check positions are
 * written as the control's corner plus an offset, so moving or resizing a control means moving its
 * checks too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery.h"
#include "support/shots.h"
#include "engine/backend/headless/headless_session.h"
#include "ui/ui.h"

namespace zv {
namespace {

using namespace ui_palette;

struct Rgb {
    int r, g, b;
};

// Each test draws one picture of the toolkit on the night ground and keeps it with the other tests' screenshots
// (printed), to be looked at; a few pixels are checked so that a broken drawing fails.
class Ui_Screenshot : public ::testing::Test {
  protected:
    // The screen's setup function does nothing, since the tests add their controls once the
    // runtime is running. The back colour set here is the ground that a later check expects beside
    // a pushed button.
    Ui_Screenshot() {
        engine().runtime.add_screen("shot", [](Runtime&) {});
        engine().runtime.start();
        engine().runtime.back_color = make_color(10, 12, 34);
        // Only the folder is kept from this path; shoot adds a file name for each picture.
        dir = test::shot_path("ui").parent_path();
    }
    Engine& engine() { return *session.engine; }
    template <class T>
    T& make(double x, double y) {
        return engine().runtime.create<T>(x, y, engine());
    }
    // Returns void because the ASSERT macros leave the function with a plain return. The frames
    // let the controls step and draw with the fields just set; the flashing button's check depends
    // on how many are run.
    void shoot(const std::string& name) {
        session.harness->frames(3);
        std::string path = (dir / (name + ".png")).string();
        ASSERT_TRUE(session.harness->screenshot(path)) << path;
        std::printf("screenshot: %s\n", path.c_str());
        screen = engine().canvas.read_screen();
    }
    // Pixels lie row after row, so a step down is screen_width entries. The position is not
    // checked and must be on the screen, after shoot has filled the copy.
    Rgb at(int x, int y) const {
        const RGBA_Pixel& p = screen[static_cast<std::size_t>(y) * screen_width + x];
        return {p.r, p.g, p.b};
    }
    // Compares each channel by itself and ignores alpha: with a tolerance of 12, a red of 212
    // passes for 200 and 213 does not.
    static bool near(Rgb a, Color c, int tol = 12) {
        return std::abs(a.r - color_r(c)) <= tol && std::abs(a.g - color_g(c)) <= tol &&
               std::abs(a.b - color_b(c)) <= tol;
    }
    // Pixels within a box close to a colour.
    int count(int x1, int y1, int x2, int y2, Color c, int tol = 40) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) n += near(at(x, y), c, tol);
        return n;
    }
    // A label over a control, as a screen would put it.
    void caption(double x, double y, const std::string& text) {
        auto& l = make<ui_label>(x, y);
        l.set_size(380, 30);
        l.uiFont = 16;
        l.uiTextColor = make_color(200, 200, 230);
        l.uiTextValue = text;
    }

    Headless_Session session;
    std::filesystem::path dir;
    std::vector<RGBA_Pixel> screen;
};

TEST_F(Ui_Screenshot, APlainList) {
    caption(60, 40, "A plain list, scrolled a little");
    auto& l = make<ui_listbox>(60, 80);
    l.set_size(360, 300);
    gallery::night_list_look(l);
    l.uiFont = 22;
    l.uiShowArrows = 1;
    l.uiTextLabel = "Your Stash";
    l.items = {"Humboldt Kush",    "Purple Haze",   "Acapulco Gold",        "Blue Dream",  "Sour Diesel",
               "Mendocino Purps",  "Northern Lights", "Trinity Alps Thunder", "Pineapple Express",
               "Emerald Triangle Skunk with a long name"};
    l.itemindex = 2;
    // A negative offset moves the rows up, here by 20 pixels, and the row position worked out
    // below has to include it.
    l.set_scroll_offset(-20);

    caption(500, 40, "A list whose rows fit");
    auto& s = make<ui_listbox>(500, 80);
    s.set_size(360, 200);
    s.uiFont = 22;
    s.uiBackColor = deep_purple;
    s.uiTextColor = neon_green;
    s.uiBorderBackColor = purple;
    s.uiTextLabel = "Vehicle";
    s.uiAlign = 1;
    s.items = {"On foot", "Bicycle", "Shared ride"};
    s.itemindex = 0;
    shoot("plain_list");

    const double th = l.line_height();
    // The list's ground, the highlighted row and the header band.
    EXPECT_TRUE(near(at(70, 80 + static_cast<int>(th) + 5), navy, 20));
    // The header takes one line height at the top of the list and two rows come before row 2. With
    // a line height of 30 that is 80 - 20 + 30 + 60 = 150.
    int row2_top = 80 + static_cast<int>(-20 + th + 2 * th);
    EXPECT_TRUE(near(at(64, row2_top + 4), make_color(0, 90, 200), 40));
    EXPECT_TRUE(near(at(200, 85), purple, 12));
    // Yellow text in the rows, green arrows at the right, and no footer on the short list.
    EXPECT_GT(count(70, 80 + static_cast<int>(th), 300, 380 - static_cast<int>(th), neon_yellow), 200);
    // The lower right corner of the list, which ends at 60 + 360 = 420 across and 80 + 300 = 380
    // down.
    EXPECT_GT(count(380, 340, 420, 380, neon_green, 90), 10);
    // The short list ends at y = 280, so a footer would cover this point; the plain ground shows
    // there is none.
    EXPECT_TRUE(near(at(700, 270), deep_purple, 12));
    EXPECT_FALSE(s.can_scroll());
}

TEST_F(Ui_Screenshot, AnExtendedListDrawnByARoutine) {
    // A market: section rows taller than the others, empty rows that take no room, and the selection.
    auto tk = ui_toolkit(engine());
    // The routine is registered under a name, and the list finds it through uiCustomDrawScript
    // below; the two strings must agree. It is called for a row with the row's top left corner and
    // returns the height that the row used.
    tk->routines.add_ext_line_draw(
        "Market_Rows", [](ui_listbox_ext_Diner& l, int i, double x, double y, double th, double w,
                          const std::string&, int selected) -> double {
            Canvas& c = l.canvas();
            const std::string& kind = l.cell(i, 0);
            // A height of 0 puts the next row at the same place. This tests the first cell only,
            // so the row with "never shown" in its second cell is skipped as well.
            if (kind.empty()) return 0;
            Text_Style st = l.row_style();
            if (kind == "section") {
                // Sections are 14 pixels taller than a line. With th = 30 the row takes 44, and
                // its band runs from y + 4 to y + 42, which leaves a gap above and below.
                double h = th + 14;
                c.rect4(x, y + 4, x + w, y + h - 2, purple, deep_purple, deep_purple, purple);
                st.color = c_white;
                st.font = 20;
                st.bold = true;
                c.text(x + 10, y + 12, l.cell(i, 1), st);
                return h;
            }
            if (selected) c.rect4(x, y, x + w, y + th, neon_green, make_color(0, 120, 60), make_color(0, 120, 60),
                                  neon_green);
            // Text turns to ink on the green bar of the selected row, so the later count of yellow
            // pixels comes from the other rows.
            st.color = selected ? ink : neon_yellow;
            c.text(x + 14, y + 4, l.cell(i, 1), st);
            // From here x names the right end of the text: the amounts end 120 pixels before the
            // row's right edge and the prices 12 before it.
            st.halign = align_right;
            c.text(x + w - 120, y + 4, l.cell(i, 2), st);
            c.text(x + w - 12, y + 4, l.cell(i, 3), st);
            c.line(x + 8, y + th, x + w - 8, y + th, make_color(60, 40, 100));
            return th;
        });
    caption(60, 20, "An extended list drawn row by row");
    auto& l = make<ui_listbox_ext_Diner>(60, 100);
    l.set_size(560, 420);
    l.uiFont = 20;
    l.uiBackColor = navy;
    l.uiBorderBackColor = purple;
    l.uiBorderColor = c_white;
    l.uiTextLabel = "Humboldt Co. market";
    l.uiCustomDrawScript = "Market_Rows";
    // Rows may have different lengths: a section has two cells, and the routine returns before it
    // would read a third.
    l.table = {{"section", "Indica"},
               {"row", "Humboldt Kush", "120 lbs", "$1,450"},
               {"", "never shown"},
               {"row", "Purple Haze", "45 lbs", "$2,100"},
               {"row", "Northern Lights", "300 lbs", "$980"},
               {"", "", "", ""},
               {"section", "Sativa"},
               {"row", "Acapulco Gold", "12 lbs", "$3,300"},
               {"row", "Sour Diesel", "78 lbs", "$1,875"},
               {"row", "Trinity Alps Thunder", "5 lbs", "$4,050"},
               {"section", "Hybrid"},
               {"row", "Blue Dream", "210 lbs", "$1,120"},
               {"row", "Pineapple Express", "66 lbs", "$2,640"}};
    // The list runs through items, while the routine reads the table by row number, so both need
    // the same length. The texts pushed here are never drawn, as the routine ignores that
    // argument.
    for (std::size_t i = 0; i < l.table.size(); ++i) l.items.push_back(std::to_string(i));
    l.items.erase(l.items.begin());  // the list starts with one empty row of its own
    // Counts the empty rows too: row 4 is "Northern Lights".
    l.itemindex = 4;
    shoot("extended_list");

    // Guards the indexing below, which would otherwise read past the end if the rows had not been
    // laid out.
    ASSERT_GE(l.itemspos.size(), 6u);
    EXPECT_DOUBLE_EQ(l.itemspos[2], l.itemspos[1]);  // the empty row takes no room
    // An entry of itemspos is where its row ends, so entry 3 is the top of the selected row 4.
    // With th = 30 the ends are 44, 74, 74 and 104, and the bar starts at 100 + 104 = 204.
    int sel_top = 100 + static_cast<int>(l.itemspos[3]);
    EXPECT_TRUE(near(at(70, sel_top + 3), neon_green, 60));
    EXPECT_TRUE(near(at(70, 100 + 8), purple, 40));  // the first section's band
    EXPECT_TRUE(near(at(80, 100 - 10), purple, 12));  // the header band above the list
    EXPECT_GT(count(70, 100, 600, 520, neon_yellow), 300);
}

TEST_F(Ui_Screenshot, AMemoBox) {
    caption(80, 40, "A memo box");
    auto& m = make<ui_listbox>(80, 80);
    m.set_size(520, 330);
    m.uiFont = 20;
    m.uiBackColor = make_color(20, 14, 40);
    m.uiTextColor = make_color(230, 230, 255);
    m.uiBorderBackColor = purple;
    m.uiBorderColor = neon_yellow;
    m.uiDrawLines = 0;
    m.uiTextLabel = "Officer Daly";
    m.uiScrollColor = neon_yellow;
    // A "#" breaks the row and "##" leaves a blank one between paragraphs. The C++ literal "\\#3"
    // is a backslash and "#3", which must not break.
    m.uiMemo =
        "The cruiser's lights fill your mirror as you ease onto the shoulder of Highway 101. Officer Daly "
        "walks up slowly, flashlight in hand.##\"License and registration. You know how fast you were "
        "going?\"##He glances at the back seat, where 35 lbs of Purple Haze sit under a blanket. This is "
        "stop \\#3 tonight, he says, and he is not in a patient mood.#The fine is $2,500, or you can try "
        "your luck with the judge.";
    shoot("memo_box");

    EXPECT_GT(m.items.size(), 6u);
    // The escape is still in the wrapped rows, backslash included, so the search is for the
    // escaped form.
    bool hash_row = false;
    for (const auto& r : m.items) hash_row = hash_row || r.find("\\#3") != std::string::npos;
    EXPECT_TRUE(hash_row);
    // The box lies inside the control, which spans 80 to 600 across and 80 to 410 down.
    EXPECT_GT(count(90, 110, 590, 380, make_color(230, 230, 255)), 500);
    EXPECT_TRUE(near(at(100, 395), purple, 12));  // the footer of a memo that scrolls
}

TEST_F(Ui_Screenshot, ButtonsUpDownAndFlashing) {
    // Gives every button the same size and colours, so the three differ only in their text and in
    // the state set afterwards.
    auto button = [&](double x, const std::string& text) -> ui_button_ani& {
        auto& b = make<ui_button_ani>(x, 140);
        b.set_size(220, 64);
        b.uiFont = 22;
        b.uiTextValue = text;
        b.uiBackColor = navy;
        b.uiBackColor2 = make_color(40, 70, 200);
        b.uiDownColor = make_color(0, 140, 60);
        b.uiShadowColor = make_color(4, 4, 10);
        b.uiTextColor = neon_yellow;
        return b;
    };
    caption(60, 100, "Up");
    auto& up = button(60, "Buy Weed");
    caption(360, 100, "Down (latched)");
    auto& down = button(360, "Sell");
    // Sets the pressed state directly, without a pointer, so the button stays down through all the
    // frames that shoot runs.
    down.uiButtonState = 1;
    caption(660, 100, "Flashing");
    auto& flash = button(660, "Toss");
    flash.uiPressFlash = 1;
    flash.uiFlashButton = 1;
    flash.uiFlashCounter = 2;  // the picture is taken on a frame that shows the down colour

    auto& plain = make<ui_button>(60, 300);
    plain.set_size(280, 56);
    plain.uiFont = 20;
    plain.uiTextValue = "New Game";
    plain.uiButtonSprite = ui_toolkit(engine())->images.icons;
    plain.uiSpriteIndex = 4;
    plain.uiSpriteAlign = 0;
    caption(60, 260, "The new-game button, with an icon");
    // Moves the pointer to a spot that no button covers, so none of them is pointed at when the
    // picture is taken.
    session.harness->point(900, 600);
    shoot("buttons");

    // The up plate shades to its rim; the latched one is flat green and pushed 3 pixels; the flashing one
    // shows the down colour in this frame (the third of its flash).
    EXPECT_TRUE(near(at(60 + 36, 140 + 40), navy, 30));
    // Halfway across the plate and 2 pixels below its top edge, where uiBackColor2 shows instead
    // of the navy of the face.
    EXPECT_TRUE(near(at(60 + 110, 140 + 2), make_color(40, 70, 200), 40));
    EXPECT_TRUE(near(at(360 + 110, 140 + 60), make_color(0, 140, 60), 12));
    // The unpushed plate would start at x = 360 and cover this point at 362; the ground colour
    // there shows that the plate moved as a whole.
    EXPECT_TRUE(near(at(360 + 2, 140 + 30), make_color(10, 12, 34), 12));
    // The flash repeats every five counts and shows the down colour for the first three. This
    // check tells a wrong moment from a wrong colour when the next one fails.
    EXPECT_LT(flash.uiFlashCounter % 5, 3);
    EXPECT_TRUE(near(at(660 + 30, 140 + 50), make_color(0, 140, 60), 12));
    // The box is exactly the first button, 220 x 64 from (60, 140), so its yellow can only be that
    // button's own text.
    EXPECT_GT(count(60, 140, 280, 204, neon_yellow), 80);
    EXPECT_EQ(up.uiButtonState, 0);
}

TEST_F(Ui_Screenshot, AWrappedLabel) {
    caption(100, 60, "A wrapped label with an outline");
    auto& l = make<ui_Label_Cash>(100, 100);
    l.set_size(420, 200);
    l.uiFont = 26;
    l.uiTextColor = neon_yellow;
    l.uiBackColor2 = make_color(120, 40, 0);
    l.uiDrawOutlines = 1;
    l.uiDrawShadows = 2;
    l.uiAlign = 1;
    l.uiDrawBackColor = 1;
    l.uiBackColor = deep_purple;
    // The "#" forces one break, and the part before it is too wide for a 420 pixel row at this
    // size, which gives the three rows or more checked below.
    l.uiTextValue = "Welcome to Humboldt County, where the fog rolls in off the Pacific#and the prices are low";
    shoot("wrapped_label");

    EXPECT_TRUE(l.multi_line());
    EXPECT_GE(l.items.size(), 3u);
    // Ten pixels in from the corner, where the background shows and no text reaches.
    EXPECT_TRUE(near(at(110, 110), deep_purple, 12));
    EXPECT_GT(count(100, 100, 520, 300, neon_yellow), 400);
    // Nothing is drawn past the label's sides.
    EXPECT_EQ(count(525, 100, 600, 300, neon_yellow), 0);
}

// Shows every picture of the toolkit at twice its size, a horizontal list of cells with pictures, and an
// image control.
class Picture_Sheet : public Instance {
  public:
    // Keeps a reference and no copy, so the set of images must outlive the sheet; here it belongs
    // to the toolkit.
    explicit Picture_Sheet(const Ui_Images& im) : Instance("Picture_Sheet"), images(im) {}
    void on_draw(Canvas& c) override {
        const Image* strips[] = {&images.list, &images.checks, &images.combo, &images.keys, &images.icons};
        double row = 40;
        for (const Image* im : strips) {
            // Frames are drawn at double size with 16 pixels between them: a frame 32 wide takes
            // 32 x 2 + 16 = 80, so frame 3 starts at 40 + 240 = 280. The pixel checks below use
            // the same step of 80.
            for (int f = 0; f < im->frames(); ++f) c.image(*im, f, 40 + f * (im->width() * 2 + 16), row, 2, 2);
            // Each strip moves the next one down by its own doubled height plus the gap, and the
            // loose pictures follow below the last strip.
            row += im->height() * 2 + 16;
        }
        c.image(images.star, 0, 60, row + 20, 2, 2, 0, c_yellow);
        c.image(images.button, 0, 120, row, 1, 1);
        c.image(images.panel, 0, 280, row, 0.6, 0.6);
        c.image(images.picture, 0, 380, row);
    }
    const Ui_Images& images;
};

TEST_F(Ui_Screenshot, TheToolkitsPictures) {
    const Ui_Images& im = ui_toolkit(engine())->images;
    engine().runtime.create<Picture_Sheet>(0, 0, im);

    auto& h = make<ui_listbox_horz>(520, 490);
    h.set_size(400, 120);
    h.uiFont = 16;
    // Five cells of 110 need 550 pixels and the control is 400 wide, which is why it can scroll.
    h.uiItemWidth = 110;
    gallery::night_list_look(h);
    h.uiTextLabel = "Clothing";
    h.uiScrollColor = c_white;
    h.items = {"Hoodie", "Trench coat", "Cargo pants", "Fanny pack", "Duffel bag"};
    for (int f = 0; f < 5; ++f) h.sprites.push_back(im.icons);
    // Erasing the first entry needs a vector that is not empty, which the pushes before it ensure.
    h.sprites.erase(h.sprites.begin());
    h.uiSpriteIndex = 4;
    h.itemindex = 1;
    h.set_scroll_offset(-40);

    auto& pic = make<ui_image>(760, 40);
    // The control spans 760 to 920 across and 40 to 160 down, so the two checks on it below look
    // near its far corner and across its middle.
    pic.set_size(160, 120);
    pic.uiSprite = im.picture;
    shoot("toolkit_pictures");

    // The light arrows and the yellow marker of the list strip, and the picture stretched over its control.
    EXPECT_TRUE(near(at(40 + 4 * 80 + 32, 40 + 32), c_white, 30));
    // Frame 3 of the first strip: 64 pixels square, starting at x = 280.
    EXPECT_GT(count(40 + 3 * 80, 40, 40 + 3 * 80 + 64, 104, neon_yellow, 50), 50);
    EXPECT_TRUE(near(at(900, 115), deep_purple, 40));
    EXPECT_GT(count(770, 80, 900, 150, neon_green, 40), 400);
    EXPECT_TRUE(h.can_scroll());
    EXPECT_GT(count(520, 490, 920, 610, neon_yellow, 40), 200);
}

}  // namespace
}  // namespace zv
