#include "engine/dialogs/box_keys.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/headless/null_sound_device.h"
#include "engine/dialogs/dialog_box.h"
#include "engine/engine.h"
#include "support/null_canvas.h"

namespace zv {
namespace {

bool overlap(const Rect& a, const Rect& b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// A finger's tap on the middle of a key of the box.
void tap(Dialog_Box& b, test::Null_Canvas& c, const std::string& key) {
    ASSERT_NE(b.keys(), nullptr) << "no keys to tap " << key;
    const Box_Keys::Key_Cap* k = b.keys()->key(key);
    ASSERT_NE(k, nullptr) << "no key " << key;
    const double x = k->r.x + k->r.w / 2, y = k->r.y + k->r.h / 2;
    b.take(Ev_Pointer_Move{x, y}, c);
    b.take(Ev_Pointer_Down{x, y, true}, c);
    b.take(Ev_Pointer_Up{x, y}, c);
}

void taps(Dialog_Box& b, test::Null_Canvas& c, std::initializer_list<const char*> keys) {
    for (const char* k : keys) tap(b, c, k);
}

// Both layouts: every key on the board, none over another, each a fingertip's size on a phone (44 CSS pixels
// at the 0.61 a 390-pixel-high page gives the 640-pixel screen), and the keys each one needs.
TEST(Box_Keys, EveryKeyLiesOnTheBoardApartAndAFingertipLarge) {
    const struct {
        Entry layout;
        std::vector<std::string> needed;
    } cases[] = {
        {Entry::amount, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ",", ".", "delete", "OK", "Cancel"}},
        {Entry::text, {"q", "p", "a", "l", "z", ",", ".", " ", "shift", "?123", "delete", "OK", "Cancel"}},
    };
    const double game_px_per_css = 640.0 / 390.0;
    for (const auto& k : cases) {
        Box_Keys keys(k.layout);
        const Rect board = keys.board();
        EXPECT_EQ(board.y + board.h, 640);
        for (const std::string& n : k.needed) EXPECT_NE(keys.key(n), nullptr) << n;
        const auto& all = keys.keys();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Rect& r = all[i].r;
            EXPECT_GE(r.x, board.x) << all[i].text;
            EXPECT_LE(r.x + r.w, board.x + board.w) << all[i].text;
            EXPECT_GE(r.y, board.y) << all[i].text;
            EXPECT_LE(r.y + r.h, board.y + board.h) << all[i].text;
            EXPECT_GE(r.h, 44 * game_px_per_css) << all[i].text;
            EXPECT_GE(r.w, 44 * game_px_per_css) << all[i].text;
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(r, all[j].r)) << all[i].text << " and " << all[j].text;
        }
    }
}

// The box stands above the keys, whatever its prompt, and gives its answer buttons to them.
TEST(Box_Keys, TheBoxAndTheKeysNeverCoverEachOther) {
    test::Null_Canvas c;
    const std::string long_prompt(900, 'w');
    for (const std::string& prompt : {std::string("How much will you be depositing today?"), long_prompt,
                                      std::string("One#Two#Three#Four#Five#Six#Seven#Eight#Nine#Ten")})
        for (Dialog_Kind kind : {Dialog_Kind::number, Dialog_Kind::text}) {
            Dialog_Box b(kind, prompt, "12");
            b.draw(c);
            EXPECT_EQ(b.buttons(), 2);
            b.show_keys();
            b.draw(c);
            ASSERT_NE(b.keys(), nullptr);
            EXPECT_EQ(b.buttons(), 0) << "the keys' OK and Cancel answer it";
            EXPECT_LE(b.panel().y + b.panel().h, b.keys()->board().y) << prompt.substr(0, 20);
            EXPECT_GE(b.panel().y, 0);
            EXPECT_LE(b.field_rect().y + b.field_rect().h, b.panel().y + b.panel().h);
        }
    Dialog_Box question = Dialog_Box::question("Quit?", Escape_Means::no);
    question.show_keys();
    EXPECT_EQ(question.keys(), nullptr) << "a question has nothing to type";
}

// An amount typed with taps alone, each key acting as the finger lifts, and OK taking it.
TEST(Box_Keys, AnAmountIsTypedAndTakenWithTaps) {
    const struct {
        Dialog_Kind kind;
        Entry entry;
    } boxes[] = {{Dialog_Kind::number, Entry::text}, {Dialog_Kind::text, Entry::amount}};
    for (const auto& k : boxes) {
        test::Null_Canvas c;
        Dialog_Box b(k.kind, "How much will you be depositing today?", "", k.entry);
        b.show_keys();
        b.draw(c);
        ASSERT_EQ(b.keys()->layout(), Entry::amount);
        taps(b, c, {"1", ",", "2", "5", "9", "delete", "0", ".", "5", "0"});
        EXPECT_EQ(b.field(), "1,250.50");
        EXPECT_FALSE(b.answered());
        tap(b, c, "OK");
        EXPECT_TRUE(b.answered());
        EXPECT_TRUE(b.confirmed());
    }
    test::Null_Canvas c;
    Dialog_Box b(Dialog_Kind::text, "With how much do you want to attempt to bribe the cop?", "", Entry::amount);
    b.show_keys();
    taps(b, c, {"5", "Cancel"});
    EXPECT_TRUE(b.answered());
    EXPECT_TRUE(b.cancelled());
}

