// The frame recorder against the canvas drawn directly: every frame must end up the same picture, whether
// the recorder drew it, skipped it as a repeat, or kept a surface as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/mute_sound_device.h"
#include "engine/gfx/frame_recorder.h"

namespace zv {
namespace {

// Exact comparison, byte for byte and with no tolerance. The sizes are compared first, so memcmp
// never runs past the end of the shorter one.
bool same(const std::vector<RGBA_Pixel>& a, const std::vector<RGBA_Pixel>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(RGBA_Pixel)) == 0;
}

// Draws frame n of a scene. Pictures and surfaces are made once by the scene, with the canvas it is given.
struct Scene {
    Image photo;    // opaque, full screen
    Image sprite;   // with see-through corners
    Surface panel;  // redrawn as a list would be
    Surface trail;  // drawn over without being cleared
    Image glow;     // soft, centred, as particles are
    Image haze;     // full screen, the clear under it showing through a little here and there
    // Takes any Canvas, so the same pictures can be made on a plain canvas and through a recorder.
    // Call it once per scene, before the first frame is drawn.
    void make(Canvas& c) {
        haze = c.make_image(960, 640, 1, [](Canvas& p, int) {
            p.set_alpha(0.97);
            p.rect4(0, 0, 960, 640, make_color(20, 10, 80), make_color(20, 10, 80), make_color(120, 30, 120),
                    make_color(120, 30, 120));
            p.set_alpha(1);
            // The bottom band, from y = 500, is painted at full opacity, so the clear shows
            // through only above it.
            p.rect(0, 500, 960, 640, make_color(10, 8, 24));
        });
        glow = c.make_image(32, 32, 2, [](Canvas& p, int f) { p.circle(16, 16, 15, c_white, f ? c_black : c_yellow); });
        // With the origin at the middle of the 32 by 32 picture, a drawing position names the
        // centre of the glow.
        glow.set_origin(16, 16);
        photo = c.make_image(960, 640, 1, [](Canvas& p, int) {
            p.rect4(0, 0, 960, 640, make_color(200, 40, 40), make_color(40, 200, 40), make_color(40, 40, 200),
                    make_color(200, 200, 40));
        });
        sprite = c.make_image(40, 40, 2, [](Canvas& p, int f) { p.circle(20, 20, 18, c_white, f ? c_red : c_blue); });
        panel = c.make_surface(200, 120);
        trail = c.make_surface(100, 100);
    }
};

// One scenario. Its draw function is run separately on the two canvases with the same frame
// numbers, so it must depend only on the number and on the scene it is given.
struct Case {
    const char* name;
    int frames;
    std::function<void(Canvas&, Scene&, int)> draw;
};

// Redraws the whole list into the panel surface, with the selected row lit. It sets the opacity
// itself, so the rows do not depend on what the caller had set. The pop at the end sends later
// calls back to the caller's target, so push and pop must stay paired.
void list_panel(Canvas& c, Scene& s, int selected) {
    c.push_target(s.panel);
    c.clear_transparent();
    c.set_alpha(1);
    c.rect(0, 0, 200, 120, make_color(10, 10, 60));
    // Four rows of 30 pixels fill the surface's height of 120; row 2 covers y from 60 to 90.
    for (int r = 0; r < 4; ++r) {
        if (r == selected) c.rect(0, r * 30, 200, r * 30 + 30, make_color(0, 160, 80));
        Text_Style st;
        st.font = 16;
        c.text(6, r * 30 + 4, "row " + std::to_string(r), st);
    }
    c.pop_target();
}

// The function-local static is built at the first call, so the table is ready however early the
// test suite asks for its size, and the reference returned stays valid.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"a still picture over an opaque photo", 6,
         [](Canvas& c, Scene& s, int) {
             // The photo is opaque and fills the screen, so no clear is needed. All six frames
             // make the same calls, which exercises the skipping of repeats.
             c.image(s.photo, 0, 0, 0);
             c.image(s.sprite, 0, 100, 100);
         }},
        {"a sprite that moves every other frame", 8,
         [](Canvas& c, Scene& s, int n) {
             c.clear(c_black);
             // Integer division makes frames come in equal pairs: 0 and 1 at x = 50, 2 and 3 at x
             // = 60 with the sprite's other picture. Repeats and changes therefore alternate.
             c.image(s.sprite, n / 2 % 2, 50 + 10 * (n / 2), 60);
         }},
        {"a list whose selection changes now and then, under pulsing arrows", 10,
         [](Canvas& c, Scene& s, int n) {
             c.clear(make_color(20, 20, 20));
             list_panel(c, s, n < 4 ? 1 : 2);
             // The opacity rises from 0.5 to 0.95, so the screen changes in each frame while the
             // panel's own content changes only at frame 4.
             c.set_alpha(0.5 + 0.05 * n);
             c.image_part(s.panel.image(), 0, 0, 0, 200, 120, 300, 200);
             c.set_alpha(1);
         }},
        {"a list shown before it is redrawn (last frame's rows)", 6,
         [](Canvas& c, Scene& s, int n) {
             c.clear(c_black);
             // Shown before it is redrawn, so frame 3 still shows row 0 lit and frame 4 is the
             // first to show row 3. Moving the redraw ahead of the image would be visible.
             c.image(s.panel.image(), 0, 10, 10);
             list_panel(c, s, n < 3 ? 0 : 3);
         }},
        {"a surface drawn over without clearing, then shown", 6,
         [](Canvas& c, Scene& s, int) {
             c.clear(c_black);
             c.push_target(s.trail);
             // The white piles up on what earlier frames left in the surface. Identical calls give
             // a different surface each time, so this one cannot be kept as it was.
             c.set_alpha(0.3);
             c.rect(0, 0, 100, 100, c_white);
             c.set_alpha(1);
             c.pop_target();
             c.image(s.trail.image(), 0, 400, 400);
         }},
        {"a screen never cleared, faded rectangles piling up", 6,
         [](Canvas& c, Scene&, int) {
             // With no clear, the ground is the last frame. The share of yellow goes 0.25, 0.44,
             // 0.58, so a frame with the same calls as the one before must still be drawn, and
             // just once.
             c.set_alpha(0.25);
             c.rect(100, 100, 300, 300, c_yellow);
             c.set_alpha(1);
         }},
        {"opacity left set at the end of the frame", 6,
         [](Canvas& c, Scene& s, int) {
             c.clear(c_black);
             c.image(s.sprite, 0, 200, 200);
             // This setting carries into the next frame: the sprite is drawn at full opacity in
             // frame 0 and at half from frame 1 on, although the calls are the same.
             c.set_alpha(0.5);
         }},
        {"a clip set and cleared", 6,
         [](Canvas& c, Scene& s, int n) {
             c.image(s.photo, 0, 0, 0);
             // The clip widens from 50 to 90 pixels at frame 3 while the rectangle drawn under it
             // stays the same, so the clip alone must count as a change.
             c.set_clip(Rect{100, 100, 50.0 + (n > 2 ? 40 : 0), 50});
             c.rect(0, 0, 960, 640, c_white);
             c.clear_clip();
         }},
        // Frames that differ in a few places, drawn only there: a part missed shows last frame's pixels.
        {"one of several buttons lights up and goes out, under a translucent label", 9,
         [](Canvas& c, Scene& s, int n) {
             c.image(s.photo, 0, 0, 0);
             // The lit button moves on with each frame, which changes two small spots at a time:
             // the one going out and the one coming on.
             for (int k = 0; k < 5; ++k) c.image(s.sprite, k == n % 3 ? 1 : 0, 100 + 60 * k, 300);
             c.set_alpha(0.6);
             // A translucent band crosses the buttons. Where a spot is redrawn, everything under
             // the band must be redrawn too: a second coat at 0.6 over the first would leave 0.16
             // of the ground instead of 0.4.
             c.rect(90, 320, 420, 330, c_black);
             c.set_alpha(1);
         }},
        {"a label that grows shorter, left, centred and right", 6,
         [](Canvas& c, Scene& s, int n) {
             c.image(s.photo, 0, 0, 0);
             // The long text comes in even frames. When it shrinks, ink is left to clear on the
             // right for left alignment, on the left for right alignment, and on both sides for
             // centred text.
             const std::string money = n % 2 ? "$5" : "$20,000,000";
             Text_Style st;
             st.font = 20;
             for (int align : {align_left, align_center, align_right}) {
                 st.halign = align;
                 c.text(480, 100 + 40 * align, "Cash: " + money, st);
             }
         }},
        {"a sprite that moves away: the place it left is drawn again", 8,
         [](Canvas& c, Scene& s, int n) {
             c.clear(make_color(30, 0, 50));
             // The sprite moves 17 pixels right and 3 down on each frame. It is 40 wide, so its
             // old and new places overlap.
             c.image(s.sprite, 0, 40 + 17 * n, 200 + 3 * n);
             c.round_rect(10, 10, 120, 60, 8, 8, c_green);
         }},
        {"a turned, scaled picture over a changing spot", 6,
         [](Canvas& c, Scene& s, int n) {
             c.image(s.photo, 0, 0, 0);
             c.rect(300, 300, 310 + 4 * n, 310, c_white);
             // The scaled and turned sprite lies over the growing rectangle, so its reach on the
             // screen has to be worked out from scale and angle, not from its 40 by 40 size.
             c.image(s.sprite, 0, 305, 305, 2.5, 1.5, 30);
             c.text(280, 330, "x" + std::to_string(n), Text_Style{18, c_yellow, align_left, valign_top, 1.5, 1.5, 10});
         }},
        {"a change under a clip, and a shape outside it", 6,
         [](Canvas& c, Scene& s, int n) {
             c.clear(c_black);
             // The clip's edges fall between pixels, so rounding must come out the same whether
             // the frame is drawn whole or in part.
             c.set_clip(Rect{200.4, 100.6, 120, 80});
             c.circle(250, 140, 30 + 5 * (n % 2), c_white, c_blue);
             c.clear_clip();
             // The shapes change at different times: the line's end moves once in the six frames,
             // at frame 3, the ellipse switches between filled and outline on each frame, and the
             // last rectangle becomes an outline at frame 4.
             c.line(0, 0, 50.0 + 20 * (n / 3), 600, c_red, 3);
             c.triangle(700, 500, 760, 520 + n, 720, 580, c_yellow);
             c.ellipse(500, 50, 600, 90 + n, c_white, c_red, n % 2 == 1);
             c.rect4(600, 300, 700, 400, c_red, c_blue, c_green, c_white, n > 3);
         }},
        {"a list whose new selection shows through a window, the screen cleared", 8,
         [](Canvas& c, Scene& s, int n) {
             c.clear(make_color(20, 20, 20));
             c.rect(0, 600, 960, 640, c_navy);
             list_panel(c, s, n / 2 % 4);
             // The window shows the panel from its row 10 down, placed at y = 40, so list row r
             // appears from y = 30 + 30r: a change inside the surface has to be carried to that
             // place on the screen.
             c.image_part(s.panel.image(), 0, 0, 10, 200, 100, 40, 40);
             // Drawn after the panel and over its lower right corner, so it must stay on top when
             // that part is drawn again.
             c.image(s.sprite, 1, 220, 120);
         }},
        {"sparks flying, added, over a photo", 6,
         [](Canvas& c, Scene& s, int n) {
             c.image(s.photo, 0, 0, 0);
             std::vector<Sprite> sparks;
             for (int k = 0; k < 60; ++k)
                 sparks.push_back(Sprite{k % 2, 480 + (k - 30) * 9.5 * (1 + n * 0.2), 320 + (k % 7 - 3) * 20.0 * (1 + n * 0.1),
                                         0.3 + 0.02 * k, 0.3 + 0.02 * k, 0, make_color(255, 40 * (k % 6), 90), 1 - 0.1 * n});
             c.set_blend(Blend::add);
             c.sprites(s.glow, sparks);
             c.set_blend(Blend::normal);
         }},
        {"a still batch, blended at whole pixels, beside a spot that grows into it", 7,
         [](Canvas& c, Scene& s, int n) {
             c.clear(make_color(30, 0, 50));
             // The right edge is at 120 + 15n and the first glow begins at x = 184, so the
             // rectangle runs in under the batch from frame 5, where it reaches 195.
             c.rect(100, 100, 120 + 15 * n, 120, c_white);
             std::vector<Sprite> row;
             for (int k = 0; k < 8; ++k) row.push_back(Sprite{0, 200.0 + 20 * k, 110, 1, 1, 0, c_green, 0.7});
             c.sprites(s.glow, row);
             c.image(s.sprite, 0, 600, 300);
         }},
        {"a see-through full-screen picture over a clear, drawn whole every frame, the clear changing once", 8,
         [](Canvas& c, Scene& s, int n) {
             // Under the haze, going from black to red changes the visible red by only about 8
             // levels (0.03 * 255). The picture covers the whole screen, yet the new clear must
             // not be missed.
             c.clear(n < 5 ? c_black : c_red);
             c.image(s.haze, 0, 0, 0);
             c.rect(40 + 30 * n, 40, 40 + 30 * n + 700, 600, c_white);
             c.image(s.sprite, 0, 100 + 20 * n, 100);
         }},
        {"labels and buttons still under sparks, over a photo and then over a clear and a see-through picture; "
         "a button lights up a while and a label changes",
         14,
         [](Canvas& c, Scene& s, int n) {
             // The ground under the still labels changes at frame 7, so anything kept from the
             // photo is out of date there.
             if (n < 7) {
                 c.image(s.photo, 0, 0, 0);
             } else {
                 c.clear(make_color(0, 0, 40));
                 c.image(s.haze, 0, 0, 0);
             }
             Text_Style st;
             st.font = 24;
             st.halign = align_center;
             c.text(480, 40, "Out alive", st);
             c.set_alpha(0.7);
             c.round_rect(100, 500, 860, 580, 12, 12, make_color(96, 40, 150));
             c.set_alpha(1);
             // The middle button is lit in frames 3, 4 and 10, so it changes over both grounds;
             // the score differs in frames 5 to 11.
             for (int k = 0; k < 3; ++k) c.image(s.sprite, k == 1 && (n == 3 || n == 4 || n == 10) ? 1 : 0, 240 + 240 * k, 540);
             st.font = 16;
             c.text(480, 100, n < 5 || n > 11 ? "Score: 100" : "Score: 250", st);
             // Left set for the sparks by the still calls before them.
             c.set_clip(Rect{0, 0, 960, 450});
             c.set_alpha(0.9);
             c.set_blend(Blend::add);
             std::vector<Sprite> sparks;
             for (int k = 0; k < 80; ++k)
                 sparks.push_back(Sprite{k % 2, 20 + 11.5 * k + 3 * n, 30 + (k % 9) * 50.0 + 2 * n, 0.5, 0.5, 0,
                                         make_color(255, 30 * (k % 8), 120), 0.8});
             // The sparks move on each frame while the calls before them mostly repeat. Opacity,
             // blend and clip are all in force here and must apply to the batch even where the
             // earlier calls are not drawn again.
             c.sprites(s.glow, sparks);
             c.set_blend(Blend::normal);
             c.set_alpha(1);
             c.clear_clip();
         }},
        {"sparks blended straight over a kept ground, a clip cutting their tiles, some frames none showing or none "
         "at all",
         9,
         [](Canvas& c, Scene& s, int n) {
             c.clear(make_color(10, 0, 30));
             c.image(s.haze, 0, 0, 0);
             c.rect(0, 300, 960, 340, make_color(200, 200, 0));
             // The clip's edges sit at odd places, so it cuts across the sparks and, over the
             // haze, across whatever blocks the screen is split into.
             c.set_clip(Rect{37, 45, 800, 517});
             c.set_alpha(0.8);
             std::vector<Sprite> sparks;
             // Frame 4 has them all off the screen, frame 6 has none.
             const double off = n == 4 ? -2000 : 0;
             if (n != 6)
                 for (int k = 0; k < 70; ++k)
                     sparks.push_back(Sprite{k % 2, off + 5 + 13.7 * k + 4 * n, 10 + (k % 11) * 61.0 - 3 * n, 0.6, 0.6, 0,
                                             make_color(250, 20 * (k % 9), 60), 0.9});
             // In frame 6 the batch is empty but the call is still made, and the sparks of frame 5
             // must be gone from the screen.
             c.sprites(s.glow, sparks);
             c.set_alpha(1);
             c.clear_clip();
         }},
        {"outlines cut by a change at every row and across", 44,
         [](Canvas& c, Scene&, int n) {
             c.clear(make_color(24, 14, 64));
             // Each in a band of its own, so that the parts cutting them stay apart.
             const std::vector<std::function<void(double)>> shapes = {
                 [&](double y) { c.round_rect(100, y, 400, y + 40, 12, 12, make_color(120, 60, 200), true); },
                 [&](double y) { c.circle(250, y + 20, 20, c_white, c_red, true); },
                 [&](double y) { c.ellipse(100, y, 400, y + 40, c_white, c_green, true); },
                 [&](double y) { c.line(100, y, 400, y + 40, c_yellow); },
                 [&](double y) { c.rect(100.5, y + 0.5, 400.5, y + 40.5, c_yellow, true); },
                 [&](double y) { c.rect4(100.5, y + 0.5, 400.5, y + 40.5, c_red, c_blue, c_green, c_white, true); },
             };
             for (std::size_t k = 0; k < shapes.size(); ++k) {
                 const double y = 40 + 100.0 * k;
                 shapes[k](y);
                 // A part's top edge is left showing by the strip going down, its bottom edge by the one
                 // going up; both end half way across.
                 c.rect(60, y - 2 + n, 250, y - 1 + n, c_navy);
                 c.rect(250, y + 42 - n, 440, y + 43 - n, c_navy);
             }
         }},
        {"a long line cut by a change", 6,
         [](Canvas& c, Scene&, int n) {
             c.clear(make_color(24, 14, 64));
             c.line(650, 80, 900, 420, c_green);
             // Both edges of the rectangle move, and it grows from 24 to 44 pixels high. A stretch
             // of the slanted line drawn again must fall on the same pixels as when the line is
             // drawn whole.
             c.rect(40, 200 + 3 * n, 920, 224 + 7 * n, c_navy);
         }},
        {"an origin moved after the picture was drawn", 4,
         [](Canvas& c, Scene& s, int n) {
             c.clear(c_black);
             // The origin is set to the corner for the drawing and to the middle afterwards. The
             // recorder must use the origin of the moment of the call: read at the end of the
             // frame, it would put the sprite at 280 instead of 300.
             s.sprite.set_origin(0, 0);
             c.image(s.sprite, 0, 300, 300);
             s.sprite.set_origin(20, 20);
         }},
    };
    return all;
}

