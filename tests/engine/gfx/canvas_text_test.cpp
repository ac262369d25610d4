/*
 * Checks how the canvas lays out, draws and measures text by drawing into an off-screen backend
 * and looking at the pixels that come back. Most tests draw a string, take the box around its ink
 * and compare that box with line heights or with the box of another drawing. The cache tests
 * compare a canvas that has already served other text with the same call made on a new backend.
 * The last test builds its own renderer and canvas, because it needs a font directory that does
 * not exist.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/backend/sdl/sdl_canvas.h"
#include "engine/backend/sdl/software_renderer.h"
#include "gfx_fixture.h"

namespace zv::gfx_test {
namespace {

class GfxText : public Gfx_Fixture {
  protected:
    // Clears first, so the box covers this string alone. Only the pixels are reset: an opacity set
    // on the canvas stays in force for later calls, which the opacity test uses. The tests that
    // loop over `screen` straight after this call rely on ink() having read the pixels back.
    Box draw(const std::string& s, Text_Style st, double x = 480, double y = 300) {
        canvas.clear(c_black);
        canvas.text(x, y, s, st);
        return ink();
    }
};

TEST_F(GfxText, HashStartsALineAndEscapedHashShowsOne) {
    // Cut to whole pixels, since it serves below as the edge between the strips of rows that are
    // searched for ink.
    const int lh = static_cast<int>(canvas.line_height(24));
    ASSERT_GT(lh, 20);
    Text_Style st;
    canvas.text(100, 100, "AAAA#BBBB", st);
    Box first = ink(c_black, 0, 100, screen_width, 100 + lh);
    Box second = ink(c_black, 0, 100 + lh, screen_width, 100 + 2 * lh);
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(second.empty());
    EXPECT_TRUE(ink(c_black, 0, 100 + 2 * lh, screen_width, screen_height).empty());

    canvas.clear(c_black);
    // The literal holds a single backslash before the hash. The text stays on one line, so the
    // whole area below the first line must be empty.
    canvas.text(100, 100, "AAAA\\#BBBB", st);
    Box one = ink(c_black, 0, 100, screen_width, 100 + lh);
    EXPECT_TRUE(ink(c_black, 0, 100 + lh, screen_width, screen_height).empty());
    // The line now holds the four As, a hash and four Bs, against the four As alone in the first
    // strip.
    EXPECT_GT(one.width(), 2 * first.width());

    EXPECT_EQ(canvas.measure("AAAA#BBBB", 24).h, 2 * lh);
    EXPECT_EQ(canvas.measure("AAAA\\#BBBB", 24).h, lh);
    // A lone hash separates two empty lines, and an empty line still takes its full height.
    EXPECT_EQ(canvas.measure("#", 24).h, 2 * lh);
    // The width of a block is that of its widest line, here the eight As, not the sum of its
    // lines.
    EXPECT_EQ(canvas.measure("A#AAAAAAAA#AA", 24).w, canvas.measure("AAAAAAAA", 24).w);
    EXPECT_GT(canvas.measure("AB\\#CD", 24).w, canvas.measure("ABCD", 24).w);
    EXPECT_EQ(canvas.measure("", 24).w, 0);
}

TEST_F(GfxText, AlignmentPlacesEachLineAndTheBlock) {
    const double lh = canvas.line_height(24);
    struct Case {
        int halign, valign;
        const char* text;
        double want_x;  // where the ink's left edge (0), centre (1) or right edge (2) should be
        double want_y;  // likewise for top, middle, bottom of the block
    } cases[] = {
        {align_left, valign_top, "Zorvane", 480, 300},
        {align_center, valign_top, "Zorvane", 480, 300},
        {align_right, valign_top, "Zorvane", 480, 300},
        {align_left, valign_middle, "Hij", 480, 300},
        {align_left, valign_bottom, "Hij", 480, 300},
        {align_center, valign_middle, "HIJ#HIJ", 480, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " h" + std::to_string(c.halign) + " v" + std::to_string(c.valign));
        Text_Style st;
        st.halign = c.halign;
        st.valign = c.valign;
        Box b = draw(c.text, st);
        ASSERT_FALSE(b.empty());
        // The box's right edge is the last inked column, so one is added to compare it with a
        // drawing position: ink that ends in column 479 belongs to text right-aligned at 480.
        double got_x = c.halign == align_left ? b.x1 : c.halign == align_center ? b.cx() : b.x2 + 1;
        EXPECT_NEAR(got_x, c.want_x, 3);
        // Ink sits inside the line box, so only bounds can be checked for the top and bottom.
        int lines = c.text == std::string("HIJ#HIJ") ? 2 : 1;
        double block = lines * lh;
        // The top of the block follows from the anchor. With two lines of height 28 the block is
        // 56 high, so middle alignment at 300 puts its top at 272 and bottom alignment would put
        // it at 244.
        double top = c.valign == valign_top ? c.want_y : c.valign == valign_middle ? c.want_y - block / 2 : c.want_y - block;
        EXPECT_GE(b.y1, top - 1);
        EXPECT_LE(b.y2, top + block + 1);
        if (c.valign == valign_middle) {
            // Letters do not fill their line box evenly above and below, so the ink's centre may
            // be off by a quarter of a line.
            EXPECT_NEAR(b.cy(), c.want_y, lh / 4);
        }
    }

    // Each line is aligned by itself: a short line under a long one, centred, sits in the middle.
    Text_Style st;
    st.halign = align_center;
    canvas.clear(c_black);
    canvas.text(480, 300, "WWWWWWWWWW#I", st);
    Box second = ink(c_black, 0, 300 + static_cast<int>(lh), screen_width, screen_height);
    EXPECT_NEAR(second.cx(), 480, 3);
    EXPECT_LT(second.width(), 10);
}

TEST_F(GfxText, GlyphsAreSmoothAndTakeTheColour) {
    Text_Style st;
    st.font = 48;
    st.color = c_yellow;
    draw("Oo", st);
    int full = 0, partial = 0;
    // Yellow has equal red and green and no blue. An edge pixel faded towards the black ground
    // must keep that ratio, so a tint in the smoothing would show here.
    for (const auto& p : screen) {
        if (p.r == 0 && p.g == 0 && p.b == 0) continue;
        EXPECT_NEAR(p.r, p.g, 1);
        EXPECT_EQ(p.b, 0);
        if (p.r >= 250) ++full;
        if (p.r > 40 && p.r < 210) ++partial;
    }
    EXPECT_GT(full, 100);
    EXPECT_GT(partial, 30);  // anti-aliased edges

    // The same words in another colour are not served from the first colour's cache.
    st.color = c_green;
    draw("Oo", st);
    int green = 0;
    for (const auto& p : screen) {
        EXPECT_EQ(p.r, 0);
        if (p.g >= 250) ++green;
    }
    // Size and text are unchanged, so the same pixels are fully covered and the two counts must
    // agree exactly.
    EXPECT_EQ(green, full);
}

TEST_F(GfxText, ScaleRotationAndOpacity) {
    Text_Style st;
    // The unscaled, unturned box is the measure for the rest of the test. Each setting is put back
    // before the next is tried, so that each is judged alone.
    Box plain = draw("Zorvane", st);
    ASSERT_FALSE(plain.empty());

    st.xscale = 2;
    Box wide = draw("Zorvane", st);
    EXPECT_NEAR(wide.width(), 2 * plain.width(), 4);
    EXPECT_NEAR(wide.height(), plain.height(), 2);
    st.xscale = 1;
    st.yscale = 2;
    Box tall = draw("Zorvane", st);
    EXPECT_NEAR(tall.height(), 2 * plain.height(), 4);
    st.yscale = 1;

    // A quarter turn counter-clockwise about the drawing position: the text now runs upwards from
    // (480, 300), its top edge on the left.
    st.angle = 90;
    Box up = draw("Zorvane", st);
    // After a quarter turn the width and height change places.
    EXPECT_NEAR(up.height(), plain.width(), 3);
    EXPECT_NEAR(up.width(), plain.height(), 3);
    EXPECT_LE(up.y2, 302);
    EXPECT_GE(up.x1, 478);
    st.angle = 0;

    st.alpha = 0.5;
    draw("Zorvane", st);
    // The brightest pixel stands for a fully covered one, since smoothed edges are dimmer: half of
    // 255 is about 128.
    int brightest = 0;
    for (const auto& p : screen) brightest = std::max<int>(brightest, p.r);
    EXPECT_NEAR(brightest, 128, 3);
    // The opacity of the canvas multiplies that of the style: 0.5 * 0.5 * 255 is about 64.
    canvas.set_alpha(0.5);
    draw("Zorvane", st);
    brightest = 0;
    for (const auto& p : screen) brightest = std::max<int>(brightest, p.r);
    EXPECT_NEAR(brightest, 64, 3);
}

TEST_F(GfxText, AdditiveTextAddsToTheGround) {
    canvas.clear(make_color(100, 0, 0));
    canvas.set_blend(Blend::add);
    Text_Style st;
    st.font = 48;
    st.color = make_color(0, 200, 0);
    // Calls text() and grab() directly, because draw() would wipe the red ground with black.
    canvas.text(100, 100, "Oo", st);
    grab();
    int best_g = 0;
    for (const auto& p : screen) {
        // The text has no red of its own, so adding it leaves the ground's 100 alone. Normal
        // blending would pull red towards 0 inside the letters.
        EXPECT_EQ(p.r, 100);
        best_g = std::max<int>(best_g, p.g);
    }
    EXPECT_NEAR(best_g, 200, 2);
}

TEST_F(GfxText, FontNumberIsItsPixelSizeAndBoldIsWider) {
    double lh24 = canvas.line_height(24), lh48 = canvas.line_height(48);
    EXPECT_GE(lh24, 24);
    EXPECT_LE(lh24, 32);
    EXPECT_NEAR(lh48, 2 * lh24, 2);
    EXPECT_GT(canvas.measure("WWWW", 24, true).w, canvas.measure("WWWW", 24).w);
    EXPECT_NEAR(canvas.measure("WWWW", 48).w, 2 * canvas.measure("WWWW", 24).w, 4);
    // Font numbers out of range are pulled into it rather than failing.
    EXPECT_GT(canvas.line_height(0), 0);
    EXPECT_GT(canvas.line_height(-50), 0);
}

TEST_F(GfxText, RenderedLinesAreCachedAndTheCacheIsBounded) {
    auto& sdl = backend.sdl_canvas();
    Text_Style st;
    // The cache counts lines, not strings or calls: 300 draws of one two-line string leave two
    // entries.
    for (int i = 0; i < 300; ++i) canvas.text(10, 10, "CASH: $20,000#STASH: 0/100 MAX", st);
    EXPECT_EQ(sdl.cached_text_lines(), 2u);
    // These add 1000 distinct lines to the two already there, more than the cache may keep, so the
    // count must stop exactly at the capacity.
    for (int i = 0; i < 1000; ++i) canvas.text(10, 10, "line " + std::to_string(i), st);
    EXPECT_EQ(sdl.cached_text_lines(), Sdl_Canvas::text_cache_capacity);
    // A line pushed out of the cache is simply made again.
    Box b = draw("line 0", st, 10, 10);
    EXPECT_FALSE(b.empty());
}

TEST_F(GfxText, RememberedWidthsMatchFreshOnesForEverySizeAndWeight) {
    struct Case {
        const char* text;
        int font;
        bool bold;
    };
    // Neighbours that differ only in size, weight or text, so that one answered for another shows.
    const Case cases[] = {{"WWWW", 24, false},  {"WWWW", 24, true},     {"WWWW", 2, false},
                          {"4WWWW", 2, false},  {"WWWW", 48, false},    {"BANK#LOAN SHARK", 24, false},
                          {"BANK", 24, false},  {"r", 20, false},       {"20r", 1, false},
                          {"", 24, false},      {"$1,270", 16, true}};
    std::vector<Text_Size> fresh;
    for (const Case& c : cases) {
        // A new backend for each case has no earlier widths to answer from, so these sizes are
        // worked out from the font.
        Headless_Backend alone(std::make_unique<Stub_Sound>());
        fresh.push_back(alone.canvas().measure(c.text, c.font, c.bold));
    }
    auto& sdl = backend.sdl_canvas();
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            // The second pass runs backwards, from case 10 down to 0, and asks for widths the
            // first pass has already measured.
            std::size_t i = pass == 0 ? k : std::size(cases) - 1 - k;
            Text_Size got = sdl.measure(cases[i].text, cases[i].font, cases[i].bold);
            EXPECT_EQ(got.w, fresh[i].w) << cases[i].text << " at " << cases[i].font << " pass " << pass;
            EXPECT_EQ(got.h, fresh[i].h) << cases[i].text << " at " << cases[i].font << " pass " << pass;
        }
    // Bounded: a flood of one-off labels forgets old widths and still measures them right afterwards.
    for (int i = 0; i < 3 * static_cast<int>(Sdl_Canvas::width_cache_capacity); ++i)
        sdl.measure("label " + std::to_string(i), 24);
    EXPECT_LE(sdl.cached_widths(), Sdl_Canvas::width_cache_capacity);
    // Entry 1 of the fresh sizes is this same text in bold at 24.
    EXPECT_EQ(sdl.measure("WWWW", 24, true).w, fresh[1].w);
}

// A few faces serve every size: a line drawn by a face moved over from another size is the line a face opened
// at its size draws, and its line height is the same.
TEST_F(GfxText, AFaceMovedToAnotherSizeDrawsAsOneOpenedAtIt) {
    struct Case {
        int font;
        bool bold;
    };
    // More sizes of each weight than stay open at once.
    const Case cases[] = {{13, false}, {18, false}, {16, false}, {22, false}, {9, false},  {30, false}, {64, false},
                          {14, false}, {13, true},  {15, true},  {16, true},  {14, true}, {22, true},  {12, true}};
    const std::string line = "Sunset Strip Sativa 12.5lbs $1,270";
    auto drawn = [&](Canvas& c, const Case& k) {
        c.clear(c_black);
        Text_Style st;
        st.font = k.font;
        st.bold = k.bold;
        st.color = c_yellow;
        c.text(20, 20, line, st);
        return c.read_screen();
    };
    // Given both end iterators, std::equal also returns false when the lengths differ.
    auto same = [](const std::vector<RGBA_Pixel>& a, const std::vector<RGBA_Pixel>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RGBA_Pixel& p, const RGBA_Pixel& q) {
            return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
        });
    };
    std::vector<std::vector<RGBA_Pixel>> fresh;
    std::vector<double> heights;
    for (const Case& k : cases) {
        // On a backend of its own the face is opened at the wanted size, which gives the picture
        // and line height to match.
        Headless_Backend alone(std::make_unique<Stub_Sound>());
        fresh.push_back(drawn(alone.canvas(), k));
        heights.push_back(alone.canvas().line_height(k.font, k.bold));
    }
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t n = 0; n < std::size(cases); ++n) {
            // Forward, backward, forward: size 18 comes after 13 in one direction and after 16 in
            // the other, so a face reaches it from different sizes.
            const std::size_t i = pass == 1 ? std::size(cases) - 1 - n : n;
            canvas.release_cached_textures();  // so that the line is shaped and drawn again
            EXPECT_TRUE(same(drawn(canvas, cases[i]), fresh[i]))
                << cases[i].font << (cases[i].bold ? " bold" : "") << " pass " << pass;
            EXPECT_EQ(canvas.line_height(cases[i].font, cases[i].bold), heights[i]) << cases[i].font;
        }
}

TEST_F(GfxText, HugeOrBrokenTextIsCutNotFatal) {
    std::string huge(200000, 'W');
    // At this length the full line would be far wider than 8192 pixels, so the limit below shows
    // that it was cut.
    Text_Size sz = canvas.measure(huge, 24);
    EXPECT_GT(sz.w, 900);
    EXPECT_LE(sz.w, 8192);
    canvas.text(0, 0, huge, Text_Style{});
    // These bytes are not valid UTF-8: 0xff and 0xfe never occur in it, 0x80 continues nothing,
    // and 0xc3 begins a pair that the string ends without.
    canvas.text(0, 100, std::string("\xff\xfe\x80 bad \xc3", 9), Text_Style{});
    // The length is passed because the constructor from a plain literal would stop at the zero
    // byte.
    canvas.text(0, 200, std::string("nul\0inside", 10), Text_Style{});
    EXPECT_FALSE(ink().empty());
}

TEST(GfxTextNoFont, DrawsNothingEstimatesSizesAndSaysSoOnce) {
    Software_Renderer r(200, 100);
    ASSERT_NE(r.get(), nullptr);
    // Capture starts before the canvas exists and is read after the inner block has destroyed it,
    // so a message from any point of its life is counted.
    testing::internal::CaptureStderr();
    std::string said;
    {
        Sdl_Canvas c(r.get(), 200, 100, "/nonexistent-zorvane-fonts");
        ASSERT_TRUE(c.ok());
        c.clear(c_black);
        Text_Style st;
        c.text(10, 10, "Hello", st);
        // Another weight and size asks for a second face, which must not bring a second message.
        st.bold = true;
        st.font = 30;
        c.text(10, 50, "Hello", st);
        for (const auto& p : c.read_screen()) ASSERT_EQ(p.r + p.g + p.b, 0);
        // Sizes are estimated without a font, so layout still gets usable numbers. "Hi" is shorter
        // than "Hello", so the second line adds height but no width.
        Text_Size one = c.measure("Hello", 24), two = c.measure("Hello#Hi", 24);
        EXPECT_GT(one.w, 30);
        EXPECT_GT(one.h, 20);
        EXPECT_EQ(two.w, one.w);
        EXPECT_EQ(two.h, 2 * one.h);
        EXPECT_EQ(c.line_height(24), one.h);
    }
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("/nonexistent-zorvane-fonts/DejaVuSans.ttf"), std::string::npos) << said;
    // The first newline being the last character means that exactly one line was written.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one message, got: " << said;
}

}  // namespace
}  // namespace zv::gfx_test
