/*
 * Checks and tidies drawing calls before a backend's draw_ primitives see them, and keeps the
 * opacity, the blend and the stack of targets. A drawing call first goes whole to passes_to_ if
 * that is set; failing that, a canvas that holds calls back hands most of them on unchecked;
 * otherwise the numbers are tested, corners put in order and calls that show nothing dropped. The
 * last entry of targets_ is the current target and carries its own clip, so the stack must not
 * become empty. State setters store the new value first and then call changed(), so a backend
 * reading the state there finds it up to date.
 */
#include "engine/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/gfx/picture.h"
#include "engine/gfx/utf8.h"

namespace zv {

namespace {

// Written as !(a > 0) so that NaN, which fails every comparison, becomes 0 along with the
// negatives.
double unit(double a) {
    if (!(a > 0)) return 0;
    return a > 1 ? 1 : a;
}

bool finite(double v) { return std::isfinite(v); }
template <typename... T>
bool finite(double v, T... rest) {
    return finite(v) && finite(rest...);
}

// For positions and sizes, where finite() alone would let 1e9 through; NaN and infinity fail the
// first test.
bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= Canvas::coord_limit; }
template <typename... T>
bool sane(double v, T... rest) {
    return sane(v) && sane(rest...);
}

}  // namespace

Canvas::Canvas(int screen_w, int screen_h) : screen_{0, 0, screen_w, screen_h} {
    targets_.push_back(Target{nullptr, screen_, std::nullopt});
}

// The call's own opacity multiplies the canvas's: 0.04 under 0.04 gives 0.0016, times 255 is 0.41,
// so nothing is drawn, while 0.002 alone gives 0.51 and passes. Shapes have no opacity of their
// own and pass 1.
bool Canvas::can_show(double alpha) const {
    const auto& clip = targets_.back().clip;
    // An opacity that rounds to no step of eight bits shows nothing (nor one that is not a number).
    return (!clip || (clip->w > 0 && clip->h > 0)) && alpha_ * alpha * 255 >= 0.5;
}

// --- state ---

void Canvas::set_alpha(double a) {
    if (passes_to_) return passes_to_->set_alpha(a);
    alpha_ = unit(a);
    changed(Change::alpha, nullptr);
}

void Canvas::set_blend(Blend b) {
    if (passes_to_) return passes_to_->set_blend(b);
    blend_ = b;
    changed(Change::blend, nullptr);
}

void Canvas::set_clip(const Rect& r) {
    if (passes_to_) return passes_to_->set_clip(r);
    // A rectangle with a bad number leaves the clip that was there in force.
    if (!finite(r.x, r.y, r.w, r.h)) return;
    Target& t = targets_.back();
    // The clamp comes before the cast because a double too large for an int must not be converted.
    auto px = [](double v, int hi) { return static_cast<int>(std::clamp(std::round(v), 0.0, static_cast<double>(hi))); };
    const int x1 = px(r.x, t.area.w), y1 = px(r.y, t.area.h);
    // The far edge is rounded by itself, not the width, so clips that share an edge meet without a
    // gap: x 10.4 and w 5.2 give 10 to 16, six pixels. A negative width counts as 0, which makes
    // an empty clip that hides what is drawn.
    const int x2 = px(r.x + std::max(r.w, 0.0), t.area.w), y2 = px(r.y + std::max(r.h, 0.0), t.area.h);
    t.clip = Pixel_Rect{x1, y1, x2 - x1, y2 - y1};
    changed(Change::clip, nullptr);
}

void Canvas::clear_clip() {
    if (passes_to_) return passes_to_->clear_clip();
    targets_.back().clip.reset();
    changed(Change::clip, nullptr);
}

void Canvas::push_target(const Surface& s) {
    if (passes_to_) {
        pushed_elsewhere(s);
        return passes_to_->push_target(s);
    }
    const Surface::Impl* si = s.impl();
    // One entry is pushed in either case, so a later pop_target() matches even when the surface
    // was refused. The new entry starts without a clip; the one below keeps its own for when it is
    // current again.
    if (si && draws_into(*si))
        targets_.push_back(Target{si->store, Pixel_Rect{0, 0, si->w, si->h}, std::nullopt});
    else
        targets_.push_back(Target{nullptr, screen_, std::nullopt});
    changed(Change::push, &s);
}