// A canvas drawn straight and a recorder over another, each with its own scene.
struct Side_By_Side {
    // Order matters in these members. The canvas reference and the recorder are taken from the
    // backends declared above them, and members are destroyed in reverse, so the scenes' pictures
    // go before the backends that made them.
    Headless_Backend direct_backend{std::make_unique<Mute_Sound_Device>()};
    Headless_Backend recorded_backend{std::make_unique<Mute_Sound_Device>()};
    Canvas& direct = direct_backend.canvas();
    Frame_Recorder rec{recorded_backend.canvas()};
    Scene a, b;
    explicit Side_By_Side(bool unseen = false) {
        // Set before the scenes are made, so the recorder is in its final mode when it makes its
        // first picture.
        rec.unseen = unseen;
        a.make(direct);
        b.make(rec);
    }
    // Reads the canvas beneath the recorder without telling the recorder. Use it only where the
    // frame must already be drawn; an unseen recorder has to be read through its own
    // read_screen().
    std::vector<RGBA_Pixel> recorded_screen() { return recorded_backend.canvas().read_screen(); }
};

// The parameter is an index into cases().
class Frame_Recorder_Test : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Frame_Recorder_Test, EveryFrameLooksAsIfDrawnDirectly) {
    const Case& c = cases()[GetParam()];
    // Each case gets a new pair, so no picture or setting is carried over from another.
    Side_By_Side pair;
    Canvas& direct = pair.direct;
    Frame_Recorder& rec = pair.rec;
    Scene &a = pair.a, &b = pair.b;
    for (int n = 0; n < c.frames; ++n) {
        // Both sides get the same frame number, but only the recorder is told that the frame is
        // over. The comparison stops at the first frame that differs, since later ones may build
        // on it.
        c.draw(direct, a, n);
        c.draw(rec, b, n);
        rec.end_frame();
        ASSERT_TRUE(same(direct.read_screen(), pair.recorded_screen())) << c.name << ", frame " << n;
    }
}

