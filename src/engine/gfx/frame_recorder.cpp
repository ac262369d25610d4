#include "engine/gfx/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/gfx/frame_recorder_calls.h"
#include "engine/gfx/picture.h"

namespace zv {

using namespace recorded;

namespace {

// Past this many, pictures are forgotten and merely count as ones that may change.
constexpr std::size_t fixed_limit = 16384;
// Pictures held by nothing but the record, in bytes, worth drawing a frame early to let go (a screen's ground).
constexpr std::size_t large_pictures = std::size_t{1} << 20;

}  // namespace

Frame_Recorder::Frame_Recorder(Canvas& real)
    : Canvas(real.width(), real.height()), real_(real), screen_w_(real.width()), screen_h_(real.height()) {
    // The real canvas checks each call as it draws it.
    hold_calls_back();
}

void Frame_Recorder::add(Cmd c) {
    frame_.push_back(std::move(c));
    // Drawing that never reaches the end of a frame (a loop without frames) is drawn now and then.
    if (frame_.size() > 200000) flush();
}

Frame_Recorder::State Frame_Recorder::state() const {
    return State{alpha(), blend(), depth(), clip_now()};
}

Frame_Recorder::Clip Frame_Recorder::clip_now() const {
    const auto& c = target().clip;
    return c ? Clip{true, static_cast<double>(c->x), static_cast<double>(c->y), static_cast<double>(c->w),
                    static_cast<double>(c->h)}
             : Clip{};
}

Frame_Recorder::Pic Frame_Recorder::pic(const Image& img) const {
    const void* shows = real_.picture_of(img);
    return Pic{img, shows ? shows : static_cast<const void*>(img.impl()), img.width(), img.height(), img.frames(),
               img.origin_x(), img.origin_y()};
}

// --- state ---

void Frame_Recorder::changed(Change what, const Surface* pushed) {
    switch (what) {
        case Change::alpha: return add(Set_Alpha{alpha()});
        case Change::blend: return add(Set_Blend{blend()});
        case Change::clip: {
            const Clip c = clip_now();
            return c.on ? add(Set_Clip{c.x, c.y, c.w, c.h}) : add(Clear_Clip{});
        }
        case Change::push: return add(Push{Target_Ref{*pushed}});
        case Change::pop: return add(Pop{});
        case Change::painting: return;  // pictures are painted by the real canvas
    }
}

// --- drawing ---

void Frame_Recorder::draw_clear(Color c, bool transparent) {
    transparent ? add(Clear_Transparent{}) : add(Clear{c});
}
void Frame_Recorder::draw_rect(double x1, double y1, double x2, double y2, Color c, bool outline) {
    add(Rect_Cmd{x1, y1, x2, y2, c, outline});
}
void Frame_Recorder::draw_rect4(double x1, double y1, double x2, double y2, Color tl, Color tr, Color br, Color bl,
                                bool outline) {
    add(Rect4{x1, y1, x2, y2, tl, tr, br, bl, outline});
}
void Frame_Recorder::draw_round_rect(double x1, double y1, double x2, double y2, double rx, double ry, Color c,
                                     bool outline) {
    add(Round_Rect{x1, y1, x2, y2, rx, ry, c, outline});
}
void Frame_Recorder::draw_circle(double cx, double cy, double r, Color centre, Color rim, bool outline) {
    add(Circle{cx, cy, r, centre, rim, outline});
}
void Frame_Recorder::draw_ellipse(double x1, double y1, double x2, double y2, Color centre, Color rim, bool outline) {
    add(Ellipse{x1, y1, x2, y2, centre, rim, outline});
}
void Frame_Recorder::draw_line(double x1, double y1, double x2, double y2, Color c, double width) {
    add(Line{x1, y1, x2, y2, c, width});
}
void Frame_Recorder::draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, Color c) {
    add(Triangle{x1, y1, x2, y2, x3, y3, c});
}
void Frame_Recorder::draw_text(double x, double y, std::string_view s, const Text_Style& st) {
    add(Text{x, y, std::string(s), st});
}
Text_Size Frame_Recorder::measure(std::string_view s, int font, bool bold) { return real_.measure(s, font, bold); }
double Frame_Recorder::line_height(int font, bool bold) { return real_.line_height(font, bold); }
bool Frame_Recorder::can_draw(std::string_view s, int font, bool bold) { return real_.can_draw(s, font, bold); }

