// The music: the scores as written, and the tracks the build rendered from them into the data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "assets/music/tracks.h"
#include "assets/sounds.h"
#include "state/game.h"

namespace zv {
namespace {

using namespace music;

// Samples a second expected in each channel of a rendered track; it also turns a score's seconds
// into frames.
constexpr int rate = 44100;

// Walks every note of every part for the latest start and the latest end, since parts need not
// finish together; which of the two is bounded depends on whether the score loops.
TEST(Music, EveryScoreIsWholeAndStaysInsideItsLength) {
    for (const Track& t : tracks()) {
        SCOPED_TRACE(std::string(t.name));
        Score s;
        ASSERT_NO_THROW(s = t.write());
        EXPECT_EQ(s.name, t.name);
        ASSERT_GT(s.beats, 0);
        double last_start = 0, last_end = 0;
        for (const Part& p : s.parts)
            for (const Note& n : p.notes) {
                EXPECT_GE(n.beat, 0);
                last_start = std::max(last_start, n.beat);
                last_end = std::max(last_end, n.beat + n.beats);
            }
        // A loop's notes may ring into its next pass, but none may begin after the pass is over.
        if (s.loop)
            EXPECT_LT(last_start, s.beats);
        else
            EXPECT_LE(last_end, s.beats + 1e-6);
        // In a score of 100 beats some note must begin after beat 85. A score without notes fails
        // here as well, because last_start stays 0.
        EXPECT_GT(last_start, s.beats * 0.85) << "the music runs to its end";
    }
    EXPECT_GE(game_music().seconds(), 60) << "the tune must take a minute before it repeats";
}

// The phrases cover a letter outside A to G, lengths that are not a number, negative or zero, a
// suffix that is no number or is left empty, and a length with no note before it.
TEST(Music, APhraseThatIsNotMusicSaysWhy) {
    struct Case {
        const char* phrase;
    } cases[] = {{"H4"}, {"C4:x"}, {"C4:-1"}, {"C4@loud"}, {"C4+"}, {":1"}, {"C4:0"}};
    for (const Case& c : cases) {
        Part p(0, 0);
        EXPECT_THROW(p.play(0, c.phrase), std::invalid_argument) << c.phrase;
    }
    Part p(0, 0);
    EXPECT_THROW(p.bars(0, {"C4:3"}), std::invalid_argument) << "a bar of three beats in four";
    EXPECT_THROW(p.hits(0, drum::kick, "x-x"), std::invalid_argument);
}

TEST(Music, EventsComeInTimeOrderWithReleasesBeforeStrikes) {
    Score s;
    // At 60 beats a minute a beat lasts one second, so the times expected below are simply the
    // beats.
    s.bpm = 60;
    s.beats = 2;
    Part& p = s.part(0, gm::rhodes);
    p.play(0, "C4:1 C4:1", 90, 1.0);
    const auto ev = events(s);
    std::vector<std::pair<double, int>> notes;
    for (const music::Event& e : ev)
        if (e.kind == music::Event::note_on || e.kind == music::Event::note_off) notes.push_back({e.seconds, e.kind});
    // Both notes are C4, and the first ends at second 1, just as the next begins. The release has
    // to come first, or it would silence the note just struck.
    const std::vector<std::pair<double, int>> want = {
        {0, music::Event::note_on}, {1, music::Event::note_off}, {1, music::Event::note_on}, {2, music::Event::note_off}};
    EXPECT_EQ(notes, want);
}

// A recipe without a make function takes its sound from a rendered track. Comparing the sets
// catches both a role with no track and a track that no role uses.
TEST(Music, EachMusicRoleIsATrackAndEachTrackARole) {
    std::set<std::string_view> roles, names;
    for (const Sound_Recipe& r : sound_recipes())
        if (!r.make) roles.insert(r.name);
    for (const Track& t : tracks()) names.insert(t.name);
    EXPECT_EQ(roles, names);
}

// A track's stereo samples, left and right alternating: channel 1 of frame 3 is sample 7.
struct Rendered {
    Sound_Buffer buf;
    long frames() const { return static_cast<long>(buf.samples.size() / 2); }
    int at(long i, int ch) const { return buf.samples[static_cast<std::size_t>(2 * i + ch)]; }
    // The largest step between neighbouring samples within `n` of the end or of the start.
    int local_step(int ch, long n) const {
        int most = 0;
        for (long i = 1; i < n; ++i) {
            most = std::max(most, std::abs(at(i, ch) - at(i - 1, ch)));
            // The pairs run backwards from the last frame, so n must not exceed the number of
            // frames, or the index would fall below zero.
            most = std::max(most, std::abs(at(frames() - i, ch) - at(frames() - i - 1, ch)));
        }
        return most;
    }
};

TEST(Music, TheRenderedTracksHaveTheirLengthsAndTheLoopsJoinWithoutAJump) {
    for (const Track& t : tracks()) {
        SCOPED_TRACE(std::string(t.name));
        const Score s = t.write();
        auto read = read_track(find_music() / track_file(t.name));
        // A failed ASSERT leaves the test at once, so the track is moved out below only if it was
        // read.
        ASSERT_TRUE(read) << "the build renders every track into " << find_music();
        const Rendered r{std::move(*read)};
        ASSERT_EQ(r.buf.rate, rate);
        ASSERT_EQ(r.buf.channels, 2);
        int peak = 0;
        for (std::int16_t v : r.buf.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32000) << "no sample at full scale";
        EXPECT_GT(peak, 8000) << "and not a whisper";
        if (s.loop) {
            // A whole number of the synthesizer's blocks, within half a block of the score's length.
            EXPECT_NEAR(static_cast<double>(r.frames()), s.seconds() * rate, 32);
            EXPECT_EQ(r.frames() % 64, 0);
            for (int ch = 0; ch < 2; ++ch) {
                // Passing from the last frame to the first may jump no more than the music itself
                // does nearby, plus 4. If the largest step around the ends is 300, a jump of 304
                // passes and 305 fails.
                const int jump = std::abs(r.at(0, ch) - r.at(r.frames() - 1, ch));
                EXPECT_LE(jump, r.local_step(ch, 64) + 4) << "channel " << ch;
            }
        } else {
            // A piece played once also keeps its tail: 10 seconds with a 2-second tail make 529200
            // frames, give or take one for rounding.
            EXPECT_NEAR(static_cast<double>(r.frames()), (s.seconds() + s.tail_seconds) * rate, 1);
            for (int ch = 0; ch < 2; ++ch) {
                EXPECT_EQ(r.at(r.frames() - 1, ch), 0) << "a piece played once dies away";
                EXPECT_LT(std::abs(r.at(0, ch)), 64) << "and begins from silence";
            }
        }
    }
}

}  // namespace
}  // namespace zv
