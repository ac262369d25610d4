/*
 * Writes a sound buffer as 16-bit PCM WAVE bytes and reads such bytes back. wav_layout walks the
 * chunks to find where the samples lie, and can do so from the front of a file if that reaches the
 * data chunk's header. read_wav hands it the whole file, then copies the samples out.
 */
#include "engine/audio/wav.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace zv {

namespace {

// Low byte first whatever the machine, as WAVE wants: 44100 (0xAC44) is written as 44 AC.
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The caller must have checked that at + bytes lies within b. Without the cast to unsigned char, a
// byte from 0x80 up could spread its sign bits over v.
std::uint32_t get(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

}  // namespace

std::string wav_bytes(const Sound_Buffer& buf) {
    const std::uint32_t data = static_cast<std::uint32_t>(buf.samples.size() * 2);
    const auto channels = static_cast<std::uint16_t>(buf.channels);
    std::string out;
    out.reserve(44 + data);
    out += "RIFF";
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // header, then the samples.
    put32(out, 36 + data);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<std::uint32_t>(buf.rate));
    // Bytes per second, then bytes per frame: stereo at 44100 gives 176400 and 4.
    put32(out, static_cast<std::uint32_t>(buf.rate) * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, data);
    for (std::int16_t s : buf.samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<Wav_Layout> wav_layout(std::string_view b, std::uint64_t file_size, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<Wav_Layout> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail("not a WAVE file");
    // body is at most b.size(), so this keeps file_size - body from wrapping below.
    if (file_size < b.size()) file_size = b.size();
    Wav_Layout w;
    bool have_format = false;
    std::uint64_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t size = get(b, at + 4, 4);
        const std::uint64_t body = at + 8;
        // Measured against the file, not b, because the samples may run on past the bytes at hand.
        if (size > file_size - body) return fail("a chunk runs past the end of the file");
        if (id == "data") {
            if (!have_format) return fail("the samples come before their format");
            w.data_at = body;
            w.samples = size / 2;
            const std::size_t channels = static_cast<std::size_t>(w.channels);
            // samples counts both channels, which is enough here to test for a sane rate and a
            // length above 0. A rate too big for int has turned negative and fails too.
            if (w.samples == 0 || !Sound_Span{w.rate, w.samples}.playable() || (channels != 1 && channels != 2) ||
                w.samples % channels != 0)
                return fail("no sound a device can play");
            return w;
        }
        // Any other chunk, the format too, must be whole in the bytes at hand.
        if (size > b.size() - body) return fail("a chunk runs past the end of the bytes read");
        if (id == "fmt ") {
            // The bit depth read below ends at byte 16 of the chunk.
            if (size < 16) return fail("the format chunk is too short");
            if (get(b, body, 2) != 1 || get(b, body + 14, 2) != 16) return fail("not 16-bit PCM");
            w.channels = static_cast<int>(get(b, body + 2, 2));
            w.rate = static_cast<int>(get(b, body + 4, 4));
            have_format = true;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    return fail("no samples");
}

std::optional<Sound_Buffer> read_wav(std::string_view b, std::string* error) {
    const auto w = wav_layout(b, b.size(), error);
    if (!w) return std::nullopt;
    Sound_Buffer buf;
    buf.rate = w->rate;
    buf.channels = w->channels;
    buf.samples.resize(w->samples);
    const std::size_t body = w->data_at;
    if constexpr (std::endian::native == std::endian::little) {
        // wav_layout was given b.size() as the file size, so the samples it found lie within b.
        std::memcpy(buf.samples.data(), b.data() + body, buf.samples.size() * 2);
    } else {
        for (std::size_t i = 0; i < buf.samples.size(); ++i)
            buf.samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(get(b, body + 2 * i, 2)));
    }
    return buf;
}

}  // namespace zv
