/*
 * Keeps the list of sounds and the voices each one has running, and passes the real work to the
 * device. A sound's id is its index in sounds_, and the device is given the same id when it loads.
 * Each play may add a voice, so one sound can be heard several times at once, and stop, pause and
 * resume act on all its recorded voices. An unknown id is ignored or gets a neutral answer.
 */
#include "engine/audio/audio.h"

#include <algorithm>

namespace zv {

int Audio::add(Sound_Buffer buf) {
    const int id = count();
    sounds_.push_back(Sound{buf.span().seconds(), {}});
    device_.load(id, buf);
    return id;
}

int Audio::add(Sound_Span span) {
    const int id = count();
    sounds_.push_back(Sound{span.seconds(), {}});
    device_.load_span(id, span);
    return id;
}

int Audio::add(const Sound_Stream& stream) {
    const int id = count();
    sounds_.push_back(Sound{stream.span().seconds(), {}});
    device_.load_stream(id, stream);
    return id;
}

int Audio::add_file(const std::filesystem::path& file) {
    const int id = count();
    const double seconds = device_.load_file(id, file);
    // Nothing is added when loading fails, so the next sound takes this id and ids stay equal to
    // indices.
    if (seconds < 0) return -1;
    sounds_.push_back(Sound{seconds, {}});
    return id;
}

Audio::Sound* Audio::find(int sound) {
    return exists(sound) ? &sounds_[static_cast<std::size_t>(sound)] : nullptr;
}

const Audio::Sound* Audio::find(int sound) const {
    return exists(sound) ? &sounds_[static_cast<std::size_t>(sound)] : nullptr;
}

bool Audio::exists(int sound) const { return sound >= 0 && sound < count(); }

// Without this a sound played every frame would keep a list of dead voices forever.
void Audio::forget_finished(Sound& s) {
    std::erase_if(s.voices, [this](int v) { return !device_.playing(v); });
}

void Audio::play(int sound, bool loop, int priority) {
    Sound* s = find(sound);
    if (!s) return;
    // Clearing before each play keeps the list to the voices still running plus the new one.
    forget_finished(*s);
    const int voice = device_.play(sound, loop, priority);
    // A negative voice means the device started nothing, so there is nothing to record.
    if (voice >= 0) s->voices.push_back(voice);
}

void Audio::stop(int sound) {
    Sound* s = find(sound);
    if (!s) return;
    for (int v : s->voices) device_.stop(v);
    s->voices.clear();
}

void Audio::stop_all() {
    for (int id = 0; id < count(); ++id) stop(id);
}

void Audio::pause(int sound) {
    if (Sound* s = find(sound)) {
        // Both questions are asked so that finished voices and those already paused are left
        // alone.
        for (int v : s->voices)
            if (device_.playing(v) && !device_.paused(v)) device_.pause(v);
    }
}

void Audio::resume(int sound) {
    if (Sound* s = find(sound)) {
        for (int v : s->voices)
            if (device_.paused(v)) device_.resume(v);
    }
}

bool Audio::playing(int sound) const {
    const Sound* s = find(sound);
    // One running voice is enough, even if the sound's others have ended; paused works the same
    // way.
    return s && std::any_of(s->voices.begin(), s->voices.end(), [this](int v) { return device_.playing(v); });
}

bool Audio::paused(int sound) const {
    const Sound* s = find(sound);
    return s && std::any_of(s->voices.begin(), s->voices.end(), [this](int v) { return device_.paused(v); });
}

double Audio::position(int sound) const {
    const Sound* s = find(sound);
    if (!s) return -1;
    // Voices are kept in the order they started, so with several running the oldest gives the
    // position; -1 means none is.
    for (int v : s->voices)
        if (device_.playing(v)) return device_.position(v);
    return -1;
}

double Audio::length(int sound) const {
    const Sound* s = find(sound);
    // The length was stored when the sound was added, so it is known without any voice; an unknown
    // id gives 0.
    return s ? s->seconds : 0.0;
}

}  // namespace zv
