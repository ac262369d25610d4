/*
 * Draws images and off-screen surfaces onto the fixture's canvas and reads pixels back to check
 * where they land and in which colour. Images come from a painter called once per frame or from a
 * pixel array, and surfaces are drawn into between push_target and pop_target. Clip, opacity and
 * target are canvas state, so several tests check that this state returns after nested or
 * unbalanced drawing. The last test saves the screen as a PNG and compares it with the loaded
 * file.
 */
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "gfx_fixture.h"

namespace zv::gfx_test {
namespace {

using GfxImages = Gfx_Fixture;

// Indexed by frame number, so a picture's colour tells which frame was drawn.
const Color frame_colours[3] = {c_red, c_green, c_blue};

Image three_frames(Canvas& c, int w = 20, int h = 20) {
    return c.make_image(w, h, 3, [](Canvas& p, int f) { p.clear(frame_colours[f]); });
}

// Left half red, right half blue, top row yellow: shows mirroring and turning.
Image marked(Canvas& c, int w, int h) {
    // One operand is widened before multiplying, so the product is not computed in int.
    std::vector<RGBA_Pixel> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            RGBA_Pixel& p = px[static_cast<std::size_t>(y) * w + x];
            p = x < w / 2 ? RGBA_Pixel{255, 0, 0, 255} : RGBA_Pixel{0, 0, 255, 255};
            // Written after the red and blue, so it replaces both along the top row.
            if (y == 0) p = RGBA_Pixel{255, 255, 0, 255};
        }
    return c.image_from_pixels(w, h, 1, px);
}

TEST_F(GfxImages, FramesWrapAndEachFrameKeepsItsOwnPicture) {
    Image img = three_frames(canvas);
    ASSERT_TRUE(img.valid());
    EXPECT_EQ(img.width(), 20);
    EXPECT_EQ(img.height(), 20);
    EXPECT_EQ(img.frames(), 3);
    // Frame numbers wrap both ways: 3 gives frame 0, 4 gives frame 1 and -1 gives frame 2. The
    // last case matters because -1 % 3 is -1 in C++, so a bare remainder would not do.
    struct Case {
        int frame;
        Rgb want;
    } cases[] = {{0, rgb(c_red)}, {1, rgb(c_green)}, {2, rgb(c_blue)}, {3, rgb(c_red)}, {4, rgb(c_green)},
                 {-1, rgb(c_blue)}};
    // The pictures are 20 wide and placed 30 apart. That leaves a 10 pixel black gap, where the
    // probe at x + 21 would catch a picture drawn too wide.
    int x = 10;
    for (const auto& c : cases) {
        canvas.image(img, c.frame, x, 10);
        grab();
        EXPECT_TRUE(near(at(x + 10, 20), c.want, 0)) << "frame " << c.frame << " got " << at(x + 10, 20);
        // Exactly one frame wide: the neighbouring frame does not bleed in.
        EXPECT_TRUE(near(at(x + 19, 20), c.want, 0)) << "frame " << c.frame;
        EXPECT_TRUE(near(at(x + 21, 20), {0, 0, 0}, 0));
        x += 30;
    }
}

TEST_F(GfxImages, TintOpacityAndAdditiveBlend) {
    Image white = canvas.make_image(20, 20, 1, [](Canvas& p, int) { p.clear(c_white); });
    canvas.image(white, 0, 100, 100, 1, 1, 0, c_red);
    canvas.image(white, 0, 200, 100, 1, 1, 0, c_yellow, 0.5);
    canvas.rect(300, 100, 320, 120, make_color(50, 50, 50));
    canvas.set_blend(Blend::add);
    canvas.image(white, 0, 300, 100, 1, 1, 0, make_color(100, 0, 150));
    canvas.set_blend(Blend::normal);
    canvas.set_alpha(0.5);
    // The canvas opacity and the image's own opacity multiply: 0.5 * 0.5 = 0.25, and a quarter of
    // 255 over black is about 64.
    canvas.image(white, 0, 400, 100, 1, 1, 0, c_white, 0.5);
    grab();
    EXPECT_TRUE(near(at(110, 110), {255, 0, 0}, 0));
    EXPECT_TRUE(near(at(210, 110), {128, 128, 0}, 2));
    // Additive drawing adds the tinted picture to the ground of 50: 50 + 100, 50 + 0 and 50 + 150.
    EXPECT_TRUE(near(at(310, 110), {150, 50, 200}, 1));
    EXPECT_TRUE(near(at(410, 110), {64, 64, 64}, 2));
}

TEST_F(GfxImages, OriginScaleMirrorAndTurn) {
    Image img = marked(canvas, 40, 10);
    ASSERT_TRUE(img.valid());

    // The origin is the point of the picture placed at the drawing position, so the left edge
    // falls at 200 - 20 = 180 and the top at 100 - 5 = 95.
    img.set_origin(20, 5);
    EXPECT_EQ(img.origin_x(), 20);
    canvas.image(img, 0, 200, 100);
    Box b = ink();
    EXPECT_EQ(b.x1, 180);
    EXPECT_EQ(b.y1, 95);
    EXPECT_EQ(b.width(), 40);
    EXPECT_EQ(b.height(), 10);

    // Twice as big, still centred on the origin.
    canvas.clear(c_black);
    // The origin offset scales too: the left edge moves to 200 - 2 * 20 = 160 and the top to 100 -
    // 2 * 5 = 90.
    canvas.image(img, 0, 200, 100, 2, 2);
    b = ink();
    EXPECT_NEAR(b.x1, 160, 1);
    EXPECT_NEAR(b.width(), 80, 1);
    EXPECT_NEAR(b.y1, 90, 1);

    // Mirrored left to right: blue on the left now.
    img.set_origin(0, 0);
    canvas.clear(c_black);
    // A negative scale flips about the origin, not about the picture's middle. With the origin at
    // the left edge, the 40 columns land on x 160 to 199.
    canvas.image(img, 0, 200, 100, -1, 1);
    b = ink();
    EXPECT_EQ(b.x1, 160);
    EXPECT_EQ(b.x2, 199);
    grab();
    EXPECT_TRUE(near(at(165, 105), {0, 0, 255}, 0));
    EXPECT_TRUE(near(at(195, 105), {255, 0, 0}, 0));

    // Upside down: the yellow top row is now at the bottom.
    canvas.clear(c_black);
    canvas.image(img, 0, 200, 100, 1, -1);
    b = ink();
    EXPECT_EQ(b.y1, 90);
    grab();
    EXPECT_TRUE(near(at(210, 99), {255, 255, 0}, 0));

    // A quarter turn counter-clockwise about the origin (the top-left corner): the strip now runs
    // up from (200, 100), its top row on the left.
    canvas.clear(c_black);
    // The picture's x axis now points up, so its 40 columns cover y 99 down to 60. The red half
    // fills the lower 20 rows and the blue half the upper 20.
    canvas.image(img, 0, 200, 100, 1, 1, 90);
    b = ink();
    EXPECT_NEAR(b.width(), 10, 1);
    EXPECT_NEAR(b.height(), 40, 1);
    EXPECT_NEAR(b.x1, 200, 1);
    EXPECT_NEAR(b.y2, 99, 1);
    grab();
    EXPECT_TRUE(near(at(205, 90), {255, 0, 0}, 2)) << at(205, 90);  // the red half, near its start
    EXPECT_TRUE(near(at(205, 65), {0, 0, 255}, 2)) << at(205, 65);
}

TEST_F(GfxImages, PartOfAFrame) {
    Image img = marked(canvas, 40, 10);
    // Source columns 15 to 24 straddle the colour change at 20, and starting at row 2 leaves the
    // yellow row out.
    canvas.image_part(img, 0, 15, 2, 10, 5, 300, 300);
    Box b = ink();
    EXPECT_EQ(b.x1, 300);
    EXPECT_EQ(b.y1, 300);
    EXPECT_EQ(b.width(), 10);
    EXPECT_EQ(b.height(), 5);
    grab();
    EXPECT_TRUE(near(at(302, 302), {255, 0, 0}, 0));  // source x 17: red
    EXPECT_TRUE(near(at(308, 302), {0, 0, 255}, 0));  // source x 23: blue

    // A part reaching past the frame draws only what exists, where it would have been.
    canvas.clear(c_black);
    // Source columns -10 to -1 do not exist. At double width they would have taken 20 pixels, so
    // the existing columns start at 300 + 20 = 320 and the remaining 10 come out 20 wide.
    canvas.image_part(img, 0, -10, 0, 20, 10, 300, 300, 2, 1);
    b = ink();
    EXPECT_EQ(b.x1, 320);
    EXPECT_EQ(b.width(), 20);
}

TEST_F(GfxImages, BadImagesAreInvalidAndDrawNothing) {
    // Refusals are reported on stderr. Capturing it keeps the test output quiet and lets the test
    // check that something was said.
    testing::internal::CaptureStderr();
    // A 4 x 4 picture needs 16 pixels, so 15 are refused.
    EXPECT_FALSE(canvas.image_from_pixels(4, 4, 1, std::vector<RGBA_Pixel>(15)).valid());
    EXPECT_FALSE(canvas.image_from_pixels(-4, 4, 1, {}).valid());
    EXPECT_FALSE(canvas.make_image(0, 10, 1, nullptr).valid());
    EXPECT_FALSE(canvas.make_image(100000, 100000, 1, nullptr).valid());
    EXPECT_FALSE(canvas.make_surface(-1, 5).valid());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(said.empty());
    Image none;
    canvas.image(none, 0, 0, 0);
    canvas.image_part(none, 0, 0, 0, 5, 5, 0, 0);
    // Pushing an invalid surface still counts as a push and needs its pop, but the drawing in
    // between lands on the screen.
    canvas.push_target(Surface{});
    canvas.rect(0, 0, 10, 10, c_red);
    canvas.pop_target();
    canvas.pop_target();  // one too many: stays on the screen
    EXPECT_EQ(none.width(), 0);
    EXPECT_EQ(none.frames(), 0);
    grab();
    EXPECT_TRUE(near(at(5, 5), {255, 0, 0}, 0));
}

TEST_F(GfxImages, PaintersThatLeaveTargetsPushedDoNotDerailTheScreen) {
    // Frame 0's painter leaves this surface pushed. If make_image did not unwind it, frame 1 would
    // be painted into the surface and the later drawing would miss the screen.
    Surface s = canvas.make_surface(10, 10);
    canvas.set_alpha(0.3);
    Image img = canvas.make_image(10, 10, 2, [&](Canvas& p, int f) {
        EXPECT_EQ(p.alpha(), 1);  // a fresh state for painting
        EXPECT_EQ(p.width(), 10);
        p.clear(frame_colours[f]);
        if (f == 0) p.push_target(s);
    });
    // An exact comparison is right here: the saved value is put back, not worked out again.
    EXPECT_EQ(canvas.alpha(), 0.3);
    EXPECT_EQ(canvas.width(), screen_width);
    canvas.set_alpha(1);
    canvas.image(img, 1, 0, 0);
    canvas.rect(50, 50, 60, 60, c_white);
    grab();
    EXPECT_TRUE(near(at(5, 5), {0, 255, 0}, 0));
    EXPECT_TRUE(near(at(55, 55), {255, 255, 255}, 0));
}

TEST(GfxImageLifetime, ImagesMayOutliveTheirBackend) {
    Image img;
    Surface s;
    {
        // The inner scope destroys this backend while img and s live on, still holding handles to
        // what it made.
        Headless_Backend b(std::make_unique<Stub_Sound>());
        img = b.canvas().make_image(8, 8, 1, [](Canvas& p, int) { p.clear(c_red); });
        s = b.canvas().make_surface(8, 8);
        ASSERT_TRUE(img.valid());
    }
    // The textures went with the renderer; drawing them elsewhere is refused quietly.
    Headless_Backend other(std::make_unique<Stub_Sound>());
    other.canvas().image(img, 0, 0, 0);
    other.canvas().image(s.image(), 0, 0, 0);
    other.canvas().push_target(s);
    other.canvas().rect(0, 0, 4, 4, c_green);
    other.canvas().pop_target();
    // Index 1 is the pixel at (1, 0), inside the 4 x 4 rect.
    EXPECT_EQ(other.canvas().read_screen()[1].g, 255);  // the rect went to the screen instead
    // The size remains readable after the backend has gone.
    EXPECT_EQ(img.width(), 8);
}

using GfxSurfaces = Gfx_Fixture;

TEST_F(GfxSurfaces, DrawnSurfaceShowsItsContentAndIsClearElsewhere) {
    Surface s = canvas.make_surface(100, 50);
    ASSERT_TRUE(s.valid());
    EXPECT_EQ(s.width(), 100);
    EXPECT_EQ(s.height(), 50);
    canvas.clear(c_navy);
    canvas.push_target(s);
    EXPECT_EQ(canvas.width(), 100);
    EXPECT_EQ(canvas.height(), 50);
    canvas.rect(10, 10, 30, 30, c_yellow);
    canvas.pop_target();
    EXPECT_EQ(canvas.width(), screen_width);
    canvas.image(s.image(), 0, 200, 200);
    grab();
    // The rect at 10 to 30 in the surface appears at 210 to 230 once the surface is drawn at (200,
    // 200).
    EXPECT_TRUE(near(at(220, 220), {255, 255, 0}, 0));
    EXPECT_TRUE(near(at(250, 240), rgb(c_navy), 0));  // transparent part of the surface
    EXPECT_TRUE(near(at(15, 15), rgb(c_navy), 0));    // the screen was not drawn on

    // Cleared to transparent, the surface hides nothing.
    canvas.push_target(s);
    canvas.clear_transparent();
    canvas.pop_target();
    canvas.clear(c_navy);
    canvas.image(s.image(), 0, 200, 200);
    // An empty box means that no pixel differs from navy.
    EXPECT_TRUE(ink(c_navy).empty());
}

TEST_F(GfxSurfaces, TargetsNestAndEachKeepsItsClip) {
    Surface a = canvas.make_surface(50, 50), b = canvas.make_surface(50, 50);
    // A different clip, or none, is set at each level, so a clip leaking up or down would move one
    // of the probed edges.
    canvas.set_clip(Rect{0, 0, 100, 100});
    canvas.push_target(a);
    canvas.rect(0, 0, 50, 50, c_red);  // no clip inside the surface
    canvas.push_target(b);
    canvas.set_clip(Rect{0, 0, 10, 10});
    canvas.rect(0, 0, 50, 50, c_green);
    canvas.pop_target();
    canvas.rect(40, 40, 50, 50, c_blue);  // back in a, still unclipped
    canvas.pop_target();
    canvas.rect(0, 0, 960, 640, c_dark_grey);  // the screen's clip came back
    // Drawn at x 500 while the screen's clip ends at 100, so nothing may appear there. The same
    // picture is drawn again once the clip is cleared.
    canvas.image(a.image(), 0, 500, 0);        // outside the clip
    canvas.clear_clip();
    canvas.image(a.image(), 0, 200, 200);
    canvas.image(b.image(), 0, 300, 200);
    grab();
    EXPECT_TRUE(near(at(50, 50), rgb(c_dark_grey), 0));
    EXPECT_TRUE(near(at(150, 150), {0, 0, 0}, 0));
    EXPECT_TRUE(near(at(510, 10), {0, 0, 0}, 0));
    EXPECT_TRUE(near(at(205, 205), {255, 0, 0}, 0));
    EXPECT_TRUE(near(at(245, 245), {0, 0, 255}, 0));
    EXPECT_TRUE(near(at(305, 205), {0, 255, 0}, 0));
    EXPECT_TRUE(near(at(320, 220), {0, 0, 0}, 0));  // b's clipped part stayed transparent
}

TEST_F(GfxSurfaces, ASurfaceIsNotDrawnIntoItself) {
    Surface s = canvas.make_surface(20, 20);
    canvas.push_target(s);
    canvas.clear(c_red);
    // Here s is both the picture and the current target, and a renderer cannot dependably read a
    // texture it is writing to.
    canvas.image(s.image(), 0, 5, 5);  // refused; must not crash
    canvas.pop_target();
    canvas.image(s.image(), 0, 0, 0);
    grab();
    EXPECT_TRUE(near(at(10, 10), {255, 0, 0}, 0));
}

using GfxScreenshot = Gfx_Fixture;

// Returns an empty vector when loading or converting fails, so the caller's size check catches it.
std::vector<RGBA_Pixel> load_png(const std::string& path) {
    std::vector<RGBA_Pixel> out;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return out;
    // RGBA32 puts the bytes in the order r, g, b, a on any machine, which lets the rows be copied
    // straight into the pixels. The loaded surface is a separate one and is freed after the
    // conversion.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    out.resize(static_cast<std::size_t>(s->w) * s->h);
    // Copied row by row because pitch, the distance between rows, may be larger than width * 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * s->w], static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return out;
}

TEST_F(GfxScreenshot, SavedPngReadsBackPixelForPixel) {
    Temp_Dir dir;
    ASSERT_FALSE(dir.path().empty());
    // Gradients, text and round shapes give many different values and no symmetry, so swapped
    // channels or shifted rows could not pass unnoticed.
    canvas.rect4(0, 0, 960, 640, c_navy, make_color(60, 0, 90), c_navy, make_color(40, 0, 60));
    canvas.round_rect(300, 200, 660, 300, 20, 20, make_color(30, 30, 80));
    Text_Style st;
    st.font = 36;
    st.color = c_yellow;
    st.halign = align_center;
    st.valign = valign_middle;
    canvas.text(480, 250, "CASH: $20,000#Downtown LA \\#1", st);
    st.color = c_green;
    st.font = 18;
    canvas.text(480, 360, "Go to N. California to Buy Weed", st);
    canvas.circle(150, 500, 80, c_white, make_color(200, 0, 200));
    std::string path = dir.path() + "/shot.png";
    ASSERT_TRUE(canvas.save_png(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    auto want = canvas.read_screen();
    auto got = load_png(path);
    ASSERT_EQ(got.size(), want.size());
    // Differences are counted, since one failure for each of 614,400 pixels would be unreadable.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (got[i].r != want[i].r || got[i].g != want[i].g || got[i].b != want[i].b || got[i].a != want[i].a)
            ++differing;
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(got[0].a, 255);

    // Saving over it replaces it; a folder that is not there is an error that leaves nothing behind.
    canvas.clear(c_red);
    ASSERT_TRUE(canvas.save_png(path));
    EXPECT_EQ(load_png(path)[0].r, 255);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(canvas.save_png(dir.path() + "/missing/shot.png"));
    EXPECT_FALSE(canvas.save_png(""));
    testing::internal::GetCapturedStderr();
    // A failed save must not create the folder it was asked to write into.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/missing"));
}

}  // namespace
}  // namespace zv::gfx_test
