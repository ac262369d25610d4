#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/color.h"

namespace zv {

enum class Blend { normal, add };
enum Align { align_left = 0, align_center = 1, align_right = 2 };
enum Valign { valign_top = 0, valign_middle = 1, valign_bottom = 2 };

// A strip of equally sized frames held by the renderer. Cheap to copy (shared).
class Image {
  public:
    struct Impl;
    Image() = default;
    explicit Image(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    bool valid() const { return impl_ != nullptr; }
    int width() const;   // of one frame
    int height() const;
    int frames() const;
    // Point of the frame that sits at the drawing position (default the top-left corner).
    double origin_x() const;
    double origin_y() const;
    void set_origin(double x, double y);
    Impl* impl() const { return impl_.get(); }
    // Lets the picture go when the last Image of it does.
    std::weak_ptr<Impl> weak() const { return impl_; }

  private:
    std::shared_ptr<Impl> impl_;
};

// An off-screen drawing target; its picture can be drawn like an image.
class Surface {
  public:
    struct Impl;
    Surface() = default;
    explicit Surface(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
    bool valid() const { return impl_ != nullptr; }
    int width() const;
    int height() const;
    Image image() const;  // one frame showing the surface's current content
    Impl* impl() const { return impl_.get(); }
    std::weak_ptr<Impl> weak() const { return impl_; }

  private:
    std::shared_ptr<Impl> impl_;
};

struct Text_Style {
    int font = 24;  // font number: DejaVu Sans at this many pixels
    Color color = c_white;
    int halign = align_left;
    int valign = valign_top;
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees, counter-clockwise, around the drawing position
    double alpha = 1;
    bool bold = false;
    bool operator==(const Text_Style&) const = default;
};

struct Text_Size {
    double w = 0, h = 0;
};

// One copy of a frame in a batch of copies of one picture (Canvas::sprites). Placed, scaled and turned as
// by Canvas::image.
struct Sprite {
    int frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    double angle = 0;
    Color tint = c_white;
    double alpha = 1;
    bool operator==(const Sprite&) const = default;
};

struct RGBA_Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The drawing primitives. Coordinates are logical screen pixels (960 x 640) of the current target.
// Every primitive is multiplied by the drawing opacity set with set_alpha.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // State
    virtual void set_alpha(double a) = 0;
    virtual double alpha() const = 0;
    virtual void set_blend(Blend b) = 0;
    virtual Blend blend() const = 0;
    virtual void set_clip(const Rect& r) = 0;
    virtual void clear_clip() = 0;

    // Shapes
    virtual void clear(Color c) = 0;
    // Clears the current target to fully transparent (for overlays drawn over the game frame).
    virtual void clear_transparent() = 0;
    virtual void rect(double x1, double y1, double x2, double y2, Color c, bool outline = false) = 0;
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    virtual void rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                       bool outline = false) = 0;
    virtual void round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                            bool outline = false) = 0;
    // Shaded from the centre colour to the rim colour.
    virtual void circle(double cx, double cy, double r, Color centre, Color rim, bool outline = false) = 0;
    virtual void ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim,
                         bool outline = false) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Color c, double width = 1) = 0;
    virtual void triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) = 0;

    // Text. "#" starts a new line and "\#" shows a "#".
    virtual void text(double x, double y, std::string_view s, const Text_Style& st) = 0;
    virtual Text_Size measure(std::string_view s, int font, bool bold = false) = 0;
    // Height of one line of the font.
    virtual double line_height(int font, bool bold = false) = 0;
    // Whether the font has a picture for every character of the text: false for text that is not UTF-8 and
    // for control characters. A canvas without real fonts draws everything.
    virtual bool can_draw(std::string_view s, int font, bool bold = false);

    // Images
    virtual void image(const Image& img, int frame, double x, double y, double xscale = 1, double yscale = 1,
                       double angle = 0, Color tint = c_white, double alpha = 1) = 0;
    // A part of a frame, unscaled source rectangle (sx, sy, sw, sh) drawn at (x, y).
    virtual void image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x,
                            double y, double xscale = 1, double yscale = 1, Color tint = c_white,
                            double alpha = 1) = 0;

    // Many copies of one picture under the current opacity, blend and clip, drawn in order: what an image()
    // call for each would draw, in one call. A backend may sample a scaled or turned copy a little
    // differently from image(). A batch longer than max_sprites draws nothing.
    static constexpr std::size_t max_sprites = 1 << 16;
    virtual void sprites(const Image& img, const std::vector<Sprite>& batch);
    // An opaque picture the size of the target copied to its corner as image() would at full opacity, with
    // the normal blend and no clip, then the batch over it under the current settings. A backend may share
    // the work of the two; false, with nothing drawn, where it has no quicker way than the two calls.
    virtual bool sprites_on_ground(const Image& ground, const Image& img, const std::vector<Sprite>& batch);

    // Off-screen drawing
    virtual Surface make_surface(int w, int h) = 0;
    // nullptr: back to the screen. Targets nest like a stack.
    virtual void push_target(const Surface& s) = 0;
    virtual void pop_target() = 0;

    // Builds an image strip by drawing each frame with the painter into a transparent w x h target.
    virtual Image make_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) = 0;
    // An image from raw RGBA pixels (w * h * frames, frames side by side row by row).
    virtual Image image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) = 0;

    // Lets go of cached text pictures; they are made again when next drawn.
    virtual void release_cached_textures() = 0;

    // Whether every pixel of the image is fully opaque, as found when it was made (false: not known).
    bool opaque(const Image& img) const;
    // The picture an image or a surface shows, the same for every handle on it (nullptr: none).
    const void* picture_of(const Image& img) const;
    const void* picture_of(const Surface& s) const;

    // What the screen target holds now.
    virtual std::vector<RGBA_Pixel> read_screen() = 0;
    virtual bool save_png(const std::string& path) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

}  // namespace zv
