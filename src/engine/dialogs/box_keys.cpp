/*
 * Lays out, labels, hit-tests and paints an on-screen keyboard. The constructor builds the list of
 * keys once, row by row, and the light and the ring are indices into that list. Pointer events go
 * through take() and the ring through press_ring(); both end in act(), which returns what the key
 * did or changes the typing case itself. After a change of case relabel() rewrites the captions in
 * place, so positions and indices stay valid.
 */
#include "engine/dialogs/box_keys.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/backend.h"
#include "engine/dialogs/box_look.h"
#include "engine/gfx/utf8.h"

namespace zv {

namespace {

constexpr double board_top = screen_height - Box_Keys::height;
// Rows 0 to 3 fit the board exactly: row 3 ends at 12 + 3 * 82 + 74 = 332, which leaves the 12 of
// padding below it.
constexpr double row_top(int r) { return board_top + Box_Keys::pad + r * (Box_Keys::key_h + Box_Keys::gap); }

// The keypad's keys: wide, since a landscape screen has the room.
constexpr double pad_key_w = 168;
// Centres four keys and three gaps, 4 * 168 + 3 * 8 = 696 wide.
constexpr double pad_left = (screen_width - 4 * pad_key_w - 3 * Box_Keys::gap) / 2;
// The letters: ten across the top row.
constexpr double letter_w = 78, letter_gap = 6;

}  // namespace

Box_Keys::Box_Keys(Entry layout) : layout_(layout) { lay_out(); }

Rect Box_Keys::board() const { return {0, board_top, static_cast<double>(screen_width), height}; }

// The order of the add() calls matters: relabel() hands out characters in that order, and the
// first key added is where the ring starts.
void Box_Keys::lay_out() {
    keys_.clear();
    const auto add = [&](Key_Cap::Does does, std::string text, double x, int row, double w) {
        keys_.push_back({does, std::move(text), {x, row_top(row), w, key_h}, row});
    };
    if (layout_ == Entry::amount) {
        // 1 2 3 delete / 4 5 6 , / 7 8 9 . / Cancel 0 OK
        const char* const grid[3][4] = {{"1", "2", "3", ""}, {"4", "5", "6", ","}, {"7", "8", "9", "."}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) {
                const double x = pad_left + k * (pad_key_w + gap);
                // The top right corner is the delete key, so the grid's blank entry there is not
                // used.
                if (r == 0 && k == 3) add(Key_Cap::back, "delete", x, r, pad_key_w);
                else add(Key_Cap::type, grid[r][k], x, r, pad_key_w);
            }
        add(Key_Cap::cancel, "Cancel", pad_left, 3, pad_key_w);
        add(Key_Cap::type, "0", pad_left + pad_key_w + gap, 3, pad_key_w);
        // OK covers two columns and the gap between them, 344 wide, and so ends flush with the
        // rows above.
        add(Key_Cap::ok, "OK", pad_left + 2 * (pad_key_w + gap), 3, 2 * pad_key_w + gap);
        return;
    }
    // The letter rows, then shift and delete either side of the third, then the switch, space, Cancel, OK.
    const double wide = 90;
    for (int r = 0; r < 3; ++r) {
        const double n = static_cast<double>(utf8_count(lower_rows[static_cast<std::size_t>(r)]));
        // Ten letters take 10 * 78 + 9 * 6 = 834; the third row also makes room for a wide key and
        // a gap on either side.
        double row_w = n * letter_w + (n - 1) * letter_gap;
        if (r == 2) row_w += 2 * (wide + letter_gap);
        double x = (screen_width - row_w) / 2;
        if (r == 2) {
            add(Key_Cap::shift, "shift", x, r, wide);
            x += wide + letter_gap;
        }
        // The letters are added without text; relabel() at the end fills them in for the current
        // case.
        for (int k = 0; k < static_cast<int>(n); ++k, x += letter_w + letter_gap) add(Key_Cap::type, "", x, r, letter_w);
        if (r == 2) add(Key_Cap::back, "delete", x, r, wide);
    }
    const double switch_w = 120, space_w = 400, answer_w = 150;
    double x = (screen_width - switch_w - space_w - 2 * answer_w - 3 * letter_gap) / 2;
    add(Key_Cap::symbols, "?123", x, 3, switch_w);
    x += switch_w + letter_gap;
    add(Key_Cap::type, " ", x, 3, space_w);
    x += space_w + letter_gap;
    add(Key_Cap::cancel, "Cancel", x, 3, answer_w);
    x += answer_w + letter_gap;
    add(Key_Cap::ok, "OK", x, 3, answer_w);
    relabel();
}

void Box_Keys::relabel() {
    if (layout_ != Entry::text) return;
    const auto& rows = case_.rows();
    // One cursor runs through all three rows. Each row of characters must match the number of
    // letter keys in it: a surplus character would drive the cursor to the end of the list and
    // leave later rows unlabelled, and a missing one would leave an old caption standing. The
    // space bar, in row 3, is not reached.
    std::size_t at = 0;
    for (int r = 0; r < 3; ++r) {
        const auto chars = utf8_chars(rows[static_cast<std::size_t>(r)]);
        for (const std::string& ch : chars) {
            while (at < keys_.size() && (keys_[at].does != Key_Cap::type || keys_[at].row != r)) ++at;
            if (at < keys_.size()) keys_[at++].text = ch;
        }
    }
    // The switch names where it leads, not the state the keys are in.
    for (Key_Cap& k : keys_)
        if (k.does == Key_Cap::symbols) k.text = case_.state() == Typing_Case::symbols ? "ABC" : "?123";
}

const Box_Keys::Key_Cap* Box_Keys::key(const std::string& text) const {
    for (const Key_Cap& k : keys_)
        if (k.text == text) return &k;
    return nullptr;
}

int Box_Keys::key_at(double x, double y) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i].r.contains(x, y)) return static_cast<int>(i);
    // Between two keys a finger still means the nearer one.
    int best = -1;
    // A point farther than one gap from every key hits nothing, so the outer edge of the board is
    // dead.
    double best_d = gap;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Rect& r = keys_[i].r;
        // Distance to the key's edge on each axis, 0 while the point is within its span.
        const double dx = std::max({r.x - x, 0.0, x - (r.x + r.w)}), dy = std::max({r.y - y, 0.0, y - (r.y + r.h)});
        const double d = std::hypot(dx, dy);
        if (d <= best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

Box_Keys::Press Box_Keys::act(int i, std::uint64_t now) {
    // Takes the -1 of key_at() and of an unset ring as no key.
    if (i < 0 || i >= static_cast<int>(keys_.size())) return {};
    // A copy, because relabel() below may change this key's caption before its text is returned: a
    // capital typed after shift must be reported as the capital.
    const Key_Cap k = keys_[static_cast<std::size_t>(i)];
    switch (k.does) {
    case Key_Cap::type:
        case_.typed();
        relabel();
        return {Press::type, k.text};
    case Key_Cap::back: return {Press::back, ""};
    case Key_Cap::ok: return {Press::ok, ""};
    case Key_Cap::cancel: return {Press::cancel, ""};
    case Key_Cap::shift: case_.shift(now); break;
    case Key_Cap::symbols: case_.switch_symbols(); break;
    }
    relabel();
    return {};
}

Box_Keys::Press Box_Keys::take(const Event& e, std::uint64_t now) {
    if (const auto* d = std::get_if<Ev_Pointer_Down>(&e)) {
        // Remembers that the press began on the board; moves and lifts without that are ignored.
        down_ = board().contains(d->x, d->y);
        lit_ = down_ ? key_at(d->x, d->y) : -1;
        // Touching a key puts the ring away, so a later Enter does not press a key the player has
        // left.
        if (lit_ >= 0) ring_ = -1;
    } else if (const auto* m = std::get_if<Ev_Pointer_Move>(&e)) {
        if (down_) lit_ = key_at(m->x, m->y);
    } else if (const auto* u = std::get_if<Ev_Pointer_Up>(&e)) {
        const bool was_down = down_;
        down_ = false;
        lit_ = -1;
        // The key under the lift acts, not the one first touched, so a finger can slide to correct
        // itself; lifting away from the keys does nothing.
        if (was_down) return act(key_at(u->x, u->y), now);
    }
    return {};
}

void Box_Keys::move_ring(int dx, int dy) {
    if (keys_.empty()) return;
    // The first arrow just makes the ring appear.
    if (ring_ < 0) {
        ring_ = 0;
        return;
    }
    const Rect& at = keys_[static_cast<std::size_t>(ring_)].r;
    const double cx = at.x + at.w / 2;
    const int row = keys_[static_cast<std::size_t>(ring_)].row;
    int best = -1;
    double best_d = 1e9;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Key_Cap& k = keys_[i];
        const double kx = k.r.x + k.r.w / 2;
        double d;
        if (dy != 0) {
            // Up and down go to the key in the next row with the nearest centre; a tie goes to the
            // one added first. On the keypad the centre of OK is 88 from both "9" and ".", so up
            // from OK lands on "9".
            if (k.row != row + dy) continue;
            d = std::fabs(kx - cx);
        } else {
            // Drops the ringed key itself and those on the wrong side.
            if (k.row != row || (kx - cx) * dx <= 0) continue;
            d = std::fabs(kx - cx);
        }
        if (d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    // At the edge of the board nothing qualifies and the ring stays.
    if (best >= 0) ring_ = best;
}

Box_Keys::Press Box_Keys::press_ring(std::uint64_t now) { return act(ring_, now); }

void Box_Keys::draw(Canvas& c) const {
    const Rect b = board();
    paint_board(c, b);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const Key_Cap& k = keys_[i];
        const bool lit = static_cast<int>(i) == lit_;
        // The key under the finger wears the ring as well, so it stands out while pressed.
        const bool ring = lit || static_cast<int>(i) == ring_;
        const Plate_Look& look = k.does == Key_Cap::ok || k.does == Key_Cap::cancel ? answer_look
                                 : k.does == Key_Cap::type                         ? letter_look
                                                                                   : special_look;
        // The label is moved down by as much as the plate sank.
        const double dy = paint_plate(c, k.r, look, ring, ring, lit);
        const double mx = k.r.x + k.r.w / 2, my = k.r.y + k.r.h / 2 + dy;
        if (k.does == Key_Cap::back) {
            // A label pointing left with a cross in it.
            const Color ink = look.ink;
            const double w = 44, h = 30, l = mx - w / 2, t = my - h / 2;
            c.triangle(l, my, l + 14, t, l + 14, t + h, ink);
            c.rect(l + 14, t, l + w, t + h, ink);
            // Drawn in the plate's own colour, the cross looks cut out of the label.
            c.line(l + 20, my - 8, l + 36, my + 8, look.bottom, 3);
            c.line(l + 20, my + 8, l + 36, my - 8, look.bottom, 3);
        } else if (k.does == Key_Cap::shift) {
            // An arrow up, yellow for a capital and underlined when they are locked.
            const bool up = case_.state() == Typing_Case::upper;
            const Color ink = up ? neon_yellow : look.ink;
            c.triangle(mx, my - 18, mx - 18, my, mx + 18, my, ink);
            c.rect(mx - 8, my, mx + 8, my + 12, ink);
            if (case_.caps()) c.rect(mx - 14, my + 16, mx + 14, my + 19, neon_yellow);
        } else {
            Text_Style st;
            st.font = k.does == Key_Cap::type ? 28 : 22;
            st.bold = true;
            st.color = look.ink;
            st.halign = align_center;
            st.valign = valign_middle;
            // "#" shows as itself, not as a line break.
            const std::string shown = k.text == "#" ? "\\#" : k.text;
            c.text(mx, my, shown, st);
        }
    }
}

}  // namespace zv
