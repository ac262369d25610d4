/*
 * Drawing calls are checked and tidied here, then passed as plain numbers to zv_ functions that
 * act on canvases known by integer handles. The draw calls carry no destination: the top of
 * targets_ holds the canvas, area and clip, and select() has to run after a change to them or
 * later shapes land in the wrong place. Alpha and blend are read afresh by the shape, text and
 * picture calls instead. Images keep their frames in a grid on one canvas, and a screenshot is
 * read back from the screen canvas and encoded as PNG in this code.
 */
#include "engine/backend/web/web_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/store/atomic_file.h"

extern "C" {
int zv_screen_canvas(int w, int h);
int zv_canvas_new(int w, int h);
void zv_canvas_free(int id);
// The clip is relative to the area's corner, not to the canvas. With has_clip 0 the last four
// values are just zeros.
void zv_select(int id, int ax, int ay, int aw, int ah, int has_clip, double cx, double cy, double cw, double ch);
void zv_fill_target(unsigned color, int opaque);
void zv_rect(double x1, double y1, double x2, double y2, unsigned color, double alpha, int add, int outline);
void zv_rect4(double x1, double y1, double x2, double y2, unsigned tl, unsigned tr, unsigned br, unsigned bl,
              double alpha, int add, int outline);
void zv_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, unsigned color, double alpha,
                   int add, int outline);
void zv_ellipse(double cx, double cy, double rx, double ry, unsigned centre, unsigned rim, double alpha, int add,
                int outline);
void zv_line(double x1, double y1, double x2, double y2, unsigned color, double width, double alpha, int add);
void zv_triangle(double x1, double y1, double x2, double y2, double x3, double y3, unsigned color, double alpha,
                 int add);
void zv_text(double x, double y, const char* s, int size, int bold, unsigned color, int halign, int valign,
             double xscale, double yscale, double angle, double alpha, int add);
void zv_measure(const char* s, int size, int bold, double* out);
double zv_line_height(int size);
void zv_draw_canvas(int id, double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh,
                    double angle, double px, double py, unsigned tint, double alpha, int add);
void zv_put_pixels(int id, int x, int y, int w, int h, const void* px);
void zv_read_pixels(int id, int w, int h, void* px);
void zv_present(int screen, int overlay, int ow, int oh);
}

