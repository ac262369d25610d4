/*
 * Builds step tables into sequences and runs the handshake between a waiting sequence and the
 * Continue button. The two sides share `seq.running` and `continue_early`: Wait_Here pauses the
 * owner, and Resume_On_Continue either sets it running again or leaves a note that the next wait
 * should pass.
 */
#include "encounters/encounter_sequence.h"

#include "state/game.h"

namespace zv {

Sequence encounter_sequence(std::string name, std::initializer_list<Encounter_Row> rows) {
    Sequence s;
    s.name = std::move(name);
    for (const Encounter_Row& row : rows) {
        // Both ends count, so a row from 3 to 6 fills four steps. A later row with the same number
        // replaces the earlier step.
        for (int number = row.first; number <= row.last; ++number)
            s.steps[number] = [step = row.step](Instance& owner) {
                if (auto* o = dynamic_cast<Sequence_Owner*>(&owner)) step(o->game(), *o);
            };
    }
    return s;
}

// An early Continue is used up here, so it lets one wait pass and the following one pauses again.
void Wait_Here(Game&, Sequence_Owner& self) {
    if (self.continue_early) {
        self.continue_early = false;
        return;
    }
    self.seq.pause();
}

void Resume_On_Continue(Sequence_Owner& self) {
    if (!self.seq.sequence) return;
    if (self.seq.running)
        self.continue_early = true;
    else
        self.seq.running = true;
}

std::string_view trigger_name(std::string_view sequence_name) {
    constexpr std::string_view prefix = "tl_";
    if (sequence_name.starts_with(prefix)) sequence_name.remove_prefix(prefix.size());
    return sequence_name;
}

Sequence_Owner::Sequence_Owner(Game& g, const Sequence& sequence, bool loop)
    : Instance("Sequence_Owner"), g_(g), sequence_(sequence), loop_(loop) {
    add_kind(trigger_name(sequence.name));
}

void Sequence_Owner::on_create() { seq.attach(sequence_, 0, true, loop_); }

// Clearing the flag keeps a Continue pressed before the move from skipping a wait after it.
void Timeline(Sequence_Owner& self, const Sequence& sequence, int step, bool running) {
    self.seq.attach(sequence, step, running, self.seq.loop);
    self.continue_early = false;
}

void Begin_Encounter(Game& g, std::string_view sequence_name) {
    // The screen's choice group: what Toggle_Room_Buttons names for it, made by the encounter screen.
    for (Instance* i : g.rt().instances_of(encounter_choice_kind, true)) i->set_active(false);
    g.state.tl = std::string(sequence_name);
    // Saving or leaving for help half-way through would let the player undo what is happening.
    for (std::string_view kind : {"But_Save", "But_Help"})
        for (Instance* i : g.rt().instances_of(kind, true)) i->set_active(false);
}

}  // namespace zv