void Frame_Recorder::draw_image(const Image& img, int frame, double x, double y, double xscale, double yscale,
                                double angle, Color tint, double alpha) {
    add(Image_Cmd{pic(img), frame, x, y, xscale, yscale, angle, tint, alpha});
}
void Frame_Recorder::draw_image_part(const Image& img, int frame, double sx, double sy, double sw, double sh, double x,
                                     double y, double xscale, double yscale, Color tint, double alpha) {
    add(Image_Part{pic(img), frame, sx, sy, sw, sh, x, y, xscale, yscale, tint, alpha});
}

void Frame_Recorder::draw_sprites(const Image& img, const std::vector<Sprite>& batch) { add(Sprites{pic(img), batch}); }

// --- targets and pictures ---

Surface Frame_Recorder::make_surface(int w, int h) {
    // A screen built anew makes its surfaces while the frame that waits still holds the old screen's; when
    // this frame hides that one, it goes first and takes them with it.
    if (unseen && !direct() && hides_waiting()) forget_last();
    Surface s = real_.make_surface(w, h);
    if (const void* p = real_.picture_of(s)) fixed_.erase(p);
    return s;
}

// Drawn behind the record's back.
void Frame_Recorder::pushed_elsewhere(const Surface& s) { kept_.erase(s.impl()); }

Image Frame_Recorder::paint_image(int w, int h, int frames, const std::function<void(Canvas&, int frame)>& paint) {
    // Unseen, a screen just left (its ground held by the record alone) goes before the next is painted.
    const bool leaving = !direct() && unseen && hold_large_pictures_alone();
    // The painter may show surfaces whose drawing is still held back.
    if (!direct() && std::any_of(frame_.begin() + static_cast<std::ptrdiff_t>(surfaces_done_), frame_.end(),
                                 [](const Cmd& c) { return std::holds_alternative<Push>(c); })) {
        if (unseen)
            draw_surfaces_ahead();
        else
            flush();
    } else if (leaving) {
        if (depth() > 0 || !hides_waiting()) draw_waiting();
        forget_last();
        flush();
    }
    let_go_of_gone();
    // So do the lines of text drawn for it; the next screen's are drawn as they are needed.
    if (leaving) real_.release_cached_textures();
    // Calls made on the recorder while the painter paints (rather than on the canvas it is given) draw at
    // once too.
    ++painting_;
    pass_calls_to(&real_);
    struct Done {
        Frame_Recorder& r;
        ~Done() {
            if (--r.painting_ == 0) r.pass_calls_to(nullptr);
        }
    } done{*this};
    Image img = real_.make_image(w, h, frames, paint);
    if (fixed_.size() > fixed_limit) fixed_.clear();
    if (const void* p = real_.picture_of(img)) fixed_.insert(p);
    return img;
}

Image Frame_Recorder::image_from_pixels(int w, int h, int frames, const std::vector<RGBA_Pixel>& px) {
    Image img = real_.image_from_pixels(w, h, frames, px);
    if (fixed_.size() > fixed_limit) fixed_.clear();
    if (const void* p = real_.picture_of(img)) fixed_.insert(p);
    return img;
}

std::vector<RGBA_Pixel> Frame_Recorder::read_screen() {
    flush();
    return real_.read_screen();
}

bool Frame_Recorder::save_png(const std::string& path) {
    flush();
    return real_.save_png(path);
}

// --- frames ---

bool Frame_Recorder::covers(const Image_Cmd& c, double alpha, Blend blend, const Clip& clip, int tw, int th) const {
    if (blend != Blend::normal || clip.on || alpha * unit(c.alpha) != 1 || c.angle != 0) return false;
    if (!(c.xscale > 0) || !(c.yscale > 0) || !real_.opaque(c.pic.img)) return false;
    double left = c.x - c.pic.ox * c.xscale, top = c.y - c.pic.oy * c.yscale;
    double w = c.pic.w * c.xscale, h = c.pic.h * c.yscale;
    auto whole = [](double v) { return v == std::floor(v); };
    return whole(left) && whole(top) && whole(w) && whole(h) && left <= 0 && top <= 0 && left + w >= tw &&
           top + h >= th;
}

