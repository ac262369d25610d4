#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/gfx/picture.h"

namespace zv {

// A canvas element of the page, freed when the last picture or surface holding it goes.
class Page_Canvas : public Pixel_Store {
  public:
    Page_Canvas(int handle, int w, int h) : handle_(handle), w_(w), h_(h) {}
    ~Page_Canvas() override;
    Page_Canvas(const Page_Canvas&) = delete;
    Page_Canvas& operator=(const Page_Canvas&) = delete;
    int handle() const { return handle_; }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    int handle_;
    int w_, h_;
};

// The canvas over the page's Canvas 2D: every picture and surface is a canvas element, text is drawn with
// DejaVu loaded as a web font. Like the desktop's it draws into a 960 x 640 screen canvas of its own, so the
// last game frame stays for modal boxes; present() puts it on the page's canvas.
class Web_Canvas : public Canvas {
  public:
    Web_Canvas(int screen_w, int screen_h);
    ~Web_Canvas() override = default;
    Web_Canvas(const Web_Canvas&) = delete;
    Web_Canvas& operator=(const Web_Canvas&) = delete;

    void present(const Image& overlay);

    void set_alpha(double a) override;
    double alpha() const override { return alpha_; }
    void set_blend(Blend b) override { blend_ = b; }
    Blend blend() const override { return blend_; }
    void set_clip(const Rect& r) override;
    void clear_clip() override;

    void clear(Color c) override;
    void clear_transparent() override;
    void rect(double x1, double y1, double x2, double y2, Color c, bool outline = false) override;
    void rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
               bool outline = false) override;
    void round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                    bool outline = false) override;
    void circle(double cx, double cy, double r, Color centre, Color rim, bool outline = false) override;
    void ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim,
                 bool outline = false) override;
    void line(double x1, double y1, double x2, double y2, Color c, double width = 1) override;
    void triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) override;

    void text(double x, double y, std::string_view s, const Text_Style& st) override;
    Text_Size measure(std::string_view s, int font, bool bold = false) override;
    double line_height(int font, bool bold = false) override;

    void image(const Image& img, int frame, double x, double y, double xscale = 1, double yscale = 1,
               double angle = 0, Color tint = c_white, double alpha = 1) override;
    void image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x, double y,
                    double xscale = 1, double yscale = 1, Color tint = c_white, double alpha = 1) override;

    Surface make_surface(int w, int h) override;
    void push_target(const Surface& s) override;
    void pop_target() override;

    Image make_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) override;
    Image image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) override;

    // The browser keeps its own glyph cache; there is nothing of ours to let go.
    void release_cached_textures() override {}

    std::vector<RGBA_Pixel> read_screen() override;
    bool save_png(const std::string& path) override;
    int width() const override;
    int height() const override;

  private:
    struct Target {
        std::shared_ptr<Page_Canvas> canvas;
        int ax = 0, ay = 0, aw = 0, ah = 0;  // the part drawn into (one frame of a strip)
        std::optional<Rect> clip;           // relative to the area
    };
    bool drawable() const;
    double shape_alpha() const { return alpha_; }
    bool adding() const { return blend_ == Blend::add; }
    void select();
    void fill(Color c, bool opaque);
    void draw_canvas(const Page_Canvas& src, double sx, double sy, double sw, double sh, double dx, double dy,
                     double dw, double dh, double angle, double px, double py, Color tint, double alpha);
    std::shared_ptr<Image::Impl> new_strip(int w, int h, int frames);
    // The page canvas behind a picture (nullptr: none made by a web canvas).
    static const Page_Canvas* page_of(const Pixel_Store* store) { return dynamic_cast<const Page_Canvas*>(store); }

    std::shared_ptr<Page_Canvas> screen_;
    int screen_w_, screen_h_;
    std::vector<Target> targets_;  // the screen at the bottom
    double alpha_ = 1;
    Blend blend_ = Blend::normal;
};

}  // namespace zv
