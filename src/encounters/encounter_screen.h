#pragma once
// The screen every encounter is told on (police, police dog, gangs, collectors, jail, court). A screen is a
// table, Encounter_Screen: its scene, its memo, its choices and its trigger objects; its story is in the
// sequences the triggers play (encounter_sequence.h). Opening it lays out, in this order:
//   - eight background layers, one shown at a time: 0 the scene, 4 red, 5 yellow, 6 blue, 7 black (1 to 3
//     are free for a screen's own pictures); the view offset at (0, 0);
//   - the memo box in the encounter look, showing `opening`, handed to the sequences through `memo`;
//   - the corner controls as the table says; the cash label refreshed from Tally.ini becomes `cash_label`;
//   - one trigger object per row of `triggers`, attached at step 0 and running; those that wait are made
//     inactive, so only the others start as the screen is entered;
//   - one button per choice, in a row; "Continue", inactive; the vibration setting where it can work.
// A choice's button runs `chosen`, which sets the choice flag (asking first where it must) and names the
// trigger to start; that trigger is made active and its sequence fires step 0 in the next frame. Step 0
// calls Begin_Encounter. A step that waits writes the memo, calls Offer_Continue, and pauses in its next
// step; "Continue" resumes the trigger named by `tl`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/sequence.h"
#include "state/game_state.h"
#include "ui/screen_button.h"

namespace zv {

class Game;
class ui_listbox_ext_Diner;

struct Encounter_Choice {
    std::string_view button;   // the button's kind, as the room table names it: But_Cooperate
    std::string_view caption;  // "Cooperate"
    // Sets the flag and returns the trigger to start (Cooperate), or "" for none (a refusal, a "no").
    std::string_view (*chosen)(Game& g);
    bool on_press = false;  // acts when pressed rather than released ("Run & Toss")
};

struct Encounter_Trigger {
    const Sequence& (*sequence)();  // the trigger object bears its name without "tl_"
    bool waits = true;              // false: starts as the screen is entered
};

struct Encounter_Screen {
    std::string_view name;                      // rm_cops
    Image (*scene)(Canvas& c) = nullptr;        // layer 0, painted once a run
    // Layers 1, 2 and 3 in order, painted once a run, all hidden as the screen opens (a scene's second look).
    std::vector<Image (*)(Canvas& c)> pictures = {};
    bool memo_box = true;                       // false: a screen told without words (the police dog)
    Instance_Ref Game_State::*memo = nullptr;   // &Game_State::cops_memo
    Color memo_text = c_white;                  // white on rm_cops and rm_court, yellow elsewhere
    std::string (*opening)(Game& g) = nullptr;  // the memo's first text
    std::vector<Encounter_Choice> choices = {};
    std::vector<Encounter_Trigger> triggers = {};
    bool corner_buttons = true;         // false: Save, Help, Music and Quit hidden as it opens
    bool corner_labels = true;          // the cash and stash labels
    void (*opened)(Game& g) = nullptr;  // the rest of its opening: a siren, a button of its own
};

// Adds the screen to the runtime; the table is kept by value.
void add_encounter_screen(Game& g, const Encounter_Screen& screen);

namespace encounter_layout {
inline constexpr Rect memo{40, 292, 880, 226};
inline constexpr double choice_y = 580;
inline constexpr int choice_w = 168, choice_h = 44, choice_gap = 12;
inline constexpr Rect continue_button{752, 530, 168, 40};
inline constexpr Rect vibration_button{40, 534, 230, 32};
inline constexpr int memo_font = 22;
// Where the k-th of n choice buttons goes, the row centred.
inline constexpr double choice_x(int k, int n) {
    return (960 - (n * choice_w + (n - 1) * choice_gap)) / 2.0 + k * (choice_w + choice_gap);
}
}  // namespace encounter_layout

// Background layers of an encounter screen.
enum Encounter_Layer { layer_scene = 0, layer_red = 4, layer_yellow = 5, layer_blue = 6, layer_black = 7 };
inline constexpr int encounter_layer_count = 8;

// A memo box in the encounter look: large font, black ground, navy border, yellow rim, no header, lines or
// highlight, scroll arrows; text in `text`.
ui_listbox_ext_Diner& make_encounter_memo(Game& g, const Rect& r, Color text);
// Replaces the text of the memo box `memo` ("#" breaks a line); nothing when the box has gone.
void Memo_Say(Game& g, const Instance_Ref& memo, std::string text);
// Shows "Continue".
void Offer_Continue(Game& g);
// The cash label shows `cash` again.
void Show_Cash(Game& g);
// The stash label shows `stash` and `pockets` again, once a story has taken some of either.
void Show_Stash(Game& g);

// "Continue": resumes the trigger object of the sequence named by `tl`. On rm_sharks and rm_diner it hides
// itself as it is released.
class But_Continue : public Screen_Button {
  public:
    But_Continue(Game& g, const Image& strip);
    // The trigger object it resumes for a sequence; "" when "Continue" resumes nothing for it.
    static std::string_view trigger_for(std::string_view sequence_name);

  protected:
    void released() override;

  private:
    Game& g_;
};

}  // namespace zv