bool Frame_Recorder::repeatable(const std::vector<Cmd>& cmds) const {
    if (start_.depth != 0) return false;
    // The pictures of the surfaces this frame draws into; reading one before the frame has covered it
    // shows what the frame before left there.
    std::unordered_map<const void*, bool> written;  // picture -> covered yet
    bool unknown = false;
    for (const Cmd& c : cmds)
        if (auto* p = std::get_if<Push>(&c); p && p->t.s.valid()) {
            const void* shows = real_.picture_of(p->t.s);
            if (!shows) unknown = true;
            else written[shows] = false;
        }
    struct Sim {
        const void* shows;  // nullptr: the screen
        int w, h;
        Clip clip;
    };
    std::vector<Sim> stack{Sim{nullptr, screen_w_, screen_h_, start_.clip}};
    bool screen_covered = false;
    double alpha = start_.alpha;
    Blend blend = start_.blend;
    auto covered = [&](const Sim& s) -> bool& { return s.shows ? written[s.shows] : screen_covered; };
    for (const Cmd& c : cmds) {
        if (auto* a = std::get_if<Set_Alpha>(&c)) {
            alpha = unit(a->a);
        } else if (auto* b = std::get_if<Set_Blend>(&c)) {
            blend = b->b;
        } else if (auto* sc = std::get_if<Set_Clip>(&c)) {
            stack.back().clip = Clip{true, sc->x, sc->y, sc->w, sc->h};
        } else if (std::holds_alternative<Clear_Clip>(c)) {
            stack.back().clip = Clip{};
        } else if (auto* p = std::get_if<Push>(&c)) {
            const Surface& s = p->t.s;
            if (s.valid() && !real_.picture_of(s)) return false;
            stack.push_back(s.valid() ? Sim{real_.picture_of(s), s.width(), s.height(), Clip{}}
                                      : Sim{nullptr, screen_w_, screen_h_, Clip{}});
        } else if (std::holds_alternative<Pop>(c)) {
            if (stack.size() > 1) stack.pop_back();
        } else if (is_cover(c)) {
            covered(stack.back()) = true;
        } else {
            if (const Pic* pc = pic_of(c); pc && !fixed_.count(pc->shows)) {
                if (unknown) return false;
                auto w = written.find(pc->shows);
                if (w != written.end() && !w->second) return false;
            }
            bool& cov = covered(stack.back());
            if (!cov) {
                auto* ic = std::get_if<Image_Cmd>(&c);
                if (!ic || !covers(*ic, alpha, blend, stack.back().clip, stack.back().w, stack.back().h)) return false;
                cov = true;
            }
        }
    }
    return true;
}

namespace {

// Draws a recorded picture with the origin it had when drawn, even if it has been moved since.
template <class Draw>
void with_origin(const Frame_Recorder::Pic& pic, Draw draw) {
    Image img = pic.img;
    double ox = img.origin_x(), oy = img.origin_y();
    bool moved = ox != pic.ox || oy != pic.oy;
    if (moved) img.set_origin(pic.ox, pic.oy);
    draw(img);
    if (moved) img.set_origin(ox, oy);
}

}  // namespace

void Frame_Recorder::run(const Cmd& cmd) {
    Canvas& r = real_;
    std::visit(Overload{
                   [&](const Set_Alpha& c) { r.set_alpha(c.a); },
                   [&](const Set_Blend& c) { r.set_blend(c.b); },
                   [&](const Set_Clip& c) { r.set_clip(Rect{c.x, c.y, c.w, c.h}); },
                   [&](const Clear_Clip&) { r.clear_clip(); },
                   [&](const Clear& c) { r.clear(c.c); },
                   [&](const Clear_Transparent&) { r.clear_transparent(); },
                   [&](const Rect_Cmd& c) { r.rect(c.x1, c.y1, c.x2, c.y2, c.c, c.outline); },
                   [&](const Rect4& c) { r.rect4(c.x1, c.y1, c.x2, c.y2, c.tl, c.tr, c.br, c.bl, c.outline); },
                   [&](const Round_Rect& c) { r.round_rect(c.x1, c.y1, c.x2, c.y2, c.rx, c.ry, c.c, c.outline); },
                   [&](const Circle& c) { r.circle(c.cx, c.cy, c.r, c.centre, c.rim, c.outline); },
                   [&](const Ellipse& c) { r.ellipse(c.x1, c.y1, c.x2, c.y2, c.centre, c.rim, c.outline); },
                   [&](const Line& c) { r.line(c.x1, c.y1, c.x2, c.y2, c.c, c.width); },
                   [&](const Triangle& c) { r.triangle(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.c); },
                   [&](const Text& c) { r.text(c.x, c.y, c.s, c.st); },
                   [&](const Image_Cmd& c) {
                       with_origin(c.pic, [&](const Image& img) {
                           r.image(img, c.frame, c.x, c.y, c.xscale, c.yscale, c.angle, c.tint, c.alpha);
                       });
                   },
                   [&](const Sprites& c) { with_origin(c.pic, [&](const Image& img) { r.sprites(img, c.batch); }); },
                   [&](const Image_Part& c) {
                       r.image_part(c.pic.img, c.frame, c.sx, c.sy, c.sw, c.sh, c.x, c.y, c.xscale, c.yscale, c.tint,
                                    c.alpha);
                   },
                   [&](const Push& c) { r.push_target(c.t.s); },
                   [&](const Pop&) { r.pop_target(); },
               },
               cmd);
}

