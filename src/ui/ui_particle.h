#pragma once
#include "engine/engine.h"

namespace zv {

// A short-lived star that drifts up and fades: the sparkle of animated controls and the spark of counting
// labels. Sizes 0 small, 1 medium, 2 large.
class ui_particle : public Instance {
  public:
    ui_particle(Engine& engine, int size, Color color);

    void on_step() override;
    void on_draw(Canvas& c) override;

    int life = 0;  // frames left

  private:
    int total_;
    double spin_;
    double scale_;
    Color color_;
    Image star_;
};

}  // namespace zv
