#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dialogs/key_rows.h"
#include "ui/ui_button.h"

namespace zv {

// The on-screen keyboard for edit boxes: three rows of character keys in lower case, upper case or symbols,
// and shift, space, the symbols switch, backspace, enter and hide. Laid out on its first frame from an
// 800 x 600 design scaled to uiGUIWidth x uiGUIHeight, it waits below the screen; when an edit box takes
// the focus it slides in, first pushing the screen's controls up if the board would cover the field (and
// again whenever the focus moves on to another field while it is up), and it slides out when the focus leaves the edit boxes (or on uiKeyboardHide). Shift tapped once gives one
// capital, twice within half a second locks them. Its keys are animated buttons it makes and owns; they
// always take the pointer, whatever the board covers.
// User handlers: 0 a key was pressed (the key is the caller), 1 lay out, 2 hide, 3 relabel, 4 show,
// 5 destroy the keys, 6 tell the owner (after Enter).
class ui_keyboard : public ui_defaults {
  public:
    explicit ui_keyboard(Engine& engine);

    static constexpr std::uint64_t double_tap_micros = Typing_Case::double_tap_micros;
    using State = Typing_Case::State;
    static constexpr State lower = Typing_Case::lower, upper = Typing_Case::upper, symbols = Typing_Case::symbols;

    std::array<std::string, 3> uiRow{std::string(lower_rows[0]), std::string(lower_rows[1]), std::string(lower_rows[2])};
    std::array<std::string, 3> uiRowShift{std::string(upper_rows[0]), std::string(upper_rows[1]),
                                          std::string(upper_rows[2])};
    std::array<std::string, 3> uiRowAlt{std::string(symbol_rows[0]), std::string(symbol_rows[1]),
                                        std::string(symbol_rows[2])};
    std::array<double, 3> uiRowStartX{10, 30, 130};
    std::array<double, 3> uiRowSpacingX{0, 0, 0};
    std::array<double, 4> uiRowStartY{};  // computed by the layout
    double uiKeyboardHeight = 270;
    double uiSetDepth = -99999;
    int uiKeyboardShow = 0, uiKeyboardHide = 0;
    std::string uiBackStr, uiShiftStr, uiEnterStr, uiHideStr;
    std::string uiStateStr = "?123", uiStateStrAlt = "ABC";
    Color uiKeyBackColor = 12632256, uiKeyBackColor2 = 12632256;
    Color uiKeyTextColor = c_black;
    Color uiKeyDownColor = c_yellow;
    Color uiSKeyBackColor = c_dark_grey, uiSKeyBackColor2 = c_dark_grey;
    Color uiSKeyTextColor = c_yellow;
    Color uiSKeyDownColor = 8421376;
    Color uiBackColor2 = c_navy;
    int uiTouchKey = 1;
    double uiBackScale = 0.85;
    Image uiKeySprite;  // empty is none
    double uiKeySpriteScale = 0.8;
    Owner_Ref uiEventInstance;  // a single owner told of Enter, besides any owner kind

    int typing_state() const { return case_.state(); }
    bool caps_lock() const { return case_.caps(); }
    bool shown() const { return shown_; }
    bool laid_out() const { return laid_out_; }
    double slide() const { return slide_; }
    double board_top() const { return board_top_; }
    double board_height() const { return board_h_; }
    double key_width() const { return key_w_; }
    double key_height() const { return key_h_; }
    // The character keys row by row, then backspace, shift, space, enter, switch and hide.
    const std::vector<Ui_Ref>& keys() const { return keys_; }
    ui_button_ani* key(const std::string& name, const std::string& caption = "") const;

    void on_step() override;
    void on_user(int n, Instance* caller) override;
    void on_destroy() override;

  protected:
    void draw_control(Canvas& c) override;

  private:
    void lay_out();
    void show();
    void hide();
    void relabel();
    // Slides the screen so that the focused field lies above the board (or back down, when it needs less),
    // and lets only what the board then covers stop taking the pointer.
    void push_focus_into_view();
    // Where a control belongs with the screen not slid.
    double home_of(const ui_defaults& c) const;
    void key_pressed(ui_button_ani& k);
    void destroy_keys();
    bool is_key(const ui_defaults& c) const;
    ui_button_ani* special(std::size_t which) const;
    // Starts a move of `c` that lands on y = `to`, replacing any move it is making.
    void slide_to(ui_defaults& c, double to, int type, int length);
    ui_button_ani& make_key(double left, double top, double w, double h, double depth, const std::string& name);

    Typing_Case case_;
    double slide_ = 0;
    bool shown_ = false, laid_out_ = false;
    double board_top_ = 0, board_h_ = 0, key_w_ = 0, key_h_ = 0;
    std::vector<Ui_Ref> keys_;
    std::size_t char_keys_ = 0;
    // Where each control pushed up by the slide belongs, and the controls whose pointer the board took.
    std::vector<std::pair<Ui_Ref, double>> homes_;
    std::vector<Ui_Ref> covered_;
};

}  // namespace zv
