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

    Text_Size measure(std::string_view s, int font, bool bold = false) override;
    double line_height(int font, bool bold = false) override;
    Surface make_surface(int w, int h) override;
    Image image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) override;
    // The browser keeps its own glyph cache; there is nothing of ours to let go.
    void release_cached_textures() override {}
    std::vector<RGBA_Pixel> read_screen() override;
    bool save_png(const std::string& path) override;

  protected:
    void changed(Change what, const Surface* pushed) override;
    bool draws_into(const Surface::Impl& s) const override { return page_of(s.store.get()) != nullptr; }
    void draw_clear(Color c, bool transparent) override;
    void draw_rect(double x1, double y1, double x2, double y2, Color c, bool outline) override;
    void draw_rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                    bool outline) override;
    void draw_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                         bool outline) override;
    void draw_circle(double cx, double cy, double r, Color centre, Color rim, bool outline) override;
    void draw_ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) override;
    void draw_line(double x1, double y1, double x2, double y2, Color c, double width) override;
    void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) override;
    void draw_text(double x, double y, std::string_view s, const Text_Style& st) override;
    void draw_image(const Image& img, int frame, double x, double y, double xscale, double yscale, double angle,
                    Color tint, double alpha) override;
    void draw_image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x, double y,
                         double xscale, double yscale, Color tint, double alpha) override;
    Image paint_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) override;

  private:
    bool adding() const { return blend() == Blend::add; }
    void select();
    void draw_canvas(const Page_Canvas& src, double sx, double sy, double sw, double sh, double dx, double dy,
                     double dw, double dh, double angle, double px, double py, Color tint, double alpha);
    std::shared_ptr<Image::Impl> new_strip(int w, int h, int frames);
    // The page canvas behind a picture (nullptr: none made by a web canvas).
    static const Page_Canvas* page_of(const Pixel_Store* store) { return dynamic_cast<const Page_Canvas*>(store); }

    std::shared_ptr<Page_Canvas> screen_;
    int screen_w_, screen_h_;
};

}  // namespace zv
