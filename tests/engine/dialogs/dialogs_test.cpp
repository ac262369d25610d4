#include "engine/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/null_sound_device.h"
#include "engine/engine.h"
#include "engine/gfx/utf8.h"
#include "support/null_canvas.h"

namespace zv {
namespace {

TEST(Scripted_Dialogs, MessagesAcknowledgeThemselvesAndAreRecorded) {
    Dialogs d;
    d.message("You are already in Downtown LA");
    d.message("Second");
    EXPECT_EQ(d.messages(), (std::vector<std::string>{"You are already in Downtown LA", "Second"}));
    EXPECT_EQ(d.last_message(), "Second");
}

TEST(Scripted_Dialogs, AnswersAreTakenInOrder) {
    Dialogs d;
    d.queue({Scripted_Answer::yes, ""});
    d.queue({Scripted_Answer::no, ""});
    d.queue({Scripted_Answer::text, "Rosa"});
    d.queue({Scripted_Answer::cancel, ""});
    d.queue({Scripted_Answer::text, "10"});
    EXPECT_TRUE(d.question("Quit?"));
    EXPECT_FALSE(d.question("Really?"));
    EXPECT_EQ(d.text("Name?"), std::optional<std::string>("Rosa"));
    EXPECT_EQ(d.text("Name?"), std::nullopt);
    EXPECT_EQ(d.number("How many?"), 10);
    EXPECT_EQ(d.queued(), 0u);
}

TEST(Scripted_Dialogs, NumberBoxAnswersZeroForNonNumbersAndCancel) {
    Dialogs d;
    for (const char* junk : {"ten", "", "1e999", "12abc"}) {
        d.queue({Scripted_Answer::text, junk});
        EXPECT_EQ(d.number("How many?", 5), 0) << junk;
    }
    d.queue({Scripted_Answer::cancel, ""});
    EXPECT_EQ(d.number("How many?", 5), 0);
}

TEST(Scripted_Dialogs, ABoxNobodyAnsweredFailsWithItsText) {
    Dialogs d;
    try {
        d.question("Do you want to quit?");
        FAIL() << "no failure";
    } catch (const Unanswered_Dialog& e) {
        EXPECT_NE(std::string(e.what()).find("Do you want to quit?"), std::string::npos);
    }
    d.queue({Scripted_Answer::text, "12"});
    EXPECT_THROW(d.question("Yes or no?"), Unanswered_Dialog);  // a number is no answer to a question
}

// A scripted cancel is Escape: Cancel where there is one, No where No is harmless, and no answer at all to a
// question that Escape leaves open.
TEST(Scripted_Dialogs, CancelAnswersAsEscapeDoes) {
    Dialogs d;
    const auto cancel = [&] { d.queue({Scripted_Answer::cancel, ""}); };
    cancel();
    EXPECT_EQ(d.question_or_cancel("Save?"), std::nullopt);
    d.queue({Scripted_Answer::yes, ""});
    EXPECT_EQ(d.question_or_cancel("Save?"), std::optional<bool>(true));
    d.queue({Scripted_Answer::no, ""});
    EXPECT_EQ(d.question_or_cancel("Save?"), std::optional<bool>(false));
    cancel();
    EXPECT_FALSE(d.question("Fight?", Escape_Means::no));
    cancel();
    try {
        d.question("Do you mind if we search your vehicle?", Escape_Means::nothing);
        FAIL() << "a cancel answered a question that Escape leaves open";
    } catch (const Unanswered_Dialog& e) {
        EXPECT_NE(std::string(e.what()).find("search your vehicle"), std::string::npos);
    }
}

TEST(Scripted_Dialogs, AsyncBoxesAreAnsweredAtTheNextFrameWithTheirHandles) {
    Dialogs d;
    test::Null_Canvas c;
    int h1 = d.open_async(Dialog_Kind::text, "Your name", "");
    int h2 = d.open_async(Dialog_Kind::number, "Amount", "0");
    EXPECT_NE(h1, h2);
    d.queue({Scripted_Answer::text, "Bo"});
    d.queue({Scripted_Answer::text, "x"});
    d.filter({}, c);
    auto r = d.take_results();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].handle, h1);
    EXPECT_TRUE(r[0].confirmed);
    EXPECT_EQ(r[0].text, "Bo");
    EXPECT_EQ(r[1].handle, h2);
    EXPECT_EQ(r[1].number, 0);
    EXPECT_TRUE(d.take_results().empty());
}

// The box as the player uses it on screen.
struct Box_Test : ::testing::Test {
    test::Null_Canvas c;
    void keys(Dialog_Box& b, std::initializer_list<Key> ks) {
        for (Key k : ks) b.take(Ev_Key_Down{k}, c);
    }
};