// Unseen, the screen is read now and then, as a script takes a shot: each read shows the frame just ended.
TEST_P(Frame_Recorder_Test, AnUnseenRecorderShowsTheLastFrameWhenTheScreenIsRead) {
    const Case& c = cases()[GetParam()];
    // With 1 each frame is read. With 3 two frames in a row go unread and may be passed over or
    // merged, provided the one that is read comes out right.
    for (int every : {1, 3}) {
        Side_By_Side pair(true);
        Canvas& direct = pair.direct;
        Frame_Recorder& rec = pair.rec;
        Scene &a = pair.a, &b = pair.b;
        for (int n = 0; n < c.frames; ++n) {
            c.draw(direct, a, n);
            c.draw(rec, b, n);
            rec.end_frame();
            // The last frame is read in any case: 8 frames read every 3 are checked at 2, 5 and 7.
            if (n % every == every - 1 || n == c.frames - 1) {
                ASSERT_TRUE(same(direct.read_screen(), rec.read_screen())) << c.name << ", frame " << n << " of " << every;
            }
        }
    }
}

// The end of the range is exclusive, so the indices run over the table exactly and a scene added
// to it is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Scenes, Frame_Recorder_Test, ::testing::Range<std::size_t>(0, cases().size()));

// For tests of the recorder alone, with no direct canvas beside it. The recorder refers to the
// backend's canvas, so the backend is declared first.
struct Recorder_Fixture : ::testing::Test {
    Headless_Backend backend{std::make_unique<Mute_Sound_Device>()};
    Frame_Recorder rec{backend.canvas()};
    Scene s;
    Recorder_Fixture() { s.make(rec); }
};

