#pragma once
// The sounds of the law, synthesized: the siren of a stop, a beating, the police dog, the cell door
// and the judge's gavel.
#include "engine/audio/sound_device.h"

namespace zv {

Sound_Buffer make_siren();
Sound_Buffer make_beating();
Sound_Buffer make_police_dog();
Sound_Buffer make_cell_door();
Sound_Buffer make_gavel();

}  // namespace zv
