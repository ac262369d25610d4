#pragma once
// Encounter sequences as the game writes them: a sequence is a table of numbered steps, each a function of the
// game and of the object that plays it. The runtime fires step n in the n-th frame after the start (one step
// a frame, numbers may be skipped); a step may pause its owner, move its counter, or leave the screen.
//
//   const Sequence& tl_Kick() {
//       static const Sequence s = encounter_sequence("tl_Kick", {
//           {0, [](Game& g, Sequence_Owner&) { g.sounds.play(Sound_Role::kick); Randomize_Attack(g, "Kick"); }},
//           {1, [](Game& g, Sequence_Owner&) { Pain(g); }},
//           {2, [](Game&, Sequence_Owner& self) { self.destroy(); }},
//       });
//       return s;
//   }
//
// The owner of a sequence is a Sequence_Owner whose kind is the sequence's name without "tl_" (Kick,
// Fight_Cops). It attaches its sequence at step 0, running, when it is created.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/runtime/instance.h"
#include "engine/runtime/sequence.h"

namespace zv {

class Game;
class Sequence_Owner;

using Encounter_Step = void (*)(Game& g, Sequence_Owner& self);

// A row of a sequence's table: one step, or the same step in every frame from `first` to `last` (the blows of
// a beating).
struct Encounter_Row {
    Encounter_Row(int n, Encounter_Step s) : first(n), last(n), step(s) {}
    Encounter_Row(int from, int to, Encounter_Step s) : first(from), last(to), step(s) {}
    int first, last;
    Encounter_Step step;
};

// A sequence built from its table; steps played by an owner that is no Sequence_Owner do nothing.
Sequence encounter_sequence(std::string name, std::initializer_list<Encounter_Row> rows);

// The step that waits: the owner pauses until the player's Continue (or another step) moves it on. A Continue
// pressed while the owner was still on its way here counts: the owner goes straight on.
void Wait_Here(Game& g, Sequence_Owner& self);
// What "Continue" does to an owner: resumes it where it waits, or, still running, lets its next wait pass.
void Resume_On_Continue(Sequence_Owner& self);

// The kind of the object that plays a sequence: "tl_Fight_Cops" -> "Fight_Cops".
std::string_view trigger_name(std::string_view sequence_name);

class Sequence_Owner : public Instance {
  public:
    // `sequence` must outlive the owner (the tables are function-local statics).
    Sequence_Owner(Game& g, const Sequence& sequence, bool loop = false);
    void on_create() override;
    void on_draw(Canvas&) override {}
    Game& game() const { return g_; }
    // A number one step hands to a later one (an amount asked in a box); 0 when the owner is made.
    double carried = 0;
    // The particle emitter this owner started (the taser's sparks), so a later step can stop it; -1 none.
    int emitter = -1;
    // "Continue" was pressed before the owner reached the step that waits for it.
    bool continue_early = false;

  private:
    Game& g_;
    const Sequence& sequence_;
    bool loop_;
};

// Attaches `sequence` to `self` at `step`, running or not: (own sequence, 0, false) lets the owner rest at
// step 0 as it leaves; (own sequence, 0, true) replays it from the start in the next frame.
void Timeline(Sequence_Owner& self, const Sequence& sequence, int step, bool running);

// Every choice button of an encounter screen is also of this kind.
inline constexpr std::string_view encounter_choice_kind = "Encounter_Choice";

// Step 0 of a choice's sequence: hides the screen's choices, declares the sequence current (`tl`), and hides
// the corner Save and Help so the player cannot save or leave half-way.
void Begin_Encounter(Game& g, std::string_view sequence_name);

}  // namespace zv