void Canvas::pop_target() {
    if (passes_to_) return passes_to_->pop_target();
    // The bottom entry stays, whatever the number of pops; changed() is told even when nothing was
    // removed.
    if (targets_.size() > 1) targets_.pop_back();
    changed(Change::pop, nullptr);
}

// --- shapes ---

void Canvas::clear(Color c) {
    if (passes_to_) return passes_to_->clear(c);
    draw_clear(c, false);
}

void Canvas::clear_transparent() {
    if (passes_to_) return passes_to_->clear_transparent();
    draw_clear(c_black, true);
}

void Canvas::rect(double x1, double y1, double x2, double y2, Color c, bool outline) {
    if (passes_to_) return passes_to_->rect(x1, y1, x2, y2, c, outline);
    if (holds_back_) return draw_rect(x1, y1, x2, y2, c, outline);
    if (!can_show(1) || !finite(x1, y1, x2, y2)) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (outline) {
        // An outline is not cut to the target, as that would move its edges into or near view; one
        // beyond the limit is dropped whole.
        if (!sane(x1, y1, x2, y2)) return;
    } else {
        // A filled rect far larger than the target is cut to it first, so huge numbers stay harmless.
        const double w = width(), h = height();
        // The spare pixel on each side keeps a cut edge out of sight: on a target 960 wide, -1e9
        // to 1e9 becomes -1 to 961.
        x1 = std::max(x1, -1.0), y1 = std::max(y1, -1.0);
        x2 = std::min(x2, w + 1), y2 = std::min(y2, h + 1);
        // Also catches rectangles wholly outside: 1000 to 1100 on that target has x2 cut to 961,
        // left of x1.
        if (x2 <= x1 || y2 <= y1) return;
    }
    draw_rect(x1, y1, x2, y2, c, outline);
}

void Canvas::rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                   bool outline) {
    if (passes_to_) return passes_to_->rect4(x1, y1, x2, y2, tl, tr, br, bl, outline);
    if (holds_back_) return draw_rect4(x1, y1, x2, y2, tl, tr, br, bl, outline);
    // Unlike a filled rect() this is not cut, since moving a corner would shift the colours
    // blended between them.
    if (!can_show(1) || !sane(x1, y1, x2, y2)) return;
    if (tl == tr && tl == br && tl == bl) return rect(x1, y1, x2, y2, tl, outline);
    // Mirrored corners take their colours along.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    if (x2 - x1 <= 0 || y2 - y1 <= 0) return;
    draw_rect4(x1, y1, x2, y2, tl, tr, br, bl, outline);
}

void Canvas::round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c, bool outline) {
    if (passes_to_) return passes_to_->round_rect(x1, y1, x2, y2, rx, ry, c, outline);
    if (holds_back_) return draw_round_rect(x1, y1, x2, y2, rx, ry, c, outline);
    if (!can_show(1) || !sane(x1, y1, x2, y2) || !finite(rx, ry)) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // The corners must be in order by now, because std::clamp needs an upper bound no lower than
    // 0. A box of 100 x 20 with radii of 30 gets rx 30 and ry 10.
    rx = std::clamp(rx, 0.0, (x2 - x1) / 2);
    ry = std::clamp(ry, 0.0, (y2 - y1) / 2);
    // Sides shorter than one pixel end here too, as half of them is below 0.5.
    if (rx < 0.5 || ry < 0.5) return rect(x1, y1, x2, y2, c, outline);
    draw_round_rect(x1, y1, x2, y2, rx, ry, c, outline);
}

void Canvas::circle(double cx, double cy, double r, Color centre, Color rim, bool outline) {
    if (passes_to_) return passes_to_->circle(cx, cy, r, centre, rim, outline);
    if (holds_back_) return draw_circle(cx, cy, r, centre, rim, outline);
    if (!can_show(1) || !sane(cx, cy, r) || r == 0) return;
    draw_circle(cx, cy, r, centre, rim, outline);
}

