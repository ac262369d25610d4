// Drawing a frame only where it differs from the last one. The screen still shows the last frame, so
// redrawing every call that touches a changed part, clipped to that part, leaves the picture a whole
// redraw would.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/gfx/frame_recorder.h"
#include "engine/gfx/frame_recorder_calls.h"

namespace zv {

using namespace recorded;

namespace {

using Box = Frame_Recorder::Box;

// Past this many parts, or this share of the screen, one whole redraw is cheaper.
constexpr std::size_t max_parts = 8;
constexpr double max_share = 0.5;
// Past this many calls that differ, working out the parts costs more than it spares.
constexpr std::size_t max_changed_calls = 256;
// Room for antialiased edges and for rounding to whole pixels.
constexpr double fringe = 2;

Box around(double x1, double y1, double x2, double y2, double pad = fringe) {
    return Box{std::min(x1, x2) - pad, std::min(y1, y2) - pad, std::max(x1, x2) + pad, std::max(y1, y2) + pad};
}

// A box turned by `angle` degrees about (px, py): the square that holds every turn of it.
Box turned(const Box& b, double px, double py, double angle) {
    if (angle == 0) return b;
    double r = 0;
    for (double x : {b.x1, b.x2})
        for (double y : {b.y1, b.y2}) r = std::max(r, std::hypot(x - px, y - py));
    return Box{px - r, py - r, px + r, py + r};
}

// Calls that draw exactly the same pixels when clipped to any rectangle. A scaled or turned picture is
// sampled differently once a clip cuts it, so a part that touches one grows to hold it whole.
bool exact(const Frame_Recorder::Cmd& c) {
    if (auto* t = std::get_if<Frame_Recorder::Text>(&c)) return t->st.angle == 0 && t->st.xscale == 1 && t->st.yscale == 1;
    if (auto* i = std::get_if<Frame_Recorder::Image_Cmd>(&c)) return i->angle == 0 && i->xscale == 1 && i->yscale == 1;
    if (auto* p = std::get_if<Frame_Recorder::Image_Part>(&c)) return p->xscale == 1 && p->yscale == 1;
    if (auto* b = std::get_if<Frame_Recorder::Sprites>(&c))
        return std::all_of(b->batch.begin(), b->batch.end(),
                           [](const Sprite& s) { return s.angle == 0 && s.xscale == 1 && s.yscale == 1; });
    // A filled four-colour rectangle is a small picture stretched over it.
    if (auto* r = std::get_if<Frame_Recorder::Rect4>(&c)) return r->outline;
    // A line cut by a clip ends at the clip's edge, and its last pixel there is left out.
    if (std::holds_alternative<Frame_Recorder::Line>(c)) return false;
    if (auto* r = std::get_if<Frame_Recorder::Round_Rect>(&c)) return !r->outline;
    if (auto* e = std::get_if<Frame_Recorder::Circle>(&c)) return !e->outline;
    if (auto* e = std::get_if<Frame_Recorder::Ellipse>(&c)) return !e->outline;
    return true;
}

Box picture_box(const Frame_Recorder::Pic& pic, double x, double y, double xscale, double yscale, double angle) {
    double left = x - pic.ox * xscale, top = y - pic.oy * yscale;
    return turned(around(left, top, left + pic.w * xscale, top + pic.h * yscale), x, y, angle);
}

bool holds(const Box& outer, const Box& inner) {
    return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 && outer.y2 >= inner.y2;
}

}  // namespace

void Frame_Recorder::Box::add(const Box& o) {
    x1 = std::min(x1, o.x1);
    y1 = std::min(y1, o.y1);
    x2 = std::max(x2, o.x2);
    y2 = std::max(y2, o.y2);
}

std::optional<std::vector<Frame_Recorder::Screen_Op>> Frame_Recorder::screen_ops(const std::vector<Cmd>& cmds) const {
    if (start_.depth != 0) return std::nullopt;
    std::vector<Screen_Op> ops;
    double alpha = start_.alpha;
    Blend blend = start_.blend;
    Clip clip = start_.clip;
    int depth = 0;
    std::unordered_map<const void*, int> pushes;  // by picture
    std::unordered_set<const void*> unchanged;    // surfaces given again exactly what they show
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const Cmd& c = cmds[i];
        if (auto* a = std::get_if<Set_Alpha>(&c)) alpha = unit(a->a);
        if (auto* b = std::get_if<Set_Blend>(&c)) blend = b->b;
        if (auto* p = std::get_if<Push>(&c)) {
            // The screen pushed again starts without a clip, which a part cannot narrow.
            if (!p->t.s.valid()) return std::nullopt;
            const void* shows = real_.picture_of(p->t.s);
            ++pushes[shows];
            Segment seg = segment(cmds, i, alpha, blend);
            if (!seg.simple) {
                ++depth;
                continue;
            }
            if (seg.same) unchanged.insert(shows);
            for (std::size_t k = i + 1; k < seg.end; ++k) {
                if (auto* a = std::get_if<Set_Alpha>(&cmds[k])) alpha = unit(a->a);
                if (auto* b = std::get_if<Set_Blend>(&cmds[k])) blend = b->b;
            }
            i = seg.end;
            continue;
        }
        if (std::holds_alternative<Pop>(c)) {
            if (depth > 0) --depth;
            continue;
        }
        if (depth > 0) continue;
        if (auto* sc = std::get_if<Set_Clip>(&c)) {
            clip = Clip{true, sc->x, sc->y, sc->w, sc->h};
        } else if (std::holds_alternative<Clear_Clip>(c)) {
            clip = Clip{};
        } else if (std::holds_alternative<Clear_Transparent>(c)) {
            return std::nullopt;
        } else if (!is_state(c)) {
            ops.push_back(Screen_Op{i, alpha, blend, clip, false, std::nullopt});
        }
    }
    for (Screen_Op& op : ops)
        if (const Pic* pc = pic_of(cmds[op.at]); pc && !fixed_.count(pc->shows))
            op.fresh = !(unchanged.count(pc->shows) && pushes[pc->shows] == 1);
    return ops;
}