namespace zv {

namespace {

static_assert(sizeof(RGBA_Pixel) == 4, "pixels go to the page as RGBA bytes");

// Beyond this, coordinates are junk.
constexpr double coord_limit = 100000;
// The widest canvas every browser makes.
constexpr int max_canvas_side = 8192;
// Counts all frames of an image together: 67,108,864 pixels, or 256 MiB at four bytes each. One
// frame of 8192 x 8192 reaches the limit exactly and is still accepted.
constexpr long long max_image_pixels = 64LL * 1024 * 1024;
constexpr std::size_t max_text_bytes = 16384;
constexpr int min_font = 1, max_font = 512;

bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= coord_limit; }
template <typename... T>
bool sane(double v, T... rest) {
    // Peels off one value per step until the plain overload takes the last, so a single NaN,
    // infinity or oversized number rejects the whole call.
    return sane(v) && sane(rest...);
}

double unit(double a) {
    // Written as a negated test so that NaN, which fails every comparison, gives 0 just as
    // negative values do.
    if (!(a > 0)) return 0;
    return a > 1 ? 1 : a;
}

int font_size(int font) { return std::clamp(font, min_font, max_font); }

// A text for the page: no NUL inside, cut at a character boundary when absurdly long.
std::string page_text(std::string_view s) {
    std::string t(s.substr(0, std::min(s.size(), max_text_bytes)));
    if (t.size() < s.size())
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
    // The text travels as a C string, so a NUL inside would end it early; a space keeps the rest
    // visible.
    std::replace(t.begin(), t.end(), '\0', ' ');
    return t;
}

// ---- a small PNG writer (stored deflate blocks), for screenshots taken inside the page ----

std::uint32_t crc32(const unsigned char* p, std::size_t n, std::uint32_t crc = 0) {
    // Built once, on the first call: each entry is its index after eight single-bit steps, which
    // lets the loop below take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Complemented on entry and again on return, so a result can be passed back as crc to go on
    // with more bytes.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

void put32(std::string& out, std::uint32_t v) {
    // Highest byte first, as PNG wants: 0x01020304 becomes 01 02 03 04.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 255));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, while the checksum at the end covers type and data
    // together.
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, crc32(reinterpret_cast<const unsigned char*>(body.data()), body.size()));
}

std::string encode_png(int w, int h, const std::vector<RGBA_Pixel>& px) {
    std::string raw;
    // Each row takes one filter byte and four bytes per pixel, so 960 x 640 gives 640 * 3841 =
    // 2,458,240 bytes. px must hold w * h pixels, top row first.
    raw.reserve(static_cast<std::size_t>(h) * (1 + 4 * static_cast<std::size_t>(w)));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // no filter
        raw.append(reinterpret_cast<const char*>(&px[static_cast<std::size_t>(y) * w]), 4 * static_cast<std::size_t>(w));
    }
    std::string z = "\x78\x01";
    // The two running sums of Adler-32, taken over the raw bytes and not the packed ones. Reducing
    // at each step keeps them far from overflow.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, so longer data is split: 70000 bytes become a
    // block of 65535 and a last one of 4465.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The lowest bit marks the last block; the zero bits above it mean the data is stored as
        // it is.
        z.push_back(at + n >= raw.size() ? 1 : 0);
        // The length goes low byte first, followed by its bitwise complement, which a reader uses
        // as a check.
        z.push_back(static_cast<char>(n & 255));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 255));
        z.push_back(static_cast<char>((~n >> 8) & 255));
        z.append(raw, at, n);
        at += n;
        // Empty input still gets one empty final block. Without this exit the loop would never
        // end, as at stays 0.
        if (n == 0) break;
    }
    // Unlike the block lengths, this checksum is written high byte first.
    put32(z, (b << 16) | a);
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(w));
    put32(ihdr, static_cast<std::uint32_t>(h));
    // Eight bits per channel, RGBA, no interlacing. The explicit length is needed because the
    // literal contains NUL bytes, where a plain string conversion would stop.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace

// Copying is deleted, so a handle given to one object is freed once.
Page_Canvas::~Page_Canvas() { zv_canvas_free(handle_); }

// A size out of range is pulled into 1 to 8192 rather than refused. The target pushed here stays
// at the bottom for good, which is what lets the other methods use targets_.back() without a
// check.
Web_Canvas::Web_Canvas(int screen_w, int screen_h)
    : screen_w_(std::clamp(screen_w, 1, max_canvas_side)), screen_h_(std::clamp(screen_h, 1, max_canvas_side)) {
    screen_ = std::make_shared<Page_Canvas>(zv_screen_canvas(screen_w_, screen_h_), screen_w_, screen_h_);
    targets_.push_back(Target{screen_, 0, 0, screen_w_, screen_h_, std::nullopt});
    select();
}

// Tells the page where the following draw calls go. It sends the whole state each time, so calling
// it again does no harm.
void Web_Canvas::select() {
    const Target& t = targets_.back();
    if (t.clip)
        zv_select(t.canvas->handle(), t.ax, t.ay, t.aw, t.ah, 1, t.clip->x, t.clip->y, t.clip->w, t.clip->h);
    else
        zv_select(t.canvas->handle(), t.ax, t.ay, t.aw, t.ah, 0, 0, 0, 0, 0);
}

// An empty clip is a normal state, for instance after set_clip with a rectangle wholly outside the
// area. The shape, text and picture methods then return before calling the page.
bool Web_Canvas::drawable() const {
    const auto& clip = targets_.back().clip;
    return !clip || (clip->w > 0 && clip->h > 0);
}

// The size of the current area, not of its canvas: a painter inside make_image sees the size of
// one frame.
int Web_Canvas::width() const { return targets_.back().aw; }
int Web_Canvas::height() const { return targets_.back().ah; }

void Web_Canvas::set_alpha(double a) { alpha_ = unit(a); }

