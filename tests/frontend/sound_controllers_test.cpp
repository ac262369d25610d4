// What plays on each screen: the sound controllers and the Music button, seen through the audio layer's
// state (which sound plays, which is paused, and where it has got to) on the headless device, whose clock
// moves one frame a frame.
#include <gtest/gtest.h>

#include "assets/sounds.h"
#include "frontend/sound_controllers.h"
#include "market/location_fixture.h"
#include "state/boot.h"
#include "state/save_load.h"
#include "support/shots.h"

namespace zv {
namespace {

using R = Sound_Role;
// The headless clock moves this far each frame, so 30 frames advance a playing sound by one
// second.
constexpr double frame_seconds = 1.0 / 30;

// Inherits the location fixture as well, so tests can use f, open and tally directly. A sound is
// in one of three states here: plays means heard now, waits means paused with its place kept, and
// silent means not playing at all. Tests about resuming have to tell the last two apart.
class Sounds : public ::testing::Test, public test::Location_Fixture {
  protected:
    Sound_Table& t() { return f.g().sounds; }
    bool plays(R r) { return t().playing(r) && !t().paused(r); }
    bool waits(R r) { return t().paused(r); }
    bool silent(R r) { return !t().playing(r); }
    double at(R r) { return t().position(r); }
    // Runs two frames after the click, so that a change of screen has taken place when it returns.
    // Position checks after a press have to allow for those frames.
    void press(const std::string& button) {
        ASSERT_TRUE(f.h().click(button)) << "no " << button << " on " << f.h().screen();
        f.h().frames(2);
    }
    // A screen the game may not have yet, stood in for by an empty one of that name.
    void stand_in(const std::string& screen) {
        if (!f.rt().has_screen(screen)) f.rt().add_screen(screen, [](Runtime&) {});
    }
};

TEST_F(Sounds, TheLocationScreensStartTheGameMusicLooping) {
    open("rm_main_cities");
    EXPECT_TRUE(plays(R::game_music));
    EXPECT_GT(t().length(R::game_music), 60) << "a minute at least before the tune comes round";
    const double started = at(R::game_music);
    EXPECT_LT(started, 4 * frame_seconds);
    f.h().frames(30);
    EXPECT_NEAR(at(R::game_music), started + 1, 0.001);
    open("rm_main_counties");
    // The two extra frames are those that opening the screen takes. The tolerance is far below one
    // frame's 0.033 seconds, so a single lost frame would fail.
    EXPECT_NEAR(at(R::game_music), started + 1 + 2 * frame_seconds, 0.001) << "going on, not started again";
}

TEST_F(Sounds, MusicOffAndOnAgainStartsTheTuneFromTheTop) {
    open("rm_main_cities");
    f.h().frames(90);
    // The tune has to be well on its way, or the small position after switching back on would not
    // prove a fresh start.
    ASSERT_GT(at(R::game_music), 2.9);
    Instance* music = f.h().find("But_Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->frame, 1);
    press("But_Music");
    EXPECT_EQ(f.state().music_on, 0);
    EXPECT_TRUE(silent(R::game_music)) << "stopped, not paused";
    EXPECT_EQ(music->frame, 0);
    press("But_Music");
    EXPECT_EQ(f.state().music_on, 1);
    EXPECT_TRUE(plays(R::game_music));
    EXPECT_LT(at(R::game_music), 3 * frame_seconds);
    EXPECT_EQ(music->frame, 1);
}

// The Music button's last word is the default of every new game and every start, kept in Start.ini; a
// loaded game keeps the setting it was saved with.
struct Music_Case {
    const char* then;  // "new game", "start" or "load"
    int presses;       // of the Music button, from on
    double music_on;   // afterwards
};

void PrintTo(const Music_Case& c, std::ostream* os) { *os << c.then << " after " << c.presses << " presses"; }

class Music_Choice : public Sounds, public ::testing::WithParamInterface<Music_Case> {};

TEST_P(Music_Choice, OutlivesTheGame) {
    const Music_Case& c = GetParam();
    const std::string then = c.then;
    open("rm_main_cities");
    if (then == "load") {
        ASSERT_TRUE(Save_Game(f.g())) << "saved with the music on";
    }
    for (int k = 0; k < c.presses; ++k) press("But_Music");
    EXPECT_EQ(ini("Start.ini", "START", "Music"), c.presses % 2 ? "0" : "1");
    if (then == "new game") {
        New_Game(f.g());
        f.h().frames(splash_frames_desktop + 5);
        ASSERT_EQ(f.rt().screen(), "rm_main_cities");
        EXPECT_EQ(f.state().music_on, c.music_on);
        EXPECT_EQ(plays(R::game_music), c.music_on == 1);
        EXPECT_EQ(f.h().find("But_Music")->frame, c.music_on == 1 ? 1 : 0);
    } else if (then == "start") {
        // The next run of the program finds only the files that outlive it.
        test::Game_Fixture next{test::Game_Fixture::Options{.start = false}};
        next.put_working("Start.ini", *f.g().store.read("Start.ini"));
        next.start();
        ASSERT_EQ(next.boot(), "rm_login");
        EXPECT_EQ(next.state().music_on, c.music_on);
    } else {
        f.rt().goto_screen("rm_login");
        f.h().frames(2);
        ASSERT_TRUE(f.h().click("But_Load_Game"));
        f.h().frames(3);
        ASSERT_EQ(f.rt().screen(), "rm_main_cities");
        EXPECT_EQ(f.state().music_on, c.music_on);
        EXPECT_EQ(ini("Start.ini", "START", "Music"), c.presses % 2 ? "0" : "1") << "a load is no choice";
    }
}

INSTANTIATE_TEST_SUITE_P(Then, Music_Choice,
                         ::testing::Values(Music_Case{"new game", 1, 0}, Music_Case{"new game", 2, 1},
                                           Music_Case{"start", 1, 0}, Music_Case{"start", 2, 1},
                                           Music_Case{"load", 1, 1}));

// A Start.ini from before the music was kept there, or with a value no button wrote, plays.
TEST(Music_Setting, AFileWithoutTheKeyMeansOn) {
    for (const char* start : {"[START]\nDifficulty=2\nPlayer=Kim\n", "[START]\nDifficulty=2\nPlayer=Kim\nMusic=loud\n",
                              "[START]\nDifficulty=2\nPlayer=Kim\nMusic=0\n"}) {
        test::Game_Fixture f{test::Game_Fixture::Options{.start = false}};
        f.put_working("Start.ini", start);
        f.start();
        ASSERT_EQ(f.boot(), "rm_login");
        EXPECT_EQ(f.state().music_on, std::string(start).find("Music=0") == std::string::npos ? 1 : 0) << start;
    }
}

TEST_F(Sounds, TheAtmPausesTheTuneAndLeavingResumesItWhereItWas) {
    tally("CUR_CTY", "Lake Co.");
    open("rm_main_counties");
    f.h().frames(60);
    press("But_ATM");
    ASSERT_EQ(f.h().screen(), "rm_atm");
    EXPECT_TRUE(waits(R::game_music));
    const double paused_at = at(R::game_music);
    EXPECT_TRUE(plays(R::atm_music));
    EXPECT_EQ(f.h().find("But_Music")->frame, 3) << "the ATM's own pair of frames";
    f.h().frames(150);
    // Those 150 frames are five seconds on the clock, and the position must not move at all, so
    // the two are compared exactly.
    EXPECT_EQ(at(R::game_music), paused_at) << "no time passes for a paused tune";
    press("But_Back");
    ASSERT_EQ(f.h().screen(), "rm_main_counties");
    EXPECT_TRUE(plays(R::game_music));
    // The tune may already have run for the two frames of the press, hence the allowance.
    EXPECT_NEAR(at(R::game_music), paused_at, 2 * frame_seconds);
    EXPECT_TRUE(silent(R::atm_music));
}

TEST_F(Sounds, WithTheMusicOffTheDinerIsSilentAndTheClinicStillBeats) {
    open("rm_main_cities");
    press("But_Music");
    ASSERT_EQ(f.state().music_on, 0);
    press("But_Diner");
    ASSERT_EQ(f.h().screen(), "rm_diner");
    EXPECT_TRUE(silent(R::diner_music));
    EXPECT_TRUE(silent(R::game_music));
    // The heartbeat must not depend on music_on, unlike the diner's tune, which has just stayed
    // silent.
    open("rm_clinic");
    EXPECT_TRUE(plays(R::heartbeat)) << "an effect, not music";
    // Music on at the diner starts the diner's own.
    open("rm_diner");
    press("But_Music");
    EXPECT_TRUE(plays(R::diner_music));
    EXPECT_TRUE(silent(R::game_music));
    // Back on the street everything of the diner and the clinic stops and the tune starts.
    open("rm_main_cities");
    EXPECT_TRUE(silent(R::diner_music));
    EXPECT_TRUE(silent(R::heartbeat));
    EXPECT_TRUE(plays(R::game_music));
}

TEST_F(Sounds, WithTheMusicOffALocationScreenSilencesEverything) {
    open("rm_clinic");
    ASSERT_TRUE(plays(R::heartbeat));
    // The flag is set directly and not with the button, whose own handling would stop sounds. The
    // silence must come from entering the location screen.
    f.state().music_on = 0;
    open("rm_main_cities");
    for (R r : {R::heartbeat, R::game_music, R::tiger_chuff}) EXPECT_TRUE(silent(r));
}

TEST_F(Sounds, ThePoliceDogLeavesForJailAfter690FramesWhateverThePlayerDoes) {
    stand_in("rm_police_dog");
    stand_in("rm_jail");
    open("rm_main_cities");
    open("rm_police_dog");
    EXPECT_TRUE(waits(R::game_music));
    EXPECT_TRUE(plays(R::police_dog));
    // The screen came in one frame ago; the click takes two more.
    f.h().click_at(480, 320);
    // With the 690 frames of the test's name this runs 686. Together with the one already past and
    // the two of the click that makes 689, so the dog is still there, and the single frame below
    // is the 690th.
    f.h().frames(police_dog_frames - 1 - 2 - 1);
    EXPECT_EQ(f.h().screen(), "rm_police_dog");
    f.h().frames(1);
    EXPECT_EQ(f.h().screen(), "rm_jail");
    EXPECT_TRUE(silent(R::police_dog));
    EXPECT_TRUE(plays(R::cell_door));
}

TEST_F(Sounds, EveryScreenOfTheTableGetsItsControllerAndOnlyThatOne) {
    // Runs over the controller table itself, so a row added there is tested without a change here.
    for (const Sound_Controller_Row& row : sound_controller_rows())
        for (std::string_view screen : row.screens) {
            // An empty name is an unused place in the row and no screen.
            if (screen.empty()) continue;
            stand_in(std::string(screen));
            open(std::string(screen));
            ASSERT_EQ(f.h().screen(), screen);
            EXPECT_TRUE(f.rt().first_of(row.name, true)) << row.name << " on " << screen;
            // Passing true counts derived objects under their common parent, which is how a second
            // controller of any kind would show up. The game-over screen is the one that has two.
            EXPECT_EQ(f.rt().instances_of("Sound_Controller", true).size(), screen == "rm_game_over" ? 2u : 1u)
                << screen;
            // The death screen moves on by itself; it is let go before the next is asked for.
            f.h().frames(3);
        }
    open("rm_help");
    EXPECT_TRUE(f.rt().instances_of("Sound_Controller", true).empty());
}

TEST_F(Sounds, CourtStopsTheDangerMusicAndDeathAndTheEndPlayTheirMarches) {
    for (const char* s : {"rm_cops", "rm_court", "rm_death", "rm_game_over"}) stand_in(s);
    open("rm_main_cities");
    open("rm_cops");
    EXPECT_TRUE(plays(R::danger_music));
    EXPECT_TRUE(waits(R::game_music));
    open("rm_court");
    EXPECT_TRUE(silent(R::danger_music));
    EXPECT_TRUE(silent(R::game_music));
    EXPECT_TRUE(plays(R::courtroom_music));
    // The length is in seconds and 30 frames make one. The cast drops a part of a frame, so a
    // piece of 10.51 seconds gives 315, and the two added frames carry the test past its end.
    f.h().frames(static_cast<int>(t().length(R::courtroom_music) * 30) + 2);
    EXPECT_TRUE(silent(R::courtroom_music)) << "played once";
    open("rm_death");
    EXPECT_TRUE(plays(R::funeral_music));
    // Gives the death screen time to make its own move, so that the screen opened next is the one
    // that stays.
    f.h().frames(3);
    open("rm_game_over");
    ASSERT_EQ(f.h().screen(), "rm_game_over");
    EXPECT_TRUE(silent(R::funeral_music));
    EXPECT_TRUE(plays(R::funeral_march_timpani));
}

TEST_F(Sounds, TheMusicCaptionShowsOnlyWhileThePointerIsOverTheButton) {
    open("rm_main_cities");
    ASSERT_TRUE(f.h().hover("But_Music"));
    f.h().frames(1);
    EXPECT_EQ(f.state().mouseover_music, 1);
    EXPECT_TRUE(f.h().screenshot(test::shot_path("music_caption.png").string()));
    // Moves the pointer off the button; the flag must then clear within a single frame.
    f.h().point(480, 300);
    f.h().frames(1);
    EXPECT_EQ(f.state().mouseover_music, 0);
}

}  // namespace
}  // namespace zv
