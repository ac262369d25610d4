/*
 * Runs a button whose whole visible state is its frame number: pointer events switch between the
 * normal and pressed frames, and a selected button keeps its frame through them. A release then
 * calls released(), which a derived button overrides. Drawing reads the same frame to place the
 * caption, and make_plate_strip paints three pictures in the matching order.
 */
#include "ui/screen_button.h"

#include <algorithm>
#include <utility>

namespace zv {

Screen_Button::Screen_Button(std::string_view kind, const Image& strip, std::string text)
    : Instance("Screen_Button"), caption_text(std::move(text)) {
    add_kind(kind);
    sprite = strip;
}

void Screen_Button::on_press() {
    if (!selected()) frame = pressed_frame;
}

// Repeats the press, so a button left and entered again with the pointer still held goes down
// again.
void Screen_Button::on_hold() {
    if (!selected()) frame = pressed_frame;
}

void Screen_Button::on_leave() {
    if (!selected()) frame = normal_frame;
}

// The frame is reset before the action, so an action that selects this button is not undone. A
// selected button runs its action too.
void Screen_Button::on_release() {
    if (!selected()) frame = normal_frame;
    released();
}

void Screen_Button::on_draw(Canvas& c) {
    draw_self(c);
    if (caption_text.empty()) return;
    const Rect b = bounds();
    // The caption moves one pixel right and down with the pressed plate.
    const double sink = frame == pressed_frame ? 1 : 0;
    c.text(b.x + b.w / 2 + sink, b.y + b.h / 2 + sink, caption_text, centred_caption(caption_font, caption_color));
}

Text_Style centred_caption(int font, Color color) {
    Text_Style st;
    st.font = font;
    st.bold = true;
    st.color = color;
    st.halign = align_center;
    st.valign = valign_middle;
    return st;
}

Image make_plate_strip(Canvas& c, int w, int h, Color face) {
    return c.make_image(w, h, 3, [w, h, face](Canvas& k, int f) {
        // At most half the height, so a low plate gets round ends: h = 20 gives 10.
        const double r = std::min(12.0, h / 2.0);
        const Color base = f == 1 ? mix_color(face, c_black, 0.35) : face;
        const Color light = mix_color(base, c_white, f == 1 ? 0.1 : 0.35);
        const Color dark = mix_color(base, c_black, 0.45);
        // Rim, then the bevel: light above, dark below, the face between.
        k.round_rect(0, 0, w, h, r, r, f == 2 ? c_yellow : mix_color(base, c_black, 0.6));
        // Each layer leaves a strip of the one beneath showing; swapping light and dark in the
        // pressed picture makes the plate look sunk.
        k.round_rect(2, 2, w - 2, h - 2, r - 2, r - 2, f == 1 ? dark : light);
        k.round_rect(2, 4, w - 2, h - 2, r - 2, r - 2, f == 1 ? light : dark);
        k.round_rect(3, 4, w - 3, h - 4, r - 3, r - 3, base);
        // A soft sheen over the upper half.
        k.set_alpha(0.18);
        k.round_rect(5, 5, w - 5, h / 2.0, r - 4, r - 4, c_white);
        k.set_alpha(1);
        if (f == 2) k.round_rect(1, 1, w - 1, h - 1, r - 1, r - 1, c_green, true);
    });
}

}  // namespace zv