void Web_Canvas::set_clip(const Rect& r) {
    // A rectangle with NaN or infinity leaves the previous clip in force.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return;
    Target& t = targets_.back();
    auto px = [](double v, int hi) { return std::clamp(std::round(v), 0.0, static_cast<double>(hi)); };
    // The edges are rounded, not the width, so clips that share an edge meet without gap or
    // overlap. In an area 100 wide, x = -10.4 with w = 50 gives edges 0 and 40. A negative size
    // counts as zero.
    double x1 = px(r.x, t.aw), y1 = px(r.y, t.ah);
    double x2 = px(r.x + std::max(r.w, 0.0), t.aw), y2 = px(r.y + std::max(r.h, 0.0), t.ah);
    t.clip = Rect{x1, y1, x2 - x1, y2 - y1};
    select();
}

void Web_Canvas::clear_clip() {
    targets_.back().clip.reset();
    select();
}

void Web_Canvas::fill(Color c, bool opaque) {
    // The screen has no transparency: a transparent clear turns it black.
    if (targets_.back().canvas == screen_) opaque = true;
    // Neither alpha_ nor blend_ is passed, so clearing does not depend on the drawing state.
    zv_fill_target(c, opaque ? 1 : 0);
}

void Web_Canvas::clear(Color c) { fill(c, true); }
void Web_Canvas::clear_transparent() { fill(c_black, false); }

void Web_Canvas::rect(double x1, double y1, double x2, double y2, Color c, bool outline) {
    if (!drawable() || !sane(x1, y1, x2, y2) || alpha_ <= 0) return;
    // Corners may come in any order; the page gets the smaller coordinates first.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    zv_rect(x1, y1, x2, y2, c, alpha_, adding(), outline);
}

void Web_Canvas::rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                       bool outline) {
    if (!drawable() || !sane(x1, y1, x2, y2) || alpha_ <= 0) return;
    // Four equal colours need no gradient and take the plain path, which does its own ordering of
    // the corners.
    if (tl == tr && tl == br && tl == bl) {
        rect(x1, y1, x2, y2, tl, outline);
        return;
    }
    // Mirrored corners take their colours along.
    if (x2 < x1) {
        // With x1 = 10 and x2 = 0 the "left" colours belong at x = 10, which is the right side
        // once the corners are ordered, so left and right colours change places too.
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
    zv_rect4(x1, y1, x2, y2, tl, tr, br, bl, alpha_, adding(), outline);
}

void Web_Canvas::round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                            bool outline) {
    if (!drawable() || !sane(x1, y1, x2, y2) || !std::isfinite(rx) || !std::isfinite(ry) || alpha_ <= 0) return;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // The corners have to be ordered before this, since std::clamp needs an upper bound that is
    // not below the lower one. A 20 x 10 box asked for radii of 8 gets 8 and 5.
    rx = std::clamp(rx, 0.0, (x2 - x1) / 2);
    ry = std::clamp(ry, 0.0, (y2 - y1) / 2);
    // A radius under half a pixel is drawn as a square corner.
    if (rx < 0.5 || ry < 0.5) {
        rect(x1, y1, x2, y2, c, outline);
        return;
    }
    zv_round_rect(x1, y1, x2, y2, rx, ry, c, alpha_, adding(), outline);
}

void Web_Canvas::circle(double cx, double cy, double r, Color centre, Color rim, bool outline) {
    if (!drawable() || !sane(cx, cy, r) || alpha_ <= 0) return;
    // A negative radius draws the same circle as its positive value; zero draws nothing.
    r = std::fabs(r);
    if (r > 0) zv_ellipse(cx, cy, r, r, centre, rim, alpha_, adding(), outline);
}

void Web_Canvas::ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) {
    if (!drawable() || !sane(x1, y1, x2, y2) || alpha_ <= 0) return;
    // Taking absolute halves and the midpoint makes the order of the corners irrelevant: (0, 0)
    // and (10, 4) in either order give centre (5, 2) and radii 5 and 2.
    double rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
    if (rx > 0 && ry > 0) zv_ellipse((x1 + x2) / 2, (y1 + y2) / 2, rx, ry, centre, rim, alpha_, adding(), outline);
}