Frame_Recorder::Segment Frame_Recorder::segment(const std::vector<Cmd>& cmds, std::size_t i, double alpha,
                                                Blend blend) const {
    Segment seg;
    std::size_t end = i + 1;
    bool simple = true, cleared = false, drew = false;
    for (; end < cmds.size(); ++end) {
        const Cmd& c = cmds[end];
        if (std::holds_alternative<Pop>(c)) break;
        if (std::holds_alternative<Push>(c)) simple = false;
        if (is_state(c)) continue;
        if (!drew) cleared = is_cover(c);
        drew = true;
        if (const Pic* pc = pic_of(c); pc && !fixed_.count(pc->shows)) simple = false;
    }
    seg.end = end;
    seg.simple = simple && cleared && end < cmds.size();
    if (!seg.simple) return seg;
    auto it = kept_.find(std::get<Push>(cmds[i]).t.s.impl());
    seg.same = it != kept_.end() && !it->second.s.expired() && it->second.alpha_in == alpha &&
               it->second.blend_in == blend && it->second.cmds.size() == end - i - 1 &&
               std::equal(cmds.begin() + static_cast<std::ptrdiff_t>(i) + 1, cmds.begin() + static_cast<std::ptrdiff_t>(end),
                          it->second.cmds.begin());
    return seg;
}

namespace {

// A call the flat picture may hold: drawn on the screen itself, the same pixels whatever the frame.
bool still(const Frame_Recorder::Cmd& c, const std::unordered_set<const void*>& fixed) {
    if (std::holds_alternative<Frame_Recorder::Push>(c) || std::holds_alternative<Frame_Recorder::Pop>(c) ||
        std::holds_alternative<Frame_Recorder::Sprites>(c) || is_cover(c))
        return false;
    const Frame_Recorder::Pic* pc = pic_of(c);
    return !pc || fixed.count(pc->shows);
}

// The picture a call shows, if any, held weakly.
std::weak_ptr<Image::Impl> picture_in(const Frame_Recorder::Cmd& c) {
    const Frame_Recorder::Pic* pc = pic_of(c);
    return pc ? pc->img.weak() : std::weak_ptr<Image::Impl>{};
}

}  // namespace

