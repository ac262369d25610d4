#pragma once
// Blows and their effects: a flash of the whole screen whose colour says how hard the blow landed, a jolt or
// a shake of the view, sounds, taser sparks, and the health a blow costs.
#include <string_view>

#include "engine/runtime/sequence.h"
#include "ui/screen_button.h"

namespace zv {

class Game;
class Instance;
class Sequence_Owner;

// The pain level of a blow: its flash layer and its base damage.
struct Pain_Row {
    int level;
    int layer;
    double damage;
};
const Pain_Row& pain_row(int level);  // levels 1 to 3

// What a kind of blow adds to the base damage: "Slap" -1, "Punch" 0, "Kick" +1, "Bullet" -12.
double blow_adjustment(std::string_view kind);

// One blow of a kind ("Punch", "Kick", "Slap", "Bullet"): flash, and when it hurts a jolt and the health.
// Returns the damage taken (0 when none).
double Randomize_Attack(Game& g, std::string_view kind);
// A Punch, a Kick or a Slap object, with equal chances.
void Attack(Game& g);
// The punch sound and a punch at once.
void Punch(Game& g);
// The black flash and the pain sound.
void Pain(Game& g);
// A Jolt object: three random view offsets, then back to (0, 0).
void View_Jolt(Game& g);

// The taser's sparks over the whole screen, kept on `self`; Stop_Taser_Effect stops the stream and lets the
// sparks already made fade out.
void Taser_Effect_Visual(Game& g, Sequence_Owner& self);
void Stop_Taser_Effect(Game& g, Sequence_Owner& self);

// Shows one background layer alone; a screen with fewer layers gets the flash layers added.
void Show_Layer(Game& g, int layer);
void Turn_BG_to_Background(Game& g);
void Turn_BG_Red(Game& g);
void Turn_BG_Yellow(Game& g);
void Turn_BG_Blue(Game& g);
void Turn_BG_Black(Game& g);
// The layer shown now, or -1 when none is.
int shown_layer(Game& g);

// Lays the eight layers of an encounter screen: 0 `scene`, 4 to 7 the flashes, one shown at a time.
void Lay_Encounter_Layers(Game& g, const Image& scene);

// The effect sequences; each owner bears the name without "tl_".
const Sequence& tl_Punch();
const Sequence& tl_Kick();
const Sequence& tl_Slap();
const Sequence& tl_Bullet_Wound();
const Sequence& tl_Jolt();
const Sequence& tl_Buzz();

// Creates the effect object of a sequence on the current screen (a Buzz for tl_Buzz); its step 0 fires in
// the next frame.
Instance& Make_Effect(Game& g, const Sequence& effect);

// The shake's timer: the Buzz object stops itself this many frames after it was made.
inline constexpr int buzz_frames = 265;

// With vibration on, the game controller (where there is one that can) rumbles: `strength` 0 to 1.
void Vibrate(Game& g, double strength, int ms);
// Whether the vibration setting can do anything here: a phone, or a desktop with a controller that rumbles.
bool vibration_works(Game& g);

// "Enable Vibration Effects" or "Disable Vibration Effects"; the selected picture while it is on, its caption
// then black.
class But_Toggle_Vibrations : public Screen_Button {
  public:
    But_Toggle_Vibrations(Game& g, const Image& strip);
    void on_step() override;
    void on_draw(Canvas& c) override;

  protected:
    void released() override;

  private:
    Game& g_;
};

}  // namespace zv
