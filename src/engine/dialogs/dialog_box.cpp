#include "engine/dialogs/dialog_box.h"

#include <algorithm>
#include <string_view>

#include "engine/backend/backend.h"

namespace zv {

namespace {

constexpr int body_font = 20;
constexpr int button_font = 20;
constexpr double panel_w = 560;
constexpr double button_w = 150, button_h = 44;

std::size_t prev_char(const std::string& s, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

std::size_t next_char(std::string_view s, std::size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

std::string literal_text(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '#') out += '\\';
        out += ch;
    }
    return out;
}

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
            const auto boundary = [&](std::size_t k) {
                while (k > 0 && k < rest.size() && (static_cast<unsigned char>(rest[k]) & 0xC0) == 0x80) --k;
                return k;
            };
            while (rest.size() > 1) {
                std::size_t fits = 0, wide = 0;
                for (std::size_t reach = 16; wide == 0; reach *= 2) {
                    std::size_t k = boundary(std::min(rest.size(), reach));
                    if (k <= fits) k = next_char(rest, fits);
                    if (too_wide(rest.substr(0, k))) wide = k;
                    else if (k == rest.size()) break;
                    else fits = k;
                }
                if (wide == 0) break;  // the rest fits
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
            line = std::string(rest);
        }
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

Dialog_Box::Dialog_Box(Dialog_Kind kind, std::string text, std::string field)
    : kind_(kind), text_(std::move(text)), field_(std::move(field)), caret_(field_.size()) {}

Dialog_Box Dialog_Box::question(std::string text, Escape_Means escape, bool with_cancel) {
    Dialog_Box b(Dialog_Kind::question, std::move(text));
    b.escape_ = escape;
    b.with_cancel_ = with_cancel;
    return b;
}

void Dialog_Box::layout(Canvas& c) {
    if (laid_out_) return;
    laid_out_ = true;
    lines_ = wrap_text(c, text_, body_font, panel_w - 60);
    if (lines_.size() > 14) lines_.resize(14);
    double lh = c.line_height(body_font);
    bool entry = kind_ == Dialog_Kind::text || kind_ == Dialog_Kind::number;
    double h = 36 + lines_.size() * lh + (entry ? 64 : 0) + 24 + button_h + 28;
    panel_ = {(screen_width - panel_w) / 2, std::max(10.0, (screen_height - h) / 2), panel_w, h};
    field_rect_ = {panel_.x + 30, panel_.y + 36 + lines_.size() * lh + 14, panel_w - 60, 40};
}

int Dialog_Box::buttons() const {
    if (kind_ == Dialog_Kind::message) return 1;
    return with_cancel_ ? 3 : 2;
}

Rect Dialog_Box::button(int i) const {
    double y = panel_.y + panel_.h - 28 - button_h;
    const int n = buttons();
    if (n == 1) return {panel_.x + (panel_w - button_w) / 2, y, button_w, button_h};
    const double gap = n == 3 ? 24 : 40;
    double left = panel_.x + (panel_w - n * button_w - (n - 1) * gap) / 2;
    return {left + i * (button_w + gap), y, button_w, button_h};
}

bool Dialog_Box::escape_answers() const {
    return kind_ != Dialog_Kind::question || with_cancel_ || escape_ == Escape_Means::no;
}

void Dialog_Box::answer(int i) {
    const bool entry = kind_ == Dialog_Kind::text || kind_ == Dialog_Kind::number;
    answered_ = true;
    confirmed_ = i == 0;
    cancelled_ = i == 2 || (entry && i == 1);
}

void Dialog_Box::escape() {
    if (kind_ == Dialog_Kind::message) answer(0);
    else if (kind_ != Dialog_Kind::question || with_cancel_) answer(buttons() - 1);
    else if (escape_ == Escape_Means::no) answer(1);
    // Otherwise both answers change the game: Escape must not pick one.
}

bool Dialog_Box::take(const Event& e, Canvas& c) {
    layout(c);
    if (answered_) return true;
    const bool entry = kind_ == Dialog_Kind::text || kind_ == Dialog_Kind::number;
    const auto button_at = [&](double x, double y) {
        for (int i = 0; i < buttons(); ++i)
            if (button(i).contains(x, y)) return i;
        return -1;
    };
    if (auto* m = std::get_if<Ev_Pointer_Move>(&e)) {
        px_ = m->x;
        py_ = m->y;
        if (int i = button_at(px_, py_); i >= 0) focus_ = i;
    } else if (auto* d = std::get_if<Ev_Pointer_Down>(&e)) {
        px_ = d->x;
        py_ = d->y;
        pressed_button_ = button_at(px_, py_);
        if (pressed_button_ >= 0) focus_ = pressed_button_;
    } else if (auto* u = std::get_if<Ev_Pointer_Up>(&e)) {
        px_ = u->x;
        py_ = u->y;
        // The action runs on release over the button that was pressed.
        if (pressed_button_ >= 0 && button(pressed_button_).contains(px_, py_)) answer(pressed_button_);
        pressed_button_ = -1;
    } else if (auto* k = std::get_if<Ev_Key_Down>(&e)) {
        blink_ = 0;
        const int n = buttons();
        switch (k->key) {
        case Key::enter: answer(entry ? 0 : focus_); break;
        case Key::space:
            if (!entry) answer(focus_);
            break;
        case Key::escape: escape(); break;
        case Key::tab:
            if (!entry) focus_ = (focus_ + (k->shift ? n - 1 : 1)) % n;
            break;
        case Key::backspace:
            if (entry && caret_ > 0) {
                std::size_t p = prev_char(field_, caret_);
                field_.erase(p, caret_ - p);
                caret_ = p;
            }
            break;
        case Key::del:
            if (entry && caret_ < field_.size()) field_.erase(caret_, next_char(field_, caret_) - caret_);
            break;
        case Key::left:
            if (entry) caret_ = prev_char(field_, caret_);
            else focus_ = std::max(0, focus_ - 1);
            break;
        case Key::right:
            if (entry) caret_ = next_char(field_, caret_);
            else focus_ = std::min(n - 1, focus_ + 1);
            break;
        case Key::home: caret_ = 0; break;
        case Key::end: caret_ = field_.size(); break;
        default: break;
        }
    } else if (auto* t = std::get_if<Ev_Text>(&e)) {
        if (entry && field_.size() + t->text.size() <= 1000) {
            field_.insert(caret_, t->text);
            caret_ += t->text.size();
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
    ++blink_;
    const Color plate_top = make_color(46, 26, 86), plate_bottom = make_color(16, 12, 44);
    const Color neon = make_color(255, 230, 60), green = make_color(90, 255, 140);
    // Dim the game behind the box.
    c.set_alpha(0.55);
    c.rect(0, 0, screen_width, screen_height, c_black);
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
        double avail = f.w - 24;
        std::size_t start = 0;
        while (start < before.size() && c.measure(literal_text(before.substr(start)), body_font).w > avail)
            start = next_char(before, start);
        std::string shown = field_.substr(start);
        while (!shown.empty() && c.measure(literal_text(shown), body_font).w > avail + 1)
            shown.erase(prev_char(shown, shown.size()));
        c.set_clip(f);
        c.text(f.x + 12, f.y + f.h / 2, literal_text(shown), ft);
        if ((blink_ / 12) % 2 == 0) {
            double cx = f.x + 12 + c.measure(literal_text(before.substr(start)), body_font).w;
            c.rect(cx, f.y + 8, cx + 2, f.y + f.h - 8, green);
        }
        c.clear_clip();
    }

    static const char* const caps[3][3] = {{"OK", "", ""}, {"Yes", "No", "Cancel"}, {"OK", "Cancel", ""}};
    int row = kind_ == Dialog_Kind::message ? 0 : kind_ == Dialog_Kind::question ? 1 : 2;
    for (int i = 0; i < buttons(); ++i) {
        Rect b = button(i);
        // The focus is the highlight; an entry box has no focus among its buttons, only the pointer's.
        const bool entry = row == 2;
        bool lit = entry ? b.contains(px_, py_) : focus_ == i;
        bool down = b.contains(px_, py_) && pressed_button_ == i;
        Color top = down ? make_color(20, 90, 60) : lit ? make_color(70, 200, 130) : make_color(40, 150, 100);
        Color bottom = down ? make_color(10, 50, 30) : make_color(14, 70, 46);
        double dy = down ? 2 : 0;
        c.round_rect(b.x, b.y + 4, b.x + b.w, b.y + b.h + 4, 12, 12, make_color(5, 20, 12));
        c.round_rect(b.x, b.y + dy, b.x + b.w, b.y + b.h + dy, 12, 12, bottom);
        c.round_rect(b.x + 2, b.y + 2 + dy, b.x + b.w - 2, b.y + b.h / 2 + dy, 10, 10, top);
        c.round_rect(b.x, b.y + dy, b.x + b.w, b.y + b.h + dy, 12, 12, green, true);
        if (lit && !entry) {
            c.round_rect(b.x - 3, b.y - 3 + dy, b.x + b.w + 3, b.y + b.h + 3 + dy, 14, 14, neon, true);
            c.round_rect(b.x - 4, b.y - 4 + dy, b.x + b.w + 4, b.y + b.h + 4 + dy, 15, 15, neon, true);
        }
        Text_Style bt;
        bt.font = button_font;
        bt.bold = true;
        bt.color = c_white;
        bt.halign = align_center;
        bt.valign = valign_middle;
        c.text(b.x + b.w / 2, b.y + b.h / 2 + dy, caps[row][i], bt);
    }
}

}  // namespace zv
