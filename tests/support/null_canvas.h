/*
 * Stands in for a real canvas so that code which draws can run without a window or graphics.
 * Drawing calls do nothing except for text, whose strings pile up in order in a list that tests
 * read afterwards. Sizes come from plain arithmetic and no font is loaded, so layout gives the
 * same numbers on every machine.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/gfx/canvas.h"

namespace zv::test {

// A canvas that draws nothing and remembers the texts drawn, for tests of logic that draws.
class Null_Canvas : public Canvas {
  public:
    // Grows for as long as the canvas lives; a test that wants one frame's texts clears it first.
    std::vector<std::string> texts;

    // Width is half the font number for each byte: "Cash" in font 20 measures 4 * 20 * 0.5 = 40
    // wide and 20 high. Bold changes nothing.
    Text_Size measure(std::string_view s, int font, bool) override {
        return {static_cast<double>(s.size()) * font * 0.5, static_cast<double>(font)};
    }
    double line_height(int font, bool) override { return font * 1.2; }
    Surface make_surface(int, int) override { return {}; }
    Image image_from_pixels(int, int, int, const std::vector<RGBA_Pixel>&) override { return {}; }
    void release_cached_textures() override {}
    std::vector<RGBA_Pixel> read_screen() override { return {}; }
    bool save_png(const std::string&) override { return false; }

  protected:
    void changed(Change, const Surface*) override {}
    bool draws_into(const Surface::Impl&) const override { return false; }
    void draw_clear(Color, bool) override {}
    void draw_rect(double, double, double, double, Color, bool) override {}
    void draw_rect4(double, double, double, double, Color, Color, Color, Color, bool) override {}
    void draw_round_rect(double, double, double, double, double, double, Color, bool) override {}
    void draw_circle(double, double, double, Color, Color, bool) override {}
    void draw_ellipse(double, double, double, double, Color, Color, bool) override {}
    void draw_line(double, double, double, double, Color, double) override {}
    void draw_triangle(double, double, double, double, double, double, Color) override {}
    // Stores a copy, because the view may point at text that is gone after the call.
    void draw_text(double, double, std::string_view s, const Text_Style&) override { texts.emplace_back(s); }
    void draw_image(const Image&, int, double, double, double, double, double, Color, double) override {}
    void draw_image_part(const Image&, int, double, double, double, double, double, double, double, double, Color,
                         double) override {}
    Image paint_image(int, int, int, const std::function<void(Canvas&, int)>&) override { return {}; }
};

}  // namespace zv::test