std::size_t Frame_Recorder::draw_flat(const std::vector<Cmd>& cmds, std::size_t i) {
    // The clear, or none under a picture that hides all before it.
    const Clear* under = std::get_if<Clear>(&cmds[i]);
    const std::size_t head = under ? 2 : 1;
    const Image_Cmd* bgp = i + head <= cmds.size() ? std::get_if<Image_Cmd>(&cmds[i + head - 1]) : nullptr;
    if (!bgp) return 0;
    const Image_Cmd& bg = *bgp;
    const Pic& pc = bg.pic;
    if (!fixed_.count(pc.shows) || pc.w != screen_w_ || pc.h != screen_h_ || bg.xscale != 1 || bg.yscale != 1 ||
        bg.angle != 0 || bg.tint != c_white || unit(bg.alpha) != 1 || bg.x - pc.ox != 0 || bg.y - pc.oy != 0)
        return 0;
    if (!under && !covers(bg, 1, Blend::normal, Clip{}, screen_w_, screen_h_)) return 0;
    const Color ground = under ? under->c : c_black;
    const int frame = ((bg.frame % std::max(pc.frames, 1)) + std::max(pc.frames, 1)) % std::max(pc.frames, 1);
    flat_seen_ = true;
    // How many of the still calls after the pair are those the picture holds, the same pictures still alive.
    std::size_t same = 0;
    for (; same < flat_.tail.size() && i + head + same < cmds.size(); ++same) {
        const Cmd& c = cmds[i + head + same];
        if (!(c == flat_.tail[same])) break;
        const Pic* cp = pic_of(c);
        if (cp && flat_.tail_pictures[same].lock().get() != cp->img.impl()) break;
    }
    // The picture is known by its handle, held weakly: it still goes with its screen.
    if (flat_.source.expired() || flat_.source.lock().get() != pc.img.impl() || flat_.frame != frame ||
        flat_.cleared != (under != nullptr) || flat_.under != ground) {
        // A first sight is drawn as ever: only a pair drawn whole again is worth a picture of its own.
        flat_.source = pc.img.weak();
        flat_.frame = frame;
        flat_.cleared = under != nullptr;
        flat_.under = ground;
        flat_.made = flat_.usable = false;
        flat_.tail.clear();
        flat_.tail_pictures.clear();
        for (std::size_t k = i + head; k < cmds.size() && still(cmds[k], fixed_); ++k) {
            flat_.tail.push_back(cmds[k]);
            Cmd& kept = flat_.tail.back();
            if (auto* ic = std::get_if<Image_Cmd>(&kept)) ic->pic.img = Image{};
            if (auto* ip = std::get_if<Image_Part>(&kept)) ip->pic.img = Image{};
            flat_.tail_pictures.push_back(picture_in(cmds[k]));
        }
        return 0;
    }
    // A call that changed since goes out of the picture, with all after it, and the picture is drawn again.
    if (same < flat_.tail.size()) {
        flat_.tail.resize(same);
        flat_.tail_pictures.resize(same);
        flat_.made = false;
    }
    // An opaque picture alone is one copy already.
    if (!under && flat_.tail.empty()) return 0;
    if (!flat_.made) {
        flat_.made = true;
        // Drawn on a surface kept for it, as on the screen: the same fill and the same blend.
        if (!flat_.surface.valid() || flat_.surface.width() != screen_w_ || flat_.surface.height() != screen_h_)
            flat_.surface = real_.make_surface(screen_w_, screen_h_);
        flat_.usable = flat_.surface.valid();
        if (!flat_.usable) return 0;
        real_.push_target(flat_.surface);
        real_.clear(ground);
        with_origin(pc, [&](const Image& img) { real_.image(img, frame, bg.x, bg.y); });
        for (std::size_t k = 0; k < flat_.tail.size(); ++k) run(cmds[i + head + k]);
        real_.pop_target();
        real_.set_alpha(1);
        real_.set_blend(Blend::normal);
        // It holds what the screen would after the pair, to the last bit of alpha, so it is copied in
        // place of the screen's pixels rather than blended over them: marked opaque, which a canvas copies
        // plainly. (A canvas that blends even opaque pictures makes it opaque in fact, over the clear.)
        flat_.img = flat_.surface.image();
        flat_.img.impl()->opaque = true;
    }
    if (!flat_.usable) return 0;
    return head + flat_.tail.size();
}

// Where a replay stands: the opacity and blend as the calls set them (to tell what a surface was drawn
// with), the screen's own clip, and how deep in surfaces it is.
struct Frame_Recorder::Replay {
    const Box* region;  // the part of the screen drawn (nullptr: all of it)
    double alpha;
    Blend blend;
    Clip own;  // the screen's own clip, which a region narrows
    bool screen_clip;
    bool screen_pushed = false;
    int depth = 0;
    std::size_t op = 0;  // the next of the frame's screen calls, in a region
    std::unordered_set<const void*> pushed;

    void follow(const Cmd& c) {
        if (auto* a = std::get_if<Set_Alpha>(&c)) alpha = unit(a->a);
        if (auto* b = std::get_if<Set_Blend>(&c)) blend = b->b;
    }
};

void Frame_Recorder::replay(std::vector<Cmd>& cmds, const Box* region, std::size_t surfaces_from) {
    Replay r{region, start_.alpha, start_.blend, start_.clip, start_.clip.on, false, 0, 0, {}};
    if (region) {
        real_.set_alpha(r.alpha);
        real_.set_blend(r.blend);
        clip_to_region(r);
    }
    flat_seen_ = false;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        auto* p = std::get_if<Push>(&cmds[i]);
        if (region && r.depth == 0 && !p)
            i = replay_part(r, cmds, i);
        else if (!p || !p->t.s.valid())
            i = replay_call(r, cmds, i);
        else if (i < surfaces_from)
            i = follow_drawn_surface(r, cmds, i);
        else
            i = replay_surface(r, cmds, i);
    }
    // A whole frame without the pair forgets it (the surface is kept for the next).
    if (!region && !flat_seen_) {
        flat_.source.reset();
        flat_.made = flat_.usable = false;
        flat_.tail.clear();
        flat_.tail_pictures.clear();
    }
    // Only surfaces still being drawn are worth remembering.
    if (surfaces_from != no_surfaces && !flushed_ && !ahead_)
        for (auto it = kept_.begin(); it != kept_.end();)
            it = r.pushed.count(it->first) ? std::next(it) : kept_.erase(it);
}

