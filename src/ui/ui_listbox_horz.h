#pragma once
#include "ui/ui_list_base.h"

namespace zv {

// A horizontal strip of cells of one width (uiItemWidth), each with an optional image from `sprites`, drawn
// through an off-screen image; a cell may be drawn by the routine named in uiCustomDrawScript (see Cell_Draw).
// A pick is reported to the owner uiDelayEvent frames later; the click sounds at once.
class ui_listbox_horz : public List_Base {
  public:
    explicit ui_listbox_horz(Engine& engine);

    int uiDelayEvent = 1;
    int uiMoveToTop = 0;
    double uiItemWidth = 100;
    std::vector<Image> sprites{Image{}};
    int uiSpriteIndex = 0;
    int uiSpriteAlign = 1, uiSpriteAlignV = 0;
    double uiSpriteScale = 1;
    int uiAutoSelect = 0;
    int uiSnapLeft = 0;
    double uiLeftMargin = 0;

    void on_destroy() override;
    void on_user(int n, Instance* caller) override;

  protected:
    bool vertical() const override { return false; }
    void draw_control(Canvas& c) override;
    void pick(double press_x, double press_y) override;
    void report_pick() override;
    void motion_start() override;

  private:
    double cell_width() const { return std::isfinite(uiItemWidth) && uiItemWidth >= 1 ? uiItemWidth : 1; }
    void draw_cell(Canvas& c, int i, double left, double h);
    void draw_arrows(Canvas& c);
    Surface image_;
};

}  // namespace zv
