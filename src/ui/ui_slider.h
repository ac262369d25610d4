#pragma once
#include <optional>

#include "ui/ui_defaults.h"

namespace zv {

// A horizontal track with a knob dragged between uiMin and uiMax. A press within uiSelectSize of the knob
// grabs it; while held (wherever the pointer goes) and on the release the value follows the pointer, clamped
// to the range, and the owner hears every update (handler uiEventNum) with the value unsnapped. What the
// slider and its uiUpdateLabel show is the value snapped down to a multiple of uiInterval.
class ui_slider : public ui_defaults {
  public:
    explicit ui_slider(Engine& engine);

    double uiMin = 1, uiMax = 100;
    double uiValue = 50;
    double uiInterval = 5;
    double uiLineWidth = 5;
    double uiSelectSize = -1;  // knob radius and grab distance; -1 is half the slider's height
    Color uiBackColor2 = c_blue;
    Color uiHiliteColor2 = make_color(0, 128, 128);
    Image uiSlideSprite;  // empty is none
    Ui_Ref uiUpdateLabel;

    bool dragging() const { return dragging_; }
    double select_size() const;
    // The value as shown: snapped down to the interval, counted from 0.
    double shown_value() const;
    // Where the knob's centre is drawn.
    double knob_x() const;

    void on_press() override;
    void on_hold_anywhere() override;
    void on_release_anywhere() override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void follow_pointer();
    bool dragging_ = false;
    std::optional<double> last_sounded_;
};

}  // namespace zv
