#pragma once
#include "ui/ui_button.h"

namespace zv {

// A picture that acts like an animated button: `uiSprite` stretched over the control, following its zoom,
// pulse, wobble and fading, with no plate, no hover effect and no pressed look; tinted only while latched.
class ui_image : public ui_button_ani {
  public:
    explicit ui_image(Engine& engine);

    Image uiSprite;

  protected:
    void draw_control(Canvas& c) override;
};

}  // namespace zv