void Frame_Recorder::clip_to_region(const Replay& r) {
    double x1 = r.region->x1, y1 = r.region->y1, x2 = r.region->x2, y2 = r.region->y2;
    if (r.own.on) {
        x1 = std::max(x1, r.own.x);
        y1 = std::max(y1, r.own.y);
        x2 = std::min(x2, r.own.x + std::max(r.own.w, 0.0));
        y2 = std::min(y2, r.own.y + std::max(r.own.h, 0.0));
    }
    real_.set_clip(Rect{x1, y1, x2 - x1, y2 - y1});
}

void Frame_Recorder::replay_in_region(Replay& r, const std::vector<Cmd>& cmds, std::size_t i) {
    const Cmd& cmd = cmds[i];
    const Box& region = *r.region;
    r.follow(cmd);
    if (auto* sc = std::get_if<Set_Clip>(&cmd)) {
        r.own = Clip{true, sc->x, sc->y, sc->w, sc->h};
        clip_to_region(r);
    } else if (std::holds_alternative<Clear_Clip>(cmd)) {
        r.own = Clip{};
        clip_to_region(r);
    } else if (is_state(cmd)) {
        run(cmd);
    } else if (auto* cl = std::get_if<Clear>(&cmd)) {
        // A clear fills the whole screen, opaque; in a part, an opaque fill of the part is the same.
        real_.set_clip(Rect{region.x1, region.y1, region.x2 - region.x1, region.y2 - region.y1});
        real_.set_alpha(1);
        real_.set_blend(Blend::normal);
        real_.rect(region.x1, region.y1, region.x2, region.y2, cl->c);
        real_.set_alpha(r.alpha);
        real_.set_blend(r.blend);
        clip_to_region(r);
    } else if (!std::holds_alternative<Pop>(cmd)) {
        while (r.op < parts_ops_->size() && (*parts_ops_)[r.op].at < i) ++r.op;
        if (r.op < parts_ops_->size() && (*parts_ops_)[r.op].at == i && box(cmds, (*parts_ops_)[r.op]).meets(region))
            run(cmd);
    }
}

std::size_t Frame_Recorder::replay_part(Replay& r, const std::vector<Cmd>& cmds, std::size_t i) {
    // In a part as on the whole screen, the clear, the full-screen picture and the still calls after them
    // are the flat copy: one plain copy of the part instead of the blend of a large see-through picture.
    if (r.alpha == 1 && r.blend == Blend::normal && !r.own.on && !r.screen_pushed && !flat_seen_ &&
        (std::holds_alternative<Clear>(cmds[i]) || std::holds_alternative<Image_Cmd>(cmds[i]))) {
        if (const std::size_t flat = draw_flat(cmds, i); flat > 0) {
            real_.image(flat_.img, 0, 0, 0);
            for (std::size_t k = i + 1; k < i + flat; ++k)
                if (is_state(cmds[k])) replay_in_region(r, cmds, k);
            return i + flat - 1;
        }
    }
    replay_in_region(r, cmds, i);
    return i;
}

std::size_t Frame_Recorder::replay_call(Replay& r, const std::vector<Cmd>& cmds, std::size_t i) {
    const Cmd& cmd = cmds[i];
    if (!r.region && r.depth == 0 && r.alpha == 1 && r.blend == Blend::normal && !r.screen_clip && !r.screen_pushed &&
        !flat_seen_ && (std::holds_alternative<Clear>(cmd) || std::holds_alternative<Image_Cmd>(cmd))) {
        if (const std::size_t flat = draw_flat(cmds, i); flat > 0) return replay_flat(r, cmds, i, flat);
    }
    if (r.depth == 0 && std::holds_alternative<Set_Clip>(cmd)) r.screen_clip = true;
    if (r.depth == 0 && std::holds_alternative<Clear_Clip>(cmd)) r.screen_clip = false;
    if (std::holds_alternative<Push>(cmd)) r.screen_pushed = true;
    r.follow(cmd);
    if (std::holds_alternative<Pop>(cmd) && r.depth > 0) --r.depth;
    run(cmd);
    return i;
}