TEST_F(Box_Test, TypingEditsAtTheCaretAndEnterConfirms) {
    Dialog_Box b(Dialog_Kind::text, "Name?", "ac");
    keys(b, {Key::left});
    b.take(Ev_Text{"b"}, c);
    keys(b, {Key::end, Key::backspace, Key::home, Key::del});
    EXPECT_EQ(b.field(), "b");
    EXPECT_FALSE(b.answered());
    keys(b, {Key::enter});
    EXPECT_TRUE(b.answered());
    EXPECT_TRUE(b.confirmed());
}

TEST_F(Box_Test, BackspaceRemovesAWholeCharacterOfText) {
    Dialog_Box b(Dialog_Kind::text, "Name?", "");
    b.take(Ev_Text{"é"}, c);
    b.take(Ev_Text{"ü"}, c);
    keys(b, {Key::backspace});
    EXPECT_EQ(b.field(), "é");
}

// Escape takes a box's harmless way out, and nothing else: a question whose both answers change the game
// stays open.
TEST_F(Box_Test, EscapeTakesOnlyAHarmlessWayOut) {
    struct {
        const char* name;
        Dialog_Box box;
        bool answered, confirmed, cancelled;
    } cases[] = {
        {"message: OK", Dialog_Box(Dialog_Kind::message, "Hello"), true, true, false},
        {"text: Cancel", Dialog_Box(Dialog_Kind::text, "Name?", "Bo"), true, false, true},
        {"number: Cancel", Dialog_Box(Dialog_Kind::number, "How many?", "3"), true, false, true},
        {"both answers act: nothing", Dialog_Box::question("Search?", Escape_Means::nothing), false, false, false},
        {"No is harmless: No", Dialog_Box::question("Fight?", Escape_Means::no), true, false, false},
        {"three-way: Cancel", Dialog_Box::question("Save?", Escape_Means::nothing, true), true, false, true},
        {"an asynchronous question: nothing", Dialog_Box(Dialog_Kind::question, "Sure?"), false, false, false},
    };
    for (auto& k : cases) {
        keys(k.box, {Key::escape});
        EXPECT_EQ(k.box.answered(), k.answered) << k.name;
        EXPECT_EQ(k.box.confirmed(), k.confirmed) << k.name;
        EXPECT_EQ(k.box.cancelled(), k.cancelled) << k.name;
        EXPECT_EQ(k.box.escape_answers(), k.answered) << k.name;
    }
}

// The three-way question answered each way, by pointer and by keys.
TEST_F(Box_Test, AThreeWayQuestionIsAnsweredByPointerAndKeys) {
    enum Answer { yes, no, cancel };
    const auto answer_of = [](const Dialog_Box& b) {
        EXPECT_TRUE(b.answered());
        return b.confirmed() ? yes : b.cancelled() ? cancel : no;
    };
    for (int i = 0; i < 3; ++i) {
        Dialog_Box b = Dialog_Box::question("Save?", Escape_Means::nothing, true);
        b.draw(c);
        ASSERT_EQ(b.buttons(), 3);
        const Rect r = b.button(i);
        b.take(Ev_Pointer_Move{r.x + 5, r.y + 5}, c);
        EXPECT_EQ(b.focus(), i) << "the pointer's button is the focus";
        b.take(Ev_Pointer_Down{r.x + 5, r.y + 5}, c);
        b.take(Ev_Pointer_Up{r.x + 6, r.y + 6}, c);
        EXPECT_EQ(answer_of(b), static_cast<Answer>(i)) << "button " << i;
    }
    const struct {
        std::vector<Event> events;
        Answer answer;
    } by_keys[] = {
        {{Ev_Key_Down{Key::enter}}, yes},
        {{Ev_Key_Down{Key::right}, Ev_Key_Down{Key::enter}}, no},
        {{Ev_Key_Down{Key::right}, Ev_Key_Down{Key::right}, Ev_Key_Down{Key::right}, Ev_Key_Down{Key::space}}, cancel},
        {{Ev_Key_Down{Key::tab}, Ev_Key_Down{Key::tab}, Ev_Key_Down{Key::tab}, Ev_Key_Down{Key::enter}}, yes},
        {{Ev_Key_Down{Key::tab, true}, Ev_Key_Down{Key::enter}}, cancel},
        {{Ev_Key_Down{Key::right}, Ev_Key_Down{Key::left}, Ev_Key_Down{Key::left}, Ev_Key_Down{Key::enter}}, yes},
        {{Ev_Text{"n"}}, no},
        {{Ev_Text{"Y"}}, yes},
    };
    for (std::size_t k = 0; k < std::size(by_keys); ++k) {
        Dialog_Box b = Dialog_Box::question("Save?", Escape_Means::nothing, true);
        for (const Event& e : by_keys[k].events) b.take(e, c);
        EXPECT_EQ(answer_of(b), by_keys[k].answer) << "case " << k;
    }
}

