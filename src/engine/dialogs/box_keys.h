#pragma once
#include <string>
#include <vector>

#include "engine/dialogs/dialog_types.h"
#include "engine/dialogs/key_rows.h"
#include "engine/gfx/canvas.h"
#include "engine/input/events.h"

namespace zv {

// The game's own keyboard along the bottom of the screen, under a box that asks for an entry, for a player
// with no keyboard of their own: a keypad of digits, "," and "." for an amount, the letter rows with shift and
// the symbols for a text; each with delete, OK and Cancel. Keys are a fingertip high on a phone.
//   Pointer: the key under the finger is lit while it is down (a drag moves the light) and acts when the
//   finger lifts over it. Keys: the arrows move a ring among the keys; Enter presses the ringed one.
class Box_Keys {
  public:
    explicit Box_Keys(Entry layout);

    struct Key_Cap {
        enum Does { type, back, shift, symbols, ok, cancel } does = type;
        std::string text;  // what it types (type keys); its caption otherwise
        Rect r;
        int row = 0;
    };
    // What a key did: typed text, or one of back, ok, cancel (shift and the switch act inside).
    struct Press {
        enum Kind { nothing, type, back, ok, cancel } kind = nothing;
        std::string text;
    };

    static constexpr double key_h = 74;  // 45 CSS pixels on an 844 x 390 phone, a fingertip
    static constexpr double gap = 8, pad = 12;
    static constexpr double height = 4 * key_h + 3 * gap + 2 * pad;

    Entry layout() const { return layout_; }
    Rect board() const;
    const std::vector<Key_Cap>& keys() const { return keys_; }
    // The key that shows `text` or, for the others, their caption ("OK", "Cancel", "delete", "shift", "?123").
    const Key_Cap* key(const std::string& text) const;
    const Typing_Case& typing() const { return case_; }

    // A pointer event; a lift over a key says what it did.
    Press take(const Event& e, std::uint64_t now_micros);
    bool holds_pointer() const { return lit_ >= 0 || down_; }
    int lit() const { return lit_; }
    int ring() const { return ring_; }
    // Moves the ring one key in a direction (the first move puts it on the first key).
    void move_ring(int dx, int dy);
    Press press_ring(std::uint64_t now_micros);

    void draw(Canvas& c) const;

  private:
    void lay_out();
    void relabel();
    int key_at(double x, double y) const;
    Press act(int i, std::uint64_t now_micros);

    Entry layout_;
    Typing_Case case_;
    std::vector<Key_Cap> keys_;
    bool down_ = false;  // pressed on the board
    int lit_ = -1;       // the key under the finger while it is down
    int ring_ = -1;      // the key the arrows are on
};

}  // namespace zv