// A default shown on the keys is selected: the first key replaces it, delete clears it, and a tap in the
// field puts the caret there instead, so the default can be mended.
TEST(Box_Keys, ADefaultIsSelectedSoTheFirstKeyReplacesIt) {
    test::Null_Canvas c;  // 10 px a character at the box's font
    const auto opened = [&](const char* def) {
        Dialog_Box b(Dialog_Kind::text, "How many?", def, Entry::amount);
        b.show_keys();
        b.draw(c);
        return b;
    };
    Dialog_Box b = opened("120");
    EXPECT_TRUE(b.selected());
    taps(b, c, {"7"});
    EXPECT_EQ(b.field(), "7");
    EXPECT_FALSE(b.selected());

    b = opened("120");
    tap(b, c, "delete");
    EXPECT_EQ(b.field(), "");

    b = opened("120");
    const Rect f = b.field_rect();
    b.take(Ev_Pointer_Down{f.x + 12 + 21, f.y + 10, true}, c);  // just past the "2"
    b.take(Ev_Pointer_Up{f.x + 12 + 21, f.y + 10}, c);
    EXPECT_FALSE(b.selected());
    EXPECT_EQ(b.caret(), 2u);
    taps(b, c, {"5"});
    EXPECT_EQ(b.field(), "1250");

    Dialog_Box plain(Dialog_Kind::text, "How many?", "120", Entry::amount);
    plain.draw(c);
    EXPECT_FALSE(plain.selected()) << "without the keys a box behaves as it always did";
    plain.take(Ev_Text{"5"}, c);
    EXPECT_EQ(plain.field(), "1205");
}

// The finger's key is lit while it is down, a drag moves the light, and the key it lifts over acts; a lift
// off the keys types nothing.
TEST(Box_Keys, TheKeyUnderTheFingerIsLitAndActsOnTheLift) {
    test::Null_Canvas c;
    Dialog_Box b(Dialog_Kind::number, "How many?", "");
    b.show_keys();
    b.draw(c);
    const Box_Keys& keys = *b.keys();
    const Rect one = keys.key("1")->r, two = keys.key("2")->r;
    b.take(Ev_Pointer_Down{one.x + 5, one.y + 5, true}, c);
    EXPECT_EQ(keys.keys()[static_cast<std::size_t>(keys.lit())].text, "1");
    b.take(Ev_Pointer_Move{two.x + 5, two.y + 5}, c);
    EXPECT_EQ(keys.keys()[static_cast<std::size_t>(keys.lit())].text, "2");
    EXPECT_EQ(b.field(), "") << "nothing typed before the lift";
    b.take(Ev_Pointer_Up{two.x + 5, two.y + 5}, c);
    EXPECT_EQ(b.field(), "2");
    EXPECT_EQ(keys.lit(), -1);
    b.take(Ev_Pointer_Down{one.x + 5, one.y + 5, true}, c);
    b.take(Ev_Pointer_Move{480, 20}, c);
    b.take(Ev_Pointer_Up{480, 20}, c);
    EXPECT_EQ(b.field(), "2");
    EXPECT_FALSE(b.answered());
}

// The letters: shift gives one capital, two quick taps lock them, the switch gives the symbols.
TEST(Box_Keys, TheLettersTypeCapitalsAndSymbols) {
    test::Null_Canvas c;
    Dialog_Box b(Dialog_Kind::text, "What is the word?", "");
    b.show_keys();
    b.draw(c);
    b.set_time(1'000'000);
    taps(b, c, {"shift", "T", "h", "o"});
    b.set_time(3'000'000);
    tap(b, c, "shift");
    b.set_time(3'200'000);
    taps(b, c, {"shift", "R", "N"});
    b.set_time(5'000'000);
    taps(b, c, {"shift", "?123", "1", "!", "ABC", "x"});
    EXPECT_EQ(b.field(), "ThoRN1!x");
    taps(b, c, {" ", "OK"});
    EXPECT_TRUE(b.confirmed());
    EXPECT_EQ(b.field(), "ThoRN1!x ");
}