// A two-way question's No is reached from the keyboard too, now that Escape may not give it.
TEST_F(Box_Test, NoIsReachedByKeysWhereEscapeDoesNothing) {
    Dialog_Box b = Dialog_Box::question("Search?", Escape_Means::nothing);
    keys(b, {Key::escape, Key::right});
    EXPECT_FALSE(b.answered());
    keys(b, {Key::enter});
    EXPECT_TRUE(b.answered());
    EXPECT_FALSE(b.confirmed());
    EXPECT_FALSE(b.cancelled());
}

TEST_F(Box_Test, AButtonActsOnReleaseOverIt) {
    Dialog_Box q(Dialog_Kind::question, "Sure?");
    q.draw(c);
    Rect no = q.button(1), yes = q.button(0);
    q.take(Ev_Pointer_Down{no.x + 5, no.y + 5}, c);
    q.take(Ev_Pointer_Up{yes.x + 5, yes.y + 5}, c);  // pressed on No, let go over Yes: nothing
    EXPECT_FALSE(q.answered());
    q.take(Ev_Pointer_Down{no.x + 5, no.y + 5}, c);
    q.take(Ev_Pointer_Up{no.x + 6, no.y + 6}, c);
    EXPECT_TRUE(q.answered());
    EXPECT_FALSE(q.confirmed());
}

