#include "engine/backend/sdl/sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace zv {

namespace {

constexpr int mixer_rate = 44100;
constexpr int mixer_chunk_bytes = 1024;

// SDL opens these without complaint, but nobody hears them.
bool silent_driver(const char* name) {
    return !name || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0;
}

}  // namespace

Sdl_Sound_Device::Sdl_Sound_Device(Unheard unheard) {
    std::string why;
    open_ = open_mixer(why);
    if (!open_) {
        std::fprintf(stderr, "zorvane: no sound device (%s); playing silently\n", why.c_str());
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    audible_ = !silent_driver(driver);
    if (audible_) return;
    std::fprintf(stderr, "zorvane: sound driver '%s' makes no sound; playing silently\n", driver ? driver : "?");
    if (unheard == Unheard::silent) close_mixer();
}

void Sdl_Sound_Device::close_mixer() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

bool Sdl_Sound_Device::open_mixer(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(mixer_rate, AUDIO_S16SYS, 2, mixer_chunk_bytes) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    if (Mix_QuerySpec(&freq, &fmt, &chans) == 0 || freq <= 0 || chans <= 0) {
        why = "the mixer reports no format";
        close_mixer();
        return false;
    }
    freq_ = freq;
    format_ = fmt;
    out_channels_ = chans;
    channels_ = Mix_AllocateChannels(channel_count);
    if (channels_ <= 0) {
        why = "no mixing channels";
        close_mixer();
        return false;
    }
    channel_owner_.assign(static_cast<std::size_t>(channels_), -1);
    return true;
}

Sdl_Sound_Device::~Sdl_Sound_Device() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [id, c] : chunks_) free_chunk(*c);
    chunks_.clear();
    close_mixer();
}

void Sdl_Sound_Device::free_chunk(Chunk& c) {
    // Halts every channel still playing it, so the samples can go.
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
    c.pcm.clear();
}

void Sdl_Sound_Device::load(int sound, const Sound_Buffer& buf) {
    if (sound < 0) return;
    if (!open_) {
        silent_.load(sound, buf);
        return;
    }
    auto& slot = chunks_[sound];
    if (slot) free_chunk(*slot);
    slot = std::make_unique<Chunk>();
    if (!buf.playable()) return;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(buf.channels), buf.rate, format_,
                          static_cast<Uint8>(out_channels_), freq_) < 0)
        return;
    const std::size_t bytes = buf.samples.size() * sizeof(std::int16_t);
    const std::size_t mult = cvt.len_mult > 0 ? static_cast<std::size_t>(cvt.len_mult) : 1;
    if (bytes > static_cast<std::size_t>(INT_MAX) / mult) return;  // too long for SDL to convert

    slot->pcm.resize(bytes * mult);
    std::memcpy(slot->pcm.data(), buf.samples.data(), bytes);
    cvt.buf = slot->pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) {
            slot->pcm.clear();
            return;
        }
        slot->pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        slot->pcm.resize(bytes);
    }
    slot->pcm.shrink_to_fit();
    slot->chunk = Mix_QuickLoad_RAW(slot->pcm.data(), static_cast<Uint32>(slot->pcm.size()));
    const std::size_t frame_bytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * out_channels_);
    if (frame_bytes > 0 && freq_ > 0)
        slot->length_us = static_cast<std::uint64_t>(static_cast<double>(slot->pcm.size() / frame_bytes) * 1e6 / freq_);
}

// Only the silent device keeps time without samples; the mixer has nothing to play.
void Sdl_Sound_Device::load_span(int sound, Sound_Span span) {
    if (sound < 0) return;
    if (!open_) return silent_.load_span(sound, span);
    auto& slot = chunks_[sound];
    if (slot) free_chunk(*slot);
    slot = std::make_unique<Chunk>();
}

const Sdl_Sound_Device::Voice* Sdl_Sound_Device::owned(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    return channel_owner_[static_cast<std::size_t>(ch)] == voice ? &it->second : nullptr;
}

