#pragma once
#include <cstdint>
#include <string>

#include "engine/engine.h"

namespace zv {

// An invisible detector of quick swipes anywhere on the screen. A release within 400 ms of its press, at
// least uiSwipeLength of the screen's width away across or down, is a swipe in the direction it went
// furthest (a tie counts as up or down); the owner kind hears it (handler uiEventNum) with the detector as
// the caller and reads the four flags.
class ui_swipe : public Instance {
  public:
    explicit ui_swipe(Engine& engine);

    static constexpr std::uint64_t longest_swipe_micros = 400'000;

    double uiSwipeLength = 0.15;
    std::string uiEventObject;  // an object kind; empty is none
    int uiEventNum = 0;
    std::string uiControlName;
    int SwipedLeft = 0, SwipedRight = 0, SwipedUp = 0, SwipedDown = 0;

    void on_press_anywhere() override;
    void on_release_anywhere() override;
    void on_draw(Canvas&) override {}

  private:
    Engine& engine_;
    bool pressed_ = false;
    double press_x_ = 0, press_y_ = 0;
    std::uint64_t press_time_ = 0;
};

}  // namespace zv
