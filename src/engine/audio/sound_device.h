#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zv {

// How long a sound lasts, known without its samples: all a device that nobody hears needs to time it.
struct Sound_Span {
    int rate = 44100;
    std::size_t frames = 0;
    bool playable() const;
    // 0 when it cannot be played.
    double seconds() const { return playable() ? static_cast<double>(frames) / rate : 0.0; }
    bool operator==(const Sound_Span&) const = default;
};

// A sound made by code: 16-bit signed samples, interleaved when stereo.
struct Sound_Buffer {
    int rate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
    double seconds() const {
        return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
    }
    // What a device can play: a sane rate, mono or stereo, whole frames, at least one frame.
    // Anything else is kept as a silent sound of length 0.
    bool playable() const {
        return rate >= min_rate && rate <= max_rate && (channels == 1 || channels == 2) && !samples.empty() &&
               samples.size() % static_cast<std::size_t>(channels) == 0;
    }
    // No frames when it cannot be played.
    Sound_Span span() const {
        return {rate, playable() ? samples.size() / static_cast<std::size_t>(channels) : 0};
    }
    static constexpr int min_rate = 1000;
    static constexpr int max_rate = 384000;
};

inline bool Sound_Span::playable() const {
    return frames > 0 && rate >= Sound_Buffer::min_rate && rate <= Sound_Buffer::max_rate;
}

// A track in a file, to be read as it plays: 16-bit samples, interleaved when stereo, from byte `data_at`.
struct Sound_Stream {
    std::string file;
    std::size_t data_at = 0;
    int rate = 44100;
    int channels = 2;
    std::size_t frames = 0;
    Sound_Span span() const { return {rate, frames}; }
};

// How long a voice of `length_us` has been heard, by a clock in microseconds: time spent paused does not
// count, and a loop counts from its start again. Every device keeps its voices' positions this way.
struct Voice_Time {
    std::uint64_t length_us = 0;
    std::uint64_t played_us = 0;   // heard before the last start or resume
    std::uint64_t started_us = 0;  // clock at the last start or resume
    bool is_paused = false;

    std::uint64_t heard(std::uint64_t now) const {
        // A clock set back by a test must not wrap round to a huge time.
        return is_paused ? played_us : played_us + (now > started_us ? now - started_us : 0);
    }
    void pause(std::uint64_t now) {
        played_us = heard(now);
        is_paused = true;
    }
    void resume(std::uint64_t now) {
        started_us = now;
        is_paused = false;
    }
    // Seconds into the sound; -1 for a sound of no length.
    double position(std::uint64_t now) const {
        return length_us == 0 ? -1 : static_cast<double>(heard(now) % length_us) / 1e6;
    }
};

// The platform's mixer. Voices are numbers the device hands out; a voice that has finished or was stopped
// reports not playing. A device without hardware plays silently but keeps the same state.
class Sound_Device {
  public:
    virtual ~Sound_Device() = default;
    virtual bool available() const = 0;  // false: a silent game
    // False: the device plays nothing, so it is handed only each sound's span (load_span), and the
    // samples need never be made.
    virtual bool wants_samples() const { return available(); }
    // False where there are no threads (the web page): each sound is then made when it is first played,
    // not in the background.
    virtual bool background_work() const { return true; }
    virtual void load(int sound, const Sound_Buffer& buf) = 0;
    virtual void load_span(int /*sound*/, Sound_Span /*span*/) {}
    // True: long tracks can be played from their files, a little at a time (load_stream), rather than held
    // whole.
    virtual bool streams() const { return false; }
    virtual void load_stream(int /*sound*/, const Sound_Stream& /*stream*/) {}
    // A device with a copy of a rendered track of its own (the web page fetches and decodes a compressed
    // one) takes the track by its file here and answers its length in seconds; negative when it has none
    // (it keeps nothing then, and the file is read as on any other device).
    virtual double load_file(int sound, const std::filesystem::path& file) { return -1; }
    virtual int play(int sound, bool loop, int priority) = 0;  // the voice, or -1
    virtual void stop(int voice) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual bool playing(int voice) const = 0;  // paused voices count as playing
    virtual bool paused(int voice) const = 0;
    // Seconds into its sound the voice has got (a loop counts from its start again); -1 when the voice is
    // not playing or the device cannot tell.
    virtual double position(int voice) const { return -1; }
};

}  // namespace zv