Frame_Recorder::Box Frame_Recorder::box_of(const Cmd& cmd, const Clip& clip) {
    const Box everywhere{0, 0, static_cast<double>(screen_w_), static_cast<double>(screen_h_)};
    Box b = std::visit(
        Overload{
            [&](const Rect_Cmd& c) { return around(c.x1, c.y1, c.x2, c.y2); },
            [&](const Rect4& c) { return around(c.x1, c.y1, c.x2, c.y2); },
            [&](const Round_Rect& c) { return around(c.x1, c.y1, c.x2, c.y2); },
            [&](const Circle& c) {
                double r = std::fabs(c.r);
                return around(c.cx - r, c.cy - r, c.cx + r, c.cy + r);
            },
            [&](const Ellipse& c) { return around(c.x1, c.y1, c.x2, c.y2); },
            [&](const Line& c) { return around(c.x1, c.y1, c.x2, c.y2, std::fabs(c.width) + fringe); },
            [&](const Triangle& c) {
                return around(std::min({c.x1, c.x2, c.x3}), std::min({c.y1, c.y2, c.y3}), std::max({c.x1, c.x2, c.x3}),
                              std::max({c.y1, c.y2, c.y3}));
            },
            [&](const Text& c) {
                Text_Size sz = real_.measure(c.s, c.st.font, c.st.bold);
                double w = sz.w * std::fabs(c.st.xscale), h = sz.h * std::fabs(c.st.yscale);
                double left = c.x - (c.st.halign == align_center ? w / 2 : c.st.halign == align_right ? w : 0);
                double top = c.y - (c.st.valign == valign_middle ? h / 2 : c.st.valign == valign_bottom ? h : 0);
                // A line's picture may stand a little taller than its spacing, and a glyph may overhang.
                double pad = fringe + real_.line_height(c.st.font, c.st.bold) * std::fabs(c.st.yscale) / 2;
                return turned(around(left, top, left + w, top + h, pad), c.x, c.y, c.st.angle);
            },
            [&](const Image_Cmd& c) { return picture_box(c.pic, c.x, c.y, c.xscale, c.yscale, c.angle); },
            [&](const Sprites& c) {
                // Copies that are not numbers draw nothing, so they add nothing.
                std::optional<Box> all;
                for (const Sprite& s : c.batch) {
                    // Most are not turned; that case apart keeps the sums out of memory.
                    Box one;
                    if (s.angle == 0) {
                        const double left = s.x - c.pic.ox * s.xscale, top = s.y - c.pic.oy * s.yscale;
                        one = around(left, top, left + c.pic.w * s.xscale, top + c.pic.h * s.yscale);
                    } else {
                        one = picture_box(c.pic, s.x, s.y, s.xscale, s.yscale, s.angle);
                    }
                    if (!(std::isfinite(one.x1) && std::isfinite(one.y1) && std::isfinite(one.x2) && std::isfinite(one.y2)))
                        continue;
                    if (all) all->add(one);
                    else all = one;
                }
                return all.value_or(Box{});
            },
            [&](const Image_Part& c) { return around(c.x, c.y, c.x + c.sw * c.xscale, c.y + c.sh * c.yscale); },
            // A clear fills the whole screen whatever the clip.
            [&](const Clear&) { return everywhere; },
            [&](const auto&) { return everywhere; },
        },
        cmd);
    // Anything not a number counts as everywhere.
    if (!(std::isfinite(b.x1) && std::isfinite(b.y1) && std::isfinite(b.x2) && std::isfinite(b.y2))) b = everywhere;
    if (clip.on && !std::holds_alternative<Clear>(cmd)) {
        b.x1 = std::max(b.x1, clip.x - 1);
        b.y1 = std::max(b.y1, clip.y - 1);
        b.x2 = std::min(b.x2, clip.x + std::max(clip.w, 0.0) + 1);
        b.y2 = std::min(b.y2, clip.y + std::max(clip.h, 0.0) + 1);
    }
    // Whole pixels on the screen.
    b.x1 = std::max(std::floor(b.x1), 0.0);
    b.y1 = std::max(std::floor(b.y1), 0.0);
    b.x2 = std::min(std::ceil(b.x2), everywhere.x2);
    b.y2 = std::min(std::ceil(b.y2), everywhere.y2);
    if (b.x2 < b.x1) b.x2 = b.x1;
    if (b.y2 < b.y1) b.y2 = b.y1;
    return b;
}

