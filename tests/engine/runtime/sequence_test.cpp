/*
 * Runs step sequences on a real Runtime with a null canvas and checks the exact frame in which
 * their steps fire. A test builds a Sequence, mostly with steps from note(), attaches it to an
 * Owner inside the screen "rm_a", advances some frames and compares what the owner recorded. The
 * screen must be added before rt.start(), and owner may be used only once the builder has run.
 * Attached at 0 before the first frame, an undisturbed sequence fires step k in frame k + 1.
 */
#include "engine/runtime/sequence.h"

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "support/null_canvas.h"

namespace zv {
namespace {

class Owner : public Instance {
  public:
    Owner() : Instance("Owner") {}
    std::vector<std::pair<std::uint64_t, int>> fired;  // (frame, step)
};

// Steps note the frame they fired in; some also act on their owner.
struct Sequence_Test : ::testing::Test {
    // Members are built in the order declared, so canvas and input exist by the time rt is
    // constructed from them.
    test::Null_Canvas canvas;
    Input input;
    Runtime rt{canvas, input};
    Owner* owner = nullptr;

    // The firing is recorded before also runs, so a step that pauses or rewinds its own sequence
    // still leaves an entry. The cast requires that the step is attached to an Owner.
    std::function<void(Instance&)> note(int step, std::function<void(Owner&)> also = {}) {
        return [this, step, also](Instance& o) {
            auto& w = static_cast<Owner&>(o);
            w.fired.emplace_back(rt.frame_number(), step);
            if (also) also(w);
        };
    }
    void start(const Sequence& s, bool loop = false) {
        rt.add_screen("rm_a", [&, loop](Runtime& r) {
            owner = &r.create<Owner>(0, 0);
            owner->seq.attach(s, 0, true, loop);
        });
        rt.start();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame({});
    }
    std::vector<int> steps() const {
        std::vector<int> out;
        for (auto& f : owner->fired) out.push_back(f.second);
        return out;
    }
};

TEST_F(Sequence_Test, StepsFireInTheFrameOfTheirNumber) {
    Sequence s{"tl_Test", {{0, note(0)}, {3, note(3)}, {4, note(4)}}};
    start(s);
    frames(8);
    using F = std::vector<std::pair<std::uint64_t, int>>;
    EXPECT_EQ(owner->fired, (F{{1, 0}, {4, 3}, {5, 4}}));
    // Past the last step it keeps counting and nothing more fires.
    EXPECT_EQ(owner->seq.counter, 8);
}

TEST_F(Sequence_Test, AStepThatResetsItsCounterFiresStepZeroNextFrame) {
    int rounds = 0;
    Sequence s{"tl_Test", {{0, note(0)}, {1, note(1, [&](Owner& o) {
                                             // The counter must already stand at the next step
                                             // while an action runs. If it were advanced
                                             // afterwards, the 0 set here would become 1 and step
                                             // 0 would be skipped.
                                             if (++rounds < 3) o.seq.counter = 0;
                                         })}}};
    start(s);
    frames(7);
    EXPECT_EQ(steps(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

TEST_F(Sequence_Test, PauseKeepsTheCounterOnTheNextStepUntilResumed) {
    Sequence s{"tl_Test", {{0, note(0)}, {1, note(1, [](Owner& o) { o.seq.pause(); })}, {2, note(2)}}};
    start(s);
    frames(2 + 150);  // five seconds of nobody pressing Continue
    EXPECT_EQ(steps(), (std::vector<int>{0, 1}));
    EXPECT_EQ(owner->seq.counter, 2);
    owner->seq.running = true;  // what Continue does
    // The 152 frames so far make this 152, so step 2 is expected in frame 153.
    std::uint64_t resumed_in = rt.frame_number();
    frames(1);
    ASSERT_EQ(owner->fired.size(), 3u);
    EXPECT_EQ(owner->fired.back(), std::make_pair(resumed_in + 1, 2));
}

// The round lasts three frames, including the empty step 1: frames 1, 4 and 7 fire step 0, frames
// 3 and 6 fire step 2.
TEST_F(Sequence_Test, LoopGoesBackToZeroAfterTheLastStep) {
    Sequence s{"tl_Buzz", {{0, note(0)}, {2, note(2)}}};
    start(s, true);
    frames(7);
    EXPECT_EQ(steps(), (std::vector<int>{0, 2, 0, 2, 0}));
}

TEST_F(Sequence_Test, InactiveOwnerWaitsAndGoesOnFromItsCounter) {
    Sequence s{"tl_Test", {{0, note(0)}, {1, note(1)}, {2, note(2)}}};
    start(s);
    frames(1);
    owner->set_active(false);
    frames(5);
    EXPECT_EQ(steps(), (std::vector<int>{0}));
    owner->set_active(true);
    frames(2);
    EXPECT_EQ(steps(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Sequence_Test, AnOwnerThatDestroysItselfEndsItsSequence) {
    std::vector<int> after;
    Sequence s{"tl_Jolt", {{0, [](Instance& o) { o.destroy(); }}, {1, [&](Instance&) { after.push_back(1); }}}};
    start(s);
    frames(3);
    EXPECT_TRUE(after.empty());
    // Asked by name, because owner must not be dereferenced once the instance has destroyed
    // itself.
    EXPECT_FALSE(rt.exists("Owner"));
}

TEST_F(Sequence_Test, StopAndReattachReplaceTheRunnerState) {
    Sequence a{"tl_A", {{0, note(0)}, {5, note(5)}}};
    Sequence b{"tl_B", {{2, note(22)}}};
    start(a);
    frames(2);
    owner->seq.stop();
    EXPECT_FALSE(owner->seq.running);
    EXPECT_EQ(owner->seq.counter, 0);
    // Attaching at 2 starts the counter there, so step 2 of the new sequence fires in the very
    // next frame.
    owner->seq.attach(b, 2, true);
    EXPECT_TRUE(owner->seq.attached_to("tl_B"));
    frames(1);
    EXPECT_EQ(steps(), (std::vector<int>{0, 22}));
}

TEST_F(Sequence_Test, AnEffectCreatedByAStepFiresItsStepZeroInTheNextFrame) {
    Sequence effect{"tl_Effect", {{0, note(100)}}};
    Owner* child = nullptr;
    Sequence s{"tl_Test", {{0, note(0, [&](Owner& o) {
                               child = &o.runtime().create<Owner>(0, 0);
                               child->seq.attach(effect, 0, true);
                           })}}};
    start(s);
    frames(1);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->fired.empty());
    frames(1);
    ASSERT_EQ(child->fired.size(), 1u);
    // The child is created during frame 1 and must not join the pass already under way, so its
    // step 0 belongs to frame 2.
    EXPECT_EQ(child->fired[0].first, 2u);
}

// A button that, when released, does what its action says to the owner.
class Starter : public Instance {
  public:
    explicit Starter(std::function<void()> act) : Instance("Starter"), act_(std::move(act)) { box_w = box_h = 10; }
    void on_release() override { act_(); }

  private:
    std::function<void()> act_;
};

TEST_F(Sequence_Test, AnOwnerStartedOrResumedByAPressFiresInTheNextFrame) {
    Sequence s{"tl_Test", {{0, note(0)}, {1, note(1, [](Owner& o) { o.seq.pause(); })}, {2, note(2)}}};
    Starter* wake = nullptr;
    Starter* resume = nullptr;
    rt.add_screen("rm_a", [&](Runtime& r) {
        owner = &r.create<Owner>(0, 0);
        owner->seq.attach(s, 0, true);
        owner->set_active(false);
        wake = &r.create<Starter>(0, 0, [&] { owner->set_active(true); });
        resume = &r.create<Starter>(20, 0, [&] { owner->seq.running = true; });
    });
    rt.start();
    // A click takes two frames, press then release, and returns the frame of the release. After
    // three idle frames the first click ends in frame 5, so steps 0 and 1 fire in frames 6 and 7;
    // the second ends in frame 10 and step 2 fires in 11.
    auto click = [&](double x) {
        rt.frame({Ev_Pointer_Down{x + 5, 5}});
        rt.frame({Ev_Pointer_Up{x + 5, 5}});
        return rt.frame_number();
    };
    frames(3);
    const std::uint64_t woken = click(0);
    EXPECT_TRUE(owner->fired.empty()) << "not in the frame of the release";
    frames(3);
    const std::uint64_t resumed = click(20);
    frames(1);
    using F = std::vector<std::pair<std::uint64_t, int>>;
    EXPECT_EQ(owner->fired, (F{{woken + 1, 0}, {woken + 2, 1}, {resumed + 1, 2}}));
}

}  // namespace
}  // namespace zv
