// Background layers drawn on a real canvas: a colour layer at part strength washes over the layer below it
// instead of hiding it.
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_session.h"

namespace zv {
namespace {

TEST(Background_Layers, AColourLayerTakesItsAlpha) {
    const struct {
        double alpha;
        int red, blue;  // the middle pixel, give or take rounding
    } cases[] = {{1, 255, 0}, {0.5, 128, 128}, {0.25, 64, 191}, {0, 0, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        Headless_Session s;
        Runtime& rt = s.engine->runtime;
        rt.add_screen("rm_layers", [&](Runtime& r) {
            Background_Layer blue;
            blue.use_color = true;
            blue.color = c_blue;
            Background_Layer wash;
            wash.use_color = true;
            wash.color = c_red;
            wash.alpha = c.alpha;
            r.backgrounds() = {blue, wash};
        });
        rt.start();
        s.harness->frames(1);
        const auto px = s.engine->canvas.read_screen();
        const RGBA_Pixel& p = px[static_cast<std::size_t>(320 * 960 + 480)];
        EXPECT_NEAR(p.r, c.red, 2);
        EXPECT_NEAR(p.b, c.blue, 2);
        EXPECT_EQ(p.g, 0);
    }
}

}  // namespace
}  // namespace zv