TEST_F(Recorder_Fixture, ARepeatedFrameIsNotDrawnAgainAndAChangeIs) {
    // Passes on what end_frame() returns, which tells whether the frame was drawn. The list is
    // drawn into its surface and then shown, so a change of selection reaches the screen only
    // through that surface.
    auto frame = [&](int selected) {
        rec.clear(c_black);
        list_panel(rec, s, selected);
        rec.image(s.panel.image(), 0, 10, 10);
        return rec.end_frame();
    };
    EXPECT_TRUE(frame(1)) << "the first frame is always drawn";
    EXPECT_FALSE(frame(1));
    EXPECT_FALSE(frame(1));
    EXPECT_TRUE(frame(2)) << "a new selection";
    EXPECT_FALSE(frame(2));
    // The next frame makes the same calls as the last, so without this it would count as a repeat.
    rec.invalidate();
    EXPECT_TRUE(frame(2)) << "asked to draw in full";
}

TEST_F(Recorder_Fixture, ASmallChangeIsDrawnInPartAndABigOneWhole) {
    auto frame = [&](double sprite_x, Color ground) {
        rec.clear(ground);
        rec.image(s.photo, 0, 0, 0);
        rec.image(s.sprite, 0, sprite_x, 100);
        return rec.end_frame();
    };
    // The first frame has nothing to be compared with and is drawn whole, so the count of frames
    // drawn in part starts with the next one.
    frame(100, c_black);
    EXPECT_TRUE(frame(110, c_black));
    EXPECT_TRUE(frame(120, c_black));
    EXPECT_EQ(rec.frames_in_part(), 2u);
    EXPECT_TRUE(frame(120, c_red)) << "a new clear changes every pixel";
    EXPECT_EQ(rec.frames_in_part(), 2u);
    // Moving the sprite by 10 was drawn in part above. After this call the same kind of move is
    // drawn whole, and the count stays at 2.
    rec.invalidate();
    EXPECT_TRUE(frame(130, c_red));
    EXPECT_EQ(rec.frames_in_part(), 2u) << "asked to draw in full";
}

