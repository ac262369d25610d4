#pragma once
// What the game's on-screen keyboards have in common, the boxes' and the toolkit's: the letter rows and
// how shift and the symbols switch change them.
#include <array>
#include <cstdint>
#include <string_view>

namespace zv {

inline constexpr std::array<std::string_view, 3> lower_rows{"qwertyuiop", "asdfghjkl", "zxcvbnm,."};
inline constexpr std::array<std::string_view, 3> upper_rows{"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM<>"};
inline constexpr std::array<std::string_view, 3> symbol_rows{"1234567890", "!@$%&-+()", "[]~\\/:;'\""};

// The keys' case: shift tapped once gives one capital, twice within half a second locks them, and a later
// tap goes back to lower case; the switch goes to the symbols and back.
class Typing_Case {
  public:
    static constexpr std::uint64_t double_tap_micros = 500'000;
    enum State { lower = 0, upper = 1, symbols = 2 };

    State state() const { return state_; }
    bool caps() const { return caps_; }
    const std::array<std::string_view, 3>& rows() const {
        return state_ == symbols ? symbol_rows : state_ == upper ? upper_rows : lower_rows;
    }

    void shift(std::uint64_t now_micros);
    void switch_symbols() { state_ = state_ != symbols ? symbols : caps_ ? upper : lower; }
    // A character was typed: one capital is used up.
    void typed() {
        if (state_ == upper && !caps_) state_ = lower;
    }
    // The keyboard comes up: lower case, unless a capital is waiting.
    void come_up() {
        if (state_ == upper) return;
        state_ = lower;
        caps_ = false;
    }

  private:
    State state_ = lower;
    bool caps_ = false;
    bool tapped_ = false;
    std::uint64_t last_tap_ = 0;
};

inline void Typing_Case::shift(std::uint64_t now) {
    if (tapped_ && now >= last_tap_ && now - last_tap_ < double_tap_micros) {
        caps_ = true;
        state_ = lower;
    } else {
        caps_ = false;
        last_tap_ = now;
        tapped_ = true;
    }
    state_ = state_ == lower ? upper : lower;
}

}  // namespace zv
