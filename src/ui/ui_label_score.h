#pragma once
#include "ui/ui_label.h"

namespace zv {

// A label whose number counts toward a new value: set uiSetScore and it moves by uiScoreInc a frame, taking
// the value at once when within one step of it. While counting it can throw sparks above or below itself,
// and its looping effects (pulse, wobble...) run only while it counts.
class ui_label_score : public ui_label {
  public:
    explicit ui_label_score(Engine& engine);

    double uiSetScore = -1;
    double uiScoreInc = 10;
    int uiScoreLength = 1, uiScoreDec = 0;
    int uiEffectAbove = -1, uiEffectBelow = -1;  // -1 none; the toolkit has one spark, any other number is it
    Color uiEffectColor = c_yellow;
    int uiEffectDelay = 5;

    double shown_value() const { return shown_; }
    double target() const { return target_; }
    bool counting() const { return shown_ != target_; }

    void on_step() override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void spark(int kind, double in_depth);
    double shown_ = 0, target_ = 0, step_ = 0;
    int since_spark_ = 0;
};

// A number written `width` characters wide at least (padded with spaces in front) with `decimals` decimals.
std::string padded_number(double v, int width, int decimals);

}  // namespace zv
