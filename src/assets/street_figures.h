#pragma once
// People of the night street, painted from a few shapes: gang-bangers, the loan shark's men, the tax man.
#include "engine/gfx/canvas.h"

namespace zv {

enum class Headwear { none, cap, bandana, fedora, beanie, slick_hair, bald };
enum class Pose { arms_down, arms_folded, hand_out, bat, whip, pointing, hands_on_hips };

struct Figure {
    double x = 0;       // the middle, at the feet
    double feet = 0;    // where the soles meet the ground
    double height = 300;
    double bulk = 1;    // 1 a wiry kid; 1.6 a bruiser
    Color skin = 0, shirt = 0, trousers = 0, shoes = 0;
    Color rim = 0;      // the light that catches the edges
    Headwear hat = Headwear::none;
    Color hat_color = 0;
    bool baggy = false; // trousers down around the knees
    bool jacket = false;
    Color jacket_color = 0;
    Pose pose = Pose::arms_down;
    bool facing_left = false;  // for the hand that is held out or points
    bool sunglasses = false;
    bool cigar = false;
};

void paint_figure(Canvas& k, const Figure& f);

// A cone of lamp light on the ground below (x, top), `spread` wide at the ground `ground`.
void paint_lamp_light(Canvas& k, double x, double top, double ground, double spread, Color light);

}  // namespace zv
