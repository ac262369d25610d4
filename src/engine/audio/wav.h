#pragma once
// RIFF WAVE files of 16-bit PCM, mono or stereo: how rendered music travels from the build to the game.
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound_device.h"

namespace zv {

std::string wav_bytes(const Sound_Buffer& buf);
// Anything but a whole, playable 16-bit PCM file gives nothing, with `error` saying why when given.
std::optional<Sound_Buffer> read_wav(std::string_view bytes, std::string* error = nullptr);

}  // namespace zv
