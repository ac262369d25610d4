/*
 * Drives a small screen of two buttons through the test harness and checks that simulated clicks,
 * hovers, keys, dialog answers, forced draws and time reach the engine. Each test starts from a
 * Headless_Session whose screen has been built and run for one frame. Asking_Button opens its
 * dialogs inside on_release(), so answers have to be queued before the click that triggers them.
 */
#include "engine/backend/headless/harness.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_session.h"

namespace zv {
namespace {

// A button that asks before it acts, and remembers what it was told.
class Asking_Button : public Instance {
  public:
    explicit Asking_Button(Engine& e) : Instance("Asking_Button"), engine_(e) {
        box_w = 120;
        box_h = 40;
    }
    void on_release() override {
        // The number is asked for only after a yes; otherwise amount keeps its value, which starts
        // at -1 and so marks a button that was not answered.
        if (engine_.dialogs.question("Really?")) amount = engine_.dialogs.number("How many?");
        engine_.dialogs.message("Done: " + std::to_string(static_cast<int>(amount)));
    }
    void on_enter() override { hovered = true; }
    void on_leave() override { hovered = false; }
    void on_key_press(Key k) override { last = k; }
    double amount = -1;
    bool hovered = false;
    Key last = Key::none;

  private:
    Engine& engine_;
};

struct Harness_Test : ::testing::Test {
    // Must come before h, which is bound to the harness this session owns or points to.
    Headless_Session s;
    Harness& h = *s.harness;
    Asking_Button* first = nullptr;
    Asking_Button* second = nullptr;
    void SetUp() override {
        s.engine->runtime.add_screen("rm_test", [this](Runtime& rt) {
            // The builder stores the addresses of the new buttons, so first and second are valid
            // only once start() has built the screen.
            first = &rt.create<Asking_Button>(100, 100, *s.engine);
            second = &rt.create<Asking_Button>(400, 100, *s.engine);
        });
        s.engine->runtime.start();
        h.frames(1);
    }
};

TEST_F(Harness_Test, ClickFindsTheKthInstanceAndTheQueuedAnswersAreUsedInOrder) {
    h.answer_yes();
    h.answer("12");
    // The count starts at 1 in creation order, so 2 is the button at x = 400. Its question takes
    // the yes and its number box the 12.
    ASSERT_TRUE(h.click("Asking_Button", 2));
    EXPECT_EQ(second->amount, 12);
    EXPECT_EQ(first->amount, -1);
    EXPECT_EQ(s.engine->dialogs.last_message(), "Done: 12");
    // With two buttons there is no third, and click() reports that by returning false.
    EXPECT_FALSE(h.click("Asking_Button", 3));
    EXPECT_FALSE(h.click("No_Such_Kind"));
}

TEST_F(Harness_Test, ABoxThatNobodyAnsweredFailsWithItsText) {
    try {
        h.click("Asking_Button");
        // Reached only if click() returns normally; the exception has to travel from the dialog
        // through on_release() and out of click().
        FAIL() << "the question went unanswered without a failure";
    } catch (const Unanswered_Dialog& e) {
        EXPECT_NE(std::string(e.what()).find("Really?"), std::string::npos);
    }
}

TEST_F(Harness_Test, HoverLeaveAndKeysReachTheInstance) {
    ASSERT_TRUE(h.hover("Asking_Button"));
    EXPECT_TRUE(first->hovered);
    ASSERT_TRUE(h.leave("Asking_Button"));
    EXPECT_FALSE(first->hovered);
    h.key(Key::tab);
    EXPECT_EQ(first->last, Key::tab);
    h.type("ab");  // one character a frame; nothing here takes them, so only the last frame's is left
    EXPECT_EQ(s.engine->input.typed, "b");
    EXPECT_EQ(s.engine->input.last_char, "b");
}

TEST_F(Harness_Test, ForcedDrawsAndTheClockMoveWithTheFrames) {
    h.force({4});
    EXPECT_EQ(s.engine->random.whole(1, 6), 4);
    auto before = s.engine->clock.micros();
    h.frames(30);
    // Thirty frames of 33333 microseconds make 999990, compared exactly because the clock follows
    // frames and not real time.
    EXPECT_EQ(s.engine->clock.micros() - before, 30u * 33333u);
}

}  // namespace
}  // namespace zv
