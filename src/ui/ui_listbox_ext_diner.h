#pragma once
#include <string_view>

#include "ui/ui_list_base.h"

namespace zv {

// The extended list: rows drawn into an off-screen image, each by the line-draw routine named in
// uiCustomDrawScript (see Ext_Line_Draw), which returns the row's height; rows may differ in height or take
// none. Only rows near the visible part are drawn; rows far above are measured at opacity 0. A pick is
// reported to the owner uiDelayEvent frames later; the click sounds at once.
class ui_listbox_ext_Diner : public List_Base {
  public:
    explicit ui_listbox_ext_Diner(Engine& engine);

    // Above the visible part the image keeps this margin, the tallest row it expects.
    static constexpr int margin = 128;

    int uiDrawHeader = 1;
    int uiShowArrows = 0;
    int uiDelayEvent = 1;
    int uiMoveToTop = 0;
    int uiHoverSelect = 0;

    void on_step() override;
    void on_destroy() override;

    // The chosen row when the player can see it chosen: it takes room as last drawn, and a row of `table`
    // has a first cell; -1 otherwise (nothing chosen, or a row that shows nothing).
    int shown_choice() const;

  protected:
    void draw_control(Canvas& c) override;
    void pick(double press_x, double press_y) override;
    void report_pick() override;
    void motion_start() override;

  private:
    void draw_row(Canvas& c, int i, double top, double w);
    Surface image_;
};

// The row chosen, and seen chosen, in a list of the current screen drawn by `routine`; -1 when there is none.
// Actions on a row take it from here, so a number chosen on another screen or list never counts.
int chosen_row(Runtime& rt, std::string_view routine);

}  // namespace zv
