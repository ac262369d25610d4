#include "ui/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv {
namespace {

struct Ease_Case {
    int type;
    double t;  // of d = 40, with c = 100
    double expected;
};

// Values worked out by hand from each curve's formula at a quarter, half or end of the way.
const Ease_Case ease_cases[] = {
    {0, 10, 25},        {41, 10, 25},        {-1, 30, 75},        {1, 20, 25},        {2, 20, 75},
    {3, 10, 12.5},      {4, 10, 37.5},       {5, 20, 12.5},       {6, 20, 87.5},      {7, 10, 6.25},
    {8, 30, 56.25},     {9, 20, 6.25},       {10, 20, 93.75},     {11, 30, 96.875},   {12, 10, 46.875},
    {13, 20, 3.125},    {14, 20, 96.875},    {15, 10, 1.5625},    {16, 30, 51.5625},  {17, 20, 29.289322},
    {18, 20, 70.710678}, {19, 20, 50},       {19, 10, 14.644661}, {20, 10, 35.355339}, {21, 0, 0},
    {21, 20, 3.025},    {21, 40, 99.9},      {22, 20, 96.971875}, {22, 40, 100},      {23, 0, 0},
    {23, 20, 50.025},    {23, 40, 100},       {24, 20, 50},        {25, 20, 13.397460}, {26, 20, 86.602540},
    {27, 20, 50},       {28, 10, 43.301270}, {29, 0, 0},          {29, 20, -1.5625},  {29, 40, 100},
    {30, 20, 101.5625}, {30, 40, 100},       {31, 20, 50},        {32, 10, 50.78125}, {33, 20, -8.76975},
    {34, 20, 108.76975}, {35, 10, -9.968184}, {36, 10, 54.384875}, {37, 20, 76.5625}, {37, 40, 100},
    {38, 20, 23.4375},  {39, 10, 11.71875},  {39, 30, 88.28125},  {40, 0, 0},         {40, 20, 90},
    {40, 40, 99},
};

TEST(Ui_Ease, CurvesAtChosenFrames) {
    for (const Ease_Case& e : ease_cases)
        EXPECT_NEAR(ease(e.type, e.t, 100, 40), e.expected, 1e-5) << "type " << e.type << " at frame " << e.t;
}

// Only the exponential in curve (on its own and as the second half of out-in) stops a thousandth short, and
// the exponential approach one unit short.
TEST(Ui_Ease, EveryCurveStartsAtZeroAndEndsAtTheChange) {
    for (int type = 0; type <= 39; ++type) {
        EXPECT_NEAR(ease(type, 0, 100, 30), 0, 1e-9) << type;
        double end = type == 21 ? 99.9 : type == 24 ? 99.95 : 100;
        EXPECT_NEAR(ease(type, 30, 100, 30), end, 1e-9) << type;
    }
}

TEST(Ui_Ease, ElasticAndBackOvershoot) {
    double top = 0, bottom = 0;
    for (int t = 0; t <= 30; ++t) {
        top = std::max(top, ease(30, t, 100, 30));
        bottom = std::min(bottom, ease(33, t, 100, 30));
    }
    EXPECT_GT(top, 100);
    EXPECT_LT(bottom, 0);
}

TEST(Ui_Ease, ANonPositiveLengthIsAtItsEnd) {
    EXPECT_EQ(ease(1, 0, 50, 0), 50);
    EXPECT_EQ(ease(40, 3, 50, -2), 50);
}

}  // namespace
}  // namespace zv
