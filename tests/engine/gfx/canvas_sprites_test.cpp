// Batches of sprites: on the headless canvas a batch draws exactly what a copy at a time draws, and bad
// batches draw nothing.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/backend/sdl/sdl_canvas.h"
#include "gfx_fixture.h"

namespace zv::gfx_test {
namespace {

// Soft glows with see-through rims, a hard disk and a star, centred, as particles are.
Image glows(Canvas& c) {
    Image img = c.make_image(32, 32, 3, [](Canvas& p, int f) {
        if (f == 0) {
            for (int r = 16; r > 0; r -= 2) {
                p.set_alpha(0.12 + 0.5 * (1 - r / 16.0) * (1 - r / 16.0));
                p.circle(16, 16, r, c_white, c_white);
            }
        } else if (f == 1) {
            p.circle(16, 16, 15, c_white, make_color(255, 128, 0));
        } else {
            p.line(16, 1, 16, 31, c_white, 2);
            p.line(1, 16, 31, 16, c_white, 2);
        }
    });
    img.set_origin(16, 16);
    return img;
}

// Every kind of pixel: colours above and below their alpha, faint and solid, ragged see-through ends to
// each row and a row with nothing on it.
Image speckles(Canvas& c) {
    constexpr int w = 24, h = 20;
    Image img = c.make_image(w, h, 2, [](Canvas& p, int f) {
        p.clear_transparent();
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(f);
        auto next = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>(seed >> 24);
        };
        for (int y = 0; y < h; ++y) {
            if (y == h / 2) continue;
            const int from = next() % 7, to = w - next() % 7;
            for (int x = from; x < to; ++x) {
                p.set_blend(Blend::normal);
                p.set_alpha(next() / 255.0);
                p.rect(x, y, x + 1, y + 1, make_color(next(), next(), next()));
                // Added light raises the colours and leaves the alpha.
                p.set_blend(Blend::add);
                p.set_alpha(next() / 255.0);
                p.rect(x, y, x + 1, y + 1, make_color(next(), next(), next()));
            }
        }
        p.set_blend(Blend::normal);
        p.set_alpha(1);
    });
    img.set_origin(w / 2.0, h / 2.0);
    return img;
}

// A spread of copies: every frame, sizes from a few pixels to several times the picture, tints and
// opacities, some hanging off the edges of a 960 x 640 target.
std::vector<Sprite> spread(int n, double scale_from, double scale_to) {
    std::vector<Sprite> out;
    for (int k = 0; k < n; ++k) {
        double t = n > 1 ? static_cast<double>(k) / (n - 1) : 0;
        double s = scale_from + (scale_to - scale_from) * t;
        Color tint = make_color(255 - (k * 37) % 200, 80 + (k * 53) % 175, 40 + (k * 91) % 215);
        out.push_back(Sprite{k % 3, -20 + std::fmod(k * 97.3, 1000.0), -20 + std::fmod(k * 61.7, 680.0), s, s * 0.9, 0,
                             tint, 0.2 + 0.8 * std::fmod(k * 0.37, 1.0)});
    }
    return out;
}

struct Case {
    const char* name;
    Blend blend;
    double canvas_alpha;
    std::vector<Sprite> batch;
    std::function<void(Canvas&)> setup;  // clip or target, before the copies
    Image (*picture)(Canvas&) = glows;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"added, scaled, tinted, partly off the screen", Blend::add, 1, spread(400, 0.2, 3), nullptr},
        {"added at their own size", Blend::add, 1, spread(200, 1, 1), nullptr},
        {"added under a faded canvas", Blend::add, 0.6, spread(200, 0.3, 1.5), nullptr},
        {"blended, tinted", Blend::normal, 1, spread(300, 0.25, 2.5), nullptr},
        {"added inside a clip at whole pixels", Blend::add, 1,
         [] {
             auto b = spread(300, 1, 1);
             for (Sprite& s : b) s.yscale = 1;
             return b;
         }(),
         [](Canvas& c) { c.set_clip(Rect{100, 80, 500, 300}); }},
        {"stretched and cut by a clip", Blend::add, 1, spread(300, 0.3, 2),
         [](Canvas& c) { c.set_clip(Rect{100.4, 80, 500, 300.6}); }},
        {"blended, untinted (drawn a copy at a time)", Blend::normal, 1,
         [] {
             auto b = spread(100, 0.5, 2);
             for (Sprite& s : b) s.tint = c_white;
             return b;
         }(),
         nullptr},
        {"every kind of pixel, added", Blend::add, 1, spread(300, 0.4, 4), nullptr, speckles},
        {"every kind of pixel, blended at its own size", Blend::normal, 1, spread(200, 1, 1), nullptr, speckles},
        {"every kind of pixel, blended and stretched under a faded canvas", Blend::normal, 0.8, spread(300, 0.4, 4),
         nullptr, speckles},
        {"more sizes in one batch than the stretched frames kept", Blend::add, 1,
         [] {
             std::vector<Sprite> b;
             for (int k = 0; k < 40; ++k) {
                 const double s = 6 + k * 0.23;
                 b.push_back(Sprite{k % 3, 400.0 + (k % 5) * 40, 320, s, s, 0, make_color(200, 120 + k, 60), 0.4});
             }
             return b;
         }(),
         nullptr},
        {"turned and mirrored (drawn a copy at a time)", Blend::add, 1,
         [] {
             auto b = spread(100, 0.5, 2);
             for (std::size_t k = 0; k < b.size(); ++k) {
                 b[k].angle = 17.0 * static_cast<double>(k);
                 if (k % 4 == 0) b[k].xscale = -b[k].xscale;
             }
             return b;
         }(),
         nullptr},
    };
    return all;
}

