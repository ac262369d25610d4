/*
 * Drives a runtime frame by frame on a null canvas and checks which handlers ran, and in what
 * order. Each test registers screen builders, calls start() to build the first one, then passes
 * events to frame(). Test instances write to a shared log or vector, which the test compares with
 * the expected entries. Requests to change screen are made between frames and take effect at the
 * end of the next one, so a test must run a frame before it looks at the new screen.
 */
#include "engine/runtime/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/null_canvas.h"

namespace zv {
namespace {

using Log = std::vector<std::string>;

// Records every handler it runs as "name:handler".
class Probe : public Instance {
  public:
    // The kind is what lookups such as first_of("Probe") go by, while the name just labels log
    // entries, so several probes of one kind can be told apart. The box makes a probe created at
    // 0,0 cover 0..100 both ways, which the pointer positions in the tests count on.
    Probe(Log& log, std::string name, std::string_view kind = "Probe") : Instance(kind), log_(log), name_(std::move(name)) {
        box_w = box_h = 100;
    }
    void on_create() override { note("create"); }
    void on_step() override { note("step"); }
    void on_draw(Canvas&) override { note("draw"); }
    void on_draw_end(Canvas&) override { note("draw_end"); }
    void on_press() override { note("press"); }
    void on_hold() override { note("hold"); }
    void on_release() override { note("release"); }
    void on_enter() override { note("enter"); }
    void on_leave() override { note("leave"); }
    void on_wheel(int d) override { note("wheel" + std::to_string(d)); }
    void on_press_anywhere() override { note("press_any"); }
    void on_release_anywhere() override { note("release_any"); }
    // Reads the last character at the moment the handler runs, so the entry proves what the input
    // already held by then, not what it held after the frame.
    void on_key_press(Key) override { note("key:" + input_char()); }
    void on_text(const std::string& t) override { note("text:" + t); }
    void on_timer(int n) override {
        note("timer" + std::to_string(n));
        if (on_timer_do) on_timer_do(*this);
    }
    // The caller may be null; its kind is added after "<" when there is one.
    void on_user(int n, Instance* caller) override {
        note("user" + std::to_string(n) + (caller ? "<" + caller->kind() : ""));
    }
    void on_destroy() override { note("destroy"); }
    void on_program_end() override { note("end"); }
    // Optional action run right after the timer entry is logged. It lets a test create or destroy
    // instances in the middle of a frame.
    std::function<void(Probe&)> on_timer_do;

  private:
    std::string input_char() { return runtime().input().last_char; }
    void note(const std::string& what) { log_.push_back(name_ + ":" + what); }
    Log& log_;
    std::string name_;
};

// Googletest builds a new fixture for each test, so no screen, log entry or input state carries
// over. The canvas and input are declared before rt because members are built in declaration order
// and rt is built from both.
class Runtime_Test : public ::testing::Test {
  protected:
    test::Null_Canvas canvas;
    Input input;
    Runtime rt{canvas, input};
    Log log;

