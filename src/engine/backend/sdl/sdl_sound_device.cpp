/*
 * Plays sounds through SDL_mixer, either from converted samples in memory or streamed from a file,
 * and passes calls on to silent_ when the mixer is not open. Loading fills chunks_ by sound
 * number; playing picks a channel, starts it and hands out a voice number that the later calls
 * take. voices_ and channel_owner_ point at each other and have to change together. Streamed
 * tracks are read on the mixer's thread, so a channel's effect must be unregistered before its
 * Streamer is destroyed.
 */
#include "engine/backend/sdl/sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>

namespace zv {

namespace {

constexpr int mixer_rate = 44100;
// Mix_OpenAudio counts this in sample frames: 1024 at 44100 a second is about 23 ms a buffer.
constexpr int mixer_chunk_bytes = 1024;

// SDL opens these without complaint, but nobody hears them.
bool silent_driver(const char* name) {
    return !name || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0;
}

}  // namespace

// Feeds a channel from a track's file: the channel plays silence, and this, as the channel's effect,
// writes the track over it. Everything but `ended` belongs to the mixer's thread once registered.
struct Sdl_Sound_Device::Streamer {
    SDL_RWops* file = nullptr;
    SDL_AudioStream* convert = nullptr;
    // `at` counts what has been read from the file, which runs ahead of what has been heard.
    Sint64 begin = 0, end = 0, at = 0;  // bytes of samples in the file
    int frame_bytes = 4;
    bool loop = false;
    bool flushed = false;
    // Atomic because the mixer's thread sets it while busy() reads it from the caller's.
    std::atomic<bool> ended{false};
    std::vector<std::uint8_t> buf = std::vector<std::uint8_t>(16384);

    Streamer(const Sound_Stream& s, std::uint16_t format, int channels, int freq, bool looping) : loop(looping) {
        // Samples are 16-bit, so 100 stereo frames take 400 bytes.
        frame_bytes = 2 * s.channels;
        begin = at = static_cast<Sint64>(s.data_at);
        end = begin + static_cast<Sint64>(s.frames) * frame_bytes;
        file = SDL_RWFromFile(s.file.c_str(), "rb");
        convert = SDL_NewAudioStream(AUDIO_S16LSB, static_cast<Uint8>(s.channels), s.rate, format,
                                     static_cast<Uint8>(channels), freq);
        // A file that cannot be positioned is closed at once, so ok() turns false and play() gives
        // up on it.
        if (file && SDL_RWseek(file, begin, RW_SEEK_SET) != begin) close();
    }
    ~Streamer() { close(); }
    Streamer(const Streamer&) = delete;
    Streamer& operator=(const Streamer&) = delete;
    bool ok() const { return file && convert; }
    // Clears both pointers, so the destructor can run after an earlier close.
    void close() {
        if (file) SDL_RWclose(file);
        if (convert) SDL_FreeAudioStream(convert);
        file = nullptr;
        convert = nullptr;
    }

    // Whatever cannot be had (the end, a read that fails) is silence.
    void fill(std::uint8_t* out, int len) {
        int done = 0;
        while (done < len && ok()) {
            // Zero means the converter has nothing ready yet: the rest of the loop feeds it from
            // the file and comes back here.
            const int got = SDL_AudioStreamGet(convert, out + done, len - done);
            if (got < 0) break;
            if (got > 0) {
                done += got;
                continue;
            }
            if (at >= end) {
                // An empty track never loops, since it would go round here without yielding a
                // byte.
                if (loop && end > begin && SDL_RWseek(file, begin, RW_SEEK_SET) == begin) {
                    at = begin;
                } else if (!flushed) {
                    // The converter holds back a little of its input. Flushing releases that tail,
                    // and only when the tail is used up too does the next pass set `ended`.
                    SDL_AudioStreamFlush(convert);
                    flushed = true;
                    continue;
                } else {
                    ended = true;
                    break;
                }
            }
            Sint64 want = std::min<Sint64>(static_cast<Sint64>(buf.size()), end - at);
            want -= want % frame_bytes;
            const std::size_t read = want > 0 ? SDL_RWread(file, buf.data(), 1, static_cast<std::size_t>(want)) : 0;
            // Less than one frame counts as the end and also turns looping off; otherwise a file
            // cut short would be rewound over and over on the mixer's thread.
            if (read < static_cast<std::size_t>(frame_bytes)) {
                at = end;
                loop = false;
                continue;
            }
            at += static_cast<Sint64>(read);
            SDL_AudioStreamPut(convert, buf.data(), static_cast<int>(read - read % static_cast<std::size_t>(frame_bytes)));
        }
        if (done < len) std::memset(out + done, 0, static_cast<std::size_t>(len - done));
    }

