#pragma once
#include <filesystem>
#include <vector>

#include "engine/audio/sound_device.h"

namespace zv {

// The game's view of sound: sounds by id, each of which may be heard through several voices at once.
// Every call takes any id; an id that was never added does nothing and answers false or 0.
class Audio {
  public:
    explicit Audio(Sound_Device& device) : device_(device) {}
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Registers a sound; ids count up from 0. A buffer the device cannot play still gets an id and
    // stays silent, with length 0.
    int add(Sound_Buffer buf);
    // Registers a sound by its length alone, for a device that wants no samples (wants_samples()).
    int add(Sound_Span span);
    // Registers a track the device plays from its file, for a device that streams().
    int add(const Sound_Stream& stream);
    // Registers a track the device has a copy of its own of (load_file); -1, and nothing registered, when
    // it has none.
    int add_file(const std::filesystem::path& file);
    int count() const { return static_cast<int>(sounds_.size()); }

    void play(int sound, bool loop = false, int priority = 0);
    void stop(int sound);  // every voice of it
    void stop_all();
    void pause(int sound);
    void resume(int sound);

    bool playing(int sound) const;  // a voice of it plays or is paused
    bool paused(int sound) const;   // a voice of it is paused
    double length(int sound) const;  // seconds
    // Seconds into the sound of its first live voice; -1 when none plays or the device cannot tell.
    double position(int sound) const;
    bool exists(int sound) const;

    bool available() const { return device_.available(); }
    bool wants_samples() const { return device_.wants_samples(); }
    bool background_work() const { return device_.background_work(); }
    bool streams() const { return device_.streams(); }

  private:
    struct Sound {
        double seconds = 0.0;
        std::vector<int> voices;  // may include voices that have since finished
    };
    Sound* find(int sound);
    const Sound* find(int sound) const;
    void forget_finished(Sound& s);

    Sound_Device& device_;
    std::vector<Sound> sounds_;
};

}  // namespace zv