std::size_t Frame_Recorder::replay_flat(Replay& r, const std::vector<Cmd>& cmds, std::size_t i, std::size_t flat) {
    // Sprites straight over the copy (settings between) may share its work: the tiles under them are taken
    // from it.
    std::size_t at = i + flat;
    while (at < cmds.size() && is_state(cmds[at])) ++at;
    const Sprites* over = at < cmds.size() ? std::get_if<Sprites>(&cmds[at]) : nullptr;
    if (!over) real_.image(flat_.img, 0, 0, 0);
    // The screen is left set as the calls the copy stands for leave it, then as those before the sprites do.
    auto settle = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            if (!is_state(cmds[k])) continue;
            if (std::holds_alternative<Set_Clip>(cmds[k])) r.screen_clip = true;
            if (std::holds_alternative<Clear_Clip>(cmds[k])) r.screen_clip = false;
            r.follow(cmds[k]);
            run(cmds[k]);
        }
    };
    settle(i + 1, i + flat);
    bool shared = false;
    if (over) {
        settle(i + flat, at);
        with_origin(over->pic, [&](const Image& img) { shared = real_.sprites_on_ground(flat_.img, img, over->batch); });
    }
    if (over && !shared) {
        // The two apart: the copy as it would have been drawn, under no settings, and the settings after it
        // again.
        real_.set_alpha(1);
        real_.set_blend(Blend::normal);
        real_.clear_clip();
        real_.image(flat_.img, 0, 0, 0);
        settle(i + 1, at);
    }
    return (shared ? at + 1 : over ? at : i + flat) - 1;
}

std::size_t Frame_Recorder::follow_drawn_surface(Replay& r, const std::vector<Cmd>& cmds, std::size_t i) {
    // The surface was drawn by an earlier pass: only what it leaves set is followed.
    r.pushed.insert(std::get<Push>(cmds[i]).t.s.impl());
    int inner = 0;
    std::size_t k = i;
    for (; k < cmds.size(); ++k) {
        r.follow(cmds[k]);
        if (std::holds_alternative<Push>(cmds[k])) ++inner;
        if (std::holds_alternative<Pop>(cmds[k]) && --inner == 0) break;
    }
    real_.set_alpha(r.alpha);
    real_.set_blend(r.blend);
    return k;
}

std::size_t Frame_Recorder::replay_surface(Replay& r, const std::vector<Cmd>& cmds, std::size_t i) {
    const Push& p = std::get<Push>(cmds[i]);
    const void* key = p.t.s.impl();
    r.pushed.insert(key);
    Segment seg = segment(cmds, i, r.alpha, r.blend);
    if (!seg.simple) {
        kept_.erase(key);
        r.follow(cmds[i]);
        run(cmds[i]);
        ++r.depth;
        return i;
    }
    double alpha_in = r.alpha;
    Blend blend_in = r.blend;
    if (seg.same) {
        for (std::size_t k = i + 1; k < seg.end; ++k) r.follow(cmds[k]);
        // What the skipped drawing would have left set outside the surface.
        if (r.alpha != alpha_in) real_.set_alpha(r.alpha);
        if (r.blend != blend_in) real_.set_blend(r.blend);
        ++surfaces_kept_;
    } else {
        for (std::size_t k = i; k <= seg.end; ++k) {
            r.follow(cmds[k]);
            run(cmds[k]);
        }
        Kept& k = kept_[key];
        k.s = p.t.s.weak();
        k.cmds.assign(cmds.begin() + static_cast<std::ptrdiff_t>(i) + 1, cmds.begin() + static_cast<std::ptrdiff_t>(seg.end));
        k.alpha_in = alpha_in;
        k.blend_in = blend_in;
    }
    return seg.end;
}

void Frame_Recorder::flush() {
    draw_waiting();
    if (frame_.empty()) return;
    flushed_ = true;
    replay(frame_, nullptr, surfaces_done_);
    frame_.clear();
    surfaces_done_ = 0;
    start_ = state();
    // A frame drawn in two goes is drawn whole and compared with nothing, so the last frame's pictures can
    // go now: when a new screen paints its pictures, the old screen's are not kept for it.
    forget_last();
}

void Frame_Recorder::draw_waiting() {
    if (!waiting_) return;
    waiting_ = false;
    replay(last_, nullptr, no_surfaces);
}

