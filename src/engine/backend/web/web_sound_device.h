#pragma once
#include "engine/audio/sound_device.h"

namespace zv {

// Sound through the page's Web Audio: each sound is handed over once as an audio buffer, each voice is a
// buffer source. A paused voice remembers where it was and starts again from there. Browsers hold sound
// back until the player first touches the page; voices started before then play from that moment.
// Without Web Audio the game is silent (available() is false and nothing plays).
class Web_Sound_Device : public Sound_Device {
  public:
    Web_Sound_Device();
    bool available() const override { return available_; }
    // The page has one thread, which the game needs for its frames.
    bool background_work() const override { return false; }
    void load(int sound, const Sound_Buffer& buf) override;
    // The rendered music comes from the page's own compressed copies, fetched and decoded when first played.
    double load_file(int sound, const std::filesystem::path& file) override;
    int play(int sound, bool loop, int priority) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    bool playing(int voice) const override;
    bool paused(int voice) const override;

  private:
    bool available_ = false;
};

}  // namespace zv
