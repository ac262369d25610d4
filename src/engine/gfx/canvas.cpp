/*
 * Default versions of Canvas calls for backends with nothing better: batches become one image()
 * call per copy, and the combined ground call declines.
 */
#include "engine/gfx/canvas.h"

#include "engine/gfx/utf8.h"

namespace zv {

bool Canvas::can_draw(std::string_view s, int, bool) {
    const auto points = utf8_code_points(s);
    if (!points) return false;
    // Line breaks are control characters too, so text containing 0x0A is refused.
    for (char32_t cp : *points)
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
    return true;
}

void Canvas::sprites(const Image& img, const std::vector<Sprite>& batch) {
    if (batch.size() > max_sprites) return;
    for (const Sprite& s : batch) image(img, s.frame, s.x, s.y, s.xscale, s.yscale, s.angle, s.tint, s.alpha);
}

bool Canvas::sprites_on_ground(const Image&, const Image&, const std::vector<Sprite>&) { return false; }

}  // namespace zv
