/*
 * Places points along a Path by fraction of its total length and checks position, direction and
 * the handling of odd fractions. Nearly all cases use elbow(), whose legs have whole-number
 * lengths.
 */
#include "engine/runtime/path.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// Right 60, then down 80: 140 long.
Path elbow(bool closed = false) { return Path{{{0, 0}, {60, 0}, {60, 80}}, closed}; }

// At 100 of 140 the first leg uses up 60, leaving 40 on the second: (60, 40). Y grows downward, so
// heading down is -90.
TEST(Path, FractionsWalkTheLegsByLength) {
    const Path p = elbow();
    EXPECT_DOUBLE_EQ(p.length(), 140);
    struct Case {
        double f, x, y, direction;
    } cases[] = {
        {0, 0, 0, 0},       {30.0 / 140, 30, 0, 0}, {100.0 / 140, 60, 40, -90},
        {1, 60, 80, -90},   {-0.5, 0, 0, 0},        {7, 60, 80, -90},  // an open path holds its ends
    };
    for (const Case& k : cases) {
        Path::Place at = p.at(k.f);
        EXPECT_NEAR(at.x, k.x, 1e-9) << k.f;
        EXPECT_NEAR(at.y, k.y, 1e-9) << k.f;
        EXPECT_NEAR(at.direction, k.direction, 1e-9) << k.f;
    }
}

TEST(Path, AClosedPathComesHomeAndWraps) {
    const Path p = elbow(true);
    // Closing adds the leg from (60, 80) back to (0, 0), which is 100 long: 60 + 80 + 100.
    EXPECT_DOUBLE_EQ(p.length(), 240);
    // Halfway home along the diagonal, heading up and left.
    Path::Place home = p.at(190.0 / 240);
    EXPECT_NEAR(home.x, 30, 1e-9);
    EXPECT_NEAR(home.y, 40, 1e-9);
    EXPECT_GT(home.direction, 90);
    // A closed path drops the whole lap and lands 30 along the first leg.
    Path::Place again = p.at(1 + 30.0 / 240);
    EXPECT_NEAR(again.x, 30, 1e-9);
    EXPECT_NEAR(again.y, 0, 1e-9);
}

TEST(Path, TooFewPointsMakeNoPath) {
    Path none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.length(), 0);
    Path one{{{5, 7}}, false};
    EXPECT_TRUE(one.empty());
    // A single point counts as empty, yet at() still returns that point.
    EXPECT_EQ(one.at(0.5).x, 5);
    EXPECT_EQ(elbow().at(std::numeric_limits<double>::quiet_NaN()).x, 0);
}

}  // namespace
}  // namespace zv