TEST_F(Recorder_Fixture, AnUnchangedSurfaceIsKeptWhileTheScreenAroundItChanges) {
    for (int n = 0; n < 5; ++n) {
        // A new clear colour for each n forces the screen to be drawn while the list's calls stay
        // the same.
        rec.clear(make_color(n * 10, 0, 0));
        list_panel(rec, s, 1);
        rec.image(s.panel.image(), 0, 10, 10);
        EXPECT_TRUE(rec.end_frame());
    }
    // Five frames give four kept surfaces, because in the first the list had to be drawn.
    EXPECT_EQ(rec.surfaces_kept(), 4u);
    list_panel(rec, s, 3);
    rec.image(s.panel.image(), 0, 10, 10);
    rec.end_frame();
    EXPECT_EQ(rec.surfaces_kept(), 4u) << "a changed row is drawn";
}

TEST_F(Recorder_Fixture, ABlindRecorderDrawsNothingAndSeesAgainWhenItStops) {
    rec.clear(c_black);
    EXPECT_TRUE(rec.end_frame());
    rec.blind = true;
    for (int n = 0; n < 3; ++n) {
        rec.clear(c_black);
        rec.rect(0, 0, 10, 10, c_white);
        EXPECT_FALSE(rec.end_frame());
        // The screen is stored row by row, 960 pixels to a row, so this is the pixel at (5, 5),
        // inside the white square. It is read from the backend itself.
        EXPECT_EQ(backend.canvas().read_screen()[5 * 960 + 5].r, 0) << "frame " << n << " was drawn";
    }
    rec.blind = false;
    // These are the same calls as in the blind frames. They must be drawn all the same, since the
    // blind frames never reached the screen.
    rec.clear(c_black);
    rec.rect(0, 0, 10, 10, c_white);
    EXPECT_TRUE(rec.end_frame()) << "a blind spell leaves no frame to compare with";
    EXPECT_EQ(backend.canvas().read_screen()[5 * 960 + 5].r, 255);
}

