#pragma once
// Thornbuckle's voice: the friendly chuff of a waiting tiger, a fed one's purr and the attack. All three
// loop without a click.
#include "engine/audio/sound_device.h"

namespace zv {

Sound_Buffer make_tiger_chuff();
Sound_Buffer make_tiger_purr();
Sound_Buffer make_tiger_attack();

}  // namespace zv