void Canvas::ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) {
    if (passes_to_) return passes_to_->ellipse(x1, y1, x2, y2, centre, rim, outline);
    if (holds_back_) return draw_ellipse(x1, y1, x2, y2, centre, rim, outline);
    // The limit applies to the centre and the half axes, not the corners: 90000 to 110000 passes,
    // with centre 100000 and half axis 10000.
    if (!can_show(1) || !sane((x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2)) return;
    if ((x2 - x1) / 2 == 0 || (y2 - y1) / 2 == 0) return;
    draw_ellipse(x1, y1, x2, y2, centre, rim, outline);
}

void Canvas::line(double x1, double y1, double x2, double y2, Color c, double width) {
    if (passes_to_) return passes_to_->line(x1, y1, x2, y2, c, width);
    if (holds_back_) return draw_line(x1, y1, x2, y2, c, width);
    if (!can_show(1) || !sane(x1, y1, x2, y2)) return;
    // A bad width falls back to a thin line instead of losing the line; only the upper end is
    // limited below.
    if (!std::isfinite(width)) width = 1;
    draw_line(x1, y1, x2, y2, c, std::min(width, coord_limit));
}

void Canvas::triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) {
    if (passes_to_) return passes_to_->triangle(x1, y1, x2, y2, x3, y3, c);
    if (holds_back_) return draw_triangle(x1, y1, x2, y2, x3, y3, c);
    if (!can_show(1) || !sane(x1, y1, x2, y2) || !sane(x3, y3)) return;
    draw_triangle(x1, y1, x2, y2, x3, y3, c);
}

// --- text ---

void Canvas::text(double x, double y, std::string_view s, const Text_Style& st) {
    if (passes_to_) return passes_to_->text(x, y, s, st);
    if (holds_back_) return draw_text(x, y, s, st);
    // The style's opacity is limited to 0..1 for this test only; draw_text gets the style as it
    // was given.
    if (s.empty() || !can_show(unit(st.alpha)) || !sane(x, y) || !sane(st.xscale, st.yscale) || st.xscale == 0 ||
        st.yscale == 0 || !std::isfinite(st.angle))
        return;
    draw_text(x, y, s, st);
}

bool Canvas::can_draw(std::string_view s, int, bool) {
    const auto points = utf8_code_points(s);
    if (!points) return false;
    for (char32_t cp : *points)
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
    return true;
}

// --- images ---

void Canvas::image(const Image& img, int frame, double x, double y, double xscale, double yscale, double angle,
                   Color tint, double alpha) {
    if (passes_to_) return passes_to_->image(img, frame, x, y, xscale, yscale, angle, tint, alpha);
    if (holds_back_) return draw_image(img, frame, x, y, xscale, yscale, angle, tint, alpha);
    const Image::Impl* im = img.impl();
    if (!im || !can_show(unit(alpha)) || !finite(xscale, yscale, angle) || !sane(x, y)) return;
    const double dw = im->w * xscale, dh = im->h * yscale;
    // Tests where the unturned copy lands: a frame 64 wide with origin 32, at x 100 and scale 2,
    // starts at 36 and is 128 wide. Negative scales pass, a size of zero does not.
    if (!sane(x - im->ox * xscale, y - im->oy * yscale, dw, dh) || dw == 0 || dh == 0) return;
    draw_image(img, frame, x, y, xscale, yscale, angle, tint, alpha);
}

// Callers check the source numbers first, since lround needs values that fit.
std::optional<Canvas::Frame_Part> Canvas::frame_part(int frame_w, int frame_h, double sx, double sy, double sw,
                                                     double sh, double x, double y, double xscale, double yscale) {
    const double l = std::max(sx, 0.0), t = std::max(sy, 0.0);
    const double r = std::min(sx + sw, static_cast<double>(frame_w)), b = std::min(sy + sh, static_cast<double>(frame_h));
    Frame_Part p{static_cast<int>(std::lround(l)), static_cast<int>(std::lround(t)), static_cast<int>(std::lround(r)),
                 static_cast<int>(std::lround(b)), 0, 0};
    if (p.r <= p.l || p.b <= p.t) return std::nullopt;
    // Moves the copy by what was cut off or rounded away: sx -4, sw 20, x 100 and scale 2 give
    // source pixels 0 to 16, landing at 108.
    p.dx = x + (p.l - sx) * xscale;
    p.dy = y + (p.t - sy) * yscale;
    return p;
}

