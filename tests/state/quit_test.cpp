// Quitting and closing the window: what is asked where, what each answer does, and what a save may hold.
#include <gtest/gtest.h>

#include "encounters/encounter_fixture.h"
#include "encounters/police_words.h"
#include "services/clinic.h"
#include "state/boot.h"
#include "state/quit.h"
#include "state/save_load.h"

namespace zv {
namespace {

// A new game in Downtown LA, difficulty 2, $20,000 and nothing in the trunk.
struct Game_Here : test::Encounter_Fixture {
    Game& g() { return l.f.g(); }
    Harness& h() { return l.f.h(); }
    bool ended() { return g().rt().ended(); }
    std::string last_box() { return l.last_box(); }
    // The way the player asks to leave.
    enum class Way { quit_button, window };
    void leave(Way way) {
        if (way == Way::window)
            h().close_window();
        else if (!h().click("But_Quit"))
            throw std::runtime_error("no Quit on " + screen());
    }
    // At the police stop, the gun drawn and the shot that kills already fired; "Continue" is next.
    void shot_dead_at_the_stop() {
        s().difficulty = 3;
        s().weapon_id = 2;
        l.open("rm_cops");
        h().force({0});
        h().answer_yes();
        choose("But_Fight");
        frames(5);
        if (!shown("But_Continue") || s().shot_dead != 1) throw std::runtime_error("not shot dead");
    }
    std::string save_bytes() { return g().store.read(std::string(globals_sav)).value_or(""); }
};
using Way = Game_Here::Way;

std::string trace(Way way, Scripted_Answer::Kind answer) {
    static const char* const answers[] = {"text", "yes", "no", "cancel", "keep"};
    return std::string(way == Way::window ? "window" : "Quit") + ", " + answers[answer];
}

// Where the game can be saved, Quit and the window's close ask the three-way question; Cancel changes nothing.
TEST(Quit, WhereSavingIsOfferedTheQuestionHasThreeAnswers) {
    const struct {
        Way way;
        Scripted_Answer::Kind answer;
        bool ends, saves;
    } cases[] = {
        {Way::quit_button, Scripted_Answer::yes, true, true},      {Way::quit_button, Scripted_Answer::no, true, false},
        {Way::quit_button, Scripted_Answer::cancel, false, false}, {Way::window, Scripted_Answer::yes, true, true},
        {Way::window, Scripted_Answer::no, true, false},           {Way::window, Scripted_Answer::cancel, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace(c.way, c.answer));
        Game_Here t;
        const std::string tally = *t.g().store.read("Tally.ini");
        t.l.f.dialogs().queue({c.answer, ""});
        t.leave(c.way);
        EXPECT_EQ(t.last_box(), "question: " + std::string(save_question));
        EXPECT_EQ(t.ended(), c.ends);
        EXPECT_EQ(Saved_Game_Exists(t.g()), c.saves);
        if (!c.ends) {
            t.frames(2);
            EXPECT_EQ(t.screen(), "rm_main_cities");
            EXPECT_EQ(*t.g().store.read("Tally.ini"), tally) << "Cancel goes back to the game as it was";
            EXPECT_TRUE(t.shown("But_Save"));
        }
    }
}

// With no game under way the window's close and the title's quit end the program without a word.
TEST(Quit, WithNoGameInProgressClosingJustEnds) {
    for (const char* screen : {"rm_login", "rm_game_over", "rm_winner"}) {
        Game_Here t;
        t.l.open(screen);
        ASSERT_EQ(t.screen(), screen);
        const std::size_t boxes = t.l.f.dialogs().log().size();
        t.h().close_window();
        EXPECT_TRUE(t.ended()) << screen;
        EXPECT_EQ(t.l.f.dialogs().log().size(), boxes) << screen << ": nothing is asked";
    }
    Game_Here title;
    title.l.open("rm_login");
    ASSERT_TRUE(title.h().click("But_Tiny_Quit"));
    EXPECT_TRUE(title.ended());
}

// Killed in a shoot-out, the player used to quit, save and load back to the greeting with full health and
// three lives. Once a choice has started, Quit and the close ask only whether to quit; the last save stands.
TEST(Quit, OnceAChoiceHasStartedNothingCanBeSaved) {
    const struct {
        Way way;
        Scripted_Answer::Kind answer;
        bool ends;
    } cases[] = {
        {Way::quit_button, Scripted_Answer::yes, true},     {Way::quit_button, Scripted_Answer::no, false},
        {Way::quit_button, Scripted_Answer::cancel, false}, {Way::window, Scripted_Answer::yes, true},
        {Way::window, Scripted_Answer::cancel, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(trace(c.way, c.answer));
        Game_Here t;
        // A save made earlier in Downtown LA, with the health the player then had.
        t.s().health = 60;
        ASSERT_TRUE(t.h().click("But_Save"));
        const std::string saved = t.save_bytes();
        ASSERT_FALSE(saved.empty());

        t.shot_dead_at_the_stop();
        EXPECT_FALSE(t.shown("But_Save"));
        t.l.f.dialogs().queue({c.answer, ""});
        t.leave(c.way);
        EXPECT_EQ(t.last_box(), "question: " + std::string(quit_unsaved_question));
        EXPECT_EQ(t.ended(), c.ends);
        EXPECT_EQ(t.save_bytes(), saved) << "the last save stands";
        if (!c.ends) {
            EXPECT_EQ(t.screen(), "rm_cops");
            EXPECT_TRUE(t.shown("But_Continue")) << "the shoot-out goes on where it was";
        }
    }
}

// Never saved at all: the question says the game will be lost.
TEST(Quit, AGameNeverSavedIsSaidToBeLost) {
    Game_Here t;
    t.shot_dead_at_the_stop();
    t.h().answer_no();
    t.h().close_window();
    EXPECT_EQ(t.last_box(), "question: " + std::string(quit_never_saved_question));
    EXPECT_FALSE(t.ended());
    EXPECT_FALSE(Saved_Game_Exists(t.g()));
}

// A save made before the rule above, in the middle of a stop, holds a case half-told: the load forgets it.
TEST(Quit, ALoadForgetsACaseLeftOpenInTheSave) {
    Game_Here t;
    t.l.open("rm_cops");
    t.s().busted_running = 1;
    t.s().busted_shooting = 1;
    t.s().bitten_by_police_dog = 1;
    t.s().shot_dead = 1;
    ASSERT_TRUE(Save_Game(t.g()));
    Remove_Game_Files(t.g());
    ASSERT_TRUE(Load_Game(t.g()));
    t.frames(2);
    EXPECT_EQ(t.screen(), "rm_cops");
    EXPECT_EQ(t.s().busted_running, 0);
    EXPECT_EQ(t.s().busted_shooting, 0);
    EXPECT_EQ(t.s().bitten_by_police_dog, 0);
    EXPECT_EQ(t.s().shot_dead, 0);
}

// A closed browser tab loses what is not saved: the page is told while there is such play.
TEST(Quit, UnsavedPlayIsWhatAClosedPageWouldLose) {
    Game_Here t;
    EXPECT_TRUE(Unsaved_Play(t.g())) << "a new game never saved";
    ASSERT_TRUE(t.h().click("But_Save"));
    t.frames(1);
    EXPECT_FALSE(Unsaved_Play(t.g())) << "just saved";
    t.frames(5);
    EXPECT_FALSE(Unsaved_Play(t.g()));
    t.l.tally("CASH", 19000);
    EXPECT_TRUE(Unsaved_Play(t.g())) << "a file changed since";
    Remove_Game_Files(t.g());
    ASSERT_TRUE(Load_Game(t.g()));
    t.frames(2);
    EXPECT_FALSE(Unsaved_Play(t.g())) << "just loaded";
    t.s().health = 40;
    EXPECT_TRUE(Unsaved_Play(t.g())) << "a saved field changed since";
    t.l.open("rm_login");
    EXPECT_FALSE(Unsaved_Play(t.g())) << "no game on the title";
    t.shot_dead_at_the_stop();
    EXPECT_TRUE(Unsaved_Play(t.g())) << "nothing can be saved here";
}

// Escape (a scripted cancel, queued just before the question) answers No only where No changes nothing;
// where both answers change the game it is no answer, so the run stops on the question instead of taking one.
TEST(Quit, EscapeNeverAnswersAQuestionWhoseBothAnswersAct) {
    const struct {
        const char* name;
        void (*ask)(Game_Here& t);
        std::string question;
        bool escape_is_no;
    } cases[] = {
        {"the search",
         [](Game_Here& t) {
             t.l.open("rm_cops");
             t.h().force({5});
             t.h().cancel();
             t.choose("But_Cooperate");
             t.frames(3);
         },
         std::string(search_question), false},
        {"the deal",
         [](Game_Here& t) {
             t.l.tally("CASH", 10001);
             t.l.open("rm_cops");
             t.h().force({1});
             t.h().answer_no();
             t.choose("But_Cooperate");
             t.frames(3);
             t.go_on();
             t.h().cancel();
             t.go_on();
         },
         "Will you take their deal?", false},
        {"a fist fight",
         [](Game_Here& t) {
             t.l.open("rm_cops");
             t.h().cancel();
             t.choose("But_Fight");
             t.frames(2);
         },
         std::string(fists_question), true},
        {"a shoot-out",
         [](Game_Here& t) {
             t.s().weapon_id = 2;
             t.l.tally("WEAPON", 2);
             t.l.open("rm_cops");
             t.h().cancel();
             t.choose("But_Fight");
             t.frames(2);
         },
         std::string(guns_question), true},
        {"selling plasma", [](Game_Here& t) {
             t.h().cancel();
             Sell_Plasma(t.g());
         }, std::string(clinic_text::plasma_question), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game_Here t;
        if (c.escape_is_no) {
            EXPECT_NO_THROW(c.ask(t));
            EXPECT_NE(t.last_box().find(c.question), std::string::npos) << t.last_box();
            EXPECT_EQ(t.l.f.dialogs().queued(), 0u);
        } else {
            try {
                c.ask(t);
                ADD_FAILURE() << "Escape answered: " << t.last_box();
            } catch (const Unanswered_Dialog& e) {
                EXPECT_NE(std::string(e.what()).find(c.question), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace zv
