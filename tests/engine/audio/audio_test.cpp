/*
 * Checks the bookkeeping of sounds: ids, lengths, and which voices are playing, paused or over.
 * The Audio object runs on a silent device whose time comes from a Clock, and the tests move that
 * clock by hand, so an end can be checked to the millisecond without waiting. The last test swaps
 * in a device that loads tracks by file and records what it was asked for.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/backend/headless/null_sound_device.h"
#include "engine/runtime/clock.h"

namespace zv {
namespace {

// The clock counts in microseconds, so this is one millisecond.
constexpr std::uint64_t ms = 1000;

Sound_Buffer silence(double seconds, int rate = 8000, int channels = 1) {
    Sound_Buffer b;
    b.rate = rate;
    b.channels = channels;
    // One sample per channel in each frame: two seconds in stereo at 8,000 come to 32,000 samples.
    b.samples.assign(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels), 0);
    return b;
}

// A game's sounds on the silent device, with time moved by hand.
class AudioTest : public ::testing::Test {
  protected:
    // Starting at one second rather than zero leaves room to set the clock back in a later test.
    AudioTest() { clock.set_micros(1'000'000); }
    void wait(std::uint64_t us) { clock.advance_micros(us); }

    // The order of these members matters, as they are built from top to bottom: the device holds
    // the clock, Audio holds the device, and the sounds need Audio. The order of the two add calls
    // also fixes their ids as 0 and 1.
    Clock clock;
    Null_Sound_Device device{clock};
    Audio audio{device};
    int shot = audio.add(silence(0.5));        // 500 ms
    int music = audio.add(silence(2.0, 8000, 2));  // 2 s, stereo
};

TEST_F(AudioTest, IdsCountFromZeroAndLengthsAreInSeconds) {
    EXPECT_EQ(shot, 0);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(audio.count(), 2);
    EXPECT_DOUBLE_EQ(audio.length(shot), 0.5);
    EXPECT_DOUBLE_EQ(audio.length(music), 2.0);
    EXPECT_TRUE(audio.exists(music));
    EXPECT_FALSE(audio.exists(2));
    // The silent device reports no sound output, yet playing and paused are still tracked in full.
    EXPECT_FALSE(audio.available());
}

TEST_F(AudioTest, PlayOnceEndsAfterItsLength) {
    EXPECT_FALSE(audio.playing(shot));
    audio.play(shot);
    EXPECT_TRUE(audio.playing(shot));
    EXPECT_FALSE(audio.paused(shot));
    // The end is exact: still playing at 499 ms, over at 500.
    wait(499 * ms);
    EXPECT_TRUE(audio.playing(shot));
    wait(1 * ms);
    EXPECT_FALSE(audio.playing(shot));
    EXPECT_FALSE(audio.playing(music));
}

TEST_F(AudioTest, LoopingKeepsPlayingUntilStopped) {
    audio.play(music, true);
    // A minute is thirty rounds of the two seconds.
    wait(60 * 1000 * ms);
    EXPECT_TRUE(audio.playing(music));
    audio.stop(music);
    EXPECT_FALSE(audio.playing(music));
}

TEST_F(AudioTest, PausedTimeDoesNotCountAndResumeContinues) {
    audio.play(shot);
    wait(300 * ms);
    audio.pause(shot);
    EXPECT_TRUE(audio.paused(shot));
    EXPECT_TRUE(audio.playing(shot)) << "a paused sound still counts as playing";
    wait(10'000 * ms);
    EXPECT_TRUE(audio.paused(shot));

    audio.resume(shot);
    EXPECT_FALSE(audio.paused(shot));
    // Only heard time counts: 300 ms before the pause and 199 after make 499, and the ten seconds
    // between add nothing.
    wait(199 * ms);
    EXPECT_TRUE(audio.playing(shot));
    wait(1 * ms);
    EXPECT_FALSE(audio.playing(shot));
}

TEST_F(AudioTest, ThePositionStandsStillWhilePausedAndALoopCountsFromItsStartAgain) {
    EXPECT_EQ(audio.position(music), -1) << "not playing";
    audio.play(music, true);
    wait(500 * ms);
    EXPECT_DOUBLE_EQ(audio.position(music), 0.5);
    audio.pause(music);
    wait(3000 * ms);
    EXPECT_DOUBLE_EQ(audio.position(music), 0.5);
    audio.resume(music);
    // From 0.5 another two seconds reach 2.5, which is 0.5 into the second round.
    wait(2000 * ms);
    EXPECT_DOUBLE_EQ(audio.position(music), 0.5) << "once round the two seconds";
    audio.stop(music);
    EXPECT_EQ(audio.position(music), -1);
    EXPECT_EQ(audio.position(99), -1);
}

TEST_F(AudioTest, PauseTwiceThenResumeOnceStillCountsOnlyTheHeardTime) {
    audio.play(shot);
    wait(100 * ms);
    audio.pause(shot);
    wait(100 * ms);
    audio.pause(shot);  // must not restart the pause with a later time
    audio.resume(shot);
    audio.resume(shot);
    // Only the first 100 ms were heard before the pause, so 400 remain. The second resume must
    // change nothing either.
    wait(399 * ms);
    EXPECT_TRUE(audio.playing(shot));
    wait(1 * ms);
    EXPECT_FALSE(audio.playing(shot));
}

// The sound ended at 500 ms, so a pause at 600 has nothing to hold, and the resume must not bring
// it back.
TEST_F(AudioTest, PausingAFinishedSoundLeavesItFinished) {
    audio.play(shot);
    wait(600 * ms);
    audio.pause(shot);
    EXPECT_FALSE(audio.paused(shot));
    audio.resume(shot);
    EXPECT_FALSE(audio.playing(shot));
}

TEST_F(AudioTest, StopOneLeavesTheOthers) {
    audio.play(shot);
    audio.play(shot);
    audio.play(music, true);
    audio.stop(shot);
    EXPECT_FALSE(audio.playing(shot)) << "stop ends every voice of the sound";
    EXPECT_TRUE(audio.playing(music));
}

TEST_F(AudioTest, StopAllEndsPlayingAndPausedSounds) {
    audio.play(shot);
    audio.play(music, true);
    // One sound is left playing and the other paused, so that both kinds are seen to end.
    audio.pause(music);
    audio.stop_all();
    EXPECT_FALSE(audio.playing(shot));
    EXPECT_FALSE(audio.playing(music));
    EXPECT_FALSE(audio.paused(music));
}

// Playing a sound again adds a voice instead of restarting the first, and the sound counts as
// playing until its last voice ends, here at 900 ms.
TEST_F(AudioTest, ASecondVoiceOutlastsTheFirst) {
    audio.play(shot);
    wait(400 * ms);
    audio.play(shot);
    wait(200 * ms);  // the first has ended, the second has 300 ms left
    EXPECT_TRUE(audio.playing(shot));
    wait(300 * ms);
    EXPECT_FALSE(audio.playing(shot));
}

TEST_F(AudioTest, StoppedThenPlayedStartsFromTheBeginning) {
    audio.play(shot);
    wait(400 * ms);
    audio.stop(shot);
    audio.play(shot);
    // Had the old position been kept, 800 ms would have passed by now and the sound would be over.
    wait(400 * ms);
    EXPECT_TRUE(audio.playing(shot));
}

TEST_F(AudioTest, UnknownIdsDoNothing) {
    // Just below and just above the valid ids, far beyond them, and the smallest int. That last
    // one is written as a subtraction because 2147483648 alone does not fit an int.
    for (int id : {-1, 2, 1'000'000, -2'147'483'647 - 1}) {
        audio.play(id, true, 10);
        audio.pause(id);
        audio.resume(id);
        audio.stop(id);
        EXPECT_FALSE(audio.playing(id)) << id;
        EXPECT_FALSE(audio.paused(id)) << id;
        EXPECT_EQ(audio.length(id), 0.0) << id;
        EXPECT_FALSE(audio.exists(id)) << id;
    }
    audio.stop_all();
    EXPECT_EQ(audio.count(), 2);
}

TEST_F(AudioTest, UnplayableBuffersGetAnIdButStaySilent) {
    Sound_Buffer odd = silence(0.1, 8000, 2);
    // The 1,600 samples become 1,599, which two channels cannot share evenly.
    odd.samples.pop_back();  // half a frame
    auto with = [](int rate, int channels) {
        Sound_Buffer b = silence(0.1);
        b.rate = rate;
        b.channels = channels;
        return b;
    };
    // An empty buffer, rates that are zero, negative, too low or too high, and channel counts
    // other than one or two.
    const Sound_Buffer cases[] = {Sound_Buffer{}, with(0, 1),  with(-44100, 1), with(999, 1), with(1'000'000, 1),
                                  with(8000, 0),  with(8000, 3), with(8000, -2), odd};
    for (const Sound_Buffer& b : cases) {
        // The id is given out all the same, so one bad sound does not shift the numbers of those
        // added after it.
        const int id = audio.add(b);
        EXPECT_TRUE(audio.exists(id));
        EXPECT_EQ(audio.length(id), 0.0) << "rate " << b.rate << " channels " << b.channels;
        audio.play(id, true);
        EXPECT_FALSE(audio.playing(id));
    }
}

TEST_F(AudioTest, ClockSetBackDoesNotEndOrWrapAVoice) {
    audio.play(shot);
    // The voice now seems to start in the future. With unsigned times a plain subtraction would
    // wrap to a huge elapsed time and end it.
    clock.set_micros(0);
    EXPECT_TRUE(audio.playing(shot));
}

// A device that reads some tracks itself, as the web page does, and gives their length.
class Track_Reading_Device : public Null_Sound_Device {
  public:
    using Null_Sound_Device::Null_Sound_Device;
    // Returns the length in seconds, or -1 for a track it does not have, and notes each request so
    // that the test can see the ids offered.
    double load_file(int sound, const std::filesystem::path& file) override {
        asked.emplace_back(sound, file);
        return file.stem() == "known" ? 83.5 : -1;
    }
    std::vector<std::pair<int, std::filesystem::path>> asked;
};

TEST(AudioFileTest, ATrackIsTakenByItsFileOnlyByADeviceWithACopyOfItsOwn) {
    Clock clock;
    Track_Reading_Device device{clock};
    Audio audio{device};
    audio.add(silence(0.5));
    EXPECT_EQ(audio.add_file("music/other.wav"), -1);
    EXPECT_EQ(audio.count(), 1) << "nothing registered for a track the device has no copy of";
    const int known = audio.add_file("music/known.wav");
    EXPECT_EQ(known, 1);
    EXPECT_DOUBLE_EQ(audio.length(known), 83.5);
    // Both requests carry id 1: the refused track did not use up its number, so the next one gets
    // it.
    const std::vector<std::pair<int, std::filesystem::path>> asked = {{1, "music/other.wav"}, {1, "music/known.wav"}};
    EXPECT_EQ(device.asked, asked);
}

}  // namespace
}  // namespace zv
