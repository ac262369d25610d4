/*
 * Remembers where and when a press began, and on the release decides from the distance and time
 * whether it was a swipe.
 */
#include "ui/ui_swipe.h"

#include <cmath>

namespace zv {

ui_swipe::ui_swipe(Engine& engine) : Instance("ui_swipe"), engine_(engine) {}

void ui_swipe::on_press_anywhere() {
    const Input& in = runtime().input();
    pressed_ = true;
    press_x_ = in.x;
    press_y_ = in.y;
    press_time_ = engine_.clock.micros();
}

void ui_swipe::on_release_anywhere() {
    // Cleared before the early returns, so a release that is no swipe leaves no old direction
    // behind.
    SwipedLeft = SwipedRight = SwipedUp = SwipedDown = 0;
    if (!pressed_) return;  // pressed before the detector was there
    pressed_ = false;
    const std::uint64_t now = engine_.clock.micros();
    if (now < press_time_ || now - press_time_ > longest_swipe_micros) return;
    const Input& in = runtime().input();
    const double dx = in.x - press_x_, dy = in.y - press_y_;
    const double least = uiSwipeLength * screen_width;
    // One axis alone must reach the length: with 150 needed, a diagonal of 140 by 140 is refused.
    if (!(std::fabs(dx) >= least || std::fabs(dy) >= least)) return;
    if (std::fabs(dx) > std::fabs(dy))
        (dx > 0 ? SwipedRight : SwipedLeft) = 1;
    else
        (dy > 0 ? SwipedDown : SwipedUp) = 1;
    if (!uiEventObject.empty()) runtime().notify(uiEventObject, uiEventNum, this);
}

}  // namespace zv