    static void effect(int /*channel*/, void* stream, int len, void* self) {
        static_cast<Streamer*>(self)->fill(static_cast<std::uint8_t*>(stream), len);
    }
};

Sdl_Sound_Device::Sdl_Sound_Device(Unheard unheard) {
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "zorvane: no sound device (%s); playing silently\n", SDL_GetError());
        return;
    }
    // The driver is chosen by now. One nobody hears is not opened at all: closing a mixer waits for its
    // thread, some 50 ms at start-up.
    const char* driver = SDL_GetCurrentAudioDriver();
    audible_ = !silent_driver(driver);
    if (!audible_) {
        std::fprintf(stderr, "zorvane: sound driver '%s' makes no sound; playing silently\n", driver ? driver : "?");
        // Otherwise the mixer is opened even on an unheard driver, with audible_ left false.
        if (unheard == Unheard::silent) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
    }
    // On failure open_mixer has already shut the audio subsystem down, so there is nothing to undo
    // here.
    open_ = open_mixer(why);
    if (!open_) {
        audible_ = false;
        std::fprintf(stderr, "zorvane: no sound device (%s); playing silently\n", why.c_str());
    }
}

void Sdl_Sound_Device::close_mixer() {
    // The chunk goes while the mixer is still open. It only points at silence_, whose bytes stay
    // with the vector.
    if (silence_chunk_) Mix_FreeChunk(silence_chunk_);
    silence_chunk_ = nullptr;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

// The audio subsystem is up; it goes down again if the mixer cannot be had.
bool Sdl_Sound_Device::open_mixer(std::string& why) {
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
    // SDL_mixer may grant fewer channels than asked for, so the per-channel tables below are sized
    // by its answer.
    channels_ = Mix_AllocateChannels(channel_count);
    if (channels_ <= 0) {
        why = "no mixing channels";
        close_mixer();
        return false;
    }
    // -1 marks a channel without a voice; voice numbers are never negative.
    channel_owner_.assign(static_cast<std::size_t>(channels_), -1);
    streamers_.resize(static_cast<std::size_t>(channels_));
    silence_.assign(4096, 0);  // the mixer's samples are signed: 0 is silence
    // The chunk points into silence_ without copying, so silence_ must not be resized while the
    // chunk lives.
    silence_chunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    return true;
}

Sdl_Sound_Device::~Sdl_Sound_Device() {
    // When open_ is false the constructor has already left the audio subsystem down.
    if (!open_) return;
    // The order matters: channels stop, effects are unregistered, and only then do the streamers
    // and samples they read go away.
    Mix_HaltChannel(-1);
    for (int ch = 0; ch < channels_; ++ch) Mix_UnregisterAllEffects(ch);
    for (auto& st : streamers_) st.reset();
    for (auto& [id, c] : chunks_) free_chunk(id, *c);
    chunks_.clear();
    close_mixer();
}

// Empties the chunk but keeps its entry in chunks_, because the destructor calls this while
// walking that map.
void Sdl_Sound_Device::free_chunk(int sound, Chunk& c) {
    // Halts every channel still playing it, so the samples can go.
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
    c.pcm.clear();
    // A streamed sound's channel plays the shared silence_chunk_, so no chunk of its own can halt
    // it; its channels are found through their voices instead.
    if (c.stream) {
        for (int ch = 0; ch < channels_; ++ch) {
            auto it = voices_.find(channel_owner_[static_cast<std::size_t>(ch)]);
            if (it != voices_.end() && it->second.sound == sound) release_channel(ch);
        }
    }
    c.stream.reset();
}

// Also called by play() before a channel is reused. That is when the record of a voice that ended
// by itself is dropped, so voices_ holds at most one entry for each channel.
void Sdl_Sound_Device::release_channel(int channel) {
    Mix_HaltChannel(channel);
    // Waits for the mixer's thread, so nothing reads the streamer after this.
    Mix_UnregisterAllEffects(channel);
    const auto slot = static_cast<std::size_t>(channel);
    streamers_[slot].reset();
    if (channel_owner_[slot] >= 0) voices_.erase(channel_owner_[slot]);
    channel_owner_[slot] = -1;
}

bool Sdl_Sound_Device::busy(int channel) const {
    const auto& s = streamers_[static_cast<std::size_t>(channel)];
    // The silence under a streamed track loops forever, so Mix_Playing alone would never report
    // its end. Mix_Playing also counts paused channels, which keeps a paused voice's channel from
    // being handed out as free.
    return Mix_Playing(channel) && !(s && s->ended);
}

void Sdl_Sound_Device::load(int sound, const Sound_Buffer& buf) {
    if (sound < 0) return;
    if (!open_) {
        silent_.load(sound, buf);
        return;
    }
    auto& slot = chunks_[sound];
    // Loading over a sound stops whatever is still playing it. If the new buffer cannot be used,
    // an empty Chunk remains, and play() answers -1 for it.
    if (slot) free_chunk(sound, *slot);
    slot = std::make_unique<Chunk>();
    if (!buf.playable()) return;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(buf.channels), buf.rate, format_,
                          static_cast<Uint8>(out_channels_), freq_) < 0)
        return;
    const std::size_t bytes = buf.samples.size() * sizeof(std::int16_t);
    const std::size_t mult = cvt.len_mult > 0 ? static_cast<std::size_t>(cvt.len_mult) : 1;
    if (bytes > static_cast<std::size_t>(INT_MAX) / mult) return;  // too long for SDL to convert

    // SDL converts in place and may need len_mult times the input's size on the way, so the buffer
    // is made that large first and cut to the result afterwards.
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
    // Shrinking may move the samples, so it has to come before the chunk takes their address.
    slot->pcm.shrink_to_fit();
    slot->chunk = Mix_QuickLoad_RAW(slot->pcm.data(), static_cast<Uint32>(slot->pcm.size()));
    // With 16-bit stereo output a frame is 4 bytes: 176400 bytes are 44100 frames, which at 44100
    // Hz is 1000000 microseconds.
    const std::size_t frame_bytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format_) / 8 * out_channels_);
    if (frame_bytes > 0 && freq_ > 0)
        slot->length_us = static_cast<std::uint64_t>(static_cast<double>(slot->pcm.size() / frame_bytes) * 1e6 / freq_);
}