void Web_Canvas::line(double x1, double y1, double x2, double y2, Color c, double width) {
    if (!drawable() || !sane(x1, y1, x2, y2) || alpha_ <= 0) return;
    // A bad width falls back to 1 instead of dropping the line, whereas bad end points do drop it.
    if (!std::isfinite(width)) width = 1;
    zv_line(x1, y1, x2, y2, c, std::min(width, coord_limit), alpha_, adding());
}

void Web_Canvas::triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) {
    if (!drawable() || !sane(x1, y1, x2, y2) || !sane(x3, y3) || alpha_ <= 0) return;
    zv_triangle(x1, y1, x2, y2, x3, y3, c, alpha_, adding());
}

void Web_Canvas::text(double x, double y, std::string_view s, const Text_Style& st) {
    if (!drawable() || !sane(x, y) || !sane(st.xscale, st.yscale) || st.xscale == 0 || st.yscale == 0 ||
        !std::isfinite(st.angle))
        return;
    // The style's alpha multiplies the canvas's, so 0.5 on both draws at 0.25.
    double a = alpha_ * unit(st.alpha);
    if (a <= 0 || s.empty()) return;
    std::string t = page_text(s);
    // The angle is reduced but keeps its sign: 370 becomes 10 and -370 becomes -10.
    zv_text(x, y, t.c_str(), font_size(st.font), st.bold ? 1 : 0, st.color, st.halign, st.valign, st.xscale,
            st.yscale, std::fmod(st.angle, 360.0), a, adding());
}

Text_Size Web_Canvas::measure(std::string_view s, int font, bool bold) {
    // Text and font size pass through the same helpers as in text(), so what is measured is what
    // would be drawn.
    std::string t = page_text(s);
    double out[2] = {0, 0};
    zv_measure(t.c_str(), font_size(font), bold ? 1 : 0, out);
    return Text_Size{out[0], out[1]};
}

// Boldness is ignored: both weights share one line height.
double Web_Canvas::line_height(int font, bool) { return zv_line_height(font_size(font)); }

void Web_Canvas::draw_canvas(const Page_Canvas& src, double sx, double sy, double sw, double sh, double dx, double dy,
                             double dw, double dh, double angle, double px, double py, Color tint, double alpha) {
    // The destination size may be negative, which is how a negative scale arrives from image() and
    // image_part(); only zero is dropped further down.
    if (!drawable() || !sane(dx, dy, dw, dh) || !sane(px, py) || !std::isfinite(angle)) return;
    // A surface cannot be drawn into itself.
    if (&src == targets_.back().canvas.get()) return;
    double a = alpha_ * unit(alpha);
    if (a <= 0 || dw == 0 || dh == 0 || sw <= 0 || sh <= 0) return;
    zv_draw_canvas(src.handle(), sx, sy, sw, sh, dx, dy, dw, dh, std::fmod(angle, 360.0), px, py, tint, a, adding());
}

void Web_Canvas::image(const Image& img, int frame, double x, double y, double xscale, double yscale, double angle,
                       Color tint, double alpha) {
    const Image::Impl* im = img.impl();
    // Pictures that are empty or whose pixels are not in a page canvas draw nothing.
    const Page_Canvas* page = im ? page_of(im->store.get()) : nullptr;
    if (!page || !std::isfinite(xscale) || !std::isfinite(yscale)) return;
    auto [fx, fy] = im->cell(frame);
    // The picture's origin lands on (x, y) and is also the pivot of the rotation. With ox = 16, w
    // = 32, xscale = 2 and x = 100 the left edge is at 68 and the width is 64.
    draw_canvas(*page, fx, fy, im->w, im->h, x - im->ox * xscale, y - im->oy * yscale, im->w * xscale,
                im->h * yscale, angle, x, y, tint, alpha);
}

