/*
 * Lets drawing code run without a screen while a test looks at what it wrote. Strings given to
 * text() pile up in texts in the order they were drawn, while shapes and images are dropped. Alpha
 * and blend are stored and handed back, and text sizes come from plain arithmetic, so layout code
 * gets the same numbers on each run.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/gfx/canvas.h"

namespace zv::test {

// A canvas that draws nothing and remembers the texts drawn, for tests of logic that draws.
class Null_Canvas : public Canvas {
  public:
    std::vector<std::string> texts;

    // Kept although nothing is drawn, so that code which reads the alpha, changes it and puts it
    // back finds the value it set.
    void set_alpha(double a) override { alpha_ = a; }
    double alpha() const override { return alpha_; }
    void set_blend(Blend b) override { blend_ = b; }
    Blend blend() const override { return blend_; }
    void set_clip(const Rect&) override {}
    void clear_clip() override {}
    void clear(Color) override {}
    void clear_transparent() override {}
    void rect(double, double, double, double, Color, bool) override {}
    void rect4(double, double, double, double, Color, Color, Color, Color, bool) override {}
    void round_rect(double, double, double, double, double, double, Color, bool) override {}
    void circle(double, double, double, Color, Color, bool) override {}
    void ellipse(double, double, double, double, Color, Color, bool) override {}
    void line(double, double, double, double, Color, double) override {}
    void triangle(double, double, double, double, double, double, Color) override {}
    // The view is copied into a string of its own, because the caller's buffer may be gone by the
    // time the test reads texts.
    void text(double, double, std::string_view s, const Text_Style&) override { texts.emplace_back(s); }
    // Width is half the font value for each byte and height is one font value: "abcd" with font 20
    // measures 40 by 20. A character of several UTF-8 bytes counts once per byte, and a line break
    // adds width, not height.
    Text_Size measure(std::string_view s, int font, bool) override {
        return {static_cast<double>(s.size()) * font * 0.5, static_cast<double>(font)};
    }
    double line_height(int font, bool) override { return font * 1.2; }
    void image(const Image&, int, double, double, double, double, double, Color, double) override {}
    void image_part(const Image&, int, double, double, double, double, double, double, double, double, Color,
                    double) override {}
    Surface make_surface(int, int) override { return {}; }
    void push_target(const Surface&) override {}
    void pop_target() override {}
    Image make_image(int, int, int, const std::function<void(Canvas&, int)>&) override { return {}; }
    Image image_from_pixels(int, int, int, const std::vector<RGBA_Pixel>&) override { return {}; }
    void release_cached_textures() override {}
    // The result is empty, not 960 by 640 blank pixels, so a caller must check its size before
    // indexing.
    std::vector<RGBA_Pixel> read_screen() override { return {}; }
    bool save_png(const std::string&) override { return false; }
    int width() const override { return 960; }
    int height() const override { return 640; }

  private:
    double alpha_ = 1;
    Blend blend_ = Blend::normal;
};

}  // namespace zv::test