TEST(Wrap_Text, HashBreaksLinesEscapedHashDoesNotAndLongTextWraps) {
    test::Null_Canvas c;  // 10 px per character at font 20
    EXPECT_EQ(wrap_text(c, "one#two", 20, 500), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(wrap_text(c, "No. \\#1", 20, 500), (std::vector<std::string>{"No. \\#1"}));
    auto lines = wrap_text(c, "aaaa bbbb cccc dddd", 20, 95);
    EXPECT_EQ(lines, (std::vector<std::string>{"aaaa bbbb", "cccc dddd"}));
}

// A word wider than the box is cut into rows that each fit and together give it back, whole characters only.
TEST(Wrap_Text, AWordWiderThanTheBoxIsCutIntoRowsThatFit) {
    test::Null_Canvas c;  // 10 px per character at font 20
    const struct {
        std::string word;
        double width;
        std::size_t rows;
    } cases[] = {
        {std::string(25, 'x'), 95, 3},                // 9 + 9 + 7
        {std::string(20000, 'y'), 500, 400},          // a long line in an edited file
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 45, 2},  // two letters to a row, never half of one
        {"zz", 5, 2},                                 // not even one fits: one a row
    };
    for (const auto& k : cases) {
        const auto rows = wrap_text(c, k.word, 20, k.width);
        EXPECT_EQ(rows.size(), k.rows) << k.word.substr(0, 30);
        std::string joined;
        for (const std::string& r : rows) {
            joined += r;
            if (r.size() > 1 && c.measure(r, 20, false).w > k.width) ADD_FAILURE() << "a row too wide: " << r.substr(0, 30);
            EXPECT_TRUE(utf8_code_points(r).has_value()) << "a row ends in half a character";
        }
        EXPECT_EQ(joined, k.word);
    }
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// A box answered on the screen: the pointer moves under it, and the game must hear where it went, or what
// lay under the pointer before (a corner button's caption) would stay lit after the box is gone.
TEST(Screen_Dialogs, TheGameHearsWhereThePointerWentWhileABoxWasOpen) {
    Clock clock;
    clock.set_micros(1'000'000);
    Headless_Backend backend(std::make_unique<Null_Sound_Device>(clock));
    {
        Engine engine(backend, clock, true);
        backend.push_event(Ev_Pointer_Move{900, 20});
        engine.frame();
        ASSERT_EQ(engine.input.x, 900);
        // The modal box: the pointer moves onto it and Enter closes it.
        backend.push_event(Ev_Pointer_Move{480, 400});
        backend.push_event(Ev_Key_Down{Key::enter});
        engine.dialogs.message("Save Complete.");
        engine.frame();
        EXPECT_EQ(engine.input.x, 480);
        EXPECT_EQ(engine.input.y, 400);
        // The asynchronous box alike.
        engine.dialogs.open_async(Dialog_Kind::message, "Noted.");
        backend.push_event(Ev_Pointer_Move{100, 500});
        backend.push_event(Ev_Key_Down{Key::enter});
        engine.frame();
        engine.frame();
        EXPECT_EQ(engine.input.x, 100);
        EXPECT_EQ(engine.input.y, 500);
    }
}

// The window closed while a modal box is up: a box with a harmless way out takes it, one without stays until
// answered, and either way the game is asked about the close in the next frame. A close by the system ends
// the program at once.
TEST(Screen_Dialogs, AWindowClosedUnderABoxIsTheGamesToAnswerOnceTheBoxIsGone) {
    Clock clock;
    clock.set_micros(1'000'000);
    Headless_Backend backend(std::make_unique<Null_Sound_Device>(clock));
    Engine engine(backend, clock, true);
    int asked = 0;
    engine.runtime.on_close = [&] { ++asked; };
    engine.runtime.add_screen("rm_a", [](Runtime&) {});
    engine.runtime.start();
    engine.frame();

    backend.push_event(Ev_Quit{});
    EXPECT_EQ(engine.dialogs.number("How many?", 5), 0) << "the close cancels an entry box";
    EXPECT_EQ(asked, 0);
    engine.frame();
    EXPECT_EQ(asked, 1);
    engine.frame();
    EXPECT_EQ(asked, 1) << "asked once";

    backend.push_event(Ev_Quit{});
    backend.push_event(Ev_Key_Down{Key::enter});
    EXPECT_TRUE(engine.dialogs.question("Do you mind if we search?")) << "the close gives no answer here";
    engine.frame();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(engine.ended());

    backend.push_event(Ev_Quit{true});
    EXPECT_FALSE(engine.dialogs.question("Do you mind if we search?"));
    engine.frame();
    engine.frame();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(engine.ended());
}

// A page is told each frame whether leaving it would lose play; a window is never asked.
TEST(Leave_Guard, APageHearsOfUnsavedPlayEveryFrame) {
    Clock clock;
    Headless_Backend backend(std::make_unique<Null_Sound_Device>(clock));
    Engine engine(backend, clock, false);
    engine.runtime.add_screen("rm_a", [](Runtime&) {});
    engine.runtime.start();
    bool unsaved = true;
    int asked = 0;
    engine.unsaved_play = [&] {
        ++asked;
        return unsaved;
    };
    engine.frame();
    EXPECT_EQ(asked, 0) << "no page, no question";
    backend.page = true;
    engine.frame();
    EXPECT_TRUE(backend.leaving_guarded);
    unsaved = false;
    engine.frame();
    EXPECT_FALSE(backend.leaving_guarded);
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Shows what the screen held each time it is presented, at its centre.
class Watching_Backend : public Headless_Backend {
  public:
    using Headless_Backend::Headless_Backend;
    void present(const Image&) override {
        const auto px = canvas().read_screen();
        shown.push_back(px[static_cast<std::size_t>(screen_height / 2 * screen_width + screen_width / 2)]);
    }
    std::vector<RGBA_Pixel> shown;
};

// Paints the screen red and, once painted, asks for a box.
class Red_Then_Box : public Instance {
  public:
    Red_Then_Box(Engine& e, Watching_Backend& b) : Instance("Red_Then_Box"), e_(e), b_(b) {}
    void on_draw(Canvas& c) override { c.rect(0, 0, screen_width, screen_height, c_red); }
    void on_draw_end(Canvas&) override {
        if (asked_) return;
        asked_ = true;
        b_.push_event(Ev_Key_Down{Key::enter});
        e_.dialogs.message("Weed prices in LA are outrageous.");
    }

  private:
    Engine& e_;
    Watching_Backend& b_;
    bool asked_ = false;
};

TEST(Screen_Dialogs, ABoxOpenedAsAFrameIsDrawnShowsOverWhatWasDrawn) {
    Clock clock;
    clock.set_micros(1'000'000);
    Watching_Backend backend(std::make_unique<Null_Sound_Device>(clock));
    Engine engine(backend, clock, true);
    engine.runtime.add_screen("rm_red", [&](Runtime& r) { r.create<Red_Then_Box>(0, 0, engine, backend); });
    engine.runtime.start();
    engine.frame();
    engine.frame();
    ASSERT_FALSE(backend.shown.empty());
    const RGBA_Pixel under_box = backend.shown.front();
    EXPECT_EQ(under_box.r, 255) << "the box showed over the frame before, not the one it was opened in";
    EXPECT_EQ(under_box.g, 0);
}

}  // namespace
}  // namespace zv
