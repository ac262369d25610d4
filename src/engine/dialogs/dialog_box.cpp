/*
 * Runs a modal box that shows a message, asks a question or takes a text or number. take() feeds
 * it events and returns true once it is answered; draw() paints it. Both call layout() first,
 * because hit tests and painting share the same rectangles. An entry can also bring up the
 * on-screen keys, which replace the box's own buttons and edit the field through the same type()
 * and back_space() as the real keyboard. Every answer, from whichever input, ends in answer().
 */
#include "engine/dialogs/dialog_box.h"

#include <algorithm>
#include <string_view>

#include "engine/backend/backend.h"
#include "engine/dialogs/box_look.h"

namespace zv {

namespace {

constexpr int body_font = 20;
constexpr int button_font = 20;
constexpr double panel_w = 560;
constexpr double button_w = 150, button_h = 44;

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the start of a character, so the caret
// does not stop inside one: in "aé", 3 bytes long, it goes from 3 to 1. At 0 it stays.
std::size_t prev_char(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

// The forward step; at or past the end it gives the size.
std::size_t next_char(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

// The canvas reads "#" as a line break. Text the player typed goes through here before it is
// measured or drawn, while field_ itself keeps the plain characters.
std::string literal_text(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '#') out += '\\';
        out += ch;
    }
    return out;
}

// Breaks text into rows that fit the width as measured on the canvas. An empty paragraph gives an
// empty row, so two breaks in a row leave a blank line and empty text gives one row.
std::vector<std::string> wrap_text(Canvas& c, const std::string& text, int font, double width) {
    // Paragraphs first, on "#" that is not escaped; each line keeps "\#" so the canvas shows "#".
    std::vector<std::string> paras(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '#') {
            paras.back() += "\\#";
            ++i;
        } else if (text[i] == '#' || text[i] == '\n') {
            paras.emplace_back();
        } else {
            paras.back() += text[i];
        }
    }
    const auto too_wide = [&](std::string_view s) { return c.measure(s, font).w > width; };
    std::vector<std::string> out;
    for (const std::string& p : paras) {
        std::string line;
        std::size_t i = 0;
        if (p.empty()) out.emplace_back();
        while (i < p.size()) {
            // Splits at single spaces, so a double space inside a row yields an empty word and is
            // kept, while spaces at the start of a row are dropped.
            const std::size_t j = p.find(' ', i);
            std::string word = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
            i = j == std::string::npos ? p.size() : j + 1;
            if (!line.empty()) {
                std::string trial = line + " " + word;
                // A row that takes the word is known to fit: one measurement a word.
                if (!too_wide(trial)) {
                    line = std::move(trial);
                    continue;
                }
                out.push_back(line);
            }
            line = std::move(word);
            if (line.size() <= 1 || !too_wide(line)) continue;
            // A single word wider than the line is cut by characters, at the longest head that fits. The head
            // is found by doubling and then halving, so a word of thousands of characters costs a few
            // measurements of a row's length per row, not one of the whole word per character.
            std::string_view rest = line;
            // Moves a cut back to the start of a character; the full length is left as it is.
            const auto boundary = [&](std::size_t k) {
                while (k > 0 && k < rest.size() && (static_cast<unsigned char>(rest[k]) & 0xC0) == 0x80) --k;
                return k;
            };
            while (rest.size() > 1) {
                // fits is the longest head known to fit and wide the shortest known not to; 0
                // means none found yet.
                std::size_t fits = 0, wide = 0;
                for (std::size_t reach = 16; wide == 0; reach *= 2) {
                    std::size_t k = boundary(std::min(rest.size(), reach));
                    // Guarantees progress when moving back to a character's start has returned to
                    // a head already tried.
                    if (k <= fits) k = next_char(rest, fits);
                    if (too_wide(rest.substr(0, k))) wide = k;
                    else if (k == rest.size()) break;
                    else fits = k;
                }
                if (wide == 0) break;  // the rest fits
                // Halves until the two are neighbours. With 16 fitting and 32 too wide, a true
                // limit of 21 is found by trying 24, 20, 22 and 21.
                while (next_char(rest, fits) < wide) {
                    std::size_t mid = boundary(fits + (wide - fits) / 2);
                    if (mid <= fits) mid = next_char(rest, fits);
                    (too_wide(rest.substr(0, mid)) ? wide : fits) = mid;
                }
                // Not even one character fits: it goes on a row of its own.
                const std::size_t cut = fits > 0 ? fits : next_char(rest, 0);
                out.emplace_back(rest.substr(0, cut));
                rest.remove_prefix(cut);
            }
            // rest looks into line's own bytes, so its copy is made before line is replaced. The
            // tail stays the current row and the next word may still join it.
            line = std::string(rest);
        }
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

// A number always gets the amount keypad, whatever entry was passed. The caret starts behind the
// initial text; as it is computed from field_, field_ has to be declared before caret_.
Dialog_Box::Dialog_Box(Dialog_Kind kind, std::string text, std::string field, Entry entry)
    : kind_(kind),
      entry_(kind == Dialog_Kind::number ? Entry::amount : entry),
      text_(std::move(text)),
      field_(std::move(field)),
      caret_(field_.size()) {}

void Dialog_Box::show_keys() {
    if (!is_entry() || keys_) return;
    keys_.emplace(entry_);
    // An initial text starts out selected, so the first key typed replaces it.
    selected_ = !field_.empty();
    caret_ = field_.size();
    // The box has to move above the keys and lose its buttons, so the next layout() must run
    // again.
    laid_out_ = false;
}

Dialog_Box Dialog_Box::question(std::string text, Escape_Means escape, bool with_cancel) {
    Dialog_Box b(Dialog_Kind::question, std::move(text));
    b.escape_ = escape;
    b.with_cancel_ = with_cancel;
    return b;
}

void Dialog_Box::layout(Canvas& c) {
    // The work is done once, until show_keys() asks for it again.
    if (laid_out_) return;
    laid_out_ = true;
    // The 60 is a margin of 30 on either side, as for the field.
    lines_ = wrap_text(c, text_, body_font, panel_w - 60);
    // Bounds the height of the panel; lines past the fourteenth are not shown.
    if (lines_.size() > 14) lines_.resize(14);
    double lh = c.line_height(body_font);
    bool entry = is_entry();
    if (keys_) {
        // Above the keys, without buttons of its own: the prompt and the field, and as many lines of the prompt
        // as the room leaves.
        const double room = keys_->board().y - 20;
        // Worked out afresh on each call, because the loop below drops lines from the end until
        // the box fits. One line is kept even when there is no room for it.
        const auto height = [&] { return 36 + lines_.size() * lh + 64 + 8; };
        while (lines_.size() > 1 && height() > room) lines_.pop_back();
        const double h = height();
        panel_ = {(screen_width - panel_w) / 2, std::max(10.0, (keys_->board().y - h) / 2), panel_w, h};
        field_rect_ = {panel_.x + 30, panel_.y + 36 + lines_.size() * lh + 14, panel_w - 60, 40};
        return;
    }
    // From the top: margin, prompt, 64 for the field of an entry, a gap of 24, the buttons and a
    // bottom margin of 28. button() measures up from the same 28.
    double h = 36 + lines_.size() * lh + (entry ? 64 : 0) + 24 + button_h + 28;
    panel_ = {(screen_width - panel_w) / 2, std::max(10.0, (screen_height - h) / 2), panel_w, h};
    field_rect_ = {panel_.x + 30, panel_.y + 36 + lines_.size() * lh + 14, panel_w - 60, 40};
}

// With the keys up there are none, so loops over the buttons do nothing and OK and Cancel come
// from the board.
int Dialog_Box::buttons() const {
    if (keys_) return 0;
    if (kind_ == Dialog_Kind::message) return 1;
    return with_cancel_ ? 3 : 2;
}

Rect Dialog_Box::button(int i) const {
    double y = panel_.y + panel_.h - 28 - button_h;
    const int n = buttons();
    if (n == 1) return {panel_.x + (panel_w - button_w) / 2, y, button_w, button_h};
    // Three buttons sit closer together: 3 * 150 + 2 * 24 = 498 fits the panel of 560 with 31 left
    // on either side.
    const double gap = n == 3 ? 24 : 40;
    double left = panel_.x + (panel_w - n * button_w - (n - 1) * gap) / 2;
    return {left + i * (button_w + gap), y, button_w, button_h};
}

// The column is the index that answer() takes, so the order of the captions decides what a button
// means.
const char* Dialog_Box::caption(int i) const {
    static const char* const caps[3][3] = {{"OK", "", ""}, {"Yes", "No", "Cancel"}, {"OK", "Cancel", ""}};
    const int row = kind_ == Dialog_Kind::message ? 0 : kind_ == Dialog_Kind::question ? 1 : 2;
    return i >= 0 && i < 3 ? caps[row][i] : "";
}

// Finds a button by its caption, or a key by what it shows at the moment, which changes with the
// typing case.
std::optional<Rect> Dialog_Box::place_of(const std::string& label) const {
    if (keys_) {
        if (const Box_Keys::Key_Cap* k = keys_->key(label)) return k->r;
        return std::nullopt;
    }
    for (int i = 0; i < buttons(); ++i)
        if (label == caption(i)) return button(i);
    return std::nullopt;
}

// Must agree with escape(): false in the one case where that does nothing.
bool Dialog_Box::escape_answers() const {
    return kind_ != Dialog_Kind::question || with_cancel_ || escape_ == Escape_Means::no;
}

void Dialog_Box::answer(int i) {
    const bool entry = is_entry();
    answered_ = true;
    // Button 0 confirms in every kind of box. Button 1 is Cancel in an entry but No in a question,
    // where it sets neither flag; button 2 cancels.
    confirmed_ = i == 0;
    cancelled_ = i == 2 || (entry && i == 1);
}

void Dialog_Box::escape() {
    if (kind_ == Dialog_Kind::message) answer(0);
    else if (is_entry()) answer(1);
    else if (with_cancel_) answer(2);
    else if (escape_ == Escape_Means::no) answer(1);
    // Otherwise both answers change the game: Escape must not pick one.
}

void Dialog_Box::type(const std::string& text) {
    // The selection goes first, so the limit below is checked against the emptied field.
    if (selected_) {
        field_.clear();
        caret_ = 0;
        selected_ = false;
    }
    // The limit counts bytes, and text that would pass it is refused whole: with 998 bytes in the
    // field a character of 3 bytes is not added.
    if (field_.size() + text.size() > 1000) return;
    field_.insert(caret_, text);
    caret_ += text.size();
}

void Dialog_Box::back_space() {
    if (selected_) {
        field_.clear();
        caret_ = 0;
        selected_ = false;
    } else if (caret_ > 0) {
        // Erases a whole character, however many bytes it has.
        std::size_t p = prev_char(field_, caret_);
        field_.erase(p, caret_ - p);
        caret_ = p;
    }
}

void Dialog_Box::key_pressed(const Box_Keys::Press& p) {
    // Restarting the blink keeps the caret visible while typing.
    blink_ = 0;
    switch (p.kind) {
    case Box_Keys::Press::type: type(p.text); break;
    case Box_Keys::Press::back: back_space(); break;
    case Box_Keys::Press::ok: answer(0); break;
    case Box_Keys::Press::cancel: answer(1); break;
    case Box_Keys::Press::nothing: break;
    }
}

void Dialog_Box::caret_to(Canvas& c, double x) {
    selected_ = false;
    blink_ = 0;
    const double left = field_rect_.x + 12;
    // Starts at the first character on show, as draw() last stored it; min() covers a field that
    // has become shorter since.
    std::size_t at = std::min(shown_from_, field_.size());
    double edge = left;
    while (at < field_.size()) {
        const std::size_t next = next_char(field_, at);
        const double w = c.measure(literal_text(field_.substr(at, next - at)), body_font).w;
        // The middle of a character decides: with one 10 wide starting at 100, a press at 104 puts
        // the caret before it and one at 106 after it.
        if (x < edge + w / 2) break;
        edge += w;
        at = next;
    }
    caret_ = at;
}

bool Dialog_Box::take(const Event& e, Canvas& c) {
    // The hit tests below need the rectangles, even if an event comes before the first draw().
    layout(c);
    // Once answered, further events change nothing.
    if (answered_) return true;
    const bool entry = is_entry();
    const auto button_at = [&](double x, double y) {
        for (int i = 0; i < buttons(); ++i)
            if (button(i).contains(x, y)) return i;
        return -1;
    };
    if (keys_) {
        // The keys take what happens on their board, and a finger that went down on it until it lifts.
        const bool on_board = [&] {
            // A press belongs to the keys by its place; moves and lifts belong to them while they
            // hold the finger, even after it has left the board.
            if (const auto* d = std::get_if<Ev_Pointer_Down>(&e)) return keys_->board().contains(d->x, d->y);
            return keys_->holds_pointer() &&
                   (std::holds_alternative<Ev_Pointer_Move>(e) || std::holds_alternative<Ev_Pointer_Up>(e));
        }();
        if (on_board) {
            key_pressed(keys_->take(e, now_));
            return answered_;
        }
    }
    if (auto* m = std::get_if<Ev_Pointer_Move>(&e)) {
        px_ = m->x;
        py_ = m->y;
        // Hovering moves the focus, and it stays there when the pointer leaves the button.
        if (int i = button_at(px_, py_); i >= 0) focus_ = i;
    } else if (auto* d = std::get_if<Ev_Pointer_Down>(&e)) {
        px_ = d->x;
        py_ = d->y;
        pressed_button_ = button_at(px_, py_);
        if (pressed_button_ >= 0) focus_ = pressed_button_;
        if (entry && field_rect_.contains(px_, py_)) {
            if (d->touch && !keys_) {
                // A finger on the field brings up the keys, and layout() runs at once so that the
                // rectangles match. The selection made by show_keys() is undone: the player
                // touched the text to edit it, and the caret stays at its end.
                show_keys();
                layout(c);
                selected_ = false;
            } else {
                caret_to(c, px_);
            }
        }
    } else if (auto* u = std::get_if<Ev_Pointer_Up>(&e)) {
        px_ = u->x;
        py_ = u->y;
        // The action runs on release over the button that was pressed.
        if (pressed_button_ >= 0 && button(pressed_button_).contains(px_, py_)) answer(pressed_button_);
        // Cleared on every lift, so a press that slid off its button is forgotten.
        pressed_button_ = -1;
    } else if (auto* k = std::get_if<Ev_Key_Down>(&e)) {
        blink_ = 0;
        const int n = buttons();
        if (keys_) {
            // The arrows walk the keys, and Enter presses the one they are on.
            const int dx = k->key == Key::left ? -1 : k->key == Key::right ? 1 : 0;
            const int dy = k->key == Key::up ? -1 : k->key == Key::down ? 1 : 0;
            if (dx != 0 || dy != 0) {
                keys_->move_ring(dx, dy);
                // With the keys up the arrows do not reach the caret below.
                return answered_;
            }
            // Without a ring Enter falls through and confirms the entry.
            if (k->key == Key::enter && keys_->ring() >= 0) {
                key_pressed(keys_->press_ring(now_));
                return answered_;
            }
        }
        switch (k->key) {
        // An entry confirms whatever the pointer last hovered; other boxes give the focused
        // button's answer.
        case Key::enter: answer(entry ? 0 : focus_); break;
        case Key::space:
            // In an entry the space key does nothing here, since text reaches the field through
            // Ev_Text.
            if (!entry) answer(focus_);
            break;
        case Key::escape: escape(); break;
        case Key::tab:
            // n - 1 steps back by one around the circle: of three buttons, 0 goes to 2. n is 0
            // only with the keys up, which needs an entry, so the remainder is not taken by zero.
            if (!entry) focus_ = (focus_ + (k->shift ? n - 1 : 1)) % n;
            break;
        case Key::backspace:
            if (entry) back_space();
            break;
        case Key::del:
            if (entry && selected_) back_space();
            else if (entry && caret_ < field_.size()) field_.erase(caret_, next_char(field_, caret_) - caret_);
            break;
        case Key::left:
            // The arrow drops the selection and moves the caret in the same press.
            selected_ = false;
            if (entry) caret_ = prev_char(field_, caret_);
            else focus_ = std::max(0, focus_ - 1);
            break;
        case Key::right:
            selected_ = false;
            if (entry) caret_ = next_char(field_, caret_);
            else focus_ = std::min(n - 1, focus_ + 1);
            break;
        case Key::home:
            selected_ = false;
            caret_ = 0;
            break;
        case Key::end:
            selected_ = false;
            caret_ = field_.size();
            break;
        default: break;
        }
    } else if (auto* t = std::get_if<Ev_Text>(&e)) {
        if (entry) {
            // An entry takes y and n as text; in a question they answer Yes and No.
            type(t->text);
        } else if (kind_ == Dialog_Kind::question && (t->text == "y" || t->text == "Y")) {
            answer(0);
        } else if (kind_ == Dialog_Kind::question && (t->text == "n" || t->text == "N")) {
            answer(1);
        }
    }
    return answered_;
}

void Dialog_Box::draw(Canvas& c) {
    layout(c);
    // The blink counts calls of draw(), not time.
    ++blink_;
    const Color plate_top = make_color(46, 26, 86), plate_bottom = make_color(16, 12, 44);
    const Color neon = neon_yellow, green = neon_green;
    // Dim the game behind the box.
    c.set_alpha(0.55);
    c.rect(0, 0, screen_width, screen_height, c_black);
    // Full opacity has to come back before the panel is painted.
    c.set_alpha(1);
    Rect p = panel_;
    c.round_rect(p.x + 6, p.y + 8, p.x + p.w + 6, p.y + p.h + 8, 18, 18, c_black);  // shadow
    c.rect4(p.x + 8, p.y, p.x + p.w - 8, p.y + p.h, plate_top, plate_top, plate_bottom, plate_bottom);
    c.round_rect(p.x, p.y, p.x + p.w, p.y + p.h, 18, 18, plate_bottom);
    c.round_rect(p.x + 3, p.y + 3, p.x + p.w - 3, p.y + p.h / 2, 16, 16, plate_top);
    c.round_rect(p.x, p.y, p.x + p.w, p.y + p.h, 18, 18, neon, true);
    c.round_rect(p.x + 3, p.y + 3, p.x + p.w - 3, p.y + p.h - 3, 15, 15, make_color(120, 70, 200), true);

    Text_Style body;
    body.font = body_font;
    body.color = c_white;
    body.halign = align_center;
    double lh = c.line_height(body_font);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        c.text(p.x + p.w / 2, p.y + 30 + i * lh, lines_[i], body);

    if (kind_ == Dialog_Kind::text || kind_ == Dialog_Kind::number) {
        Rect f = field_rect_;
        c.round_rect(f.x, f.y, f.x + f.w, f.y + f.h, 8, 8, make_color(8, 6, 20));
        c.round_rect(f.x, f.y, f.x + f.w, f.y + f.h, 8, 8, green, true);
        Text_Style ft;
        ft.font = body_font;
        ft.color = green;
        ft.valign = valign_middle;
        // Keep the caret in view: show the end of a long entry.
        std::string before = field_.substr(0, caret_);
        // The field keeps 12 free at either end.
        double avail = f.w - 24;
        std::size_t start = 0;
        // Characters are dropped from the front until the text before the caret fits, which keeps
        // the caret inside the field.
        while (start < before.size() && c.measure(literal_text(before.substr(start)), body_font).w > avail)
            start = next_char(before, start);
        // Stored for caret_to(), which has to count from the same first character.
        shown_from_ = start;
        std::string shown = field_.substr(start);
        // Then the tail is trimmed to what the field can show.
        while (!shown.empty() && c.measure(literal_text(shown), body_font).w > avail + 1)
            shown.erase(prev_char(shown, shown.size()));
        c.set_clip(f);
        if (selected_) {
            // Selected: the first key typed replaces it.
            const double w = c.measure(literal_text(shown), body_font).w;
            c.round_rect(f.x + 8, f.y + 6, f.x + 16 + w, f.y + f.h - 6, 4, 4, green);
            ft.color = make_color(8, 6, 20);
        }
        c.text(f.x + 12, f.y + f.h / 2, literal_text(shown), ft);
        // On for 12 draws and off for 12; after a reset to 0 the caret is on at the next draw. A
        // selected text shows no caret.
        if (!selected_ && (blink_ / 12) % 2 == 0) {
            double cx = f.x + 12 + c.measure(literal_text(before.substr(start)), body_font).w;
            c.rect(cx, f.y + 8, cx + 2, f.y + f.h - 8, green);
        }
        c.clear_clip();
    }

    int row = kind_ == Dialog_Kind::message ? 0 : kind_ == Dialog_Kind::question ? 1 : 2;
    for (int i = 0; i < buttons(); ++i) {
        Rect b = button(i);
        // The focus is the highlight; an entry box has no focus among its buttons, only the pointer's.
        const bool entry = row == 2;
        bool lit = entry ? b.contains(px_, py_) : focus_ == i;
        // The button rises again when the pointer slides off it, which shows that letting go there
        // will not answer.
        bool down = b.contains(px_, py_) && pressed_button_ == i;
        const double dy = paint_plate(c, b, answer_look, lit, lit && !entry, down);
        Text_Style bt;
        bt.font = button_font;
        bt.bold = true;
        bt.color = c_white;
        bt.halign = align_center;
        bt.valign = valign_middle;
        c.text(b.x + b.w / 2, b.y + b.h / 2 + dy, caption(i), bt);
    }
    // Last, so that the board lies over the dimmed game.
    if (keys_) keys_->draw(c);
}

}  // namespace zv