void Canvas::image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x, double y,
                        double xscale, double yscale, Color tint, double alpha) {
    if (passes_to_) return passes_to_->image_part(img, frame, sx, sy, sw, sh, x, y, xscale, yscale, tint, alpha);
    if (holds_back_) return draw_image_part(img, frame, sx, sy, sw, sh, x, y, xscale, yscale, tint, alpha);
    const Image::Impl* im = img.impl();
    if (!im || !can_show(unit(alpha)) || !sane(sx, sy, sw, sh) || !finite(xscale, yscale)) return;
    // Used only to test where the part lands, which is why x and y are not checked before; the
    // primitive gets the uncut numbers.
    const auto part = frame_part(im->w, im->h, sx, sy, sw, sh, x, y, xscale, yscale);
    if (!part) return;
    const double dw = (part->r - part->l) * xscale, dh = (part->b - part->t) * yscale;
    if (!sane(part->dx, part->dy, dw, dh) || dw == 0 || dh == 0) return;
    draw_image_part(img, frame, sx, sy, sw, sh, x, y, xscale, yscale, tint, alpha);
}

void Canvas::sprites(const Image& img, const std::vector<Sprite>& batch) {
    if (passes_to_) return passes_to_->sprites(img, batch);
    // Stands before the hold-back branch, so the batch limit binds held calls too.
    if (batch.empty() || batch.size() > max_sprites) return;
    if (holds_back_) return draw_sprites(img, batch);
    if (!img.valid() || !can_show(1)) return;
    draw_sprites(img, batch);
}

void Canvas::draw_sprites(const Image& img, const std::vector<Sprite>& batch) {
    // Going through image() checks each copy by itself, so one with bad numbers is left out and
    // the rest still appear.
    for (const Sprite& s : batch) image(img, s.frame, s.x, s.y, s.xscale, s.yscale, s.angle, s.tint, s.alpha);
}

bool Canvas::sprites_on_ground(const Image& ground, const Image& img, const std::vector<Sprite>& batch) {
    // On false the caller makes the two calls itself. Opacity is not tested, because the ground is
    // copied at full opacity whatever is set.
    if (passes_to_ || !ground.valid() || !img.valid() || batch.empty() || batch.size() > max_sprites) return false;
    const auto& clip = targets_.back().clip;
    if (clip && (clip->w <= 0 || clip->h <= 0)) return false;
    return draw_sprites_on_ground(ground, img, batch);
}

bool Canvas::draw_sprites_on_ground(const Image&, const Image&, const std::vector<Sprite>&) { return false; }

// --- pictures ---

Image Canvas::make_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) {
    // The cast makes the product long long: 40000 x 40000 x 4 would overflow an int. 1024 x 1024 x
    // 64 is exactly the limit and is allowed.
    if (w < 1 || h < 1 || frames < 1 || static_cast<long long>(w) * h * frames > max_image_pixels) {
        std::fprintf(stderr, "Zorvane: cannot make an image of %d frames of %d x %d\n", frames, w, h);
        return {};
    }
    return paint_image(w, h, frames, paint);
}

void Canvas::paint_frames(const std::shared_ptr<Pixel_Store>& store, const Image& strip,
                          const std::function<void(Canvas&, int frame)>& paint) {
    const Image::Impl& im = *strip.impl();
    // The destructor puts the state back on a normal return and when the painter throws, and tells
    // the backend once all three values are in place.
    struct Restore {
        Canvas& c;
        std::vector<Target> targets;
        double alpha;
        Blend blend;
        ~Restore() {
            c.targets_ = std::move(targets);
            c.alpha_ = alpha;
            c.blend_ = blend;
            c.changed(Change::painting, nullptr);
        }
    } restore{*this, targets_, alpha_, blend_};
    for (int f = 0; f < im.frames; ++f) {
        const auto cell = im.cell(f);
        // Copied afresh for each frame, so targets one frame left pushed do not reach the next; a
        // move would leave nothing to restore.
        targets_ = restore.targets;
        // The area is this frame's cell in the shared store, so width() and height() give the
        // painter the size of one frame.
        targets_.push_back(Target{store, Pixel_Rect{cell.x, cell.y, im.w, im.h}, std::nullopt});
        alpha_ = 1;
        blend_ = Blend::normal;
        changed(Change::painting, nullptr);
        if (paint) paint(*this, f);
    }
}

}  // namespace zv
