// The pictures of the law, drawn once: full-screen and opaque, the light bar blinking red then blue.
#include <gtest/gtest.h>

#include "assets/police_art.h"
#include "engine/backend/headless/headless_session.h"
#include "support/shots.h"

namespace zv {
namespace {

// Draws the police scenes on a headless canvas and judges them by the pixels read back from the
// screen. One test lays each picture over a magenta background to find gaps and saves a shot of
// it; the other compares the two lamps of the roadside stop in its red and blue phases. Pixels are
// looked up row by row in a screen 960 wide, so x must stay below 960 and y below 640.
RGBA_Pixel at(const std::vector<RGBA_Pixel>& px, int x, int y) { return px[static_cast<std::size_t>(y * 960 + x)]; }

// These two wrappers fix the lamp flag, so that the roadside stop fits the same one-argument
// function pointer as the other scenes in the table.
Image red_stop(Canvas& c) { return make_roadside_stop(c, true); }
Image blue_stop(Canvas& c) { return make_roadside_stop(c, false); }

TEST(Police_Art, ScenesCoverTheScreen) {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    const struct {
        const char* name;
        Image (*make)(Canvas&);
    } scenes[] = {{"art_roadside_stop_red.png", red_stop},
                  {"art_roadside_stop_blue.png", blue_stop},
                  {"art_police_dog.png", make_police_dog_scene},
                  {"art_jail_cell.png", make_jail_cell},
                  {"art_courtroom.png", make_courtroom}};
    for (const auto& sc : scenes) {
        const Image img = sc.make(c);
        ASSERT_EQ(img.width(), 960);
        ASSERT_EQ(img.height(), 640);
        // Bright magenta behind: any hole in the picture would show it.
        c.clear(make_color(255, 0, 255));
        c.image(img, 0, 0, 0);
        const auto px = c.read_screen();
        int holes = 0;
        for (const RGBA_Pixel& p : px) holes += p.r == 255 && p.g == 0 && p.b == 255;
        EXPECT_EQ(holes, 0) << sc.name;
        EXPECT_TRUE(c.save_png(test::shot_path(sc.name).string()));
    }
}

TEST(Police_Art, TheLightBarBlinksRedThenBlue) {
    Headless_Session s;
    Canvas& c = s.engine->canvas;
    for (bool red : {true, false}) {
        c.clear(c_black);
        c.image(make_roadside_stop(c, red), 0, 0, 0);
        const auto px = c.read_screen();
        // Both lamps are read in both phases: the lit one must pass 200 in its own colour and the
        // dark one stay under 150, so a bar with both lamps lit fails.
        const RGBA_Pixel red_lamp = at(px, 690, 169), blue_lamp = at(px, 754, 169);
        if (red) {
            EXPECT_GT(red_lamp.r, 200);
            EXPECT_LT(blue_lamp.b, 150);
        } else {
            EXPECT_GT(blue_lamp.b, 200);
            EXPECT_LT(red_lamp.r, 150);
        }
    }
}

}  // namespace
}  // namespace zv
