#pragma once
#include <string>

#include "ui/ui_defaults.h"

namespace zv {

class ui_label;

// A speech bubble pointing at its drawing point (where it was placed): uiBubblePos 0 lies up and right of
// it, 1 down and right, 2 down and left, 3 up and left. Setting uiTextValue lays the text out in a label of
// the bubble's own, sizing the bubble to uiBubbleWidth and growing it downward in proportion when the text
// is taller than its text area; the text is then taken (uiTextValue empties). A release on it closes it
// (uiKillPress), and so does time (uiAutoDestroy): max(30, characters x uiCloseFactor) frames. Closing
// fades it (or pops it down) and then destroys it with its label.
// User handlers: 0 lay out, 1 close, 2 compute the text area. Frame timer 0: time to close.
class ui_bubble : public ui_defaults {
  public:
    explicit ui_bubble(Engine& engine);

    Image uiBubbleSprite;  // empty: a drawn rounded box
    int uiSpriteIndex = 0;
    int uiBubblePos = 0;
    double uiBubbleWidth = -1;  // taken from the bubble's width when it is made
    int uiAutoSize = 1;
    double uiBubbleMin = 50;
    // The text area, from the top-left corner of the bubble's box.
    double uiTextPosX = 10, uiTextPosY = 10, uiTextWidth = 0, uiTextHeight = 0;
    int uiKillPress = 1;
    int uiAutoDestroy = 1;
    double uiCloseFactor = 1;
    int uiFadeOnKill = 1;
    Color uiBackColor2 = c_black;

    ui_label* label() const;
    bool closing() const { return closing_; }
    // The text last laid out.
    const std::string& text() const { return text_; }
    // The box at full size, on the screen.
    Rect box() const;
    // The box as drawn now, its size factor applied about its centre.
    Rect bounds() const override;

    void on_create() override;
    void on_draw(Canvas& c) override;
    void on_release() override;
    void on_timer(int n) override;
    void on_destroy() override;
    void on_user(int n, Instance* caller) override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void lay_out();
    void compute_text_area();
    void close();
    double full_width() const;
    double full_height() const;
    double size_factor() const;
    Ui_Ref label_;
    std::string text_;
    double label_x_ = 0, label_y_ = 0;  // the label's place at full size
    bool closing_ = false;
};

// A bubble at (x, y) in the toolkit's look: its picture, white text outlined in black in font 18, in front of
// everything, popping up; `autoclose` 1 closes it after a time.
ui_bubble& bubble(Engine& engine, double x, double y, const std::string& text, double width, int direction,
                  int autoclose);

}  // namespace zv
