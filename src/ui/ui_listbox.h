#pragma once
#include "ui/ui_list_base.h"

namespace zv {

// The plain list: rows of one line height drawn straight onto the screen, under an optional header band;
// also the drop-down list of a combo box (uiComboID). A pick is reported at once: to the owner, then to the
// combo box (its user handler numbered by this list's uiEventNum), then the click sounds.
class ui_listbox : public List_Base {
  public:
    explicit ui_listbox(Engine& engine);

    int uiDrawHeader = 1;
    int uiShowArrows = 0;
    Ui_Ref uiComboID;
    // The row drawn at screen height `py`, if any.
    std::optional<int> row_under(double py) const;

  protected:
    void draw_control(Canvas& c) override;
    void pick(double press_x, double press_y) override;
    void report_pick() override;
    std::optional<std::pair<double, double>> row_span(int n) const override;
    double content_start() const override { return y + (uiDrawHeader == 1 ? th_ : 0); }
    double view_extent() const override;

    void after_wrap() override { measure_line_height(canvas()); }

  private:
    void draw_row(Canvas& c, int i, double top, double w);
};

}  // namespace zv