void Web_Canvas::image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x,
                            double y, double xscale, double yscale, Color tint, double alpha) {
    const Image::Impl* im = img.impl();
    const Page_Canvas* page = im ? page_of(im->store.get()) : nullptr;
    if (!page || !sane(sx, sy, sw, sh) || !std::isfinite(xscale) || !std::isfinite(yscale)) return;
    // Only the part inside the frame is drawn, where it would have been.
    double l = std::round(std::max(sx, 0.0)), t = std::round(std::max(sy, 0.0));
    double r = std::round(std::min(sx + sw, static_cast<double>(im->w)));
    double b = std::round(std::min(sy + sh, static_cast<double>(im->h)));
    if (r <= l || b <= t) return;
    auto [fx, fy] = im->cell(frame);
    // Moves the start by as much as was cut off. For sx = -4, sw = 10, x = 50 and xscale = 2, l is
    // 0 and r is 6, so it draws from 58 with width 12 and still ends at 70. The picture's origin
    // plays no part here.
    double dx = x + (l - sx) * xscale, dy = y + (t - sy) * yscale;
    draw_canvas(*page, fx + l, fy + t, r - l, b - t, dx, dy, (r - l) * xscale, (b - t) * yscale, 0, dx, dy, tint,
                alpha);
}

Surface Web_Canvas::make_surface(int w, int h) {
    // Failure gives an empty surface, which push_target accepts.
    if (w < 1 || h < 1 || w > max_canvas_side || h > max_canvas_side) {
        std::fprintf(stderr, "Zorvane: cannot make a %d x %d drawing surface\n", w, h);
        return {};
    }
    auto impl = std::make_shared<Surface::Impl>();
    impl->store = std::make_shared<Page_Canvas>(zv_canvas_new(w, h), w, h);
    impl->w = w;
    impl->h = h;
    return Surface(std::move(impl));
}

void Web_Canvas::push_target(const Surface& s) {
    const Surface::Impl* si = s.impl();
    // An empty or foreign surface still pushes an entry, aimed at the screen, so the matching
    // pop_target stays balanced. The cast needs no check of its own because page_of has just
    // tested the type, and the entry's shared pointer keeps the canvas alive while it is a target.
    if (si && page_of(si->store.get()))
        targets_.push_back(Target{std::static_pointer_cast<Page_Canvas>(si->store), 0, 0, si->w, si->h, std::nullopt});
    else
        targets_.push_back(Target{screen_, 0, 0, screen_w_, screen_h_, std::nullopt});
    select();
}

void Web_Canvas::pop_target() {
    // The screen entry is never removed, even by a surplus pop. The entry below returns with the
    // clip it had, since each target stores its own.
    if (targets_.size() > 1) targets_.pop_back();
    select();
}

std::shared_ptr<Image::Impl> Web_Canvas::new_strip(int w, int h, int frames) {
    // Needs w and frames of at least 1, which both callers check. Frames fill rows as wide as the
    // side limit allows: 200 frames of 100 x 50 go into 81 columns and 3 rows.
    int columns = std::clamp(max_canvas_side / w, 1, frames);
    int rows = (frames + columns - 1) / columns;
    // Can fail although the pixel count is within its limit: 10 frames of 5000 x 1000 fit one per
    // row and would need a height of 10000.
    if (rows * h > max_canvas_side) {
        std::fprintf(stderr, "Zorvane: cannot make an image of %d frames of %d x %d\n", frames, w, h);
        return nullptr;
    }
    auto impl = std::make_shared<Image::Impl>();
    impl->store = std::make_shared<Page_Canvas>(zv_canvas_new(columns * w, rows * h), columns * w, rows * h);
    impl->w = w;
    impl->h = h;
    impl->frames = frames;
    impl->columns = columns;
    return impl;
}

