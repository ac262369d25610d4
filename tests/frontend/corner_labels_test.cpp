// The cash and stash labels stay readable on every screen that shows them: the ground behind their letters
// stays dark beside their green.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "market/location_fixture.h"
#include "state/boot.h"
#include "support/shots.h"

namespace zv {
namespace {

double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, 0 for black to 1 for white.
double luminance(int r, int g, int b) { return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b); }

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(Corner_Labels, TheGroundBehindTheCashAndStashLabelsIsDarkOnEveryScreen) {
    const char* screens[] = {"rm_main_cities", "rm_main_counties", "rm_bank",  "rm_atm",   "rm_store_threads",
                             "rm_wheels",      "rm_realty_homes",  "rm_diner", "rm_clinic", "rm_irs",
                             "rm_cops",        "rm_gangs",         "rm_court", "rm_tiger"};
    for (const char* screen : screens) {
        SCOPED_TRACE(screen);
        test::Location_Fixture l;
        if (std::string_view(screen) == "rm_main_counties" || std::string_view(screen) == "rm_atm")
            l.tally("CUR_CTY", "Humboldt Co.");
        l.open(screen);
        ASSERT_EQ(l.f.h().screen(), screen);
        std::vector<Instance*> labels;
        for (std::string_view kind : {cash_label_kind, stash_label_kind})
            if (Instance* i = l.f.rt().first_of(kind)) labels.push_back(i);
        ASSERT_FALSE(labels.empty()) << "the labels show";
        // The ground alone: the labels hidden for one frame.
        for (Instance* i : labels) i->visible = false;
        l.f.h().frames(1);
        const auto ground = l.f.g().canvas().read_screen();
        for (Instance* i : labels) i->visible = true;
        const double green = luminance(0, 255, 0);
        for (Instance* i : labels) {
            const Rect r = i->bounds();
            std::vector<double> lum;
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
                for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                    const RGBA_Pixel& p = ground[static_cast<std::size_t>(y) * 960 + static_cast<std::size_t>(x)];
                    lum.push_back(luminance(p.r, p.g, p.b));
                }
            // The brightest tenth of the ground, where a letter would be hardest to read.
            std::sort(lum.begin(), lum.end());
            const double bright = lum[lum.size() * 9 / 10];
            EXPECT_GE(contrast(green, bright), 4.5) << i->kind() << " at x " << r.x;
        }
    }
}

}  // namespace
}  // namespace zv