bool Frame_Recorder::hold_large_pictures_alone() const {
    std::unordered_map<const Image::Impl*, std::pair<const Image*, long>> held;
    for (const std::vector<Cmd>* cmds : {&frame_, &last_})
        for (const Cmd& c : *cmds)
            if (const Pic* pc = pic_of(c); pc && pc->img.valid()) {
                auto& h = held[pc->img.impl()];
                h.first = &pc->img;
                ++h.second;
            }
    std::size_t bytes = 0;
    for (const auto& [impl, h] : held)
        if (h.first->weak().use_count() == h.second && impl->store.use_count() == 1)
            bytes += static_cast<std::size_t>(impl->w) * impl->h * impl->frames * 4;
    return bytes >= large_pictures;
}

void Frame_Recorder::draw_surfaces_ahead() {
    std::optional<std::vector<Screen_Op>> ops;
    if (depth() == 0) ops = screen_ops(frame_);
    // Drawn now, a screen just left lets its pictures go before the next screen paints its own.
    if (!ops || hold_large_pictures_alone()) {
        // A frame that covers the screen hides the one that waits, which need not be drawn under it.
        if (ops && hides_waiting()) forget_last();
        return flush();
    }
    // The surfaces about to be drawn may be shown by the frame that waits; unless this frame hides that one
    // under its own cover, it goes on the screen first.
    if (waiting_ && repeatable(frame_))
        forget_last();
    else
        draw_waiting();
    parts_ops_ = &*ops;
    ahead_ = true;
    Box none;
    replay(frame_, &none, surfaces_done_);
    ahead_ = false;
    parts_ops_ = nullptr;
    surfaces_done_ = frame_.size();
    // The screen's calls, drawn later, start from the frame's first state.
    real_.set_alpha(start_.alpha);
    real_.set_blend(start_.blend);
    if (start_.clip.on)
        real_.set_clip(Rect{start_.clip.x, start_.clip.y, start_.clip.w, start_.clip.h});
    else
        real_.clear_clip();
}

bool Frame_Recorder::hides_waiting() const {
    if (!waiting_ || !repeatable(frame_)) return false;
    // Repeatable and drawing on the screen at all, it covers the screen first.
    int depth = 0;
    for (const Cmd& c : frame_) {
        if (std::holds_alternative<Push>(c)) ++depth;
        else if (std::holds_alternative<Pop>(c)) depth = std::max(depth - 1, 0);
        else if (depth == 0 && !is_state(c)) return true;
    }
    return false;
}

void Frame_Recorder::let_go_of_gone() {
    // A kept drawing holds its pictures; once its surface has gone, so may they.
    std::erase_if(kept_, [](const auto& k) { return k.second.s.expired(); });
    // The flat copy of a picture that has gone: a new screen makes its own when it needs one.
    if (flat_.source.expired()) flat_ = Flat{};
}

void Frame_Recorder::forget_last() {
    waiting_ = false;
    last_.clear();
    last_valid_ = false;
    last_ops_.clear();
    last_ops_valid_ = false;
}

void Frame_Recorder::invalidate() {
    draw_waiting();
    forget_last();
    kept_.clear();
}

bool Frame_Recorder::end_frame() {
    if (blind) {
        frame_.clear();
        surfaces_done_ = 0;
        forget_last();
        flushed_ = false;
        start_ = state();
        return false;
    }
    State end = state();
    bool follows = last_valid_ && !flushed_ && start_ == last_start_ && start_ == end;
    if (follows && frame_ == last_ && repeatable(frame_)) {
        frame_.clear();
        surfaces_done_ = 0;
        return false;
    }
    bool whole = !flushed_;
    bool shown = true;
    auto ops = whole ? screen_ops(frame_) : std::nullopt;
    const bool waits = unseen && ops && start_ == end && repeatable(frame_);
    if (waits) {
        draw_parts(*ops, {});  // the surfaces only
    } else {
        draw_waiting();
        std::optional<std::vector<Box>> parts;
        if (follows && ops && repeatable(frame_)) parts = changed_parts(*ops);
        if (parts) {
            draw_parts(*ops, *parts);
            shown = !parts->empty();
            ++frames_in_part_;
        } else {
            replay(frame_, nullptr, surfaces_done_);
        }
    }
    waiting_ = waits;
    surfaces_done_ = 0;
    flushed_ = false;
    last_start_ = start_;
    last_ = std::move(frame_);
    frame_.clear();
    last_valid_ = whole;
    last_ops_valid_ = whole && ops;
    last_ops_ = ops ? std::move(*ops) : std::vector<Screen_Op>{};
    start_ = state();
    return shown;
}

}  // namespace zv
