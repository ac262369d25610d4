#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

class Pixel_Store;

// The drawing calls. Coordinates are logical screen pixels (960 x 640) of the current target.
// Every call is multiplied by the drawing opacity set with set_alpha.
//
// The calls are the same for every backend: they check their numbers, keep the opacity, the blend and the
// stack of targets with their clips, and leave out what cannot show (nothing of a number that is not one,
// nothing under an empty clip or at no opacity). What is left goes to the backend's primitives (the
// protected draw_ calls), which see only calls worth drawing, their corners in order. Shapes cover the area
// from (x1, y1) to (x2, y2). clear() and clear_transparent() fill the whole target (one frame, inside
// make_image), ignoring the clip, the opacity and the blend mode.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Beyond this, coordinates are junk (a software rasterizer would overflow on them): what holds one draws
    // nothing.
    static constexpr double coord_limit = 100000;

    // State
    void set_alpha(double a);
    double alpha() const { return passes_to_ ? passes_to_->alpha() : alpha_; }
    void set_blend(Blend b);
    Blend blend() const { return passes_to_ ? passes_to_->blend() : blend_; }
    // Cut to whole pixels inside the target.
    void set_clip(const Rect& r);
    void clear_clip();

    // Shapes
    void clear(Color c);
    // Clears the current target to fully transparent (for overlays drawn over the game frame).
    void clear_transparent();
    void rect(double x1, double y1, double x2, double y2, Color c, bool outline = false);
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    void rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
               bool outline = false);
    void round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c, bool outline = false);
    // Shaded from the centre colour to the rim colour.
    void circle(double cx, double cy, double r, Color centre, Color rim, bool outline = false);
    void ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline = false);
    void line(double x1, double y1, double x2, double y2, Color c, double width = 1);
    void triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c);

    // Text. "#" starts a new line and "\#" shows a "#".
    void text(double x, double y, std::string_view s, const Text_Style& st);
    virtual Text_Size measure(std::string_view s, int font, bool bold = false) = 0;
    // Height of one line of the font.
    virtual double line_height(int font, bool bold = false) = 0;
    // Whether the font has a picture for every character of the text: false for text that is not UTF-8 and
    // for control characters. A canvas without real fonts draws everything.
    virtual bool can_draw(std::string_view s, int font, bool bold = false);

    // Images
    void image(const Image& img, int frame, double x, double y, double xscale = 1, double yscale = 1,
               double angle = 0, Color tint = c_white, double alpha = 1);
    // A part of a frame, unscaled source rectangle (sx, sy, sw, sh) drawn at (x, y). Only the part inside
    // the frame is drawn, where it would have been.
    void image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x, double y,
                    double xscale = 1, double yscale = 1, Color tint = c_white, double alpha = 1);

    // Many copies of one picture under the current opacity, blend and clip, drawn in order: what an image()
    // call for each would draw, in one call. A backend may sample a scaled or turned copy a little
    // differently from image(). A batch longer than max_sprites draws nothing.
    static constexpr std::size_t max_sprites = 1 << 16;
    void sprites(const Image& img, const std::vector<Sprite>& batch);
    // An opaque picture the size of the target copied to its corner as image() would at full opacity, with
    // the normal blend and no clip, then the batch over it under the current settings. A backend may share
    // the work of the two; false, with nothing drawn, where it has no quicker way than the two calls.
    bool sprites_on_ground(const Image& ground, const Image& img, const std::vector<Sprite>& batch);

    // Off-screen drawing
    virtual Surface make_surface(int w, int h) = 0;
    // An invalid surface, or one another canvas made: back to the screen. Targets nest like a stack.
    void push_target(const Surface& s);
    void pop_target();

    // Builds an image strip by drawing each frame with the painter into a transparent w x h target. The
    // painter sees a fresh canvas (full opacity, the normal blend, no clip) and may leave its targets
    // unbalanced; all is put back afterwards, even if it throws.
    static constexpr long long max_image_pixels = 64LL * 1024 * 1024;
    Image make_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint);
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
    // Of the current target.
    int width() const { return passes_to_ ? passes_to_->width() : targets_.back().area.w; }
    int height() const { return passes_to_ ? passes_to_->height() : targets_.back().area.h; }

  protected:
    explicit Canvas(int screen_w = 960, int screen_h = 640);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // A target: the screen, a surface, or one frame of a picture being painted.
    struct Pixel_Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Target {
        std::shared_ptr<Pixel_Store> store;  // nullptr: the screen
        Pixel_Rect area;                     // the part of the store drawn into
        std::optional<Pixel_Rect> clip;      // inside the area, relative to it
    };
    const Target& target() const { return targets_.back(); }
    bool on_screen() const { return !targets_.back().store; }
    // Surfaces pushed over the screen (or the picture being painted).
    std::size_t depth() const { return targets_.size() - 1; }

    // What changed, told to the backend after the front has kept it.
    enum class Change { alpha, blend, clip, push, pop, painting };
    virtual void changed(Change what, const Surface* pushed) = 0;
    // Whether the backend draws into the surface's pixels (otherwise a push of it is one of the screen).
    virtual bool draws_into(const Surface::Impl& s) const = 0;

    // The primitives, each given only what the front lets through: numbers that are numbers, a target
    // with something to draw on, an opacity that shows (but see hold_calls_back).
    virtual void draw_clear(Color c, bool transparent) = 0;
    // Corners in order; a filled one cut to a pixel around the target, an outline within coord_limit.
    virtual void draw_rect(double x1, double y1, double x2, double y2, Color c, bool outline) = 0;
    // Corners in order with their colours, not all of one colour, of some width and height.
    virtual void draw_rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                            bool outline) = 0;
    // Corners in order, radii at least half a pixel and at most half the sides.
    virtual void draw_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                                 bool outline) = 0;
    // Radii of some size, in the form the call was given.
    virtual void draw_circle(double cx, double cy, double r, Color centre, Color rim, bool outline) = 0;
    virtual void draw_ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) = 0;
    // A width that is a number no larger than coord_limit.
    virtual void draw_line(double x1, double y1, double x2, double y2, Color c, double width) = 0;
    virtual void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) = 0;
    // Some text, at scales that are not nought.
    virtual void draw_text(double x, double y, std::string_view s, const Text_Style& st) = 0;
    // A valid image whose copy lands within coord_limit at some size.
    virtual void draw_image(const Image& img, int frame, double x, double y, double xscale, double yscale,
                            double angle, Color tint, double alpha) = 0;
    // A valid image and a part of its frame with some pixels in it (see frame_part).
    virtual void draw_image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x,
                                 double y, double xscale, double yscale, Color tint, double alpha) = 0;
    // A batch of one to max_sprites copies of a valid image. By default, an image() call for each.
    virtual void draw_sprites(const Image& img, const std::vector<Sprite>& batch);
    // By default there is no quicker way.
    virtual bool draw_sprites_on_ground(const Image& ground, const Image& img, const std::vector<Sprite>& batch);
    // A picture of w x h x frames (sizes already checked against max_image_pixels), painted by paint_frames;
    // the backend's own limits are its to check.
    virtual Image paint_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) = 0;

    // Paints each frame of a strip the backend made: its target pushed over those there are, at full
    // opacity and the normal blend; then everything is put back as it was.
    void paint_frames(const std::shared_ptr<Pixel_Store>& store, const Image& strip,
                      const std::function<void(Canvas&, int frame)>& paint);
    // The part of a frame image_part draws: whole source pixels inside the frame, and where it lands.
    struct Frame_Part {
        int l = 0, t = 0, r = 0, b = 0;  // in the frame
        double dx = 0, dy = 0;
    };
    static std::optional<Frame_Part> frame_part(int frame_w, int frame_h, double sx, double sy, double sw, double sh,
                                                double x, double y, double xscale, double yscale);

    // For a canvas that holds its drawing calls back to make them later on another: they reach its
    // primitives as they were made, to be checked when they are drawn. The state and targets are kept as
    // ever.
    void hold_calls_back() { holds_back_ = true; }
    // While set, every drawing and state call goes to that canvas as it is, and this one keeps nothing (a
    // canvas that holds its calls back draws a picture being painted at once).
    void pass_calls_to(Canvas* other) { passes_to_ = other; }
    // A surface pushed while the calls pass on.
    virtual void pushed_elsewhere(const Surface&) {}

  private:
    Pixel_Rect screen_;
    std::vector<Target> targets_;  // the screen at the bottom
    double alpha_ = 1;
    Blend blend_ = Blend::normal;
    Canvas* passes_to_ = nullptr;
    bool holds_back_ = false;
    // Whether a call drawn now could show: something to draw on, and the opacity that.
    bool can_show(double alpha) const;
};

}  // namespace zv
