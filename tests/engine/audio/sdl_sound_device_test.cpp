/*
 * Runs Sdl_Sound_Device against SDL's dummy and disk drivers and against a driver name that does
 * not exist, both directly and underneath Audio. Sounds are loaded under an id the caller picks.
 * Playing one gives back a voice number, or -1, and every later question is asked of that voice.
 * The driver comes from SDL_AUDIODRIVER, which the whole process shares, so it has to be set
 * before a device is constructed and put back to dummy after a test has changed it.
 */
#include "engine/backend/sdl/sdl_sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/wav.h"

namespace zv {
namespace {

// A sawtooth that climbs from -15000 to 14700 in steps of 300 and starts again every 100 samples.
// The count covers all channels together, and a rate of 0 gives an empty buffer.
Sound_Buffer tone_buffer(double seconds, int rate = 44100, int channels = 1) {
    Sound_Buffer b;
    b.rate = rate;
    b.channels = channels;
    // The frame count is cut to a whole number before it is multiplied by the channels, so a
    // stereo buffer never ends on half a frame.
    const auto n = static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels);
    b.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) b.samples[i] = static_cast<std::int16_t>((i % 100) * 300 - 15000);
    return b;
}

constexpr auto mix = Sdl_Sound_Device::Unheard::mix;

// SDL's dummy driver, asked to mix: the mixer really runs, in real time, and nobody hears it.
class AudioSdlDeviceTest : public ::testing::Test {
  protected:
    // Runs once, before the first test of the suite, not before each one. The last argument
    // replaces a driver already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioSdlDeviceTest, DummyDriverMixesOnlyWhenAskedAndCountsAsSilent) {
    Sdl_Sound_Device mixing{mix};
    EXPECT_TRUE(mixing.mixing());
    EXPECT_FALSE(mixing.available());
    EXPECT_TRUE(mixing.wants_samples());
}

// As the game has it: nobody hears the dummy driver, so no samples are made for it, yet every voice
// lasts as long as its sound.
TEST_F(AudioSdlDeviceTest, DummyDriverByDefaultKeepsTimeWithoutSamples) {
    Sdl_Sound_Device device;
    EXPECT_FALSE(device.mixing());
    EXPECT_FALSE(device.wants_samples());
    Audio audio(device);
    // Integer division gives 44 frames. A span carries only a rate and a length, which is enough
    // for a device that keeps time without samples.
    const int shot = audio.add(Sound_Span{44100, 44100 / 1000});  // a millisecond
    const int music = audio.add(Sound_Span{44100, 44100 * 60});
    EXPECT_DOUBLE_EQ(audio.length(music), 60.0);
    audio.play(shot);
    audio.play(music, true, 10);
    EXPECT_TRUE(audio.playing(music));
    // Not a timing check: waits, within reason, for the clock to pass the millisecond.
    for (int i = 0; i < 500 && audio.playing(shot); ++i) SDL_Delay(10);
    EXPECT_FALSE(audio.playing(shot));
    EXPECT_TRUE(audio.playing(music));
    audio.stop_all();
    EXPECT_FALSE(audio.playing(music));
}

TEST_F(AudioSdlDeviceTest, PlayPauseResumeStopThroughAudio) {
    Sdl_Sound_Device device{mix};
    Audio audio(device);
    const int music = audio.add(tone_buffer(30.0));
    EXPECT_DOUBLE_EQ(audio.length(music), 30.0);

    audio.play(music, true, 10);
    EXPECT_TRUE(audio.playing(music));
    EXPECT_FALSE(audio.paused(music));
    audio.pause(music);
    EXPECT_TRUE(audio.paused(music));
    // Paused and playing are not opposites: a paused sound still holds its voice, and only
    // stopping it or reaching its end gives that up.
    EXPECT_TRUE(audio.playing(music));
    audio.resume(music);
    EXPECT_FALSE(audio.paused(music));
    EXPECT_TRUE(audio.playing(music));
    audio.stop(music);
    EXPECT_FALSE(audio.playing(music));

    audio.play(music);
    audio.stop_all();
    EXPECT_FALSE(audio.playing(music));
}

