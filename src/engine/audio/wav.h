#pragma once
// RIFF WAVE files of 16-bit PCM, mono or stereo: how rendered music travels from the build to the game.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound_device.h"

namespace zv {

std::string wav_bytes(const Sound_Buffer& buf);

// Where a file's samples are. `head` is the start of a file of `file_size` bytes, taken far enough to
// hold every chunk before the samples: so a track's length is known without reading it.
struct Wav_Layout {
    int rate = 0;
    int channels = 0;
    std::size_t data_at = 0;  // offset of the first sample
    std::size_t samples = 0;  // all channels
    Sound_Span span() const { return {rate, channels > 0 ? samples / static_cast<std::size_t>(channels) : 0}; }
};
std::optional<Wav_Layout> wav_layout(std::string_view head, std::uint64_t file_size, std::string* error = nullptr);
// Anything but a whole, playable 16-bit PCM file gives nothing, with `error` saying why when given.
std::optional<Sound_Buffer> read_wav(std::string_view bytes, std::string* error = nullptr);

}  // namespace zv
