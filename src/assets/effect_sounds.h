#pragma once
// Effect sounds of the services, synthesized at start-up.
#include "engine/audio/sound_device.h"

namespace zv {

// The clinic's heart monitor: a lub-dub at about 70 beats a minute with the monitor's beep, one beat long, so
// that it loops without a seam.
Sound_Buffer make_heartbeat();

}  // namespace zv
