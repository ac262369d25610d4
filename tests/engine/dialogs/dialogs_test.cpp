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

TEST_F(Box_Test, EscapeCancelsAQuestionButAcknowledgesAMessage) {
    Dialog_Box q(Dialog_Kind::question, "Sure?");
    keys(q, {Key::escape});
    EXPECT_TRUE(q.answered());
    EXPECT_FALSE(q.confirmed());
    Dialog_Box m(Dialog_Kind::message, "Hello");
    keys(m, {Key::escape});
    EXPECT_TRUE(m.answered());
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
