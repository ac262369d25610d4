#pragma once
#include <string>
#include <vector>

#include "ui/ui_defaults.h"

namespace zv {

// A text label. A text wider than the label is wrapped like a memo (then every "#" and line feed starts a
// line); one that fits is drawn as it is. Optional outline and shadow in uiBackColor2; follows the base's
// pulse, squash and wobble. User handler 1 lays the text out now.
class ui_label : public ui_defaults {
  public:
    explicit ui_label(Engine& engine);

    Color uiBackColor2 = make_color(192, 192, 192);
    double uiLineSpacing = 1;
    int uiCenterWrap = 1;
    int uiDrawOutlines = 0;
    int uiDrawShadows = 0;

    // The lines as last laid out.
    std::vector<std::string> items;
    bool multi_line() const { return multi_line_; }

    void on_user(int n, Instance* caller) override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void lay_out(Canvas& c, double text_xscale);
    void wrap(Canvas& c, double text_xscale);
    std::string laid_out_;
    bool multi_line_ = false;
    bool laid_out_once_ = false;
};

// The cash label: a label with a green outline and shadow colour.
class ui_Label_Cash : public ui_label {
  public:
    explicit ui_Label_Cash(Engine& engine);
};

// One line of text, neither wrapped nor shortened, vertically centred, on an optional plain plate.
class One_Line_Label : public ui_defaults {
  protected:
    explicit One_Line_Label(Engine& engine);
    void draw_control(Canvas& c) override;
    virtual Text_Style text_style() const;
};

// The splash screen's label, always in the splash font (bold, 36 pixels).
class ui_Label_Splash : public One_Line_Label {
  public:
    explicit ui_Label_Splash(Engine& engine);
    static constexpr int splash_font = 36;

  protected:
    Text_Style text_style() const override;
};

class ui_Label_Quotes : public One_Line_Label {
  public:
    explicit ui_Label_Quotes(Engine& engine);
};

class ui_Label_Switch : public One_Line_Label {
  public:
    explicit ui_Label_Switch(Engine& engine);
};

}  // namespace zv
