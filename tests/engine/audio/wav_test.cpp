/*
 * Checks that a Sound_Buffer survives being written as WAVE bytes and read back, that damaged
 * bytes are refused with a matching reason, and that wav_layout finds the same format and length
 * from the first bytes alone. Damaged input is made by changing or cutting good output at fixed
 * offsets, so the tests depend on the 44-byte header wav_bytes writes.
 */
#include "engine/audio/wav.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// 200 samples are 100 stereo frames, or 400 bytes; all differ, so swapped channels would show.
Sound_Buffer stereo_ramp() {
    Sound_Buffer b;
    b.rate = 22050;
    b.channels = 2;
    for (int i = 0; i < 200; ++i) b.samples.push_back(static_cast<std::int16_t>(i * 300 - 30000));
    return b;
}

TEST(Wav, WhatIsWrittenReadsBackTheSame) {
    const Sound_Buffer b = stereo_ramp();
    const std::string bytes = wav_bytes(b);
    EXPECT_EQ(bytes.size(), 44u + 400u);
    auto back = read_wav(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rate, b.rate);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->samples, b.samples);
}

TEST(Wav, AnOddChunkBeforeTheSamplesIsSteppedOver) {
    std::string bytes = wav_bytes(stereo_ramp());
    // A three-byte chunk, padded to four, between the format and the samples.
    bytes.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    auto back = read_wav(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, stereo_ramp().samples);
}

TEST(Wav, ABrokenFileIsRefusedWithItsReason) {
    const std::string good = wav_bytes(stereo_ramp());
    // Overwrites without changing the length, so later offsets still hold.
    auto with = [&](std::size_t at, std::string_view what) {
        std::string b = good;
        b.replace(at, what.size(), what);
        return b;
    };
    // Offset 8 is the file type, 20 the format tag, 22 the channels, 34 the bits per sample and 40
    // the size of the sample data.
    struct Case {
        std::string bytes;
        std::string why;
    } cases[] = {
        {"", "not a WAVE file"},
        {with(8, "AVI "), "not a WAVE file"},
        {good.substr(0, 100), "a chunk runs past the end of the file"},
        {with(20, std::string("\x03\0", 2)), "not 16-bit PCM"},
        {with(34, std::string("\x08\0", 2)), "not 16-bit PCM"},
        {with(22, std::string("\x07\0", 2)), "no sound a device can play"},
        {with(40, std::string("\0\0\0\0", 4)), "no sound a device can play"},
        {good.substr(0, 36), "no samples"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(read_wav(c.bytes, &why));
        EXPECT_EQ(why, c.why);
    }
}

// The length of a long track is had from the start of its file alone.
TEST(Wav, TheLayoutFromTheHeadAloneMatchesTheWholeFile) {
    std::string bytes = wav_bytes(stereo_ramp());
    bytes.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
    // The usual 44 bytes plus the 12 inserted.
    const std::string head = bytes.substr(0, 56);  // up to the samples' chunk header
    auto w = wav_layout(head, bytes.size());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->span(), (Sound_Span{22050, 100}));
    EXPECT_EQ(w->span(), read_wav(bytes)->span());
    EXPECT_EQ(bytes.substr(w->data_at, 4), wav_bytes(stereo_ramp()).substr(44, 4)) << "where the samples start";

    // The first case has an intact head, but its samples would end two bytes past the stated file
    // size. The second stops inside the format chunk, the third right after it.
    struct Case {
        std::string head;
        std::uint64_t size;
        std::string why;
    } cases[] = {
        {head, bytes.size() - 2, "a chunk runs past the end of the file"},
        {bytes.substr(0, 30), bytes.size(), "a chunk runs past the end of the bytes read"},
        {bytes.substr(0, 36), bytes.size(), "no samples"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(wav_layout(c.head, c.size, &why));
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
}  // namespace zv
