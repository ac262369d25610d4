#pragma once
// The sounds of trouble on the street: gunfire, a patrol car's chirp, a taser and the tax man's whip.
#include "engine/audio/sound_device.h"

namespace zv {

// The player's three quick shots.
Sound_Buffer make_three_shots();
// Eight pistols answering at once, ragged and echoing down the block.
Sound_Buffer make_pistol_volley();
// A patrol car's two short whoops as it rolls by.
Sound_Buffer make_siren_chirp();
// A taser's crackling buzz; loops without a click.
Sound_Buffer make_taser_buzz();
// A whip's swish and crack.
Sound_Buffer make_whip_crack();

}  // namespace zv