// The ground the copies land on: colours and a see-through-free gradient, so every blend shows.
void ground(Canvas& c) {
    c.rect4(0, 0, 960, 640, make_color(10, 10, 60), make_color(80, 0, 80), make_color(0, 60, 40), make_color(200, 200, 30));
    c.rect(300, 200, 500, 400, c_white);
}

class Sprites_Test : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Sprites_Test, ABatchDrawsWhatACopyAtATimeDraws) {
    const Case& k = cases()[GetParam()];
    Headless_Backend one_by_one(std::make_unique<Stub_Sound>()), batched(std::make_unique<Stub_Sound>());
    // Every way of blending this processor has, not only the widest.
    for (Blend_Way way : blend_ways())
    for (bool surface : {false, true}) {
        dynamic_cast<Sdl_Canvas&>(batched.canvas()).sprite_blend_way = way;
        std::vector<RGBA_Pixel> shots[2];
        int n = 0;
        for (Headless_Backend* b : {&one_by_one, &batched}) {
            Canvas& c = b->canvas();
            Image img = k.picture(c);
            Surface s = c.make_surface(960, 640);
            c.clear(c_black);
            if (surface) c.push_target(s);
            ground(c);
            if (k.setup) k.setup(c);
            c.set_alpha(k.canvas_alpha);
            c.set_blend(k.blend);
            if (b == &batched) {
                c.sprites(img, k.batch);
            } else {
                for (const Sprite& sp : k.batch) c.image(img, sp.frame, sp.x, sp.y, sp.xscale, sp.yscale, sp.angle, sp.tint, sp.alpha);
            }
            c.set_blend(Blend::normal);
            c.set_alpha(1);
            c.clear_clip();
            if (surface) {
                c.pop_target();
                c.image(s.image(), 0, 0, 0);
            }
            shots[n++] = c.read_screen();
        }
        int differ = 0;
        for (std::size_t i = 0; i < shots[0].size(); ++i)
            if (std::memcmp(&shots[0][i], &shots[1][i], sizeof(RGBA_Pixel)) != 0) ++differ;
        EXPECT_EQ(differ, 0) << k.name << (surface ? ", on a surface" : ", on the screen") << ", way "
                             << static_cast<int>(way);
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, Sprites_Test, ::testing::Range<std::size_t>(0, cases().size()));

// Batch after batch over a kept ground, as a screen of fireworks draws them: each frame must be what
// copying the ground and drawing the batch over it gives, whatever was drawn, changed or cut between.
TEST(Sprites_On_Ground, BatchAfterBatchLooksAsTheGroundAndTheBatchApart) {
    auto moved = [](std::vector<Sprite> b, double dx, double dy) {
        for (Sprite& s : b) {
            s.x += dx;
            s.y += dy;
        }
        return b;
    };
    // A handful close together.
    auto few = [](double x, double y) {
        std::vector<Sprite> b;
        for (int k = 0; k < 6; ++k)
            b.push_back(Sprite{k % 3, x + k * 9, y + (k % 2) * 14, 1.5, 1.5, 0, make_color(250, 90 + k * 20, 40), 0.9});
        return b;
    };
    // At their own size, so that a clip may cut them.
    auto whole = [](std::vector<Sprite> b) {
        for (Sprite& s : b) s.xscale = s.yscale = 1;
        return b;
    };
    auto faded = [](std::vector<Sprite> b) {
        for (Sprite& s : b) s.alpha = 0;
        return b;
    };
    struct Step {
        const char* name;
        std::function<void(Canvas&, const Surface& ground, const Image& img)> before;  // drawn on both
        std::optional<Rect> clip;
        std::vector<Sprite> batch;
    };
    const std::vector<Step> steps = {
        {"the first", nullptr, std::nullopt, spread(300, 0.3, 0.6)},
        {"moved to other tiles", nullptr, std::nullopt, moved(spread(300, 0.3, 0.6), 130, 70)},
        {"fewer, in a corner", nullptr, std::nullopt, moved(spread(40, 0.3, 0.5), -400, -250)},
        {"none showing", nullptr, std::nullopt, faded(spread(100, 0.3, 0.6))},
        {"after none", nullptr, std::nullopt, spread(200, 0.4, 1.2)},
        {"after a shape on the screen", [](Canvas& c, const Surface&, const Image&) { c.rect(100, 100, 700, 500, c_white); },
         std::nullopt, spread(200, 0.4, 1.2)},
        {"after the ground changed",
         [](Canvas& c, const Surface& g, const Image&) {
             c.push_target(g);
             c.rect(0, 300, 960, 640, make_color(200, 30, 90));
             c.pop_target();
         },
         std::nullopt, moved(spread(200, 0.4, 1.2), 50, 0)},
        {"under a clip", nullptr, Rect{200, 100, 400, 300}, whole(spread(300, 1, 1))},
        {"under the same clip", nullptr, Rect{200, 100, 400, 300}, whole(moved(spread(300, 1, 1), 40, 20))},
        {"under another clip", nullptr, Rect{0, 0, 480, 640}, whole(moved(spread(300, 1, 1), 10, 10))},
        {"with the clip gone", nullptr, std::nullopt, few(120, 100)},
        {"after a batch drawn alone elsewhere",
         [few](Canvas& c, const Surface&, const Image& img) {
             c.set_blend(Blend::add);
             c.sprites(img, few(800, 520));
             c.set_blend(Blend::normal);
         },
         std::nullopt, few(130, 110)},
        {"and again", nullptr, std::nullopt, moved(spread(300, 0.3, 0.6), -60, 40)},
    };
    Headless_Backend shared(std::make_unique<Stub_Sound>()), apart(std::make_unique<Stub_Sound>());
    struct Side {
        Canvas& c;
        Image img;
        Surface ground;
    };
    std::vector<Side> sides;
    for (Headless_Backend* b : {&shared, &apart}) {
        Canvas& c = b->canvas();
        Surface g = c.make_surface(960, 640);
        c.push_target(g);
        ground(c);
        c.pop_target();
        sides.push_back(Side{c, glows(c), g});
    }
    for (const Step& step : steps) {
        std::vector<RGBA_Pixel> shots[2];
        for (std::size_t k = 0; k < 2; ++k) {
            Side& side = sides[k];
            Canvas& c = side.c;
            if (step.before) step.before(c, side.ground, side.img);
            Image g = side.ground.image();
            g.impl()->opaque = true;
            if (k == 1) c.image(g, 0, 0, 0);
            if (step.clip) c.set_clip(*step.clip);
            c.set_blend(Blend::add);
            if (k == 0)
                EXPECT_TRUE(c.sprites_on_ground(g, side.img, step.batch)) << step.name;
            else
                c.sprites(side.img, step.batch);
            c.set_blend(Blend::normal);
            c.clear_clip();
            shots[k] = c.read_screen();
        }
        int differ = 0;
        for (std::size_t i = 0; i < shots[0].size(); ++i)
            if (std::memcmp(&shots[0][i], &shots[1][i], sizeof(RGBA_Pixel)) != 0) ++differ;
        EXPECT_EQ(differ, 0) << step.name;
    }
}

using Sprites_Fixture = Gfx_Fixture;

TEST_F(Sprites_Fixture, BadBatchesDrawNothingAndTheNextGoodOneDraws) {
    Image img = glows(canvas);
    canvas.set_blend(Blend::add);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    canvas.sprites(img, {});
    canvas.sprites(Image{}, {Sprite{0, 100, 100}});
    canvas.sprites(img, {Sprite{0, nan, 100}, Sprite{0, 100, inf}, Sprite{0, 100, 100, nan, 1}, Sprite{0, 100, 100, inf, inf},
                         Sprite{0, 100, 100, 1e9, 1e9}, Sprite{0, 1e12, 100}, Sprite{0, 100, 100, 1, 1, nan},
                         Sprite{0, 100, 100, 1, 1, 0, c_white, 0}, Sprite{0, 100, 100, 1, 1, 0, c_white, nan}});
    // One too many: all of it is refused, not its first part drawn.
    canvas.sprites(img, std::vector<Sprite>(Canvas::max_sprites + 1, Sprite{0, 480, 320}));
    EXPECT_TRUE(ink().empty());
    canvas.sprites(img, {Sprite{1, 480, 320}});
    Box b = ink();
    EXPECT_NEAR(b.cx(), 480, 1);
    EXPECT_NEAR(b.width(), 30, 2);
}

// The screen in blocks of 8 x 8 pixels, each the mean of its channels: what the eye takes in.
std::vector<double> blocks(const std::vector<RGBA_Pixel>& px) {
    std::vector<double> out;
    for (int by = 0; by < screen_height / 8; ++by)
        for (int bx = 0; bx < screen_width / 8; ++bx) {
            double sum = 0;
            for (int y = by * 8; y < by * 8 + 8; ++y)
                for (int x = bx * 8; x < bx * 8 + 8; ++x) {
                    const RGBA_Pixel& p = px[static_cast<std::size_t>(y) * screen_width + x];
                    sum += p.r + p.g + p.b;
                }
            out.push_back(sum / (64 * 3));
        }
    return out;
}

TEST_F(Sprites_Fixture, AsTrianglesABatchLooksTheSame) {
    // What a renderer with a graphics card is sent. The software renderer turns square triangles back
    // into copies (so those match exactly) and draws turned ones itself, sampling the nearest pixel
    // where a turned copy blends its neighbours: the same to the eye, not to the pixel.
    Headless_Backend other(std::make_unique<Stub_Sound>());
    auto& tri = dynamic_cast<Sdl_Canvas&>(other.canvas());
    tri.sprites_as_geometry = true;
    Image mine = glows(canvas), theirs = glows(tri);
    auto shoot = [&](Canvas& c, const Image& img, const std::vector<Sprite>& batch, Blend blend) {
        c.clear(c_black);
        ground(c);
        c.set_blend(blend);
        c.sprites(img, batch);
        c.set_blend(Blend::normal);
        return c.read_screen();
    };
    for (Blend blend : {Blend::add, Blend::normal}) {
        auto batch = spread(300, 0.5, 3);
        EXPECT_EQ(std::memcmp(shoot(canvas, mine, batch, blend).data(), shoot(tri, theirs, batch, blend).data(),
                              sizeof(RGBA_Pixel) * screen_width * screen_height),
                  0);
        for (std::size_t k = 0; k < batch.size(); ++k) batch[k].angle = 10 + 40.0 * static_cast<double>(k % 5);
        auto a = blocks(shoot(canvas, mine, batch, blend));
        auto b = blocks(shoot(tri, theirs, batch, blend));
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
        const double mean = sum / static_cast<double>(a.size());
        // About 4.6 added and 3.1 blended; turned the wrong way round, added comes to 7.
        EXPECT_LT(mean, 5.5) << (blend == Blend::add ? "added" : "blended");
    }
}

}  // namespace
}  // namespace zv::gfx_test