TEST_F(AudioSdlDeviceTest, BuffersOfAnyUsualFormatPlay) {
    struct Case {
        int rate, channels;
    };
    // Mono and stereo at rates below, at and above 44100 Hz, so the device has to convert some of
    // them whatever it mixes at.
    const Case cases[] = {{44100, 1}, {44100, 2}, {22050, 1}, {48000, 2}, {8000, 1}, {11025, 2}};
    Sdl_Sound_Device device{mix};
    int id = 0;
    for (const Case& c : cases) {
        // Five seconds without looping is long enough for the voice to be still playing when it is
        // checked just below.
        device.load(id, tone_buffer(5.0, c.rate, c.channels));
        const int voice = device.play(id, false, 0);
        EXPECT_GE(voice, 0) << c.rate << " Hz, " << c.channels << " channels";
        EXPECT_TRUE(device.playing(voice));
        ++id;
    }
}

TEST_F(AudioSdlDeviceTest, UnplayableAndUnknownSoundsGiveNoVoice) {
    Sdl_Sound_Device device{mix};
    // 4410 stereo frames are 8820 samples; dropping one leaves 8819, which is no whole number of
    // frames.
    Sound_Buffer half_frame = tone_buffer(0.1, 44100, 2);
    half_frame.samples.pop_back();
    device.load(0, Sound_Buffer{});
    device.load(1, tone_buffer(0.1, 0));
    device.load(2, half_frame);
    device.load(-5, tone_buffer(0.1));
    // Sound 3 was never loaded, and -5 was loaded under an id that cannot be used. Both must end
    // in the same -1 as the three bad buffers.
    for (int sound : {0, 1, 2, 3, -5}) EXPECT_EQ(device.play(sound, true, 0), -1) << sound;
    // -1 is what a failed play returns, so a caller may hand it straight back without checking. No
    // voice has been given out here, so 0 and 99 are unknown too.
    for (int voice : {-1, 0, 99}) {
        device.pause(voice);
        device.resume(voice);
        device.stop(voice);
        EXPECT_FALSE(device.playing(voice));
        EXPECT_FALSE(device.paused(voice));
    }
}

TEST_F(AudioSdlDeviceTest, ReloadingASoundStopsItsVoices) {
    Sdl_Sound_Device device{mix};
    device.load(0, tone_buffer(10.0));
    const int voice = device.play(0, true, 0);
    ASSERT_TRUE(device.playing(voice));
    // A voice must not go on mixing samples that have been replaced, so loading over an id ends
    // its voices first. The id itself stays usable, as the last line checks.
    device.load(0, tone_buffer(2.0));
    EXPECT_FALSE(device.playing(voice));
    EXPECT_GE(device.play(0, false, 0), 0);
}

TEST_F(AudioSdlDeviceTest, HigherPriorityTakesTheLowestVoiceWhenAllChannelsAreBusy) {
    Sdl_Sound_Device device{mix};
    device.load(0, tone_buffer(10.0));
    std::vector<int> voices;
    for (int i = 0; i < Sdl_Sound_Device::channel_count; ++i) {
        // Voice 0 gets priority 5, voice 7 gets 0 and the others 1. The oldest voice is thus not
        // the first to go, which tells choosing by priority apart from choosing by age.
        const int priority = i == 0 ? 5 : i == 7 ? 0 : 1;
        voices.push_back(device.play(0, true, priority));
        ASSERT_GE(voices.back(), 0) << i;
    }
    EXPECT_EQ(device.play(0, true, 0), -1) << "no lower voice to give way";

    const int first = device.play(0, true, 2);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(device.playing(first));
    EXPECT_FALSE(device.playing(voices[7])) << "the priority-0 voice gives way";

    // With voice 7 gone the lowest priority left is 1. Voice 0 is older than voice 1 but protected
    // by its 5, so voice 1 is the one taken.
    const int second = device.play(0, true, 2);
    ASSERT_GE(second, 0);
    EXPECT_FALSE(device.playing(voices[1])) << "then the oldest of the priority-1 voices";
    EXPECT_EQ(device.play(0, true, 1), -1) << "equal priority takes nothing";

    int still = 0;
    // All of these loop, so none can have ended by itself: the two missing are exactly the two
    // that were displaced.
    for (int v : voices) still += device.playing(v) ? 1 : 0;
    EXPECT_EQ(still, Sdl_Sound_Device::channel_count - 2);
}

