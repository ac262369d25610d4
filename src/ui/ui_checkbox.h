#pragma once
#include "ui/ui_defaults.h"

namespace zv {

// A caption with a check mark that each press flips. A press tells the owner kind's handler 0, whatever
// uiEventNum says, and clicks.
class ui_checkbox : public ui_defaults {
  public:
    Focus_Kind focus_kind() const override { return Focus_Kind::press; }
    explicit ui_checkbox(Engine& engine);

    void on_press() override;

  protected:
    void draw_control(Canvas& c) override;
};

// Where a check caption is anchored in the room left of its mark, `room` wide from `left`, by uiAlign.
double check_caption_anchor(int align, double left, double room);

// A check mark: the toolkit's box (ticked or not), or its round option (chosen or not), with its left edge at
// `left`, centred on `mid_y`.
void draw_check_mark(Canvas& c, const ui_defaults& control, bool round, bool on, double left, double mid_y);

}  // namespace zv