// The arrows walk the keys and Enter presses the one they are on; with no key ringed Enter is OK.
TEST(Box_Keys, TheArrowsWalkTheKeysAndEnterPressesOne) {
    test::Null_Canvas c;
    Dialog_Box b(Dialog_Kind::number, "How many?", "");
    b.show_keys();
    b.draw(c);
    // The first move rings "1"; then 2, 5 (typed), 4 (typed), 7, 8, 0 (typed).
    for (Key k : {Key::right, Key::right, Key::down, Key::enter, Key::left, Key::enter, Key::down, Key::right,
                  Key::down, Key::enter})
        b.take(Ev_Key_Down{k}, c);
    EXPECT_EQ(b.field(), "540");
    EXPECT_FALSE(b.answered());
    for (Key k : {Key::left, Key::enter}) b.take(Ev_Key_Down{k}, c);
    EXPECT_TRUE(b.cancelled()) << "left of the 0 is Cancel";

    Dialog_Box plain(Dialog_Kind::number, "How many?", "3");
    plain.show_keys();
    plain.take(Ev_Key_Down{Key::enter}, c);
    EXPECT_TRUE(plain.confirmed());
    EXPECT_EQ(plain.field(), "3");
}

// Keeps the answers of asynchronous boxes.
class Answer_Taker : public Instance {
  public:
    explicit Answer_Taker(std::vector<Dialog_Result>& out) : Instance("Answer_Taker"), out_(out) {}
    void on_dialog_result(const Dialog_Result& r) override { out_.push_back(r); }

  private:
    std::vector<Dialog_Result>& out_;
};

// Where the keys come from: a box opened after a finger's press shows them and is answered with taps alone; one
// opened after the mouse's shows none, unless the page's pointer is a finger. The asynchronous box alike.
TEST(Screen_Box_Keys, AFingerThatOpenedTheBoxGetsTheKeys) {
    Clock clock;
    clock.set_micros(1'000'000);
    Headless_Backend backend(std::make_unique<Null_Sound_Device>(clock));
    Engine engine(backend, clock, true);
    std::vector<Dialog_Result> results;
    engine.runtime.add_screen("rm_a", [&](Runtime& r) { r.create<Answer_Taker>(0, 0, results); });
    engine.runtime.start();
    const Box_Keys pad(Entry::amount);
    const auto tap_key = [&](const std::string& key) {
        const Rect r = pad.key(key)->r;
        backend.push_event(Ev_Pointer_Down{r.x + 10, r.y + 10, true});
        backend.push_event(Ev_Pointer_Up{r.x + 10, r.y + 10});
    };
    const auto pressed_with = [&](bool finger) {
        backend.push_event(Ev_Pointer_Down{900, 600, finger});
        backend.push_event(Ev_Pointer_Up{900, 600});
        engine.frame();
    };

    pressed_with(true);
    EXPECT_TRUE(engine.dialogs.offers_keys());
    for (const char* k : {"1", ",", "2", "5", "0", ".", "5", "0", "OK"}) tap_key(k);
    EXPECT_EQ(engine.dialogs.text("How much will you be depositing today?", "", Entry::amount),
              std::optional<std::string>("1,250.50"));

    pressed_with(false);
    EXPECT_FALSE(engine.dialogs.offers_keys());
    // No keys: a tap where the OK key would be is no answer, and the box takes what is typed.
    tap_key("OK");
    backend.push_event(Ev_Text{"7"});
    backend.push_event(Ev_Key_Down{Key::enter});
    EXPECT_EQ(engine.dialogs.number("How many?", 0), 7);

    backend.coarse = true;
    EXPECT_TRUE(engine.dialogs.offers_keys()) << "a phone's page, whatever pressed last";
    backend.coarse = false;

    pressed_with(true);
    const int h = engine.dialogs.open_async(Dialog_Kind::number, "How many?", "12");
    for (const char* k : {"3", "OK"}) tap_key(k);
    engine.frame();
    engine.frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].handle, h);
    EXPECT_EQ(results[0].number, 3) << "the default was selected, and the 3 replaced it";
}

// A box opened from the keyboard shows no keys, until a finger taps its field.
TEST(Box_Keys, AFingerOnTheFieldBringsTheKeysUp) {
    test::Null_Canvas c;
    Dialog_Box b(Dialog_Kind::text, "What is the word?", "Th");
    b.draw(c);
    const Rect f = b.field_rect();
    b.take(Ev_Pointer_Down{f.x + 5, f.y + 5}, c);
    b.take(Ev_Pointer_Up{f.x + 5, f.y + 5}, c);
    EXPECT_EQ(b.keys(), nullptr) << "the mouse";
    b.take(Ev_Pointer_Down{f.x + 5, f.y + 5, true}, c);
    b.take(Ev_Pointer_Up{f.x + 5, f.y + 5}, c);
    ASSERT_NE(b.keys(), nullptr);
    EXPECT_EQ(b.keys()->layout(), Entry::text);
    EXPECT_FALSE(b.selected()) << "the field was already being typed in";
    taps(b, c, {"o", "OK"});
    EXPECT_EQ(b.field(), "Tho");
}

}  // namespace
}  // namespace zv
