/*
 * Paints the vehicles as side views from one table of body measurements, with a hand at the
 * roadside for key 0. The public functions wrap the same painters: the strip and the single framed
 * picture add a backdrop, road and border, while the bare picture has the vehicle alone and can
 * face left. Bodies are drawn facing right and centred in the frame, which lets a mirrored copy
 * land in the same place. Keys from callers are brought into range before they index the table;
 * anything unusable becomes key 0.
 */
#include "assets/vehicles.h"

#include <array>
#include <cmath>

namespace zv {

namespace {

// The cab share also chooses the drawing: below 0.8 it is a single cab or roof with one window,
// from 0.8 up a row of side windows and no cab.
struct Body {
    Color paint;
    double length;   // of the body, in pixels
    double height;   // of the body
    double cab;      // 0: no cab, else the cab's share of the length
    int wheels;      // 2 or 4
};

// Keys 1 to 11: moped, sport bike, hatchback, muscle car, lowrider, pickup, camper, surf van, box truck,
// school bus, produce truck.
constexpr std::array<Body, 12> bodies{{
    {0, 0, 0, 0, 0},
    {make_color(200, 90, 40), 70, 16, 0, 2},
    {make_color(230, 30, 60), 84, 18, 0, 2},
    {make_color(120, 140, 110), 104, 28, 0.6, 4},
    {make_color(250, 200, 20), 130, 24, 0.45, 4},
    {make_color(160, 40, 200), 136, 22, 0.45, 4},
    {make_color(60, 110, 200), 132, 28, 0.4, 4},
    {make_color(230, 220, 190), 140, 42, 0.3, 4},
    {make_color(40, 190, 190), 136, 40, 0.85, 4},
    {make_color(235, 235, 240), 148, 48, 0.25, 4},
    {make_color(250, 190, 0), 152, 44, 0.95, 4},
    {make_color(60, 160, 60), 150, 46, 0.28, 4},
}};

void wheel(Canvas& c, double x, double y, double r) {
    c.circle(x, y, r, make_color(40, 40, 48), make_color(10, 10, 14));
    c.circle(x, y, r * 0.45, make_color(200, 200, 210), make_color(110, 110, 120));
}

void paint_thumb(Canvas& c) {
    // A hand out at the roadside: the shared ride.
    const Color skin = make_color(230, 180, 140), shade = make_color(190, 140, 100);
    c.round_rect(58, 40, 102, 76, 10, 10, skin);
    c.round_rect(58, 40, 102, 76, 10, 10, shade, true);
    c.round_rect(66, 12, 84, 48, 8, 8, skin);
    c.round_rect(66, 12, 84, 48, 8, 8, shade, true);
    for (int i = 0; i < 3; ++i) c.line(62, 50 + i * 8, 98, 50 + i * 8, shade);
    // The sleeve goes on last, so that it covers the fist's right edge from x 96 to 102.
    c.rect(96, 50, 130, 70, make_color(40, 60, 140));
}

// The words on a side: the bus's. Centred on the body, so a mirrored body takes them where they were.
void paint_lettering(Canvas& c, const Body& b, int key) {
    if (key != 10) return;
    // This must stay the same sum as the four-wheeled body_top in paint_body, or the words drift
    // off the bus. For its height of 44 the body starts at y 24 and the words are placed at 48.
    const double ground = 78, body_top = ground - 10 - b.height;
    Text_Style st;
    st.font = 9;
    st.bold = true;
    st.halign = align_center;
    c.text(vehicle_frame_w / 2.0, body_top + 24, "SCHOOL BUS", st);
}

void paint_body(Canvas& c, const Body& b, int key, bool lettering) {
    const double ground = 78;
    const double left = (vehicle_frame_w - b.length) / 2, right = left + b.length;
    const Color dark = mix_color(b.paint, c_black, 0.45), light = mix_color(b.paint, c_white, 0.35);
    const Color glass = make_color(120, 170, 230);
    // Two-wheelers are finished here and return early, so the cab, lights and lettering below
    // apply to four-wheeled bodies only.
    if (b.wheels == 2) {
        const double top = ground - 12 - b.height;
        c.round_rect(left + 12, top, right - 12, top + b.height, 8, 8, b.paint);
        c.line(left + 14, top + 3, right - 14, top + 3, light, 2);
        c.line(right - 16, top, right - 8, top - 14, make_color(150, 150, 160), 3);
        c.round_rect(left + 20, top - 20, left + 34, top, 5, 5, make_color(30, 30, 40));
        wheel(c, left + 12, ground - 10, 10);
        wheel(c, right - 12, ground - 10, 10);
        return;
    }
    const double body_top = ground - 10 - b.height;
    c.round_rect(left, body_top, right, ground - 6, 6, 6, b.paint);
    c.line(left + 4, body_top + 3, right - 4, body_top + 3, light, 2);
    c.rect(left, ground - 14, right, ground - 8, dark);
    // Keys 6, 9 and 11 carry the cab at the front, flush with the right end; the others start it a
    // fifth of the length from the rear. On the muscle car, 130 long with a share of 0.45, it
    // begins 26 in and is 58.5 wide. The tall bodies 7, 9 and 11 get a roof only 6 above the body:
    // the box truck's starts at y 20, and 18 more would lift its roof to y 2.
    if (b.cab > 0 && b.cab < 0.8) {
        // A cab or roof over part of the body, with its window.
        const double cl = key == 6 || key == 9 || key == 11 ? right - b.length * b.cab : left + b.length * 0.2;
        const double cr = cl + b.length * b.cab;
        const double ct = body_top - (key == 7 || key == 9 || key == 11 ? 6 : 18);
        c.round_rect(cl, ct, cr, body_top + 4, 6, 6, b.paint);
        c.round_rect(cl + 5, ct + 4, cr - 5, body_top + 2, 4, 4, glass);
    } else if (b.cab >= 0.8) {
        // Vans and the bus: a row of windows along the side.
        const int n = key == 10 ? 7 : 3;
        // The windows share the length less 10 at each end, and each gives up 2 on both sides as a
        // gap: the bus has (152 - 20) / 7, about 18.9 a window, of which 14.9 is glass.
        const double step = (b.length - 20) / n;
        for (int i = 0; i < n; ++i)
            c.round_rect(left + 10 + i * step + 2, body_top + 7, left + 10 + (i + 1) * step - 2, body_top + 20,
                         3, 3, glass);
    }
    if (lettering) paint_lettering(c, b, key);
    // The four crates end 90 from the left, clear of the cab, which starts at 150 - 42 = 108.
    if (key == 11) {
        // Crates of produce in the bed.
        for (int i = 0; i < 4; ++i)
            c.rect(left + 6 + i * 22, body_top - 10, left + 24 + i * 22, body_top, make_color(200, 120 + i * 20, 40));
    }
    c.rect(right - 6, ground - 24, right, ground - 18, c_yellow);
    c.rect(left, ground - 24, left + 4, ground - 18, c_red);
    const double r = b.height > 36 ? 12 : 11;
    wheel(c, left + 22, ground - 6, r);
    wheel(c, right - 22, ground - 6, r);
}

// The table lookup is unchecked, so key must already be in range, and vehicle_frames must not
// outgrow the 12 rows of bodies. Row 0 is an unused filler that keeps keys and rows aligned.
void paint_bare_vehicle(Canvas& k, int key, bool lettering = true) {
    if (key == 0)
        paint_thumb(k);
    else
        paint_body(k, bodies[static_cast<std::size_t>(key)], key, lettering);
}

// Also serves as the strip's painter, where the frame number is the key. The border comes last so
// that nothing painted before it covers the edge.
void paint_vehicle(Canvas& k, int key) {
    k.round_rect(0, 0, vehicle_frame_w, vehicle_frame_h, 10, 10, make_color(18, 12, 48));
    k.rect4(4, 70, vehicle_frame_w - 4, 86, make_color(40, 30, 70), make_color(40, 30, 70), make_color(20, 16, 40),
            make_color(20, 16, 40));
    for (int i = 0; i < 5; ++i) k.rect(12 + i * 32, 78, 26 + i * 32, 80, make_color(200, 190, 80));
    paint_bare_vehicle(k, key);
    k.round_rect(0, 0, vehicle_frame_w, vehicle_frame_h, 10, 10, make_color(110, 60, 170), true);
}

int in_range(int key) { return key < 0 || key >= vehicle_frames ? 0 : key; }

}  // namespace

// Only whole numbers in range give their own frame: 3.0 gives 3, while 2.5, -1 and NaN give 0. The
// range is tested before the cast because converting a double that does not fit an int is
// undefined.
int vehicle_frame_of(double transport_id) {
    return transport_id >= 0 && transport_id < vehicle_frames && transport_id == std::floor(transport_id)
               ? static_cast<int>(transport_id)
               : 0;
}

Image make_vehicle_strip(Canvas& c) { return c.make_image(vehicle_frame_w, vehicle_frame_h, vehicle_frames, paint_vehicle); }

Image make_vehicle(Canvas& c, int key) {
    key = in_range(key);
    return c.make_image(vehicle_frame_w, vehicle_frame_h, 1, [key](Canvas& k, int) { paint_vehicle(k, key); });
}

Image make_bare_vehicle(Canvas& c, int key, bool facing_left) {
    key = in_range(key);
    if (!facing_left)
        return c.make_image(vehicle_frame_w, vehicle_frame_h, 1, [key](Canvas& k, int) { paint_bare_vehicle(k, key); });
    // Turned round whole, then lettered the right way round.
    const Image right = c.make_image(vehicle_frame_w, vehicle_frame_h, 1,
                                     [key](Canvas& k, int) { paint_bare_vehicle(k, key, false); });
    // Drawing from the right edge with a horizontal scale of -1 sends x to vehicle_frame_w - x.
    // The first picture is painted without lettering because the flip would turn the words
    // backwards; they are added afterwards, unmirrored.
    return c.make_image(vehicle_frame_w, vehicle_frame_h, 1, [key, right](Canvas& k, int) {
        k.image(right, 0, vehicle_frame_w, 0, -1, 1);
        if (key > 0) paint_lettering(k, bodies[static_cast<std::size_t>(key)], key);
    });
}

}  // namespace zv