// Only the silent device keeps time without samples; the mixer has nothing to play.
void Sdl_Sound_Device::load_span(int sound, Sound_Span span) {
    if (sound < 0) return;
    if (!open_) return silent_.load_span(sound, span);
    auto& slot = chunks_[sound];
    if (slot) free_chunk(sound, *slot);
    slot = std::make_unique<Chunk>();
}

void Sdl_Sound_Device::load_stream(int sound, const Sound_Stream& stream) {
    if (sound < 0) return;
    if (!open_) return silent_.load_span(sound, stream.span());
    auto& slot = chunks_[sound];
    if (slot) free_chunk(sound, *slot);
    slot = std::make_unique<Chunk>();
    if (!stream.span().playable() || (stream.channels != 1 && stream.channels != 2)) return;
    slot->stream = stream;
    // Reckoned at the file's own rate, not the mixer's: 22050 frames at 44100 Hz last 500000
    // microseconds.
    slot->length_us = static_cast<std::uint64_t>(static_cast<double>(stream.frames) * 1e6 / stream.rate);
}

// Null for a number that was never given out, was stopped, or lost its channel to another voice.
const Sdl_Sound_Device::Voice* Sdl_Sound_Device::owned(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    return channel_owner_[static_cast<std::size_t>(ch)] == voice ? &it->second : nullptr;
}

