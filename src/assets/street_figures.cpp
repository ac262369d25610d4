/*
 * Paints a standing person from a `Figure` description, and the cone of light under a street lamp.
 * `paint_figure` turns the description into measures with `parts_of`, runs `body` twice, first as
 * a slightly larger silhouette in one colour and then in the real colours, and finishes with
 * `face`. Sizes are fractions of the figure's height or of its head radius, so a figure scales as
 * a whole. `body` sets no alpha and paints with what the canvas has, while `face` and the lamp
 * light put it back to 1 after their transparent strokes.
 */
#include "assets/street_figures.h"

namespace zv {

namespace {

// Measures shared by `body` and `face`, with y growing downward: `top` is the crown of the head,
// `r` its radius, `cx` and `cy` its centre, `sy` the shoulder line, and `sw` half the width of the
// torso.
struct Parts {
    double top, h, r, cx, cy, sy, sw, waist;
};

// `h` and `top` come first because the rest build on them. Height 300, feet at 500 and bulk 1 give
// top 200, r 20.4, sy 257, sw 36 and waist 362. `Parts` has no defaults, so a new field needs its
// value here.
Parts parts_of(const Figure& f) {
    Parts p;
    p.h = f.height;
    p.top = f.feet - f.height;
    p.r = 0.068 * p.h;
    p.cx = f.x;
    p.cy = p.top + p.r;
    p.sy = p.top + 0.19 * p.h;
    p.sw = 0.12 * p.h * f.bulk;
    p.waist = p.top + 0.54 * p.h;
    return p;
}

// Everything but the face, in one colour when `flat` is set: the rim pass paints the silhouette.
void body(Canvas& k, const Figure& f, const Parts& p, bool flat, Color flat_color) {
    // Every colour in this function passes through here. One used directly would show up inside
    // the silhouette of the rim pass.
    auto col = [&](Color c) { return flat ? flat_color : c; };
    const double h = p.h, x = p.cx;
    // Multiplies sideways offsets, so one set of numbers serves both directions: 1 is right, -1 is
    // left.
    const double dir = f.facing_left ? -1 : 1;
    // Bulk counts in part for the limbs: at 1.6 the torso is 60% wider, but the legs gain 12% and
    // the arms 15%.
    const double leg_w = (f.baggy ? 0.1 : 0.075) * h * (0.8 + 0.2 * f.bulk);
    // The trousers stop 0.025 of the height above the ground and the shoes are 0.035 high, so the
    // shoes cover the hems.
    const double hem = f.feet - 0.025 * h;
    const double arm_w = 0.055 * h * (0.75 + 0.25 * f.bulk);
    const Color sleeve = f.jacket ? f.jacket_color : f.shirt;

    // Legs: baggy ones hang from below the hips in one sagging block down past the knee.
    if (f.baggy) {
        const double seat = p.waist + 0.05 * h;
        // A pale strip between waist and trousers. The torso, painted later, covers its top and
        // leaves 0.04 of the height showing.
        k.rect(x - p.sw * 0.95, p.waist - 0.01 * h, x + p.sw * 0.95, seat, col(make_color(235, 235, 240)));
        k.round_rect(x - p.sw * 1.0, seat, x + p.sw * 1.0, p.waist + 0.26 * h, 0.04 * h, 0.04 * h, col(f.trousers));
        // The legs start at 0.2, inside the block that ends at 0.26, so the slit between them
        // shows below the block alone.
        k.rect(x - leg_w - 0.012 * h, p.waist + 0.2 * h, x - 0.012 * h, hem, col(f.trousers));
        k.rect(x + 0.012 * h, p.waist + 0.2 * h, x + leg_w + 0.012 * h, hem, col(f.trousers));
    } else {
        k.rect(x - p.sw * 0.85, p.waist - 0.02 * h, x + p.sw * 0.85, p.waist + 0.08 * h, col(f.trousers));
        k.rect(x - leg_w - 0.01 * h, p.waist + 0.04 * h, x - 0.01 * h, hem, col(f.trousers));
        k.rect(x + 0.01 * h, p.waist + 0.04 * h, x + leg_w + 0.01 * h, hem, col(f.trousers));
    }
    const double shoe = leg_w * 0.75 + 0.01 * h;
    k.ellipse(x - leg_w - 0.03 * h, f.feet - 0.035 * h, x - 0.005 * h, f.feet, col(f.shoes), col(f.shoes));
    k.ellipse(x + 0.005 * h, f.feet - 0.035 * h, x + leg_w + 0.03 * h, f.feet, col(f.shoes), col(f.shoes));
    (void)shoe;

    // Torso, and the jacket open over the shirt.
    k.rect(x - 0.025 * h, p.cy + p.r * 0.8, x + 0.025 * h, p.sy + 0.02 * h, col(f.skin));
    // Takes the sleeve colour, which is the jacket's if there is one and the shirt's otherwise.
    // With a jacket, a strip of shirt 28% of the torso's width and two darker lapels go on top.
    k.round_rect(x - p.sw, p.sy, x + p.sw, p.waist + 0.01 * h, 0.05 * h, 0.05 * h, col(sleeve));
    if (f.jacket) {
        k.rect(x - p.sw * 0.28, p.sy + 0.005 * h, x + p.sw * 0.28, p.waist, col(f.shirt));
        k.triangle(x - p.sw * 0.28, p.sy, x - p.sw * 0.05, p.sy + 0.14 * h, x - p.sw * 0.5, p.sy + 0.1 * h,
                   col(mix_color(f.jacket_color, c_black, 0.35)));
        k.triangle(x + p.sw * 0.28, p.sy, x + p.sw * 0.05, p.sy + 0.14 * h, x + p.sw * 0.5, p.sy + 0.1 * h,
                   col(mix_color(f.jacket_color, c_black, 0.35)));
    }

    // Arms.
    const double shoulder_y = p.sy + 0.035 * h;
    // The arms begin 12% inside the torso's edge, so no gap shows at the shoulder.
    const double lx = x - p.sw * 0.88, rx = x + p.sw * 0.88;
    const double hand_r = 0.028 * h;
    // Takes shoulder, elbow and hand, in that order. The hand comes last to cover the end of the
    // sleeve.
    auto arm = [&](double ax, double ay, double ex, double ey, double hx, double hy) {
        k.line(ax, ay, ex, ey, col(sleeve), arm_w);
        k.line(ex, ey, hx, hy, col(sleeve), arm_w * 0.9);
        k.circle(hx, hy, hand_r, col(f.skin), col(f.skin));
    };
    const double down_y = p.waist + 0.04 * h;
    switch (f.pose) {
    case Pose::arms_down:
        arm(lx, shoulder_y, lx - 0.03 * h, p.sy + 0.18 * h, lx - 0.035 * h, down_y);
        arm(rx, shoulder_y, rx + 0.03 * h, p.sy + 0.18 * h, rx + 0.035 * h, down_y);
        break;
    case Pose::arms_folded:
        // This hand crosses to the other side of the chest. The second arm is painted over it with
        // its hand lower, 0.19 against 0.15, so both forearms stay visible.
        arm(lx, shoulder_y, lx - 0.02 * h, p.sy + 0.17 * h, x + p.sw * 0.6, p.sy + 0.15 * h);
        arm(rx, shoulder_y, rx + 0.02 * h, p.sy + 0.19 * h, x - p.sw * 0.6, p.sy + 0.19 * h);
        break;
    case Pose::hands_on_hips:
        arm(lx, shoulder_y, lx - 0.09 * h, p.sy + 0.16 * h, lx + 0.01 * h, p.waist - 0.01 * h);
        arm(rx, shoulder_y, rx + 0.09 * h, p.sy + 0.16 * h, rx - 0.01 * h, p.waist - 0.01 * h);
        break;
    case Pose::hand_out:
    case Pose::pointing: {
        // `sx` is the shoulder on the side he faces and does the work; `ox` is the other, whose
        // arm hangs down.
        const double sx = dir > 0 ? rx : lx, ox = dir > 0 ? lx : rx;
        arm(ox, shoulder_y, ox - dir * 0.03 * h, p.sy + 0.18 * h, ox - dir * 0.035 * h, down_y);
        // Held out at shoulder height, toward whoever is looking.
        const double reach = f.pose == Pose::pointing ? 0.3 : 0.24;
        const double hy = p.sy + 0.03 * h;
        arm(sx, shoulder_y, sx + dir * 0.13 * h, p.sy + 0.08 * h, sx + dir * reach * h, hy);
        if (f.pose == Pose::pointing)
            k.line(sx + dir * reach * h, hy, sx + dir * (reach + 0.05) * h, hy - 0.01 * h, col(f.skin), hand_r * 0.6);
        break;
    }
    case Pose::bat:
    case Pose::whip: {
        const double sx = dir > 0 ? rx : lx, ox = dir > 0 ? lx : rx;
        arm(ox, shoulder_y, ox - dir * 0.03 * h, p.sy + 0.18 * h, ox - dir * 0.035 * h, down_y);
        const double hx = sx + dir * 0.02 * h, hy = p.sy - 0.01 * h;
        // The arm is drawn piece by piece instead of through `arm`, so that the hand can wait
        // until after the bat or whip and close over its grip.
        k.line(sx, shoulder_y, sx + dir * 0.07 * h, p.sy + 0.12 * h, col(sleeve), arm_w);
        k.line(sx + dir * 0.07 * h, p.sy + 0.12 * h, hx, hy, col(sleeve), arm_w * 0.9);
        if (f.pose == Pose::bat) {
            const Color wood = make_color(150, 100, 50);
            k.line(hx, hy, hx - dir * 0.16 * h, hy - 0.22 * h, col(wood), 0.035 * h);
            k.circle(hx - dir * 0.16 * h, hy - 0.22 * h, 0.025 * h, col(wood), col(wood));
        } else {
            // A short grip, then the lash curling back over the head.
            const Color leather = make_color(70, 36, 22);
            k.line(hx, hy, hx + dir * 0.03 * h, hy - 0.08 * h, col(leather), 0.025 * h);
            double px = hx + dir * 0.03 * h, py = hy - 0.08 * h;
            // Each step starts where the last one ended. Sideways it goes forward until t = 0.4
            // and then back; upward it rises until t is about 0.82 and then falls. The tip ends
            // 0.125 of the height behind the grip's end and about 0.185 above it, while the lash
            // thins to 0.004.
            for (int i = 1; i <= 20; ++i) {
                const double t = i / 20.0;
                const double nx = px + dir * (0.02 - 0.05 * t) * h, ny = py - (0.02 - 0.03 * t * t) * h;
                k.line(px, py, nx, ny, col(leather), (0.018 - 0.014 * t) * h);
                px = nx;
                py = ny;
            }
        }
        k.circle(hx, hy, hand_r, col(f.skin), col(f.skin));
        break;
    }
    }

    // Head and what is on it.
    k.circle(x, p.cy, p.r, col(f.skin), col(mix_color(f.skin, c_black, 0.25)));
    const double r = p.r;
    switch (f.hat) {
    case Headwear::none: break;
    case Headwear::cap:
        k.ellipse(x - r * 1.02, p.cy - r * 1.1, x + r * 1.02, p.cy + r * 0.1, col(f.hat_color), col(f.hat_color));
        k.ellipse(x - r * 0.2 + dir * r * 0.2, p.cy - r * 0.35, x + dir * r * 1.6, p.cy - r * 0.05,
                  col(mix_color(f.hat_color, c_black, 0.3)), col(mix_color(f.hat_color, c_black, 0.3)));
        break;
    case Headwear::bandana:
        k.ellipse(x - r * 1.04, p.cy - r * 1.08, x + r * 1.04, p.cy + r * 0.05, col(f.hat_color), col(f.hat_color));
        // The knot's tail points away from the facing side, hence the minus before `dir`.
        k.triangle(x - dir * r * 0.9, p.cy - r * 0.4, x - dir * r * 1.6, p.cy + r * 0.1, x - dir * r * 1.4,
                   p.cy - r * 0.6, col(f.hat_color));
        break;
    case Headwear::fedora:
        // The brim goes first, so that the crown covers its middle, and the dark band lies over
        // both.
        k.ellipse(x - r * 1.7, p.cy - r * 0.75, x + r * 1.7, p.cy - r * 0.35, col(f.hat_color), col(f.hat_color));
        k.round_rect(x - r * 1.0, p.cy - r * 1.65, x + r * 1.0, p.cy - r * 0.5, r * 0.3, r * 0.3, col(f.hat_color));
        k.rect(x - r * 1.0, p.cy - r * 0.85, x + r * 1.0, p.cy - r * 0.6, col(make_color(20, 20, 20)));
        break;
    case Headwear::beanie:
        k.ellipse(x - r * 1.05, p.cy - r * 1.25, x + r * 1.05, p.cy - r * 0.05, col(f.hat_color), col(f.hat_color));
        k.rect(x - r * 1.05, p.cy - r * 0.45, x + r * 1.05, p.cy - r * 0.15, col(mix_color(f.hat_color, c_white, 0.2)));
        break;
    case Headwear::slick_hair:
        k.ellipse(x - r * 1.05, p.cy - r * 1.1, x + r * 1.05, p.cy - r * 0.1, col(make_color(24, 18, 14)),
                  col(make_color(24, 18, 14)));
        break;
    // Adds nothing to the silhouette. The shine on the scalp is left to `face`, which the rim pass
    // doesn't call.
    case Headwear::bald: break;
    }
}

void face(Canvas& k, const Figure& f, const Parts& p) {
    const double x = p.cx, r = p.r, dir = f.facing_left ? -1 : 1;
    const Color dark = make_color(20, 16, 20);
    if (f.hat == Headwear::bald) {
        k.set_alpha(0.5);
        k.circle(x - r * 0.35, p.cy - r * 0.5, r * 0.25, c_white, f.skin);
        k.set_alpha(1);
    }
    if (f.sunglasses) {
        // Dark glasses replace both the eyes and the brows.
        k.round_rect(x - r * 0.8, p.cy - r * 0.2, x + r * 0.8, p.cy + r * 0.15, r * 0.15, r * 0.15, dark);
        k.line(x - r * 0.5, p.cy - r * 0.12, x - r * 0.25, p.cy - r * 0.12, make_color(120, 120, 160), 1);
    } else {
        k.circle(x - r * 0.35, p.cy - r * 0.05, r * 0.12, dark, dark);
        k.circle(x + r * 0.35, p.cy - r * 0.05, r * 0.12, dark, dark);
        // The outer ends are higher than the inner ones, so the brows slope down toward the nose
        // in a frown.
        k.line(x - r * 0.55, p.cy - r * 0.32, x - r * 0.15, p.cy - r * 0.22, dark, r * 0.1);
        k.line(x + r * 0.55, p.cy - r * 0.32, x + r * 0.15, p.cy - r * 0.22, dark, r * 0.1);
    }
    k.line(x - r * 0.3, p.cy + r * 0.5, x + r * 0.3, p.cy + r * 0.45, dark, r * 0.1);
    if (f.cigar) {
        // The cigar starts on the line of the mouth and points the way he faces. Its smoke is a
        // single transparent stroke rising from the glowing tip.
        const double mx = x + dir * r * 0.2, my = p.cy + r * 0.48;
        k.line(mx, my, mx + dir * r * 0.9, my + r * 0.1, make_color(110, 70, 40), r * 0.18);
        k.circle(mx + dir * r * 0.95, my + r * 0.1, r * 0.1, make_color(255, 160, 60), make_color(255, 80, 20));
        k.set_alpha(0.35);
        k.line(mx + dir * r * 0.95, my, mx + dir * r * 1.3, my - r * 1.2, make_color(200, 200, 220), r * 0.12);
        k.set_alpha(1);
    }
}

}  // namespace

void paint_figure(Canvas& k, const Figure& f) {
    const Parts p = parts_of(f);
    // The rim: the silhouette a little larger in the colour of the light behind.
    Figure grown = f;
    // For height 300 and feet at 500 the silhouette is 306 high with its feet at 501.2. It shows
    // 4.8 above the head, 1.2 below the soles and, at bulk 1, about 2.2 beside the torso.
    grown.height *= 1.02;
    grown.feet = f.feet + 0.004 * f.height;
    grown.bulk *= 1.04;
    // Must come before the coloured body, which covers all but the edge. Its parts are measured
    // again from `grown`; those in `p` would give the smaller shape.
    body(k, grown, parts_of(grown), true, f.rim);
    body(k, f, p, false, 0);
    face(k, f, p);
}

// `spread` reaches to each side of `x`, so 100 lights 200 of ground. Six faint triangles, with
// half widths from 0.4 to 1.0 of it, lie over one another: the middle is covered six times and the
// rim once, which makes the light fade outward. The flat ellipse is the pool on the ground, and
// the alpha ends at 1.
void paint_lamp_light(Canvas& k, double x, double top, double ground, double spread, Color light) {
    for (int i = 0; i < 6; ++i) {
        k.set_alpha(0.035);
        const double w = spread * (0.4 + 0.12 * i);
        k.triangle(x, top, x - w, ground, x + w, ground, light);
    }
    k.set_alpha(0.22);
    k.ellipse(x - spread, ground - spread * 0.12, x + spread, ground + spread * 0.12, light, light);
    k.set_alpha(1);
}

}  // namespace zv
