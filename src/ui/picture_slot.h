#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/gfx/canvas.h"

namespace zv {

// A large picture painted when first wanted and kept only while something holds it. A screen's instances
// and backgrounds hold what they show, so the picture goes with the last screen showing it and is painted
// again, the same, the next time it is wanted: memory stays with the screen in hand over a long game.
class Picture_Slot {
  public:
    using Paint = std::function<Image(Canvas&)>;
    Picture_Slot() = default;
    Picture_Slot(Canvas& c, Paint paint) : canvas_(&c), paint_(std::move(paint)) {}

    // An empty Image for a slot given nothing to paint.
    Image get() const {
        if (auto held = held_.lock()) return Image(std::move(held));
        if (!paint_) return {};
        Image img = paint_(*canvas_);
        held_ = img.weak();
        return img;
    }
    operator Image() const { return get(); }

  private:
    Canvas* canvas_ = nullptr;
    Paint paint_;
    mutable std::weak_ptr<Image::Impl> held_;
};

}  // namespace zv