TEST_F(Recorder_Fixture, AnUnseenFrameWaitsUntilTheScreenIsRead) {
    rec.unseen = true;
    // Looks at the canvas beneath, past the recorder, so that the look itself does not set off the
    // drawing that waits.
    auto screen = [&] { return backend.canvas().read_screen()[5 * 960 + 5].r; };
    rec.clear(c_black);
    rec.rect(0, 0, 10, 10, c_white);
    rec.end_frame();
    EXPECT_EQ(screen(), 0) << "drawn before anyone looked";
    // Reading through the recorder draws the waiting frame first.
    EXPECT_EQ(rec.read_screen()[5 * 960 + 5].r, 255);
    // A frame that builds on the last one has it drawn first.
    rec.clear(c_black);
    rec.end_frame();
    // There is no clear here, so this frame needs the one before it on the screen: the white
    // square at (5, 5) has to be wiped before this one is added.
    rec.rect(20, 20, 30, 30, make_color(100, 0, 0));
    rec.end_frame();
    EXPECT_EQ(screen(), 0) << "the cleared frame was not drawn";
    // Also read past the recorder, so a frame that builds on the last is drawn without waiting to
    // be read.
    EXPECT_EQ(backend.canvas().read_screen()[25 * 960 + 25].r, 100);
}

// Unseen, a picture painted mid-frame from a surface drawn earlier in the frame (as a screen built in the
// frame that left the last one): the painter sees the surface, and the screen shows every frame as drawn.
TEST(Frame_Recorder_Unseen, APicturePaintedMidFrameSeesTheSurfacesDrawnBeforeIt) {
    // Kind 0 paints a small picture, kind 1 one of 960 by 600, and kind 2 a small one with odd
    // frames that do not clear.
    for (int kind = 0; kind < 3; ++kind) {
        const bool large = kind == 1, builds = kind == 2;  // builds: every other frame draws over the last
        Side_By_Side pair(true);
        Canvas& direct = pair.direct;
        Frame_Recorder& rec = pair.rec;
        Scene &a = pair.a, &b = pair.b;
        // A large picture made afresh each frame is held by the record alone once the next is painted.
        Image held[2];
        auto draw = [&](Canvas& c, Scene& sc, Image& keep, int n) {
            if (!builds || n % 2 == 0) c.clear(make_color(0, 0, 40 + n));
            list_panel(c, sc, n % 4);
            c.image(sc.panel.image(), 0, 10, 10);
            // Shows the picture made in the last frame. The handle is replaced just below, so from
            // then on only the recorded call still refers to the old picture. In frame 0 the
            // handle is still empty.
            if (large) c.image(keep, 0, 0, 300);
            // The painter reads the panel that this same frame has just recorded. Those rows must
            // really be in the surface by now, although the rest of the frame still waits.
            keep = c.make_image(large ? 960 : 200, large ? 600 : 120, 1, [&](Canvas& k, int) {
                k.image(sc.panel.image(), 0, 0, 0);
                k.rect(0, 0, 20, 20, c_red);
            });
            c.image(keep, 0, 300, 200, 0.5, 0.5);
        };
        for (int n = 0; n < 6; ++n) {
            draw(direct, a, held[0], n);
            draw(rec, b, held[1], n);
            rec.end_frame();
            // Even frames go unread, so each odd one is recorded while another frame waits. In
            // kind 2 it is drawn over that frame.
            if (n % 2 == 1) {
                ASSERT_TRUE(same(direct.read_screen(), rec.read_screen())) << "frame " << n << ", kind " << kind;
            }
        }
    }
}

