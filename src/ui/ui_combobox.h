#pragma once
#include <string>
#include <vector>

#include "ui/ui_defaults.h"

namespace zv {

class ui_listbox;

// A drop-down list: the current text with an arrow; a press opens a plain list of the items below the box
// (above it, for good, once there was no room below), and a pick sets the text and itemindex and tells the
// owner (handler uiEventNum). The list closes a fifth of a second after a pick, on a second press of the
// box, or when the focus goes anywhere else. While it is open the controls under it ignore the pointer.
// User handler 0: a row was picked (the list is the caller). Frame timer 0: close the list.
class ui_combobox : public ui_defaults {
  public:
    Focus_Kind focus_kind() const override { return Focus_Kind::drop_down; }
    explicit ui_combobox(Engine& engine);
    ~ui_combobox() override;

    std::vector<std::string> items{"Items Not Set"};
    int itemindex = -1;
    int uiDrawArrowUp = 0;

    bool is_open() const { return static_cast<bool>(list_); }
    ui_listbox* open_list() const;
    // Where the open list lies (empty when closed).
    Rect list_rect() const { return list_rect_; }
    // The keys on an open list: move its highlight by `step` rows (from the box's pick when none is lit),
    // to the first or the last row; take the lit row as a pick; close it with nothing taken.
    void move_highlight(int step);
    void highlight_end(bool last);
    void take_highlight();
    void close_list() { close(); }

    void on_press() override;
    void on_step() override;
    void on_user(int n, Instance* caller) override;
    void on_timer(int n) override;
    void on_destroy() override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void open();
    void close();
    Ui_Ref list_;
    Rect list_rect_;
    double hover_x_ = -1, hover_y_ = -1;
    std::vector<Ui_Ref> blocked_;  // controls under the list whose pointer it took
    std::vector<Ui_Ref> hidden_;   // those of them it hid, so that they do not show through its fade-in
};

}  // namespace zv
