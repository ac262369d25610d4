#pragma once
#include <string>
#include <vector>

#include "ui/ui_defaults.h"

namespace zv {

// A column of captions, each with a mark, in rows of equal height. One choice (uiMultiSelect 0): the last
// pressed row, itemindex, is the one checked, like a radio button. Several (1): a press flips that row's
// entry in itemschecked. Either way a press tells the owner (handler uiEventNum) and clicks. uiTextLabel,
// when set, is a caption in a band just above the group.
class ui_checkgroup : public ui_defaults {
  public:
    explicit ui_checkgroup(Engine& engine);

    std::vector<std::string> items{"Items Not Set"};
    std::vector<int> itemschecked{0};
    int itemindex = -1;

    // Rows are the group's height over the number of items, in whole pixels.
    double row_height() const;
    bool row_checked(int row) const;

    void on_press() override;

  protected:
    void draw_control(Canvas& c) override;
};

}  // namespace zv