// Unseen, a screen left in the middle of a frame (its pictures dropped, the next screen's ground painted):
// by the time the new ground is painted, the record holds nothing of the old screen, and every frame
// still looks as drawn.
TEST(Frame_Recorder_Unseen, AScreenLeftHoldsNothingOnceTheNextPaintsItsGround) {
    struct Variant {
        const char* name;
        bool list;    // the old screen shows a surface of its own
        bool clears;  // the frame the screen is left in clears first, or draws over the last
    };
    for (const Variant& v : {Variant{"a list, cleared", true, true}, Variant{"a list, drawn over", true, false},
                             Variant{"no list, cleared", false, true}, Variant{"no list, drawn over", false, false}}) {
        Side_By_Side pair(true);
        struct Screen {
            Image ground;
            Surface list;
        } old_screens[2], new_screens[2];
        auto ground = [](Canvas& c, Color top) {
            return c.make_image(960, 640, 1, [top](Canvas& p, int) {
                p.set_alpha(0.97);
                p.rect4(0, 0, 960, 640, top, top, make_color(120, 30, 120), make_color(120, 30, 120));
            });
        };
        Canvas* sides[2] = {&pair.direct, &pair.rec};
        for (int k = 0; k < 2; ++k) {
            old_screens[k].ground = ground(*sides[k], make_color(20, 10, 80));
            old_screens[k].list = sides[k]->make_surface(200, 120);
        }
        auto draw = [&](Canvas& c, Screen& sc, Scene& scene, int n, bool clear) {
            if (clear) c.clear(c_navy);
            c.image(sc.ground, 0, 0, 0);
            if (sc.list.valid()) {
                // Lends the list to the scene so that list_panel() can draw into it. The scene
                // then holds a second handle, which must also be dropped before the list can be
                // freed.
                scene.panel = sc.list;
                list_panel(c, scene, n % 4);
                c.image(sc.list.image(), 0, 10, 10);
            }
            c.image(scene.sprite, 0, 100 + 20 * n, 300);
            c.text(600, 40, "Cash", Text_Style{});
        };
        auto check = [&](const std::string& when) {
            ASSERT_TRUE(same(pair.direct.read_screen(), pair.rec.read_screen())) << v.name << ", " << when;
        };
        // The variants without a list drop it on both sides, and draw() then leaves out the whole
        // list part.
        for (int k = 0; k < 2; ++k)
            if (!v.list) old_screens[k].list = Surface{};
        // Read twice, the old screen's clear and ground are drawn whole twice: the flat copy is made. The
        // last frame is left waiting.
        for (int n = 0; n < 4; ++n) {
            draw(pair.direct, old_screens[0], pair.a, n, true);
            draw(pair.rec, old_screens[1], pair.b, n, true);
            pair.rec.end_frame();
            if (n == 1 || n == 2) check("old screen, frame " + std::to_string(n));
        }
        // Makes sure that the copy exists now. Otherwise the later check that it is gone would
        // pass without showing anything.
        ASSERT_TRUE(pair.rec.holds_flat_copy()) << v.name;
        // Weak pointers watch the old picture and surface without keeping them alive.
        std::weak_ptr<Image::Impl> old_ground = old_screens[1].ground.weak();
        std::weak_ptr<Surface::Impl> old_list = old_screens[1].list.weak();
        for (int k = 0; k < 2; ++k) {
            // Frame 4 is left open: the old screen is drawn, then its handles are dropped before
            // end_frame(). After that only the recorder can keep its pictures alive.
            draw(*sides[k], old_screens[k], k ? pair.b : pair.a, 4, v.clears);
            old_screens[k] = Screen{};
            (k ? pair.b : pair.a).panel = Surface{};
            // The direct side only needs its new ground; what is still held is checked for the
            // recorder alone.
            if (k == 0) {
                new_screens[0].ground = ground(pair.direct, make_color(80, 10, 20));
                continue;
            }
            // The checks sit inside the painter because that is the moment that counts, when the
            // memory for old and new could be in use together.
            new_screens[1].ground = pair.rec.make_image(960, 640, 1, [&](Canvas& p, int) {
                EXPECT_TRUE(old_ground.expired()) << v.name << ": the old ground is held while the new is painted";
                EXPECT_TRUE(old_list.expired()) << v.name << ": the old list is held while the new ground is painted";
                EXPECT_FALSE(pair.rec.holds_flat_copy()) << v.name << ": the old screen's flat copy is held";
                EXPECT_EQ(pair.recorded_backend.sdl_canvas().cached_text_lines(), 0u) << v.name << ": its text is held";
                p.set_alpha(0.97);
                p.rect4(0, 0, 960, 640, make_color(80, 10, 20), make_color(80, 10, 20), make_color(120, 30, 120),
                        make_color(120, 30, 120));
            });
        }
        // Ends the frame that was begun with the old screen. Its pictures are gone by now, but
        // what they drew must still be seen.
        pair.rec.end_frame();
        check("the frame the screen was left in");
        for (int n = 5; n < 9; ++n) {
            // The new screens were never given a list, so only the ground, the sprite and the text
            // are drawn here.
            draw(pair.direct, new_screens[0], pair.a, n, true);
            draw(pair.rec, new_screens[1], pair.b, n, true);
            pair.rec.end_frame();
            if (n % 2 == 0) check("new screen, frame " + std::to_string(n));
        }
    }
}

