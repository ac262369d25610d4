/*
 * Draws shapes on a headless canvas and judges them by the pixels read back. The first half probes
 * single points for colour, coverage, blending, clipping and junk input. The second half draws the
 * same scene twice, with sdl.fills_by_sdl on for the reference and then off, and requires both
 * screens to match byte for byte. Clip, opacity and blend mode stay on the canvas between draws,
 * so scenes put them back before they end. A final test checks how the canvas decides that an
 * image is opaque.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "gfx_fixture.h"

namespace zv::gfx_test {
namespace {

using GfxShapes = Gfx_Fixture;

// One pixel to look at and the colour it should have. A larger tol goes with edges, where
// smoothing or a gradient step shifts the value.
struct Probe {
    int x, y;
    Rgb want;
    int tol = 2;
};

// The probes of a case lie inside the shape and just outside it, so a shape that is too big fails
// as surely as one that is missing.
struct Shape_Case {
    const char* name;
    std::function<void(Canvas&)> draw;
    std::vector<Probe> probes;
};

// These are values read back from the screen. The c_ constants are packed colours to paint with, a
// separate type.
const Rgb black{0, 0, 0}, red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255},
    yellow{255, 255, 0};

TEST_F(GfxShapes, EachPrimitiveCoversWhatItShouldAndNothingElse) {
    // Some expected values come from the geometry. The middle of the four-colour gradient averages
    // red, green, blue and white, giving 510 / 4 or about 128 per channel. The point 50 pixels
    // from the centre of a circle of radius 100 is halfway from yellow to blue, also 128 in each
    // channel. The point 75 right and 75 down is about 106 from the centre, so it must stay black.
    const Shape_Case cases[] = {
        {"filled rect in 0xBBGGRR: 255 is red",
         [](Canvas& c) { c.rect(100, 100, 200, 200, 255); },
         {{150, 150, red}, {101, 101, red}, {198, 198, red}, {98, 150, black}, {150, 202, black}}},
        {"rect with its corners given the other way round",
         [](Canvas& c) { c.rect(200, 200, 100, 100, c_blue); },
         {{150, 150, blue}, {202, 150, black}}},
        {"rect outline",
         [](Canvas& c) { c.rect(100, 100, 200, 200, c_green, true); },
         {{150, 150, black}, {100, 150, green}, {150, 100, green}, {97, 150, black}}},
        {"per-corner gradient: top-left, top-right, bottom-right, bottom-left",
         [](Canvas& c) { c.rect4(100, 100, 400, 400, c_red, c_green, c_blue, c_white); },
         {{101, 101, red, 8}, {398, 101, green, 8}, {398, 398, blue, 8}, {101, 398, white, 8},
          {250, 250, {128, 128, 128}, 4}, {250, 405, black}}},
        {"per-corner gradient outline leaves the inside alone",
         [](Canvas& c) { c.rect4(100, 100, 400, 400, c_red, c_red, c_red, c_red, true); },
         {{100, 250, red}, {250, 100, red}, {399, 250, red}, {250, 399, red}, {250, 250, black}}},
        {"circle: centre colour at the centre, rim colour at the rim, nothing outside",
         [](Canvas& c) { c.circle(480, 320, 100, c_yellow, c_blue); },
         {{480, 320, yellow, 4}, {578, 320, blue, 10}, {480, 222, blue, 10}, {430, 320, {128, 128, 128}, 6},
          {584, 320, black}, {480 + 75, 320 + 75, black}}},
        {"circle outline",
         [](Canvas& c) { c.circle(480, 320, 100, c_yellow, c_green, true); },
         {{480, 320, black}, {540, 320, black}, {580, 320, green, 30}}},
        {"big circle is round",
         [](Canvas& c) { c.circle(480, 320, 300, c_white, c_white); },
         // On the diagonal the true rim is at 212.1; a coarse polygon would miss or overshoot.
         {{480 + 210, 320 + 10, white}, {480 + 214, 320 - 214, black}, {480 + 209, 320 - 209, white}}},
        {"ellipse fills its box",
         [](Canvas& c) { c.ellipse(100, 100, 400, 200, c_red, c_green); },
         {{250, 150, red, 4}, {105, 150, green, 20}, {250, 103, green, 25}, {250, 205, black}, {95, 150, black},
          {110, 110, black}}},
        {"rounded rect cuts its corners",
         [](Canvas& c) { c.round_rect(100, 100, 300, 200, 30, 30, c_green); },
         {{200, 150, green}, {200, 101, green}, {101, 150, green}, {298, 150, green}, {102, 102, black},
          {297, 197, black}, {112, 112, green}}},
        {"rounded rect outline",
         [](Canvas& c) { c.round_rect(100, 100, 300, 200, 30, 30, c_green, true); },
         {{200, 150, black}, {200, 100, green, 40}, {100, 150, green, 40}, {102, 102, black}}},
        {"rounded rect with huge radii becomes a pill",
         [](Canvas& c) { c.round_rect(100, 100, 300, 200, 1000, 1000, c_red); },
         {{200, 150, red}, {101, 101, black}, {200, 101, red}}},
        {"thick line",
         [](Canvas& c) { c.line(100, 300, 400, 300, c_yellow, 9); },
         {{250, 300, yellow}, {250, 297, yellow}, {250, 303, yellow}, {250, 307, black}, {250, 293, black},
          {95, 300, black}}},
        {"thin line",
         [](Canvas& c) { c.line(100, 300, 400, 300, c_yellow); },
         {{250, 300, yellow}, {250, 302, black}}},
        {"triangle",
         [](Canvas& c) { c.triangle(100, 100, 300, 100, 100, 300, c_blue); },
         {{150, 150, blue}, {250, 250, black}, {110, 280, blue}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from black, otherwise the black probes could hit a shape left by the
        // case before.
        canvas.clear(c_black);
        c.draw(canvas);
        grab();
        for (const auto& p : c.probes)
            EXPECT_TRUE(near(at(p.x, p.y), p.want, p.tol))
                << "at " << p.x << "," << p.y << " got " << at(p.x, p.y) << " want " << p.want;
    }
}

TEST_F(GfxShapes, OpacityHalvesAndAdditiveAdds) {
    // The expected colour is ground * (1 - alpha) + paint * alpha in normal mode and ground +
    // paint * alpha in additive mode, capped at 255. Half red over blue gives (128, 0, 128), and
    // 200 + 100 is held at 255.
    struct Case {
        const char* name;
        Blend blend;
        double alpha;
        Color ground, paint;
        Rgb want;
    } cases[] = {
        {"half opacity over black", Blend::normal, 0.5, c_black, c_white, {128, 128, 128}},
        {"half opacity over blue", Blend::normal, 0.5, c_blue, c_red, {128, 0, 128}},
        {"zero opacity draws nothing", Blend::normal, 0, c_blue, c_red, {0, 0, 255}},
        {"additive adds", Blend::add, 1, make_color(50, 50, 50), make_color(100, 0, 200), {150, 50, 250}},
        {"additive saturates", Blend::add, 1, make_color(200, 50, 50), make_color(100, 0, 0), {255, 50, 50}},
        {"additive at half opacity adds half", Blend::add, 0.5, c_black, make_color(200, 100, 0), {100, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its own opacity and blend mode on the canvas, so both go back to
        // their defaults before the ground is laid.
        canvas.set_alpha(1);
        canvas.set_blend(Blend::normal);
        canvas.clear(c.ground);
        canvas.set_alpha(c.alpha);
        canvas.set_blend(c.blend);
        canvas.rect(100, 100, 200, 200, c.paint);
        // The same paint goes through three primitives, because each builds its shape in its own
        // way and all must blend alike.
        canvas.circle(400, 150, 50, c.paint, c.paint);
        canvas.round_rect(600, 100, 700, 200, 10, 10, c.paint);
        grab();
        EXPECT_TRUE(near(at(150, 150), c.want, 2)) << "rect " << at(150, 150);
        EXPECT_TRUE(near(at(400, 150), c.want, 2)) << "circle " << at(400, 150);
        EXPECT_TRUE(near(at(650, 150), c.want, 2)) << "round rect " << at(650, 150);
    }
    // Gradients follow the same rules.
    canvas.set_alpha(1);
    canvas.set_blend(Blend::normal);
    canvas.clear(make_color(50, 50, 50));
    canvas.set_blend(Blend::add);
    // Halfway down, the gradient is about (127.5, 0, 127.5). Added to the ground of 50 it gives
    // about (178, 50, 178). The second gradient at half opacity gives 64 + 25 = 89 in red and
    // blue, and 25 in green.
    canvas.rect4(100, 300, 200, 400, c_red, c_red, c_blue, c_blue);
    canvas.set_blend(Blend::normal);
    canvas.set_alpha(0.5);
    canvas.rect4(300, 300, 400, 400, c_red, c_red, c_blue, c_blue);
    grab();
    EXPECT_TRUE(near(at(150, 350), {178, 50, 177}, 3)) << at(150, 350);
    EXPECT_TRUE(near(at(350, 350), {89, 25, 89}, 3)) << at(350, 350);

    canvas.set_alpha(5);
    EXPECT_EQ(canvas.alpha(), 1);
    // NaN fails every comparison, so an ordinary clamp would let it through. The canvas turns it
    // into 0, which draws nothing.
    canvas.set_alpha(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(canvas.alpha(), 0);
}

// Plates are drawn in pieces; at fractional positions the pieces must still meet without a gap or a
// doubly blended seam.
TEST_F(GfxShapes, RoundedRectPiecesMeetWithoutSeams) {
    // None of the edges or radii is whole, so the boundaries between the pieces fall inside
    // pixels, where a gap or an overlap would show.
    const double x1 = 100.4, y1 = 100.6, x2 = 300.3, y2 = 200.7, rx = 20.5, ry = 15.2;
    auto well_inside = [&](double px, double py) {
        double m = 2;  // stay clear of the edge's anti-aliasing and rounding
        // The nearest point of the inner rectangle, whose corners are the centres of the rounded
        // corners. Beside a straight edge or in the middle the scaled distance stays small. Near a
        // corner it becomes an ellipse test: (105.5, 104.5) gives about 0.69 + 0.73 = 1.42, more
        // than 1, so that pixel is not checked.
        double cx = std::clamp(px, x1 + rx, x2 - rx), cy = std::clamp(py, y1 + ry, y2 - ry);
        double dx = (px - cx) / (rx - m), dy = (py - cy) / (ry - m);
        return px > x1 + m && px < x2 - m && py > y1 + m && py < y2 - m && dx * dx + dy * dy < 1;
    };
    for (Blend blend : {Blend::normal, Blend::add}) {
        SCOPED_TRACE(blend == Blend::add ? "additive" : "normal");
        canvas.set_alpha(1);
        canvas.set_blend(Blend::normal);
        canvas.clear(make_color(20, 20, 20));
        canvas.set_alpha(0.5);
        canvas.set_blend(blend);
        canvas.round_rect(x1, y1, x2, y2, rx, ry, make_color(200, 100, 0));
        grab();
        // Half of (200, 100, 0) is (100, 50, 0). Normal mode adds half the ground, 10, and
        // additive mode adds the whole ground, 20. A gap would show the bare 20, and a seam
        // painted twice in normal mode would have a red of 155 instead of 110.
        Rgb want = blend == Blend::add ? Rgb{120, 70, 20} : Rgb{110, 60, 10};
        int bad = 0;
        for (int y = 95; y < 206; ++y)
            for (int x = 95; x < 306; ++x)
                if (well_inside(x + 0.5, y + 0.5) && !near(at(x, y), want, 1)) {
                    // Details are printed for the first five bad pixels, while the count goes on
                    // for the check below.
                    if (bad++ < 5) ADD_FAILURE() << "at " << x << "," << y << " got " << at(x, y);
                }
        EXPECT_EQ(bad, 0);
    }
}

TEST_F(GfxShapes, ClipKeepsDrawingInsideItsRectangle) {
    // Position and size, not two corners: the clip covers 100 to 149 both ways, which is the exact
    // ink box expected below.
    canvas.set_clip(Rect{100, 100, 50, 50});
    canvas.rect(0, 0, 960, 640, c_red);
    canvas.circle(125, 125, 300, c_red, c_red);
    canvas.text(0, 0, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", Text_Style{});
    grab();
    EXPECT_TRUE(near(at(120, 120), red, 2));
    EXPECT_TRUE(near(at(149, 149), red, 2));
    Box b = ink();
    EXPECT_EQ(b.x1, 100);
    EXPECT_EQ(b.y1, 100);
    EXPECT_EQ(b.x2, 149);
    EXPECT_EQ(b.y2, 149);

    // An empty clip lets nothing through; clearing it lets everything through again.
    canvas.set_clip(Rect{300, 300, 0, 0});
    // A clip of zero size must not be taken to mean no clip at all.
    canvas.rect(0, 0, 960, 640, c_blue);
    grab();
    EXPECT_TRUE(near(at(500, 500), black, 0)) << at(500, 500);
    canvas.clear_clip();
    canvas.rect(0, 0, 960, 640, c_blue);
    grab();
    EXPECT_TRUE(near(at(500, 500), blue, 0));
    // This pixel was red from the first clip, so blue here shows that the new rect reached the old
    // clip area as well.
    EXPECT_TRUE(near(at(120, 120), blue, 0));
}

TEST_F(GfxShapes, ClearIgnoresClipAndOpacity) {
    // Both settings would spoil an ordinary fill: (500, 500) lies far outside the clip, and navy
    // at 0.2 would be almost black.
    canvas.set_clip(Rect{0, 0, 10, 10});
    canvas.set_alpha(0.2);
    canvas.clear(c_navy);
    grab();
    EXPECT_TRUE(near(at(500, 500), rgb(c_navy), 0));
    canvas.clear_transparent();  // the screen stays opaque
    grab();
    // Index 500 is a pixel of the first row. Alpha must stay 255 on the screen even though the
    // same call makes a surface see-through.
    EXPECT_EQ(screen[500].a, 255);
    EXPECT_TRUE(near(at(500, 500), black, 0));
}

TEST_F(GfxShapes, JunkNumbersDrawNothingAndDoNotCrash) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    canvas.rect(nan, 0, 100, 100, c_red);
    canvas.rect4(0, 0, inf, 100, c_red, c_red, c_red, c_red);
    // Finite, but far beyond the range of int. Converting such a value to int is undefined in C++,
    // so it has to be turned away before any conversion.
    canvas.circle(100, 100, 1e300, c_red, c_red);
    canvas.ellipse(0, 0, nan, nan, c_red, c_red);
    canvas.round_rect(0, 0, 100, 100, nan, 5, c_red);
    // An endpoint this far away is refused for a line, although the rect at the end of this test
    // takes the same size and is cut to the screen.
    canvas.line(0, 0, 1e12, 5, c_red, 3);
    canvas.line(0, 0, 100, 100, c_red, nan);  // width junk: a thin line
    canvas.triangle(0, 0, inf, 0, 0, inf, c_red);
    canvas.set_clip(Rect{nan, 0, 10, 10});
    canvas.text(nan, 10, "x", Text_Style{});
    Text_Style huge;
    huge.font = 1 << 30;
    huge.xscale = nan;
    canvas.text(10, 10, "x", huge);
    Box b = ink();
    // Only the junk-width line is drawn.
    EXPECT_FALSE(b.empty());
    // The line runs from (0, 0) to (100, 100). Ink beyond that would mean one of the junk shapes
    // was drawn, such as the gradient reaching to infinity.
    EXPECT_LE(b.x2, 100);
    EXPECT_LE(b.y2, 100);

    // A huge but finite rect fills the screen.
    canvas.rect(-1e12, -1e12, 1e12, 1e12, c_green);
    grab();
    // The NaN clip set above has not been cleared, so this also shows that it does not hide the
    // corner.
    EXPECT_TRUE(near(at(0, 0), green, 0));
}

}  // namespace
}  // namespace zv::gfx_test

namespace zv::gfx_test {
namespace {

// Shaded fills and opaque gradients take quicker ways on the software renderer; these must give SDL's
// own pixels exactly, wherever they land.
struct Fill_Scene {
    // The draw function runs twice and must do the same each time. It also has to leave clip,
    // opacity and blend mode at their defaults, since the next ground is painted with whatever is
    // set.
    const char* name;
    std::function<void(Canvas&)> draw;
};

const Color violet = make_color(150, 40, 150), dusk = make_color(52, 18, 86), night = make_color(4, 6, 30);

// Stripes and specks, so that a fill that disturbs the pixels around it shows.
void busy_ground(Canvas& c) {
    c.clear(make_color(20, 30, 40));
    // Sizes come from the current target, so the pattern also works inside frames and surfaces.
    // The colours stay in range: green rises to 230 here and falls to 18 in the bands below.
    for (int i = 0; i < 24; ++i) c.rect(i * 40, 0, i * 40 + 17, c.height(), make_color(200, 10 * i, 90));
    for (int i = 0; i < 30; ++i) c.rect(0, i * 22, c.width(), i * 22 + 5, make_color(10, 250 - 8 * i, 30));
}

// A picture that can be drawn into, 300 x 256, with every alpha (row y has y), colours in narrow columns,
// and columns left empty or opaque, so that runs of four pixels hold every mix of the three kinds.
Surface see_through(Canvas& c) {
    Surface s = c.make_surface(300, 256);
    c.push_target(s);
    c.clear_transparent();
    // One row at a time, because opacity applies to a whole draw call and each row needs its own.
    // The columns are 5 wide and start every 7, leaving 2 empty between them.
    for (int y = 0; y < 256; ++y) {
        c.set_alpha(y / 255.0);
        for (int x = 0; x < 300; x += 7) c.rect(x, y, x + 5, y + 1, make_color(255 - y, 3 * x % 256, (x + y) % 256));
    }
    c.set_alpha(1);
    // Drawn at full opacity and 23 apart, so these columns fall at changing places against the
    // 7-pixel pattern, sometimes on colour and sometimes on a gap.
    for (int x = 2; x < 300; x += 23) c.rect(x, 0, x + 2, 256, make_color(x % 256, 200, 40));
    c.pop_target();
    return s;
}

// Each scene puts fills where a quicker way could part from SDL: at fractions, across clips and
// edges, inside strips and surfaces, and over or under see-through pixels.
const Fill_Scene fill_scenes[] = {
    {"plates of one colour at fractions, cut by a clip and by the edges", [](Canvas& c) {
         c.set_clip(Rect{60.3, 40.7, 700.2, 500.5});
         c.round_rect(30.25, 20.5, 500.75, 300.5, 14.5, 9, make_color(0, 0, 128));
         // With the same colour at centre and rim, the circle is a plain plate and not a gradient.
         c.circle(600.5, 400.25, 130.7, c_green, c_green);
         c.clear_clip();
         c.round_rect(700.5, -20, 990, 200.5, 30, 30, c_yellow);
         c.round_rect(32, 284, 928, 526, 12, 12, make_color(0, 0, 128));
         c.circle(-5, 620, 80, c_red, c_red);
         c.triangle(300, 500, 301, 639, 900, 630.5, c_blue);
         c.line(10, 10, 950, 630, c_white, 3.5);
     }},
    {"plates of one colour on the frames of a strip", [](Canvas& c) {
         // The frames share one strip, so a fill has to stop at its own frame. The plate starts at
         // x -10 in frame 0, and the circle reaches 310 where a frame ends at 300. Spilling over
         // would mark the neighbour.
         Image strip = c.make_image(300, 200, 3, [](Canvas& k, int f) {
             busy_ground(k);
             k.round_rect(-10 + 7 * f, 20, 250, 180.5, 20, 16, violet);
             k.circle(250, 30 + 40 * f, 60, c_white, c_white);
         });
         for (int f = 0; f < 3; ++f) c.image(strip, f, 10 + 310 * f, 50);
     }},
    {"a see-through picture at its own size, whole and in parts, cut by the edges", [](Canvas& c) {
         Surface s = see_through(c);
         c.image(s.image(), 0, 100, 80);
         c.image_part(s.image(), 0, 10, 20, 250, 200, 500, 300);
         // At (800, 500) a picture of 300 x 256 runs past both the right and the bottom edge. The
         // next one starts left of and above the screen.
         c.image(s.image(), 0, 800, 500);
         c.image(s.image(), 0, -50, -30);
         // The part asked for runs past the picture on the left, right and bottom, so the source
         // has to be trimmed on those sides and the destination moved with it.
         c.image_part(s.image(), 0, -40, 30, 400, 300, 400, 20);
     }},
    {"a see-through picture in a clip, beside ones SDL blends itself", [](Canvas& c) {
         Surface s = see_through(c);
         // The clip starts 30 columns and 10 rows into the picture and is 301 wide. That is 75
         // runs of four pixels and one left over.
         c.set_clip(Rect{130, 90, 301, 223});
         c.image(s.image(), 0, 100, 80);
         c.clear_clip();
         // These four use a half-pixel position, a stretch, a lower opacity and a tint, one each,
         // so no longer a plain copy at the picture's own size.
         c.image(s.image(), 0, 400.5, 300);
         c.image(s.image(), 0, 600, 100, 1.5, 1);
         c.image(s.image(), 0, 600, 380, 1, 1, 0, c_white, 0.5);
         c.image(s.image(), 0, 100, 380, 1, 1, 0, c_yellow);
     }},
    {"a see-through picture onto see-through frames of a strip", [](Canvas& c) {
         Surface s = see_through(c);
         Image strip = c.make_image(320, 280, 3, [&](Canvas& k, int f) {
             k.clear_transparent();
             // An opaque band and a half-transparent red column over a cleared frame give the
             // picture empty, partly filled and solid pixels to land on. Its place shifts by 15 in
             // each frame.
             k.rect(0, 100 + 20 * f, 320, 180, make_color(40, 60 * f, 200));
             k.set_alpha(0.5);
             k.rect(100, 0, 200, 280, c_red);
             k.set_alpha(1);
             k.image(s.image(), 0, 15 * f - 10, 10);
         });
         for (int f = 0; f < 3; ++f) c.image(strip, f, 10 + 310 * f, 50);
     }},
    {"a wide glow cut by every edge", [](Canvas& c) { c.ellipse(-200, 380, 1160, 760, violet, dusk); }},
    {"a disc at fractions of a pixel", [](Canvas& c) { c.circle(100.4, 200.7, 60.3, c_white, make_color(90, 100, 220)); }},
    {"a disc past the top-left corner", [](Canvas& c) { c.circle(-20.5, -10.25, 50, c_yellow, c_blue); }},
    {"a needle of a glow", [](Canvas& c) { c.ellipse(400, 50, 406, 600, c_red, c_green); }},
    {"a star", [](Canvas& c) { c.circle(300, 300, 5, c_white, c_blue); }},
    {"a glow far past the screen", [](Canvas& c) { c.circle(480, 320, 20000, c_white, c_blue); }},
    {"glows over each other", [](Canvas& c) {
         for (int i = 0; i < 6; ++i) c.circle(200 + 97 * i, 150 + 61 * i, 40 + 13 * i, make_color(250, 20 * i, 9), make_color(3, 40 * i, 250));
     }},
    {"a gradient frame", [](Canvas& c) { c.rect4(100, 100, 500, 400, c_red, c_green, c_blue, c_yellow, true); }},
    {"the night sky", [](Canvas& c) { c.rect4(0, 0, 960, 640, night, night, dusk, dusk); }},
    {"four corners at fractions", [](Canvas& c) {
         c.rect4(10.5, 520.25, 420.75, 640, make_color(10, 20, 60), make_color(20, 30, 80), make_color(8, 12, 40), make_color(6, 10, 30));
     }},
    {"a small gradient", [](Canvas& c) { c.rect4(30, 30, 90, 75, c_red, c_red, c_blue, c_blue); }},
    {"a gradient one pixel wide", [](Canvas& c) { c.rect4(700, 10, 701.5, 600, c_white, c_white, c_black, c_black); }},
    {"a gradient hanging off the left and bottom", [](Canvas& c) { c.rect4(-300, 200, 500, 900, c_green, c_blue, c_red, c_white); }},
    {"in a clip", [](Canvas& c) {
         // The clip has fractional edges and cuts through both the glow and the gradient, so
         // rounding of the clip counts as well as rounding of the shapes.
         c.set_clip(Rect{130.4, 90.6, 301.2, 222.7});
         c.circle(250, 200, 150, c_yellow, violet);
         c.rect4(100, 50, 420, 500, night, c_red, dusk, c_green);
         c.clear_clip();
     }},
    {"see-through and added: SDL's own ways", [](Canvas& c) {
         c.set_alpha(0.6);
         c.circle(300, 300, 120, c_white, c_blue);
         c.rect4(0, 0, 960, 640, night, night, dusk, dusk);
         c.set_alpha(1);
         c.set_blend(Blend::add);
         c.circle(600, 300, 120, c_white, c_blue);
         c.rect4(500, 100, 900, 500, c_red, c_red, c_blue, c_blue);
         // Put back for the next ground, which would otherwise be added to the old picture instead
         // of replacing it.
         c.set_blend(Blend::normal);
     }},
    {"panels that let a little through", [](Canvas& c) {
         for (int i = 0; i < 4; ++i) {
             // The four opacities are 0.92, 0.62, 0.32 and 0.02. The last is about 5 of 255, where
             // rounding makes up much of the result.
             c.set_alpha(0.92 - 0.3 * i);
             c.round_rect(20 + 230 * i, 40.5, 220 + 230 * i, 600.25, 12, 12, make_color(10, 8, 36));
         }
         c.set_alpha(1);
     }},
    {"plates, ridges and thick lines", [](Canvas& c) {
         c.round_rect(100, 100, 420, 160, 20, 20, make_color(30, 60, 170));
         c.round_rect(-50, 500, 300, 700, 40, 25, c_green);
         // The ridges are 160 wide and 80 apart, so each covers half of its neighbour, and every
         // slope has a slightly different steepness.
         for (int i = 0; i < 12; ++i) c.triangle(-40 + 80 * i, 640, 40 + 80 * i, 360 - 7 * i, 120 + 80 * i, 640, make_color(40, 26, 80));
         c.line(40, 600, 48, 490, make_color(10, 6, 20), 5);
         c.line(500, 10, 900, 400.5, c_yellow, 9.5);
     }},
    {"see-through shapes over each other", [](Canvas& c) {
         c.set_alpha(0.5);
         c.triangle(100, 100, 700, 150, 300, 600, c_red);
         c.triangle(200, 50, 800, 500, 150, 400, c_blue);
         c.ellipse(300, 200, 900, 500, c_white, c_green);
         c.set_alpha(0.02);
         // A nearly invisible white over the whole mixed picture changes most values by a few
         // steps at most, so a different rounding rule would show.
         c.round_rect(0, 0, 960, 640, 30, 30, c_white);
         c.set_alpha(1);
     }},
    {"in the third frame of a strip", [](Canvas& c) {
         Image strip = c.make_image(300, 200, 3, [](Canvas& k, int f) {
             busy_ground(k);
             k.circle(140 + 10 * f, 90, 110, c_white, violet);
             // The gradient reaches y 260 in a frame 200 high, so it must be cut at the bottom
             // without its colours being squeezed into the visible part.
             k.rect4(20, 120, 280, 260, c_red, c_green, c_blue, c_yellow);
         });
         for (int f = 0; f < 3; ++f) c.image(strip, f, 10 + 310 * f, 50);
     }},
    {"in a see-through picture", [](Canvas& c) {
         Image pic = c.make_image(400, 300, 1, [](Canvas& k, int) {
             k.circle(200, 150, 140, c_yellow, c_red);
             // Left set on purpose in effect: make_image gives the painter its own state and
             // restores the canvas afterwards, so this does not reach the screen.
             k.set_alpha(0.7);
             k.round_rect(10, 10, 390, 120, 15, 15, c_blue);
             k.triangle(0, 300, 200, 0, 400, 300, c_green);
         });
         c.image(pic, 0, 100, 100);
     }},
    {"on a surface with a clip", [](Canvas& c) {
         Surface s = c.make_surface(500, 400);
         c.push_target(s);
         busy_ground(c);
         // This clip belongs to the surface and goes away with pop_target, so no clear_clip is
         // needed here.
         c.set_clip(Rect{50, 40, 300, 300});
         c.ellipse(0, 0, 500, 400, c_green, violet);
         c.rect4(0, 200, 500, 400, c_blue, c_blue, c_white, c_white);
         c.pop_target();
         c.image(s.image(), 0, 300, 100);
     }},
};

TEST_F(GfxShapes, QuickFillsGiveSdlsOwnPixels) {
    auto& sdl = backend.sdl_canvas();
    for (const Fill_Scene& scene : fill_scenes) {
        std::vector<RGBA_Pixel> shot[2];
        for (int quick = 0; quick < 2; ++quick) {
            // The first pass makes the reference with SDL's own fills and the second uses the
            // quick ones. The ground is painted again for each pass so that both start alike.
            sdl.fills_by_sdl = quick == 0;
            busy_ground(canvas);
            scene.draw(canvas);
            shot[quick] = canvas.read_screen();
        }
        // The switch lives on the canvas, so it is turned back for whatever is drawn next.
        sdl.fills_by_sdl = false;
        std::size_t differ = 0, first = 0;
        for (std::size_t i = 0; i < shot[0].size(); ++i)
            if (std::memcmp(&shot[0][i], &shot[1][i], sizeof(RGBA_Pixel)) != 0 && differ++ == 0) first = i;
        // memcmp covers alpha as well as colour, and no tolerance is allowed. The first index is
        // turned into a position: 1925 is 2 * 960 + 5, so it prints as (5, 2).
        EXPECT_EQ(differ, 0u) << scene.name << ": first at (" << first % screen_width << ", " << first / screen_width
                              << ")";
    }
}

TEST_F(GfxShapes, OpaqueGradientsOfEverySizeGiveSdlsStretch) {
    struct Size {
        double x, y, w, h;
    };
    // Sizes just below, at and above 128 stand beside the full screen, strips about 2 pixels thin
    // and positions at fractions. Each is combined with every colour set, giving 55 gradients
    // drawn both ways.
    const Size sizes[] = {{0, 0, 960, 640},    {13.6, 7.2, 900.7, 300.2}, {5, 5, 129, 129},  {5, 5, 127, 127},
                          {40, 20, 128, 300},  {40, 20, 300, 128},        {600, 9, 2.5, 500}, {9, 600, 500, 2},
                          {100, 100, 3, 3},    {0.5, 0.5, 959, 639},     {300, 200, 64.2, 255.9}};
    struct Corners {
        const char* name;
        Color tl, tr, br, bl;
    };
    // "down" has equal colours along each row and "across" along each column, while "four ways"
    // changes in both directions. The black and white set has equal colours on opposite corners,
    // so it is neither a plain row nor a plain column gradient.
    const Corners corners[] = {
        {"down", make_color(4, 6, 30), make_color(4, 6, 30), make_color(52, 18, 86), make_color(52, 18, 86)},
        {"across", c_red, c_blue, c_blue, c_red},
        {"four ways", make_color(10, 20, 60), make_color(20, 30, 80), make_color(8, 12, 40), make_color(6, 10, 30)},
        {"black to white", c_black, c_white, c_black, c_white},
        {"the whole range down", c_white, c_white, c_black, c_black},
    };
    auto& sdl = backend.sdl_canvas();
    for (const Size& z : sizes)
        for (const Corners& k : corners) {
            std::vector<RGBA_Pixel> shot[2];
            for (int quick = 0; quick < 2; ++quick) {
                sdl.fills_by_sdl = quick == 0;
                busy_ground(canvas);
                canvas.rect4(z.x, z.y, z.x + z.w, z.y + z.h, k.tl, k.tr, k.br, k.bl);
                shot[quick] = canvas.read_screen();
            }
            sdl.fills_by_sdl = false;
            std::size_t differ = 0;
            for (std::size_t i = 0; i < shot[0].size(); ++i)
                differ += std::memcmp(&shot[0][i], &shot[1][i], sizeof(RGBA_Pixel)) != 0;
            EXPECT_EQ(differ, 0u) << k.name << " at " << z.x << ", " << z.y << ", " << z.w << " x " << z.h;
        }
}

TEST_F(GfxShapes, APictureIsOpaqueOnlyWhenEveryPixelOfEveryFrameIs) {
    struct Case {
        const char* name;
        int w, h, frames;
        int hole_frame, hole_x, hole_y;  // one see-through pixel (-1: none)
        bool opaque;
    };
    // The holes sit at the ends of the data, in the first row, the last pixel and the last frame,
    // where a scan that stops early or skips a remainder would miss them.
    const Case cases[] = {
        {"whole", 960, 640, 1, -1, 0, 0, true},
        {"a hole in the first row", 960, 640, 1, 0, 5, 0, false},
        {"a hole in the last pixel", 960, 640, 1, 0, 959, 639, false},
        {"a hole in the last frame", 50, 37, 4, 3, 49, 36, false},
        {"a strip without holes", 50, 37, 4, -1, 0, 0, true},
        {"one pixel", 1, 1, 1, -1, 0, 0, true},
        {"one see-through pixel", 1, 1, 1, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        Image img = canvas.make_image(k.w, k.h, k.frames, [&](Canvas& c, int f) {
            c.clear(c_green);
            if (f == k.hole_frame) {
                // Everything but the one pixel, around it.
                const int x = k.hole_x, y = k.hole_y;
                // Painting something transparent over the green would leave it green, so the frame
                // is emptied and filled around the hole. The four rects cover the rows above, the
                // rows below, and the left and right of its row. At an edge some have no size: for
                // the hole at (959, 639) the one below and the one to the right are empty.
                c.clear_transparent();
                c.rect(0, 0, k.w, y, c_green);
                c.rect(0, y + 1, k.w, k.h, c_green);
                c.rect(0, y, x, y + 1, c_green);
                c.rect(x + 1, y, k.w, y + 1, c_green);
            }
        });
        EXPECT_EQ(canvas.opaque(img), k.opaque) << k.name;
    }
}

}  // namespace
}  // namespace zv::gfx_test
