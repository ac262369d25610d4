// The scenes of the gang, the collectors, the tax office and the tiger, each shown full screen and kept as a
// screenshot to be looked at; a few pixels are checked so that a picture that failed to paint is caught.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "assets/gang_art.h"
#include "assets/irs_art.h"
#include "assets/tiger_art.h"
#include "assets/shark_art.h"
#include "engine/backend/headless/headless_session.h"
#include "support/shots.h"

namespace zv {
namespace {

class Encounter_Pictures : public ::testing::Test {
  protected:
    Encounter_Pictures() {
        engine().runtime.add_screen("shot", [](Runtime&) {});
        engine().runtime.start();
    }
    Engine& engine() { return *session.engine; }
    // Shows the picture as the screen's background and keeps the screenshot.
    std::vector<RGBA_Pixel> show(const Image& img, const std::string& name) {
        EXPECT_EQ(img.width(), 960);
        EXPECT_EQ(img.height(), 640);
        Background_Layer b;
        b.image = img;
        engine().runtime.backgrounds() = {b};
        session.harness->frames(2);
        const std::string path = test::shot_path("encounter_" + name + ".png").string();
        EXPECT_TRUE(session.harness->screenshot(path)) << path;
        std::printf("screenshot: %s\n", path.c_str());
        return engine().canvas.read_screen();
    }
    // How many distinct colours, coarsely: a painted scene has many, a failed one a handful.
    static std::size_t colours(const std::vector<RGBA_Pixel>& px) {
        std::set<int> seen;
        for (std::size_t i = 0; i < px.size(); i += 7) seen.insert((px[i].r / 16) << 8 | (px[i].g / 16) << 4 | px[i].b / 16);
        return seen.size();
    }
    Headless_Session session;
};

TEST_F(Encounter_Pictures, GangAlley) {
    const auto px = show(make_gang_alley(engine().canvas), "gang_alley");
    EXPECT_GT(colours(px), 60u);
}

TEST_F(Encounter_Pictures, SharkSidewalk) {
    const auto px = show(make_shark_sidewalk(engine().canvas), "shark_sidewalk");
    EXPECT_GT(colours(px), 60u);
}

TEST_F(Encounter_Pictures, TaxOffice) {
    const auto px = show(make_tax_office(engine().canvas), "tax_office");
    EXPECT_GT(colours(px), 60u);
}

TEST_F(Encounter_Pictures, TigerWaitingPurringLeapingAndJaws) {
    const char* names[] = {"tiger_waiting", "tiger_purring", "tiger_leaping", "tiger_jaws"};
    for (int i = 0; i < tiger_picture_count; ++i) {
        const auto px = show(make_tiger_picture(engine().canvas, static_cast<Tiger_Picture>(i)), names[i]);
        EXPECT_GT(colours(px), 20u) << names[i];
    }
}

}  // namespace
}  // namespace zv