// Unseen, a screen built anew (a restart) makes its surfaces while the frame that waits holds the old ones:
// a frame that hides that one lets them go first; one that draws over it keeps them for it.
TEST(Frame_Recorder_Unseen, AScreenBuiltAnewLetsItsOldSurfacesGoWhenItHidesTheFrameThatWaits) {
    for (bool clears : {true, false}) {
        Side_By_Side pair(true);
        Canvas* sides[2] = {&pair.direct, &pair.rec};
        Scene* scenes[2] = {&pair.a, &pair.b};
        auto draw = [&](int k, int n) {
            list_panel(*sides[k], *scenes[k], n % 4);
            sides[k]->image(scenes[k]->panel.image(), 0, 10, 10);
            sides[k]->image(scenes[k]->sprite, 0, 300 + 10 * n, 300);
        };
        // Frame 1 is read and frame 2 is left waiting, with calls that refer to the panel.
        for (int n = 0; n < 3; ++n) {
            for (int k = 0; k < 2; ++k) {
                sides[k]->clear(c_navy);
                draw(k, n);
            }
            pair.rec.end_frame();
            if (n == 1) {
                ASSERT_TRUE(same(pair.direct.read_screen(), pair.rec.read_screen())) << clears;
            }
        }
        std::weak_ptr<Surface::Impl> old = pair.b.panel.weak();
        for (int k = 0; k < 2; ++k) {
            if (clears) sides[k]->clear(c_navy);
            else sides[k]->rect(0, 0, 400, 200, c_red);
            // The assignment drops the scene's own handle once the new surface is made, so from
            // here on the old one lives only if the recorder holds it.
            scenes[k]->panel = sides[k]->make_surface(200, 120);
            if (k == 1) {
                // After a clear the waiting frame can never be seen, so its surface must be free
                // already. Drawn over, it is still needed and must be alive.
                EXPECT_EQ(old.expired(), clears) << (clears ? "the old surface is held" : "the frame that waits lost it");
            }
            draw(k, 3);
        }
        pair.rec.end_frame();
        ASSERT_TRUE(same(pair.direct.read_screen(), pair.rec.read_screen())) << (clears ? "cleared" : "drawn over");
    }
}

TEST_F(Recorder_Fixture, ReadingTheScreenMidFrameSeesWhatWasDrawnSoFar) {
    rec.clear(c_black);
    rec.rect(0, 0, 10, 10, c_white);
    auto px = rec.read_screen();
    EXPECT_EQ(px[5 * 960 + 5].r, 255);
    // Reading in mid-frame does not end the frame: end_frame() still reports it as drawn.
    EXPECT_TRUE(rec.end_frame());
    rec.clear(c_black);
    rec.rect(0, 0, 10, 10, c_white);
    EXPECT_TRUE(rec.end_frame()) << "the frame before was drawn in two parts, so it is no model";
}

TEST_F(Recorder_Fixture, QuestionsAreAnsweredAtOnceAndMakingAPictureDrawsIntoIt) {
    rec.push_target(s.panel);
    // The size is that of the current target, so the recorder must follow push and pop at once and
    // not only when the frame is drawn.
    EXPECT_EQ(rec.width(), 200);
    EXPECT_EQ(rec.height(), 120);
    rec.set_alpha(0.4);
    EXPECT_DOUBLE_EQ(rec.alpha(), 0.4);
    rec.pop_target();
    EXPECT_EQ(rec.width(), 960);
    Image dot = rec.make_image(4, 4, 1, [&](Canvas& c, int) {
        // The painter starts at full opacity, although 0.4 was set on the recorder shortly before.
        EXPECT_DOUBLE_EQ(c.alpha(), 1);
        c.clear(c_red);
    });
    // Opacity is judged by what was painted: the clear fills the whole dot, while the sprite's
    // circle leaves its corners see-through.
    EXPECT_TRUE(rec.opaque(dot));
    EXPECT_FALSE(rec.opaque(s.sprite));
    EXPECT_TRUE(rec.opaque(s.photo));
    rec.set_alpha(1);
    rec.end_frame();
}

}  // namespace
}  // namespace zv