const Frame_Recorder::Box& Frame_Recorder::box(const std::vector<Cmd>& cmds, Screen_Op& op) {
    if (!op.box) op.box = box_of(cmds[op.at], op.clip);
    return *op.box;
}

std::optional<std::vector<Frame_Recorder::Box>> Frame_Recorder::changed_parts(std::vector<Screen_Op>& ops) {
    if (!last_ops_valid_) return std::nullopt;
    std::vector<Screen_Op>& was = last_ops_;
    auto same = [&](const Screen_Op& a, const Screen_Op& b) {
        return a.alpha == b.alpha && a.blend == b.blend && a.clip == b.clip && last_[a.at] == frame_[b.at];
    };
    // What the two frames share at their start and at their end; the rest differs.
    std::size_t n = std::min(was.size(), ops.size());
    std::size_t head = 0;
    while (head < n && same(was[head], ops[head])) ++head;
    std::size_t tail = 0;
    while (tail < n - head && same(was[was.size() - 1 - tail], ops[ops.size() - 1 - tail])) ++tail;
    if (was.size() + ops.size() - 2 * (head + tail) > max_changed_calls) return std::nullopt;
    auto share = [](const Screen_Op& from, Screen_Op& to) {
        if (from.box && !to.box) to.box = from.box;
    };
    for (std::size_t k = 0; k < head; ++k) share(was[k], ops[k]);
    for (std::size_t k = 0; k < tail; ++k) share(was[was.size() - 1 - k], ops[ops.size() - 1 - k]);

    std::vector<Box> parts;
    auto add = [&](const Box& b) {
        if (b.x2 > b.x1 && b.y2 > b.y1) parts.push_back(b);
    };
    for (std::size_t k = head; k < was.size() - tail; ++k) add(box(last_, was[k]));
    for (std::size_t k = head; k < ops.size() - tail; ++k) add(box(frame_, ops[k]));
    for (Screen_Op& op : ops)
        if (op.fresh) add(box(frame_, op));

    // Parts that meet become one, and a part grows over every inexact call it touches, until neither
    // changes anything.
    const double screen_area = static_cast<double>(screen_w_) * screen_h_;
    std::vector<Box> inexact;
    for (Screen_Op& op : ops)
        if (!exact(frame_[op.at])) inexact.push_back(box(frame_, op));
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size();)
                if (parts[i].meets(parts[j])) {
                    parts[i].add(parts[j]);
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    grew = true;
                } else {
                    ++j;
                }
        if (parts.size() > max_parts) {
            for (std::size_t j = 1; j < parts.size(); ++j) parts[0].add(parts[j]);
            parts.resize(1);
        }
        double area = 0;
        for (const Box& p : parts) area += p.area();
        if (area > max_share * screen_area) return std::nullopt;
        for (const Box& b : inexact) {
            for (Box& p : parts)
                if (p.meets(b) && !holds(p, b)) {
                    p.add(b);
                    grew = true;
                }
        }
    }
    return parts;
}

void Frame_Recorder::draw_parts(std::vector<Screen_Op>& ops, const std::vector<Box>& parts) {
    parts_ops_ = &ops;
    if (parts.empty()) {
        // Nothing on the screen changed; the surfaces may have.
        Box none;
        replay(frame_, &none, surfaces_done_);
    }
    for (std::size_t k = 0; k < parts.size(); ++k) replay(frame_, &parts[k], k == 0 ? surfaces_done_ : no_surfaces);
    parts_ops_ = nullptr;
    // The screen's clip as the frame left it, not narrowed to a part.
    const Clip end = clip_now();
    if (end.on)
        real_.set_clip(Rect{end.x, end.y, end.w, end.h});
    else
        real_.clear_clip();
}

}  // namespace zv
