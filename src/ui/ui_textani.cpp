/*
 * Animates a text character by character. Starting splits the text and fills parallel arrays of
 * position, angle, zoom, opacity and colour, which share one index. From then on drawing is what
 * drives the animation: a draw advances the oscillators, writes their values into the arrays, lays
 * the characters out in a row or along a path, paints them and finally moves the path position on.
 * Characters before first_ have dropped out and are passed over.
 */
#include "ui/ui_textani.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/backend.h"
#include "ui/ui_text.h"

namespace zv {

namespace {

// One oscillator step: on by `speed`, turning back at either bound.
void swing_between(double& v, double& dir, double speed, double lo, double hi) {
    // The direction is 1 or -1 and the sign of the speed is ignored. Between -10 and 10 at speed
    // 3, a value of 9 going up stops at 10 and is 7 on the next step.
    v += dir * std::fabs(speed);
    if (v > hi) {
        v = hi;
        dir = -1;
    } else if (v < lo) {
        v = lo;
        dir = 1;
    }
}

}  // namespace

// The speed is in characters per second: 45 frames at speed 10 and 30 frames a second give 15
// characters.
std::size_t typewriter_count(long long frames, double speed, int frame_rate, std::size_t length) {
    if (!(speed > 0) || frames <= 0 || frame_rate <= 0) return 0;
    const double n = std::floor(static_cast<double>(frames) * speed / frame_rate);
    // Settled before the cast, since converting a double too large for the integer type is
    // undefined.
    if (!(n < static_cast<double>(length))) return length;
    return static_cast<std::size_t>(n);
}

ui_textani::ui_textani(Engine& engine) : ui_defaults(engine) {
    add_kind("ui_textani");
    uiAlign = 1;
    uiAlignV = 1;
}

void ui_textani::on_draw(Canvas& c) {
    // Taken before the base update sees it: the base would start its own looping effects on it.
    if (uiAnimated != 0) {
        // Cleared so that one request starts the text once; left set, it would start over at every
        // draw.
        uiAnimated = 0;
        start();
    }
    ui_defaults::on_draw(c);
}

void ui_textani::on_user(int n, Instance* caller) {
    if (n == 0) {
        start();
        return;
    }
    ui_defaults::on_user(n, caller);
}

void ui_textani::start() {
    // The animation works on this copy, so a later change of uiTextValue shows only after another
    // start.
    shown_text_ = uiTextValue;
    uiCArray = utf8_chars(shown_text_);
    const std::size_t n = uiCArray.size();
    uiCArrayXpos.assign(n, 0);
    uiCArrayYpos.assign(n, 0);
    uiCArrayRot.assign(n, 0);
    uiCArrayZoom.assign(n, uiXscale);
    uiCArrayAlpha.assign(n, uiAlpha);
    uiCArrayColor.assign(n, uiTextColor);
    first_ = typed_ = 0;
    frames_ = 0;
    wobble_ = 0;
    pulse_ = fading_ = 1;
    wobble_dir_ = pulse_dir_ = fading_dir_ = 1;
    path_pos_ = 0;
    // Governs movement only: with a speed of 0 the characters are still laid out along the path
    // but stay put.
    moving_ = !uiPath.empty() && uiPath.length() > 0 && uiPathSpeed != 0 && std::isfinite(uiPathSpeed);
    started_ = true;
}

void ui_textani::swing() {
    // Wobble swings around 0, pulse around 1, and fading between its low point and 1: a pulse of
    // 0.2 runs from 0.8 to 1.2, a fading of 0.7 from 0.3 to 1.
    if (uiWobble != 0) swing_between(wobble_, wobble_dir_, uiWobbleSpeed, -std::fabs(uiWobble), std::fabs(uiWobble));
    if (uiPulse != 0) swing_between(pulse_, pulse_dir_, uiPulseSpeed, 1 - std::fabs(uiPulse), 1 + std::fabs(uiPulse));
    if (uiFading != 0) swing_between(fading_, fading_dir_, uiFadingSpeed, 1 - std::fabs(uiFading), 1);
}

void ui_textani::apply_effect() {
    const std::size_t n = uiCArray.size();
    const bool wob = uiWobble != 0, pul = uiPulse != 0, fad = uiFading != 0;
    if (uiTextEffect == 3) typed_ = typewriter_count(frames_, uiTypeSpeed, frames_per_second, n);
    bool second_word = false;
    for (std::size_t i = first_; i < n; ++i) {
        switch (uiTextEffect) {
        case 0:
            if (wob) uiCArrayRot[i] += wobble_;
            if (fad) uiCArrayAlpha[i] = fading_;
            if (pul) uiCArrayZoom[i] = uiXscale * pulse_;
            break;
        case 1:
        case 2: {
            bool other;
            if (uiTextEffect == 1) {
                other = i % 2 == 1;  // the second, fourth ... character
            } else {
                // A space flips the group before it is assigned, so it belongs to the word after
                // it.
                if (uiCArray[i] == " ") second_word = !second_word;
                other = second_word;
            }
            if (wob) uiCArrayRot[i] = other ? -wobble_ : wobble_;
            if (fad) uiCArrayAlpha[i] = other && uiTextEffect == 1 ? 1 + (uiFading - fading_) : fading_;
            if (pul) uiCArrayZoom[i] = uiXscale * (other ? 2 - pulse_ : pulse_);
            break;
        }
        case 3: uiCArrayAlpha[i] = i < typed_ ? uiAlpha : 0; break;
        default: break;
        }
    }
    // Comes after the loop to overrule it: while either flag is set, the characters share uiAlpha
    // and the typewriter hides none.
    if (uiFadeOut == 1 || uiFadeIn == 1) std::fill(uiCArrayAlpha.begin(), uiCArrayAlpha.end(), uiAlpha);
}

void ui_textani::place(Canvas& c) {
    const std::size_t n = uiCArray.size();
    std::vector<double> wide(n, 0);
    for (std::size_t i = first_; i < n; ++i) wide[i] = c.measure(uiCArray[i], uiFont).w * uiCArrayZoom[i];
    const int align = std::clamp(uiAlign, 0, 2);
    // Where in its own room a character is drawn, by the text alignment.
    auto inside = [&](double room) { return align == 0 ? 0 : align == 1 ? room / 2 : room; };

    if (!uiPath.empty() && uiPath.length() > 0) {
        const double len = uiPath.length();
        const double ox = uiPathAbsolute == 1 ? 0 : x, oy = uiPathAbsolute == 1 ? 0 : y;
        double f = path_pos_;
        for (std::size_t i = first_; i < n; ++i) {
            // Each character takes its own stretch of the path and is drawn at its place within it.
            const double at = f + inside(wide[i]) / len;
            Path::Place p = uiPath.at(at);
            uiCArrayXpos[i] = ox + p.x;
            uiCArrayYpos[i] = oy + p.y;
            path_turn_[i] = p.direction;
            off_path_[i] = !uiPath.closed && at > 1;
            // Widths count as fractions of the path: on a path 400 long, a character 20 wide takes
            // 0.05 of it.
            f += wide[i] / len;
        }
        return;
    }
    double total = 0;
    for (std::size_t i = first_; i < n; ++i) total += std::ceil(wide[i]);
    const int row_align = std::clamp(uiAlignAni, 0, 2);
    const double w = width();
    // Centred in a width of 200, rooms of 11 and 20 start at x + 84.5; with centred text the first
    // character is then drawn at x + 90.
    double left = row_align == 0 ? x + 5 : row_align == 1 ? x + (w - total) / 2 : x + w - 8 - total;
    const double mid = y + height() / 2;
    for (std::size_t i = first_; i < n; ++i) {
        const double room = std::ceil(wide[i]);
        uiCArrayXpos[i] = left + inside(room);
        uiCArrayYpos[i] = mid;
        path_turn_[i] = 0;
        off_path_[i] = false;
        left += room;
    }
}

void ui_textani::run_path() {
    if (!moving_) return;
    const double len = uiPath.length();
    // Checked again because the path can be replaced after the start, and its length is a divisor
    // below.
    if (uiPath.empty() || !(len > 0)) {
        moving_ = false;
        return;
    }
    path_pos_ += std::fabs(uiPathSpeed) / len;
    if (path_pos_ <= 1) return;
    // A lap is done: start again near the start, a character short when the speed is negative.
    if (uiPathSpeed < 0) ++first_;
    if (first_ >= uiCArray.size()) {
        moving_ = false;
        return;
    }
    // Keeps the overshoot so that the motion stays even: 1.005 becomes 0.005.
    path_pos_ -= std::floor(path_pos_);
}

void ui_textani::draw_control(Canvas& c) {
    if (!started_) return;
    const std::size_t n = uiCArray.size();
    path_turn_.resize(n, 0);
    off_path_.resize(n, false);
    ++frames_;
    swing();
    // Must come before place(), which measures the characters with the zoom set here.
    apply_effect();
    place(c);

    Text_Style st;
    st.font = uiFont;
    st.halign = std::clamp(uiAlign, 0, 2);
    st.valign = std::clamp(uiAlignV, 0, 2);
    const double was = c.alpha();
    const double dim = uiEnabled == 0 || uiMouseHandle == 0 ? 0.5 : 1;
    for (std::size_t i = first_; i < n; ++i) {
        if (off_path_[i] || uiCArrayAlpha[i] <= 0) continue;
        st.color = uiCArrayColor[i];
        st.xscale = st.yscale = uiCArrayZoom[i];
        st.angle = uiCArrayRot[i] + path_turn_[i];
        // A character's opacity is its own, as the effects set it.
        c.set_alpha(std::clamp(uiCArrayAlpha[i], 0.0, 1.0) * dim);
        c.text(uiCArrayXpos[i], uiCArrayYpos[i], uiCArray[i], st);
    }
    c.set_alpha(was);
    // Moved on after painting, so the first draw shows the text at the start of the path.
    run_path();
}

}  // namespace zv
