#include "engine/backend/sdl/sdl_sound_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace zv {
namespace {

Sound_Buffer tone_buffer(double seconds, int rate = 44100, int channels = 1) {
    Sound_Buffer b;
    b.rate = rate;
    b.channels = channels;
    const auto n = static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels);
    b.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) b.samples[i] = static_cast<std::int16_t>((i % 100) * 300 - 15000);
    return b;
}

constexpr auto mix = Sdl_Sound_Device::Unheard::mix;

// SDL's dummy driver, asked to mix: the mixer really runs, in real time, and nobody hears it.
class AudioSdlDeviceTest : public ::testing::Test {
  protected:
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
    const Case cases[] = {{44100, 1}, {44100, 2}, {22050, 1}, {48000, 2}, {8000, 1}, {11025, 2}};
    Sdl_Sound_Device device{mix};
    int id = 0;
    for (const Case& c : cases) {
        device.load(id, tone_buffer(5.0, c.rate, c.channels));
        const int voice = device.play(id, false, 0);
        EXPECT_GE(voice, 0) << c.rate << " Hz, " << c.channels << " channels";
        EXPECT_TRUE(device.playing(voice));
        ++id;
    }
}

TEST_F(AudioSdlDeviceTest, UnplayableAndUnknownSoundsGiveNoVoice) {
    Sdl_Sound_Device device{mix};
    Sound_Buffer half_frame = tone_buffer(0.1, 44100, 2);
    half_frame.samples.pop_back();
    device.load(0, Sound_Buffer{});
    device.load(1, tone_buffer(0.1, 0));
    device.load(2, half_frame);
    device.load(-5, tone_buffer(0.1));
    for (int sound : {0, 1, 2, 3, -5}) EXPECT_EQ(device.play(sound, true, 0), -1) << sound;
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
    device.load(0, tone_buffer(2.0));
    EXPECT_FALSE(device.playing(voice));
    EXPECT_GE(device.play(0, false, 0), 0);
}

TEST_F(AudioSdlDeviceTest, HigherPriorityTakesTheLowestVoiceWhenAllChannelsAreBusy) {
    Sdl_Sound_Device device{mix};
    device.load(0, tone_buffer(10.0));
    std::vector<int> voices;
    for (int i = 0; i < Sdl_Sound_Device::channel_count; ++i) {
        const int priority = i == 0 ? 5 : i == 7 ? 0 : 1;
        voices.push_back(device.play(0, true, priority));
        ASSERT_GE(voices.back(), 0) << i;
    }
    EXPECT_EQ(device.play(0, true, 0), -1) << "no lower voice to give way";

    const int first = device.play(0, true, 2);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(device.playing(first));
    EXPECT_FALSE(device.playing(voices[7])) << "the priority-0 voice gives way";

    const int second = device.play(0, true, 2);
    ASSERT_GE(second, 0);
    EXPECT_FALSE(device.playing(voices[1])) << "then the oldest of the priority-1 voices";
    EXPECT_EQ(device.play(0, true, 1), -1) << "equal priority takes nothing";

    int still = 0;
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
    EXPECT_FALSE(device.playing(blip));
    device.pause(music);
    EXPECT_FALSE(device.paused(blip));
}

TEST_F(AudioSdlDeviceTest, WithoutASoundDeviceItKeepsStateSilently) {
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
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace zv
