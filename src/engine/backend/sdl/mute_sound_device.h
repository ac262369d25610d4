#pragma once
#include "engine/audio/sound_device.h"

namespace zv {

// Stands in when a backend is handed no sound device at all: hands out no voices.
class Mute_Sound_Device : public Sound_Device {
  public:
    bool available() const override { return false; }
    void load(int, const Sound_Buffer&) override {}
    int play(int, bool, int) override { return -1; }
    void stop(int) override {}
    void pause(int) override {}
    void resume(int) override {}
    bool playing(int) const override { return false; }
    bool paused(int) const override { return false; }
};

}  // namespace zv