Image Web_Canvas::make_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) {
    // The sides are tested before the product, which keeps it within long long: at most 2^26
    // pixels times an int.
    if (w < 1 || h < 1 || frames < 1 || w > max_canvas_side || h > max_canvas_side ||
        static_cast<long long>(w) * h * frames > max_image_pixels) {
        std::fprintf(stderr, "Zorvane: cannot make an image of %d frames of %d x %d\n", frames, w, h);
        return {};
    }
    auto impl = new_strip(w, h, frames);
    if (!impl) return {};
    auto page = std::static_pointer_cast<Page_Canvas>(impl->store);

    // The painter sees a fresh canvas and may leave its targets unbalanced; all is put back afterwards.
    struct Restore {
        Web_Canvas& c;
        std::vector<Target> targets;
        double alpha;
        Blend blend;
        // Runs on the way out even if paint throws. select() comes last because it reads the
        // targets just put back.
        ~Restore() {
            c.targets_ = std::move(targets);
            c.alpha_ = alpha;
            c.blend_ = blend;
            c.select();
        }
    } restore{*this, targets_, alpha_, blend_};

    for (int f = 0; f < frames; ++f) {
        auto [fx, fy] = impl->cell(f);
        // Each frame starts from the saved stack, so pushes or pops left over from the previous
        // one do not carry on.
        targets_ = restore.targets;
        targets_.push_back(Target{page, fx, fy, w, h, std::nullopt});
        alpha_ = 1;
        blend_ = Blend::normal;
        select();
        // An empty paint function is allowed and leaves the frames as the page created them.
        if (paint) paint(*this, f);
    }
    return Image(std::move(impl));
}

Image Web_Canvas::image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) {
    if (w < 1 || h < 1 || frames < 1 || w > max_canvas_side || h > max_canvas_side ||
        static_cast<long long>(w) * h * frames > max_image_pixels ||
        px.size() != static_cast<std::size_t>(w) * h * frames) {
        std::fprintf(stderr, "Zorvane: bad pixels for an image of %d frames of %d x %d (%zu pixels given)\n", frames,
                     w, h, px.size());
        return {};
    }
    auto impl = new_strip(w, h, frames);
    if (!impl) return {};
    std::vector<RGBA_Pixel> frame(static_cast<std::size_t>(w) * h);
    // The input holds the frames side by side, in rows w * frames wide. With w = 2 and 3 frames,
    // row 1 of frame 1 starts at 1 * 6 + 2 = 8. The size check above keeps these reads inside px.
    std::size_t strip_w = static_cast<std::size_t>(w) * frames;
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < h; ++y) {
            auto from = px.begin() + static_cast<std::ptrdiff_t>(y * strip_w + static_cast<std::size_t>(f) * w);
            std::copy(from, from + w, frame.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w));
        }
        auto [fx, fy] = impl->cell(f);
        // The buffer is reused for the next frame, so the page has to take its copy during this
        // call.
        zv_put_pixels(static_cast<const Page_Canvas&>(*impl->store).handle(), fx, fy, w, h, frame.data());
    }
    // One pixel with alpha below 255 in any frame makes the whole image count as not opaque.
    impl->opaque = std::all_of(px.begin(), px.end(), [](const RGBA_Pixel& p) { return p.a == 255; });
    return Image(std::move(impl));
}

void Web_Canvas::present(const Image& overlay) {
    const Image::Impl* im = overlay.impl();
    // The size passed is that of one frame, not of the canvas behind it; handle -1 stands for no
    // overlay.
    if (const Page_Canvas* page = im ? page_of(im->store.get()) : nullptr)
        zv_present(screen_->handle(), page->handle(), im->w, im->h);
    else
        zv_present(screen_->handle(), -1, 0, 0);
}

std::vector<RGBA_Pixel> Web_Canvas::read_screen() {
    std::vector<RGBA_Pixel> px(static_cast<std::size_t>(screen_w_) * screen_h_);
    // Reads the screen canvas whatever the current target is, so a screenshot can be taken while a
    // surface is being drawn.
    zv_read_pixels(screen_->handle(), screen_w_, screen_h_, px.data());
    return px;
}

bool Web_Canvas::save_png(const std::string& path) {
    // An empty path fails without a message; a failed write is reported on stderr.
    if (path.empty()) return false;
    std::string err;
    if (!write_file_atomic(path, encode_png(screen_w_, screen_h_, read_screen()), &err)) {
        std::fprintf(stderr, "Zorvane: cannot save the screenshot %s: %s\n", path.c_str(), err.c_str());
        return false;
    }
    return true;
}

}  // namespace zv