int Sdl_Sound_Device::free_channel() const {
    for (int ch = 0; ch < channels_; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

// All channels are busy: the lowest-priority voice gives way to a higher one, the oldest among equals.
int Sdl_Sound_Device::channel_to_take(int priority) const {
    int best = -1;
    int best_priority = 0;
    int best_voice = 0;
    for (int ch = 0; ch < channels_; ++ch) {
        const int owner = channel_owner_[static_cast<std::size_t>(ch)];
        auto it = voices_.find(owner);
        if (it == voices_.end()) return ch;  // busy with nothing of ours
        const int p = it->second.priority;
        if (best < 0 || p < best_priority || (p == best_priority && owner < best_voice)) {
            best = ch;
            best_priority = p;
            best_voice = owner;
        }
    }
    return best >= 0 && best_priority < priority ? best : -1;
}

int Sdl_Sound_Device::play(int sound, bool loop, int priority) {
    if (!open_) return silent_.play(sound, loop, priority);
    auto it = chunks_.find(sound);
    if (it == chunks_.end() || !it->second->chunk) return -1;

    int ch = free_channel();
    if (ch < 0) ch = channel_to_take(priority);
    if (ch < 0) return -1;
    const auto slot = static_cast<std::size_t>(ch);
    if (channel_owner_[slot] >= 0) {
        voices_.erase(channel_owner_[slot]);
        channel_owner_[slot] = -1;
    }
    Mix_HaltChannel(ch);
    if (Mix_PlayChannel(ch, it->second->chunk, loop ? -1 : 0) < 0) return -1;

    const int id = next_voice_;
    next_voice_ = next_voice_ == INT_MAX ? 0 : next_voice_ + 1;
    voices_.erase(id);  // only after wrapping round
    voices_[id] = Voice{ch, priority, false, it->second->length_us, 0, clock_.micros()};
    channel_owner_[slot] = id;
    return id;
}

void Sdl_Sound_Device::stop(int voice) {
    if (!open_) return silent_.stop(voice);
    if (const Voice* v = owned(voice)) {
        const int ch = v->channel;
        Mix_HaltChannel(ch);
        channel_owner_[static_cast<std::size_t>(ch)] = -1;
    }
    voices_.erase(voice);
}

void Sdl_Sound_Device::pause(int voice) {
    if (!open_) return silent_.pause(voice);
    auto it = voices_.find(voice);
    if (!owned(voice) || it->second.is_paused || !Mix_Playing(it->second.channel)) return;
    Mix_Pause(it->second.channel);
    it->second.is_paused = true;
    const std::uint64_t now = clock_.micros();
    it->second.played_us += now > it->second.started_us ? now - it->second.started_us : 0;
}

void Sdl_Sound_Device::resume(int voice) {
    if (!open_) return silent_.resume(voice);
    auto it = voices_.find(voice);
    if (!owned(voice) || !it->second.is_paused) return;
    Mix_Resume(it->second.channel);
    it->second.is_paused = false;
    it->second.started_us = clock_.micros();
}

bool Sdl_Sound_Device::playing(int voice) const {
    if (!open_) return silent_.playing(voice);
    const Voice* v = owned(voice);
    return v && Mix_Playing(v->channel);
}

// Our own flag, not Mix_Paused: SDL_mixer records a pause by its tick count, which reads as "not
// paused" when the pause falls in the first millisecond after SDL started.
bool Sdl_Sound_Device::paused(int voice) const {
    if (!open_) return silent_.paused(voice);
    const Voice* v = owned(voice);
    return v && v->is_paused && Mix_Playing(v->channel);
}

double Sdl_Sound_Device::position(int voice) const {
    if (!open_) return silent_.position(voice);
    const Voice* v = owned(voice);
    if (!v || !Mix_Playing(v->channel) || v->length_us == 0) return -1;
    std::uint64_t us = v->played_us;
    if (!v->is_paused) {
        const std::uint64_t now = clock_.micros();
        us += now > v->started_us ? now - v->started_us : 0;
    }
    return static_cast<double>(us % v->length_us) / 1e6;
}

}  // namespace zv