TEST_F(AudioSdlDeviceTest, AVoiceWhoseChannelWasReusedIsNotPlaying) {
    Sdl_Sound_Device device{mix};
    device.load(0, tone_buffer(0.001));
    device.load(1, tone_buffer(10.0));
    const int blip = device.play(0, false, 0);
    ASSERT_GE(blip, 0);
    // Not a timing check: just waits, within reason, for the mixer to get through one millisecond.
    for (int i = 0; i < 500 && device.playing(blip); ++i) SDL_Delay(10);
    ASSERT_FALSE(device.playing(blip));

    const int music = device.play(1, true, 0);  // lands on the channel the blip left
    EXPECT_TRUE(device.playing(music));
    // A voice number has to mean one playing of a sound, not a channel. Otherwise the old number
    // would now report on, or pause, the music that took the channel over.
    EXPECT_FALSE(device.playing(blip));
    device.pause(music);
    EXPECT_FALSE(device.paused(blip));
}

// Named for this process, so runs of the suite side by side do not overwrite each other's files.
std::filesystem::path temp_file(const std::string& name) {
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name);
}

// A track written to a file, as the build renders music.
Sound_Stream track_file(const std::string& name, const Sound_Buffer& b) {
    const auto path = temp_file(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a device opens it.
    std::ofstream(path, std::ios::binary) << wav_bytes(b);
    // The samples start at byte 44, right after the header wav_bytes writes. The length is in
    // frames: 4410 stereo samples are 2205.
    return Sound_Stream{path.string(), 44, b.rate, b.channels, b.samples.size() / static_cast<std::size_t>(b.channels)};
}

// Not a timing check: waits, within reason, for the mixer to get somewhere.
template <class F>
void wait_until(F done) {
    // Gives up after about five seconds without reporting it, so callers check the condition again
    // afterwards.
    for (int i = 0; i < 500 && !done(); ++i) SDL_Delay(10);
}

TEST_F(AudioSdlDeviceTest, ATrackPlaysFromItsFileToItsEndOrRoundAgain) {
    Sdl_Sound_Device device{mix};
    ASSERT_TRUE(device.streams());
    device.load_stream(0, track_file("zv_stream_short.wav", tone_buffer(0.05, 44100, 2)));
    // Two voices read the same track at once, so each needs its own place in the file: one reaches
    // the end while the other goes round.
    const int once = device.play(0, false, 0);
    const int looping = device.play(0, true, 0);
    ASSERT_GE(once, 0);
    ASSERT_GE(looping, 0);
    EXPECT_TRUE(device.playing(once));
    wait_until([&] { return !device.playing(once); });
    EXPECT_FALSE(device.playing(once)) << "done at the end of the file";
    EXPECT_TRUE(device.playing(looping));
    device.pause(looping);
    EXPECT_TRUE(device.paused(looping));
    device.resume(looping);
    device.stop(looping);
    EXPECT_FALSE(device.playing(looping));

    // Loading a stream whose file is missing raises no error; the failure shows only when it is
    // played.
    device.load_stream(1, Sound_Stream{"/no/such/track.wav", 44, 44100, 2, 1000});
    EXPECT_EQ(device.play(1, true, 0), -1) << "a file that cannot be opened gives no voice";
    int taken = 0;
    // Filling every channel proves that the finished voice, the stopped one and the failed play
    // each left none occupied.
    for (int i = 0; i < Sdl_Sound_Device::channel_count; ++i) taken += device.play(0, true, 0) >= 0;
    EXPECT_EQ(taken, Sdl_Sound_Device::channel_count) << "the finished track's channel is free again";
    std::filesystem::remove(temp_file("zv_stream_short.wav"));
}

// SDL's disk driver writes what the mixer makes to a file: a streamed track comes out sample for sample.
TEST_F(AudioSdlDeviceTest, AStreamedTrackComesOutAsItWasWritten) {
    const auto out = temp_file("zv_stream_out.raw");
    std::filesystem::remove(out);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.string().c_str(), 1);
    Sound_Buffer track = tone_buffer(0.3, 44100, 2);
    // 7919 and 30000 share no factor, so the 26460 values are all different, and a dropped,
    // repeated or shifted sample cannot go unnoticed. The first is 1, the second 7920.
    for (std::size_t i = 0; i < track.samples.size(); ++i)
        track.samples[i] = static_cast<std::int16_t>(1 + (i * 7919) % 30000);  // never 0: it shows where it starts
    {
        Sdl_Sound_Device device{mix};
        int freq = 0, chans = 0;
        Uint16 format = 0;
        // The samples can only match one for one if the mixer runs in the track's own rate,
        // channel count and format, with no conversion between.
        Mix_QuerySpec(&freq, &format, &chans);
        if (freq != 44100 || chans != 2 || format != AUDIO_S16SYS) GTEST_SKIP() << "the driver mixes at another rate";
        device.load_stream(0, track_file("zv_stream_exact.wav", track));
        const int voice = device.play(0, false, 0);
        ASSERT_GE(voice, 0);
        wait_until([&] { return !device.playing(voice); });
        SDL_Delay(100);  // the rest of the mixer's last buffer
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(out, std::ios::binary);
    std::vector<std::int16_t> heard;
    // Read back in the machine's own byte order, which is what AUDIO_S16SYS stands for.
    std::int16_t v = 0;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) heard.push_back(v);
    in.close();
    std::filesystem::remove(out);
    std::filesystem::remove(temp_file("zv_stream_exact.wav"));
    auto first = std::find_if(heard.begin(), heard.end(), [](std::int16_t s) { return s != 0; });
    // Must come before the comparison below, which reads as many samples as the track has and
    // would otherwise run past the end of what was heard.
    ASSERT_GE(heard.end() - first, static_cast<std::ptrdiff_t>(track.samples.size()));
    EXPECT_TRUE(std::equal(track.samples.begin(), track.samples.end(), first));
    EXPECT_TRUE(std::all_of(first + static_cast<std::ptrdiff_t>(track.samples.size()), heard.end(),
                            [](std::int16_t s) { return s == 0; }))
        << "silence after the end";
}

TEST_F(AudioSdlDeviceTest, WithoutASoundDeviceItKeepsStateSilently) {
    // SDL cannot open a driver of this name, so the device is left without a mixer. Play, pause
    // and stop must still answer as usual.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Sdl_Sound_Device device;
        EXPECT_FALSE(device.mixing());
        EXPECT_FALSE(device.available());
        Audio audio(device);
        const int music = audio.add(tone_buffer(60.0));
        audio.play(music, true, 10);
        EXPECT_TRUE(audio.playing(music));
        audio.pause(music);
        EXPECT_TRUE(audio.paused(music));
        audio.resume(music);
        EXPECT_FALSE(audio.paused(music));
        audio.stop_all();
        EXPECT_FALSE(audio.playing(music));
        EXPECT_FALSE(audio.playing(audio.add(Sound_Buffer{})));
    }
    // The device is gone by now, so the change affects only devices made later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace zv
