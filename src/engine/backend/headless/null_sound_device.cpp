/*
 * Answers every question about a voice from its sound's length and the clock, with no timer
 * running. load_span() must come before play(), which copies the length into the voice, so loading
 * a sound again leaves running voices as they were. A voice that has run out stays in the map
 * until the next play(), so the queries test whether it is still alive as well as whether it is
 * there.
 */
#include "engine/backend/headless/null_sound_device.h"

#include <cmath>
#include <limits>

namespace zv {

void Null_Sound_Device::load_span(int sound, Sound_Span span) {
    if (sound < 0) return;
    // A span that cannot be played is stored with length 0, which play() refuses. For example,
    // 22050 frames at a rate of 44100 give 500000 microseconds.
    std::uint64_t us = 0;
    if (span.playable())
        us = static_cast<std::uint64_t>(std::llround(static_cast<double>(span.frames) * 1e6 / span.rate));
    lengths_us_[sound] = us;
}

bool Null_Sound_Device::alive(const Voice& v) const { return v.loop || v.time.heard(clock_.micros()) < v.time.length_us; }

const Null_Sound_Device::Voice* Null_Sound_Device::live_voice(int voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && alive(it->second) ? &it->second : nullptr;
}

int Null_Sound_Device::play(int sound, bool loop, int /*priority*/) {
    auto len = lengths_us_.find(sound);
    if (len == lengths_us_.end() || len->second == 0) return -1;
    // Ended voices are swept out here, which keeps the map from growing with every sound played.
    std::erase_if(voices_, [this](const auto& kv) { return !alive(kv.second); });

    const int id = next_voice_;
    // Wraps to 0 rather than overflow, so an id is never negative and cannot be mistaken for the
    // -1 of a failed play().
    next_voice_ = next_voice_ == std::numeric_limits<int>::max() ? 0 : next_voice_ + 1;
    voices_[id] = Voice{Voice_Time{len->second, 0, clock_.micros(), false}, loop};
    return id;
}

void Null_Sound_Device::stop(int voice) { voices_.erase(voice); }

void Null_Sound_Device::pause(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.time.is_paused || !alive(it->second)) return;
    it->second.time.pause(clock_.micros());
}

void Null_Sound_Device::resume(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.time.is_paused) return;
    it->second.time.resume(clock_.micros());
}

bool Null_Sound_Device::playing(int voice) const { return live_voice(voice) != nullptr; }

bool Null_Sound_Device::paused(int voice) const {
    const Voice* v = live_voice(voice);
    return v && v->time.is_paused;
}

double Null_Sound_Device::position(int voice) const {
    const Voice* v = live_voice(voice);
    return v ? v->time.position(clock_.micros()) : -1;
}

}  // namespace zv
