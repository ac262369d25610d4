#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/audio/sound_device.h"
#include "engine/runtime/clock.h"

namespace zv {

// Plays nothing but keeps time: a voice plays from play() until its sound's length has gone by on the
// clock (a looping one until stopped), and time spent paused does not count. Without a channel limit,
// priority never matters here.
class Null_Sound_Device : public Sound_Device {
  public:
    explicit Null_Sound_Device(const Clock& clock) : clock_(clock) {}
    Null_Sound_Device(const Null_Sound_Device&) = delete;
    Null_Sound_Device& operator=(const Null_Sound_Device&) = delete;

    bool available() const override { return false; }
    void load(int sound, const Sound_Buffer& buf) override { load_span(sound, buf.span()); }
    void load_span(int sound, Sound_Span span) override;
    int play(int sound, bool loop, int priority) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    bool playing(int voice) const override;
    bool paused(int voice) const override;
    double position(int voice) const override;

  private:
    struct Voice {
        Voice_Time time;
        bool loop = false;
    };
    bool alive(const Voice& v) const;
    const Voice* live_voice(int voice) const;

    const Clock& clock_;
    std::unordered_map<int, std::uint64_t> lengths_us_;  // by sound
    std::unordered_map<int, Voice> voices_;
    int next_voice_ = 0;
};

}  // namespace zv