    // Drops what happened so far, so a test reads only the frame it runs.
    void forget() { log.clear(); }
    // Matches the whole entry, where only() matches a prefix: only("left:press") would also pick
    // up "left:press_any".
    long count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    // Keeps the entries in log order, so the result can be checked for sequence as well as number.
    // rfind with position 0 tests the start of the string and nowhere else.
    Log only(const std::string& prefix) const {
        Log out;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(Runtime_Test, OneFrameRunsInputTimersStepSequencesDrawInThatOrder) {
    Log* lg = &log;
    Sequence noting{"tl_Note", {{0, [lg](Instance&) { lg->push_back("a:sequence"); }}}};
    // Everything is primed for a single frame: timer 0 has one frame to go and the sequence has
    // its entry at 0.
    rt.add_screen("rm_a", [&](Runtime& r) {
        auto& p = r.create<Probe>(0, 0, log, "a");
        p.set_timer(0, 1);
        p.seq.attach(noting, 0, true);
    });
    rt.start();
    forget();
    // The pointer arrives and presses within the probe's box, so enter, press and hold all fall in
    // this one frame. Hold runs already in the frame of the press, not from the next one on.
    rt.frame({Ev_Pointer_Move{10, 10}, Ev_Pointer_Down{10, 10}});
    EXPECT_EQ(log, (Log{"a:enter", "a:press", "a:press_any", "a:hold", "a:timer0", "a:step", "a:sequence", "a:draw",
                        "a:draw_end"}));
}

// A press says whose it was, a finger's or a mouse's, until the next press; a release changes nothing.
TEST_F(Runtime_Test, APressTellsWhetherAFingerMadeIt) {
    rt.add_screen("rm_a", [&](Runtime& r) { r.create<Probe>(0, 0, log, "a"); });
    rt.start();
    EXPECT_FALSE(input.touch);
    // The third field marks a finger; the press further down leaves it out and counts as a mouse.
    rt.frame({Ev_Pointer_Down{10, 10, true}});
    EXPECT_TRUE(input.touch);
    rt.frame({Ev_Pointer_Up{10, 10}, Ev_Pointer_Move{20, 20}});
    EXPECT_TRUE(input.touch) << "the finger lifted: still the last press";
    rt.frame({Ev_Pointer_Down{20, 20}});
    EXPECT_FALSE(input.touch) << "a mouse pressed";
}

TEST_F(Runtime_Test, ScreenChangeTakesEffectAtFrameEndAndTheLaterRequestWins) {
    int built_b = 0, built_c = 0;
    rt.add_screen("rm_a", [&](Runtime& r) { r.create<Probe>(0, 0, log, "a"); });
    rt.add_screen("rm_b", [&](Runtime&) { ++built_b; });
    rt.add_screen("rm_c", [&](Runtime& r) {
        ++built_c;
        r.create<Probe>(0, 0, log, "c");
    });
    rt.start();
    rt.goto_screen("rm_b");
    rt.goto_screen("rm_c");
    // A request is just remembered: the current screen stays rm_a until the frame ends. The second
    // request replaces the first, so rm_b is never built, not even briefly.
    EXPECT_EQ(rt.screen(), "rm_a");
    EXPECT_EQ(rt.requested_screen(), "rm_c");
    forget();
    rt.frame({});
    // The old screen still drew this frame; its objects were then discarded without destruction handlers.
    EXPECT_EQ(log, (Log{"a:step", "a:draw", "a:draw_end", "c:create"}));
    EXPECT_EQ(rt.screen(), "rm_c");
    EXPECT_EQ(built_b, 0);
    EXPECT_EQ(built_c, 1);
    // Both screens create a Probe, so a count of one shows that the old one is gone.
    EXPECT_EQ(rt.instances_of("Probe").size(), 1u);
}

TEST_F(Runtime_Test, PersistentInstancesSurviveAScreenChangeButNotAProgramRestart) {
    bool hook = false;
    rt.on_program_restart = [&] { hook = true; };
    rt.add_screen("rm_first", [&](Runtime& r) { r.create<Probe>(0, 0, log, "first"); });
    rt.add_screen("rm_other", [&](Runtime&) {});
    rt.start();
    // Created outside any builder, it joins the running screen rm_first. Its own kind keeps it
    // apart from the Probe that the screen built, which is not persistent and goes with the
    // screen.
    auto& keeper = rt.create<Probe>(0, 0, log, "keeper", "Keeper");
    keeper.persistent = true;
    rt.goto_screen("rm_other");
    rt.frame({});
    EXPECT_TRUE(rt.exists("Keeper"));
    // The lookup runs only if a Probe exists, so a null result is never dereferenced.
    EXPECT_FALSE(rt.exists("Probe") && rt.first_of("Probe")->kind() == "Probe");
    // A program restart returns to the first screen, here the first one added, and discards
    // persistent instances too. It outranks the screen request that follows it.
    rt.restart_program();
    rt.goto_screen("rm_other");  // a later ordinary request does not undo the restart
    rt.frame({});
    EXPECT_TRUE(hook);
    EXPECT_EQ(rt.screen(), "rm_first");
    EXPECT_FALSE(rt.exists("Keeper"));
    EXPECT_EQ(rt.instances_of("Probe").size(), 1u);
}

TEST_F(Runtime_Test, RestartScreenBuildsItAgain) {
    int builds = 0;
    rt.add_screen("rm_a", [&](Runtime& r) {
        ++builds;
        r.create<Probe>(0, 0, log, "a");
    });
    rt.start();
    // Moves the instance away from where the builder puts it. Finding x back at 0 later shows a
    // new instance rather than the old one kept.
    rt.first_of("Probe")->x = 500;
    rt.restart_screen();
    rt.frame({});
    EXPECT_EQ(builds, 2);
    ASSERT_EQ(rt.instances_of("Probe").size(), 1u);
    EXPECT_EQ(rt.first_of("Probe")->x, 0);
}

TEST_F(Runtime_Test, AScreenKnowsWhetherItWasRestartedOrArrivedAt) {
    std::vector<bool> seen;
    rt.add_screen("rm_a", [&](Runtime& r) { seen.push_back(r.restarted()); });
    rt.add_screen("rm_b", [&](Runtime& r) { seen.push_back(r.restarted()); });
    rt.start();
    rt.restart_screen();
    rt.frame({});
    rt.goto_screen("rm_a");  // going to the screen it is on is an arrival
    rt.frame({});
    rt.restart_screen();
    rt.frame({});
    rt.goto_screen("rm_b");
    rt.frame({});
    // One entry per build: start, restart, going to rm_a from rm_a, restart, going to rm_b. The
    // arrivals that follow a restart must read false, so the flag may not linger from the build
    // before.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(Runtime_Test, TheBuiltHookFollowsEveryBuildWithTheScreenCurrent) {
    rt.add_screen("rm_a", [&](Runtime& r) { r.create<Probe>(0, 0, log, "a"); });
    rt.add_screen("rm_b", [&](Runtime&) { log.push_back("build b"); });
    rt.on_screen_built = [&](Runtime& r) { log.push_back("built " + r.screen()); };
    rt.set_first_screen("rm_a");
    rt.start();
    rt.goto_screen("rm_b");
    rt.frame({});
    rt.restart_screen();
    rt.frame({});
    // The prefix "buil" catches both "build b" and "built ...", leaving out the probe's entries
    // but keeping the order. The hook comes after the builder each time, on a restart as well, and
    // already sees the new screen's name.
    EXPECT_EQ(only("buil"), (Log{"built rm_a", "build b", "built rm_b", "build b", "built rm_b"}));
    EXPECT_EQ(log.front(), "a:create") << "after the screen's own objects";
}

TEST_F(Runtime_Test, ProgramEndRunsEndHandlersOfActiveInstancesThenStops) {
    rt.add_screen("rm_a", [&](Runtime& r) {
        r.create<Probe>(0, 0, log, "a");
        r.create<Probe>(0, 0, log, "sleeping").set_active(false);
    });
    rt.start();
    forget();
    // With no close handler set, a quit event ends the program within this frame. The inactive
    // probe gets no end handler, and frames run after the end do nothing at all.
    rt.frame({Ev_Quit{}});
    EXPECT_TRUE(rt.ended());
    EXPECT_EQ(only("a:end").size(), 1u);
    EXPECT_TRUE(only("sleeping").empty());
    forget();
    rt.frame({});
    EXPECT_TRUE(log.empty());
}

// The window's close is the program's to answer when it has said how; a close by the system ends it.
TEST_F(Runtime_Test, AWindowCloseGoesToTheCloseHandlerWhereThereIsOne) {
    rt.add_screen("rm_a", [](Runtime&) {});
    rt.start();
    int asked = 0;
    rt.on_close = [&] { ++asked; };
    rt.frame({Ev_Quit{}});
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(rt.ended());
    // The true marks a close by the system. It goes past on_close, so the count stays at 1 and the
    // program ends.
    rt.frame({Ev_Quit{true}});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(rt.ended());
}

TEST_F(Runtime_Test, DeactivatedInstanceRunsNothingAndKeepsTimersAndCounter) {
    // The entry at 5 is never reached in this test; the sequence is there for its counter.
    Sequence s{"tl_S", {{5, [](Instance&) {}}}};
    rt.add_screen("rm_a", [&](Runtime& r) {
        auto& p = r.create<Probe>(0, 0, log, "p");
        p.set_timer(2, 3);
        p.seq.attach(s, 0, true);
    });
    rt.start();
    Instance* p = rt.first_of("Probe");
    rt.frame({});  // timer 3 -> 2, counter 0 -> 1
    p->set_active(false);
    forget();
    // The pointer events land inside the probe's box and a key goes down as well, so silence here
    // covers input handlers as well as step, timers and drawing.
    for (int i = 0; i < 10; ++i) rt.frame({Ev_Pointer_Move{5, 5}, Ev_Pointer_Down{5, 5}, Ev_Pointer_Up{5, 5}, Ev_Key_Down{Key::enter}});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(p->timer(2), 2);
    EXPECT_EQ(p->seq.counter, 1);
    // Ordinary lookups pass over inactive instances; the second argument of first_of() includes
    // them.
    EXPECT_FALSE(rt.exists("Probe"));
    EXPECT_EQ(rt.first_of("Probe", true), p);
    p->set_active(true);
    // Counting resumes where it stopped: the timer goes 2 -> 1 -> 0 and fires in the second frame,
    // while the counter goes 1 -> 2 -> 3.
    rt.frame({});
    rt.frame({});
    EXPECT_EQ(only("p:timer2").size(), 1u);
    EXPECT_EQ(p->seq.counter, 3);
}

TEST_F(Runtime_Test, LargerDepthDrawsFirstAndEqualDepthsInCreationOrder) {
    rt.add_screen("rm_a", [&](Runtime& r) {
        // Creation order differs from the expected drawing order on purpose: front is made first
        // but drawn last. mid1 and mid2 share depth 0, so creation order decides between them.
        r.create<Probe>(0, 0, log, "front").set_depth(-10);
        r.create<Probe>(0, 0, log, "back").set_depth(100);
        r.create<Probe>(0, 0, log, "mid1").set_depth(0);
        r.create<Probe>(0, 0, log, "mid2").set_depth(0);
        // Being invisible takes away drawing alone; the instance still steps, unlike an inactive
        // one.
        auto& hidden = r.create<Probe>(0, 0, log, "hidden");
        hidden.visible = false;
    });
    rt.start();
    forget();
    rt.frame({});
    Log draws;
    for (const auto& l : log)
        if (l.ends_with(":draw")) draws.push_back(l);
    EXPECT_EQ(draws, (Log{"back:draw", "mid1:draw", "mid2:draw", "front:draw"}));
    EXPECT_EQ(only("hidden:step").size(), 1u);
}

TEST_F(Runtime_Test, CreatedDuringAFrameStartsNextFrameAndDestroyedGetsNoMoreHandlers) {
    rt.add_screen("rm_a", [&](Runtime& r) {
        auto& p = r.create<Probe>(0, 0, log, "parent");
        p.set_timer(0, 1);
        // Runs in the timer phase, before steps and drawing. The child gets its create handler at
        // once but no step or draw until the next frame, while the parent gets its destroy handler
        // and then no step or draw in this one.
        p.on_timer_do = [&](Probe& self) {
            self.runtime().create<Probe>(0, 0, log, "child");
            self.destroy();
        };
    });
    rt.start();
    forget();
    rt.frame({});
    EXPECT_EQ(log, (Log{"parent:timer0", "child:create", "parent:destroy"}));
    forget();
    rt.frame({});
    EXPECT_EQ(log, (Log{"child:step", "child:draw", "child:draw_end"}));
}

TEST_F(Runtime_Test, PointerEventsGoToInstancesUnderThePointerAndAnywhereToAll) {
    rt.add_screen("rm_a", [&](Runtime& r) {
        r.create<Probe>(0, 0, log, "left");     // 0..100
        r.create<Probe>(200, 0, log, "right");  // 200..300
    });
    rt.start();
    forget();
    rt.frame({Ev_Pointer_Move{50, 50}});
    EXPECT_EQ(only("left:enter").size(), 1u);
    EXPECT_TRUE(only("right:enter").empty());
    forget();
    rt.frame({Ev_Pointer_Down{50, 50}});
    EXPECT_EQ(count("left:press"), 1);
    EXPECT_EQ(only("right:press_any").size(), 1u);
    EXPECT_EQ(count("right:press"), 0);
    forget();
    rt.frame({});  // held
    EXPECT_EQ(only("left:hold").size(), 1u);
    EXPECT_TRUE(only("right:hold").empty());
    forget();
    // Dragged off and released over the other one.
    rt.frame({Ev_Pointer_Move{250, 50}, Ev_Pointer_Up{250, 50}});
    // The pointer goes from left's box (0..100) into right's (200..300). The release belongs to
    // the instance now under the pointer, not to the one that was pressed, while the anywhere
    // handlers reach both. No hold follows, as the button is already up when that phase comes.
    EXPECT_EQ(log, (Log{"left:leave", "right:enter", "right:release", "left:release_any", "right:release_any",
                        "left:step", "right:step", "left:draw", "left:draw_end", "right:draw", "right:draw_end"}));
    forget();
    // A wheel event carries no position, so it goes by where the pointer was last, x = 250, over
    // the right probe.
    rt.frame({Ev_Wheel{-1}});
    EXPECT_EQ(only("right:wheel").size(), 1u);
    EXPECT_TRUE(only("left:wheel").empty());
}

TEST_F(Runtime_Test, TypedCharacterIsKnownWhenTheKeyPressRuns) {
    rt.add_screen("rm_a", [&](Runtime& r) { r.create<Probe>(0, 0, log, "k"); });
    rt.start();
    forget();
    // The key event comes before its text in the list, yet the key handler must already see "q".
    // The frame therefore has to take in the text before it runs key handlers. The key is released
    // within the same frame, so none is held afterwards, but its press is still handled.
    rt.frame({Ev_Key_Down{Key::other}, Ev_Text{"q"}, Ev_Key_Up{Key::other}});
    EXPECT_EQ(only("k:key").front(), "k:key:q");
    EXPECT_EQ(only("k:text").front(), "k:text:q");
    EXPECT_EQ(input.typed, "q");
    EXPECT_FALSE(input.any_key_held());
}

TEST_F(Runtime_Test, TypedCharactersNobodyTookDoNotPileUp) {
    rt.add_screen("rm_a", [&](Runtime& r) { r.create<Probe>(0, 0, log, "k"); });
    rt.start();
    // Were the characters kept from frame to frame, typed would be 2000 long by the end.
    for (int i = 0; i < 1000; ++i) rt.frame({Ev_Text{"x"}, Ev_Text{"y"}});
    EXPECT_EQ(input.typed, "xy") << "this frame's characters are there for its handlers";
    rt.frame({});
    EXPECT_EQ(input.typed, "");
    // Unlike typed, the last character outlives the frame it came in.
    EXPECT_EQ(input.last_char, "y");
}

class Base_Kind : public Instance {
  public:
    explicit Base_Kind(Log& l) : Instance("Base_Kind"), log(l) {}
    void on_step() override { log.push_back("base step"); }
    Log& log;
};
class Derived_Kind : public Base_Kind {
  public:
    // The base constructor has already set the kind "Base_Kind"; add_kind() puts a more specific
    // one on top. The instance then answers to both names, and kind() gives the derived one.
    explicit Derived_Kind(Log& l) : Base_Kind(l) { add_kind("Derived_Kind"); }
    void on_step() override {
        // The base step runs because it is called here; an override that left this out would
        // replace it.
        Base_Kind::on_step();
        log.push_back("derived step");
    }
    // Needs a caller, since its kind is read without a check. The test passes the instance itself.
    void on_user(int n, Instance* caller) override { log.push_back("derived user " + std::to_string(n) + " from " + caller->kind()); }
};

TEST_F(Runtime_Test, DerivedKindInheritsItsBaseHandlerAndIsNotifiedAsTheBaseKind) {
    rt.add_screen("rm_a", [&](Runtime& r) { r.create<Derived_Kind>(0, 0, log); });
    rt.start();
    rt.frame({});
    EXPECT_EQ(log, (Log{"base step", "derived step"}));
    Instance* d = rt.first_of("Base_Kind");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->kind(), "Derived_Kind");
    log.clear();
    rt.notify("Base_Kind", 3, d);
    // A number of -1 runs no handler, and a kind that nobody has is quietly passed over. The log
    // therefore holds just the entry for 3.
    rt.notify("Base_Kind", -1, d);
    rt.notify("No_Such_Kind", 0, d);
    EXPECT_EQ(log, (Log{"derived user 3 from Derived_Kind"}));
    EXPECT_TRUE(rt.exists("Derived_Kind"));
    EXPECT_FALSE(rt.exists("No_Such_Kind"));
}

TEST_F(Runtime_Test, DialogResultsReachEveryActiveInstance) {
    struct Listener : Instance {
        explicit Listener(std::vector<int>& got) : Instance("Listener"), got_(got) {}
        void on_dialog_result(const Dialog_Result& r) override { got_.push_back(r.handle); }
        std::vector<int>& got_;
    };
    std::vector<int> got;
    rt.add_screen("rm_a", [&](Runtime& r) {
        r.create<Listener>(0, 0, got);
        r.create<Listener>(0, 0, got);
        // The inactive listener makes the difference between "each instance" and "each active
        // one": two results are expected, not three.
        r.create<Listener>(0, 0, got).set_active(false);
    });
    rt.start();
    Dialog_Result res;
    res.handle = 7;
    // Dialog results are the second argument of frame(), separate from the input events.
    rt.frame({}, {res});
    EXPECT_EQ(got, (std::vector<int>{7, 7}));
}

TEST_F(Runtime_Test, MovedViewAndBackgroundsDoNotDisturbDrawing) {
    rt.add_screen("rm_a", [&](Runtime& r) {
        r.create<Probe>(0, 0, log, "a");
        Background_Layer b;
        b.use_color = true;
        b.color = c_navy;
        r.backgrounds().push_back(b);
        r.view_x = 7;
    });
    rt.start();
    forget();
    rt.frame({});
    EXPECT_EQ(count("a:draw"), 1);
    // Screens can still be added while the program is running; one has to be registered before it
    // is requested.
    rt.add_screen("rm_b", [](Runtime&) {});
    rt.goto_screen("rm_b");
    rt.frame({});
    EXPECT_EQ(rt.view_x, 0);  // each screen starts with its view at rest and its own layers
    EXPECT_TRUE(rt.backgrounds().empty());
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// A name that is no screen is a mistake in the program: it throws, naming the screen, and leaves the screen and
// any request already made as they were; a program that must not stop hands it to its own handler instead.
TEST_F(Runtime_Test, ARequestForAScreenThatDoesNotExistFailsLoudlyUnlessHandled) {
    rt.add_screen("rm_a", [](Runtime&) {});
    rt.add_screen("rm_b", [](Runtime&) {});
    rt.start();
    rt.goto_screen("rm_b");
    // Caught by hand rather than with EXPECT_THROW so that the message can be searched for the
    // quoted name.
    try {
        rt.goto_screen("rm_later");
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"rm_later\""), std::string::npos) << e.what();
    }
    // The failed request must not have replaced or cleared the earlier one, and the next frame
    // still carries that out.
    EXPECT_EQ(rt.requested_screen(), "rm_b");
    rt.frame({});
    EXPECT_EQ(rt.screen(), "rm_b");

