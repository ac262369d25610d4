/*
 * Gives a screen's objects their shared behaviour: kind names, pointer area, timers, destruction
 * and default drawing.
 */
#include "engine/runtime/instance.h"

#include <cmath>

#include "engine/runtime/runtime.h"

namespace zv {

Instance::Instance(std::string_view kind) {
    // The base kind goes in first and derived constructors append theirs, so the last entry is the
    // most derived.
    kinds_.emplace_back(kind);
    timers_.fill(-1);
}

bool Instance::is_kind(std::string_view k) const {
    for (const auto& n : kinds_)
        if (n == k) return true;
    return false;
}

Rect Instance::bounds() const {
    if (sprite.valid()) {
        double w = sprite.width() * xscale, h = sprite.height() * yscale;
        double left = x - sprite.origin_x() * xscale, top = y - sprite.origin_y() * yscale;
        // A negative scale mirrors the sprite to the other side of its origin. With x 100, origin
        // 0, width 32 and xscale -1, left moves from 100 to 68 and w becomes 32.
        if (w < 0) {
            left += w;
            w = -w;
        }
        if (h < 0) {
            top += h;
            h = -h;
        }
        return {left, top, w, h};
    }
    return {x, y, box_w, box_h};
}

void Instance::destroy() {
    if (!alive_) return;
    // Cleared before the handler runs, so a destroy() call inside on_destroy returns at once
    // instead of recursing.
    alive_ = false;
    on_destroy();
}

void Instance::set_timer(int n, int frames) {
    if (n < 0 || n >= timer_count) return;
    timers_[static_cast<std::size_t>(n)] = frames;
    timer_set_in_[static_cast<std::size_t>(n)] = runtime_ ? runtime_->frame_number() : 0;
}

int Instance::timer(int n) const {
    if (n < 0 || n >= timer_count) return -1;
    return timers_[static_cast<std::size_t>(n)];
}

void Instance::draw_self(Canvas& c) const {
    if (!sprite.valid() || sprite.frames() <= 0) return;
    int f = ((frame % sprite.frames()) + sprite.frames()) % sprite.frames();
    c.image(sprite, f, x, y, xscale, yscale, angle, image_blend, image_alpha);
}

void Instance::on_draw(Canvas& c) { draw_self(c); }

}  // namespace zv
