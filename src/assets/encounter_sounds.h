#pragma once
// The sounds of blows, wounds and fireworks, synthesized.
#include "engine/audio/sound_device.h"

namespace zv {

Sound_Buffer make_punch();
Sound_Buffer make_kick();
// A slap with something metal in the hand.
Sound_Buffer make_slap();
Sound_Buffer make_pain();
// A bullet meeting flesh.
Sound_Buffer make_bullet_wound();
// Three different shows of rockets, each a few seconds that loop.
Sound_Buffer make_fireworks_1();
Sound_Buffer make_fireworks_2();
Sound_Buffer make_fireworks_3();

}  // namespace zv
