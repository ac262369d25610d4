#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_device.h"
#include "engine/backend/headless/null_sound_device.h"
#include "engine/runtime/clock.h"

struct Mix_Chunk;

namespace zv {

// Sound through SDL_mixer. With no usable sound device (no card, a driver that makes no sound, any
// failure to open) the game goes on silently: available() is false and the voices keep their state by
// time as on the headless device, with no samples made or held. SDL_mixer is process-wide: have one of
// these at a time.
class Sdl_Sound_Device : public Sound_Device {
  public:
    static constexpr int channel_count = 32;

    // What to do with a driver that opens but makes no sound (SDL's dummy or disk): keep time silently, or
    // mix anyway, as tests and benchmarks of the mixer do.
    enum class Unheard { silent, mix };
    explicit Sdl_Sound_Device(Unheard unheard = Unheard::silent);
    ~Sdl_Sound_Device() override;
    Sdl_Sound_Device(const Sdl_Sound_Device&) = delete;
    Sdl_Sound_Device& operator=(const Sdl_Sound_Device&) = delete;

    bool available() const override { return audible_; }
    bool wants_samples() const override { return open_; }
    // The mixer is open (it may still be silent, as with SDL's dummy driver).
    bool mixing() const { return open_; }

    void load(int sound, const Sound_Buffer& buf) override;
    void load_span(int sound, Sound_Span span) override;
    // Tracks are read from their files as they play, on the mixer's thread, a few kilobytes at a time.
    bool streams() const override { return open_; }
    void load_stream(int sound, const Sound_Stream& stream) override;
    int play(int sound, bool loop, int priority) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    bool playing(int voice) const override;
    bool paused(int voice) const override;
    // Kept by the clock from play, pause and resume: the mixer does not report it.
    double position(int voice) const override;

  private:
    struct Streamer;
    struct Chunk {
        std::vector<std::uint8_t> pcm;  // in the mixer's format; the Mix_Chunk points into it
        Mix_Chunk* chunk = nullptr;
        std::optional<Sound_Stream> stream;  // a track played from its file, over a channel of silence
        std::uint64_t length_us = 0;
    };
    struct Voice {
        int sound = -1;
        int channel = -1;
        int priority = 0;
        Voice_Time time;
    };
    bool open_mixer(std::string& why);
    void close_mixer();
    void free_chunk(int sound, Chunk& c);
    // Stops the channel and whatever of ours was on it.
    void release_channel(int channel);
    bool busy(int channel) const;  // playing, and not a track that has run out
    const Voice* owned(int voice) const;  // the voice, while its channel is still its own
    int free_channel() const;
    int channel_to_take(int priority) const;

    bool open_ = false;
    bool audible_ = false;
    int freq_ = 0;
    std::uint16_t format_ = 0;
    int out_channels_ = 0;
    int channels_ = 0;

    std::unordered_map<int, std::unique_ptr<Chunk>> chunks_;  // by sound
    std::unordered_map<int, Voice> voices_;
    std::vector<int> channel_owner_;  // voice on each channel, -1 none
    std::vector<std::unique_ptr<Streamer>> streamers_;  // by channel
    std::vector<std::uint8_t> silence_;
    Mix_Chunk* silence_chunk_ = nullptr;
    int next_voice_ = 0;

    // Keeps the voices' positions, and the time of the silent device while the mixer is closed.
    Clock clock_;
    Null_Sound_Device silent_{clock_};
};

}  // namespace zv