int Sdl_Sound_Device::free_channel() const {
    for (int ch = 0; ch < channels_; ++ch)
        if (!busy(ch)) return ch;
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
        // Voice numbers count up, so until they wrap the smaller one is older. With priorities 5,
        // 2, 2 held by voices 7, 9, 8, the third channel is chosen: a new sound of priority 3
        // takes it, one of priority 2 gets -1.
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
    if (it == chunks_.end()) return -1;
    const Chunk& c = *it->second;
    if (!c.chunk && !(c.stream && silence_chunk_)) return -1;

    int ch = free_channel();
    if (ch < 0) ch = channel_to_take(priority);
    if (ch < 0) return -1;
    const auto slot = static_cast<std::size_t>(ch);
    // Clears the previous voice, effect and streamer first, so a failure further down leaves the
    // channel free and without an owner.
    release_channel(ch);
    if (c.stream) {
        auto streamer = std::make_unique<Streamer>(*c.stream, format_, out_channels_, freq_, loop);
        // The mixer keeps this raw pointer. Moving the unique_ptr into streamers_ leaves the
        // object where it is, so the pointer stays good.
        if (!streamer->ok() || !Mix_RegisterEffect(ch, &Streamer::effect, nullptr, streamer.get())) return -1;
        streamers_[slot] = std::move(streamer);
        // Silence repeats without end here; the streamer alone decides when the track is over, and
        // whether it loops.
        if (Mix_PlayChannel(ch, silence_chunk_, -1) < 0) {
            release_channel(ch);
            return -1;
        }
    } else if (Mix_PlayChannel(ch, c.chunk, loop ? -1 : 0) < 0) {
        return -1;
    }

    const int id = next_voice_;
    // Wraps to 0 rather than into negatives, because -1 tells the caller that nothing was played.
    next_voice_ = next_voice_ == INT_MAX ? 0 : next_voice_ + 1;
    voices_.erase(id);  // only after wrapping round
    voices_[id] = Voice{sound, ch, priority, Voice_Time{c.length_us, 0, clock_.micros(), false}};
    channel_owner_[slot] = id;
    return id;
}

void Sdl_Sound_Device::stop(int voice) {
    if (!open_) return silent_.stop(voice);
    if (const Voice* v = owned(voice)) release_channel(v->channel);
    voices_.erase(voice);
}

void Sdl_Sound_Device::pause(int voice) {
    if (!open_) return silent_.pause(voice);
    auto it = voices_.find(voice);
    // owned() must be asked first: it is null when `it` is the end of the map, which keeps the
    // later tests from following it.
    if (!owned(voice) || it->second.time.is_paused || !busy(it->second.channel)) return;
    Mix_Pause(it->second.channel);
    it->second.time.pause(clock_.micros());
}

void Sdl_Sound_Device::resume(int voice) {
    if (!open_) return silent_.resume(voice);
    auto it = voices_.find(voice);
    if (!owned(voice) || !it->second.time.is_paused) return;
    Mix_Resume(it->second.channel);
    it->second.time.resume(clock_.micros());
}

bool Sdl_Sound_Device::playing(int voice) const {
    if (!open_) return silent_.playing(voice);
    const Voice* v = owned(voice);
    return v && busy(v->channel);
}

// Our own flag, not Mix_Paused: SDL_mixer records a pause by its tick count, which reads as "not
// paused" when the pause falls in the first millisecond after SDL started.
bool Sdl_Sound_Device::paused(int voice) const {
    if (!open_) return silent_.paused(voice);
    const Voice* v = owned(voice);
    return v && v->time.is_paused && busy(v->channel);
}

double Sdl_Sound_Device::position(int voice) const {
    if (!open_) return silent_.position(voice);
    const Voice* v = owned(voice);
    // The time comes from our own clock, started in play() and held while paused, not from the
    // mixer; -1 means the voice is no longer playing.
    return v && busy(v->channel) ? v->time.position(clock_.micros()) : -1;
}

}  // namespace zv