    std::vector<std::string> told;
    // With a handler set, the bad request no longer throws. The handler may itself request a
    // screen, and that request is the one the frame follows.
    rt.on_unknown_screen = [&](std::string_view name) {
        told.emplace_back(name);
        rt.goto_screen("rm_a");
    };
    rt.goto_screen("rm_later");
    rt.frame({});
    EXPECT_EQ(told, std::vector<std::string>{"rm_later"});
    EXPECT_EQ(rt.screen(), "rm_a");
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// A timer counts from the frame after the one that set it, whether input, a timer or a step set it.
TEST_F(Runtime_Test, TimersSetDuringAFrameStartCountingWithTheNext) {
    struct Timed : Instance {
        explicit Timed(std::vector<std::uint64_t>& f) : Instance("Timed"), fired(f) { box_w = box_h = 50; }
        void on_press() override { set_timer(0, 1); }
        void on_step() override {
            if (runtime().frame_number() == 5) set_timer(1, 1);
        }
        // Packs frame and timer number into one value: timer 1 firing in frame 6 gives 61.
        void on_timer(int n) override { fired.push_back(runtime().frame_number() * 10 + static_cast<std::uint64_t>(n)); }
        std::vector<std::uint64_t>& fired;
    };
    std::vector<std::uint64_t> fired;
    rt.add_screen("rm_a", [&](Runtime& r) { r.create<Timed>(0, 0, fired); });
    rt.start();
    // Input runs before timers in a frame, so a timer of 1 set by this press could fire at once
    // and record 10. It has to wait for frame 2, giving 20.
    rt.frame({Ev_Pointer_Move{5, 5}, Ev_Pointer_Down{5, 5}});  // frame 1 sets timer 0
    // Frames 2 to 7. The step of frame 5 sets timer 1, which fires in frame 6; frame 7 would show
    // a timer that fired again.
    for (int i = 0; i < 6; ++i) rt.frame({});
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{20, 61}));
}

}  // namespace
}  // namespace zv
