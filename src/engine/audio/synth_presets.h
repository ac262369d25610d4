#pragma once
#include "engine/audio/sound_device.h"

namespace zv {

// A short bright tick for buttons and lists.
Sound_Buffer make_ui_click();
// A deep bell stroke that rings out for a few seconds: the splash screen's bong.
Sound_Buffer make_bong();

}  // namespace zv
