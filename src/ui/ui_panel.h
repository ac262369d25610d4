#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "ui/ui_defaults.h"

namespace zv {

// A shaded or picture-filled plate that groups the controls anchored to it (their uiAnchor). Disabling or
// hiding the panel disables or hides its children and gives each its own state back when the panel is
// enabled or shown again; a modal panel (uiSetModal = 1) takes the pointer from every control outside it.
// User handlers: 1 record the children and impose the panel's state, 2 give the children their states back,
// 3 block everything outside the panel, 4 lift the block.
class ui_panel : public ui_defaults {
  public:
    explicit ui_panel(Engine& engine);

    Color uiBackColor2 = c_blue;  // 0 is the same as uiBackColor
    int uiDrawRectangle = 0;
    Image uiPanelSprite;  // empty is none
    int uiSpriteIndex = 0;
    double uiSpriteScale = 1;  // 0 stretches the picture over the panel
    int uiSetModal = 0;

    bool modal_block() const { return modal_; }
    // Whether `c` hangs from this panel, directly or through other controls anchored to it.
    bool holds(const ui_defaults& c) const;

    void on_step() override;
    void on_user(int n, Instance* caller) override;
    void on_destroy() override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    enum class Change { enabled, visible };
    std::vector<ui_defaults*> children() const;
    void impose(Change what);
    void restore(Change what);
    void block();
    void lift();

    std::optional<int> seen_enabled_, seen_visible_;
    Change pending_ = Change::enabled;  // what handlers 1 and 2 act on
    std::vector<std::pair<Ui_Ref, int>> kept_enabled_, kept_visible_;
    std::vector<Ui_Ref> blocked_;
    bool modal_ = false;
};

}  // namespace zv
