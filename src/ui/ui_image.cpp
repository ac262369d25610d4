/*
 * Reuses the animated button's drawing by handing it uiSprite and clearing the pressed look before
 * each draw.
 */
#include "ui/ui_image.h"

namespace zv {

ui_image::ui_image(Engine& engine) : ui_button_ani(engine) {
    add_kind("ui_image");
    uiHoverMode = 0;
    uiSpriteScale = 0;
    uiDrawBackColor = 0;
    sprite = toolkit().images.picture;
    set_nominal_size(64, 64);
}

void ui_image::draw_control(Canvas& c) {
    pressed_look_ = false;
    uiButtonSprite = uiSprite;
    ui_button_ani::draw_control(c);
}

}  // namespace zv
