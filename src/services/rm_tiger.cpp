/*
 * Runs the screen where the player feeds a tiger and either goes on to the weapons store or loses
 * a life. Feed_Tiger spends the sushi and sets tiger_fed, or sets tiger_kill when there is none,
 * and restarts the screen. Both sequences hang on the screen as triggers and their steps test
 * their own flag, so the flag decides which one acts. The last step of each clears its flag, since
 * one left set would play the scene again on a later visit.
 */
#include <array>

#include "assets/tiger_art.h"
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "endgame/score.h"
#include "market/location_screens.h"
#include "services/store_trade.h"
#include "services/tiger.h"
#include "state/game.h"
#include "state/screen_names.h"

namespace zv {

namespace {


// These four fit make_tiger_picture to the painters that the screen's scene and pictures take,
// which get a Canvas and nothing else.
Image waiting(Canvas& c) { return make_tiger_picture(c, Tiger_Picture::waiting); }
Image purring(Canvas& c) { return make_tiger_picture(c, Tiger_Picture::purring); }
Image leaping(Canvas& c) { return make_tiger_picture(c, Tiger_Picture::leaping); }
Image jaws(Canvas& c) { return make_tiger_picture(c, Tiger_Picture::jaws); }

void set_kinds_active(Game& g, std::string_view kind, bool on) {
    for (Instance* i : g.rt().instances_of(kind, true)) i->set_active(on);
}

// The choice table wants a function that returns text, so this wraps Feed_Tiger, which returns
// nothing.
std::string_view feed_chosen(Game& g) {
    Feed_Tiger(g);
    return "";
}

// A step of the kill that only acts while the kill is on.
template <void (*Act)(Game&)>
void while_killing(Game& g, Sequence_Owner&) {
    // Tested at each step, because the sequence is attached to the screen whether or not a kill is
    // under way.
    if (g.state.tiger_kill) Act(g);
}

// One frame of the attack: the tiger's picture stays on screen, grown about the middle as he comes at the
// player, and on the frames where he strikes the red flashes over him rather than hiding him.
struct Attack_Frame {
    Tiger_Picture picture;
    double grow;
    bool red;
};

constexpr double strike_alpha = 0.55;

// Steps 1 to 9: the leap, then the jaws closing in, red on the strikes of steps 2, 6 and 8.
constexpr std::array<Attack_Frame, 9> attack_frames{{
    {Tiger_Picture::leaping, 1.0, false},
    {Tiger_Picture::leaping, 1.12, true},
    {Tiger_Picture::leaping, 1.25, false},
    {Tiger_Picture::jaws, 1.0, false},
    {Tiger_Picture::jaws, 1.05, false},
    {Tiger_Picture::jaws, 1.1, true},
    {Tiger_Picture::jaws, 1.15, false},
    {Tiger_Picture::jaws, 1.2, true},
    {Tiger_Picture::jaws, 1.25, false},
}};

void show_attack_frame(Game& g, const Attack_Frame& f) {
    // The picture's enum value doubles as its layer index, so the scene and pictures in
    // add_tiger_screen must stay in Tiger_Picture order.
    const int shown = static_cast<int>(f.picture);
    Show_Layer(g, shown);
    auto& layers = g.rt().backgrounds();
    Background_Layer& picture = layers[static_cast<std::size_t>(shown)];
    picture.xscale = picture.yscale = f.grow;
    // Shifts the picture so that the point (480, 320) stays put: at a growth of 1.25 the shift is
    // -120 and -80, and 480 * 1.25 - 120 is 480 again.
    picture.x = 480 * (1 - f.grow);
    picture.y = 320 * (1 - f.grow);
    Background_Layer& wash = layers[static_cast<std::size_t>(layer_red)];
    // Set on every attack frame, so the red of a strike goes off again at the next frame without
    // one.
    wash.visible = f.red;
    wash.alpha = strike_alpha;
}

// Step counts from 1 and the table from 0, so Step must be 1 to 9. Step 6 shows attack_frames[5],
// the jaws at 1.1 with the red on.
template <int Step>
void attack_step(Game& g) {
    show_attack_frame(g, attack_frames[Step - 1]);
}

void show_leaping(Game& g) {
    g.dialogs().message(std::string(tiger_text::no_treats));
    attack_step<1>(g);
    g.sounds.stop(Sound_Role::tiger_chuff);
    g.sounds.resume_or_play(Sound_Role::tiger_attack, true);
}

void eaten(Game& g) { g.dialogs().message(tiger_text::jaws()); }

}  // namespace

std::string tiger_text::jaws() {
    return "Thornbuckle's massive jaws close around your throat and hold on, gently and completely, until you "
           "stop struggling. Then the big cat settles down to eat.";
}

void Feed_Tiger(Game& g) {
    Game_State& s = g.state;
    // Switched off first: a second press before the restart would find the sushi already spent and
    // start the kill.
    set_kinds_active(g, "But_Feed_Tiger", false);
    if (s.sushi_to_go == 1) {
        s.tiger_fed = 1;
        s.sushi_to_go = 0;
    } else {
        s.tiger_kill = 1;
        g.sounds.play(Sound_Role::tiger_attack, true);
    }
    g.rt().restart_screen();
}

const Sequence& tl_Tiger_Fed() {
    // Built on the first call and shared afterwards, so the steps capture nothing and read the
    // flags from the Game they are given.
    static const Sequence s = encounter_sequence(
        "tl_Tiger_Fed", {
                            {0,
                             [](Game& g, Sequence_Owner&) {
                                 if (!g.state.tiger_fed) return;
                                 Toggle_Room_Buttons(g, rm_tiger, false);
                                 Show_Layer(g, static_cast<int>(Tiger_Picture::purring));
                                 g.sounds.stop(Sound_Role::tiger_chuff);
                                 g.sounds.resume_or_play(Sound_Role::tiger_purr, true);
                             }},
                            {1,
                             [](Game& g, Sequence_Owner&) {
                                 if (g.state.tiger_fed != 1) return;
                                 g.rt().goto_screen(rm_store_weapons);
                                 g.state.tiger_fed = 0;
                             }},
                        });
    return s;
}

const Sequence& tl_Tiger_Kill() {
    static const Sequence s = encounter_sequence(
        "tl_Tiger_Kill", {
                             {0,
                              [](Game& g, Sequence_Owner&) {
                                  if (!g.state.tiger_kill) return;
                                  Toggle_Room_Buttons(g, rm_tiger, false);
                                  // But_Save and But_Quit go off along with the room's buttons, so
                                  // that neither can interrupt the kill before step 11 has taken
                                  // the life.
                                  set_kinds_active(g, "But_Save", false);
                                  set_kinds_active(g, "But_Quit", false);
                              }},
                             {1, while_killing<show_leaping>},
                             {2, while_killing<attack_step<2>>},
                             {3, while_killing<attack_step<3>>},
                             {4, while_killing<attack_step<4>>},
                             {5, while_killing<attack_step<5>>},
                             {6, while_killing<attack_step<6>>},
                             {7, while_killing<attack_step<7>>},
                             {8, while_killing<attack_step<8>>},
                             {9, while_killing<attack_step<9>>},
                             {10, while_killing<eaten>},
                             {11,
                              [](Game& g, Sequence_Owner&) {
                                  Game_State& st = g.state;
                                  if (st.tiger_kill != 1) return;
                                  // With 2 lives this leaves 1 and the player goes to rm_death;
                                  // with 1 it leaves 0 and the game ends instead.
                                  st.lives -= 1;
                                  st.tiger_kill = 0;
                                  // The death screen only knows how to say that one or two lives are left.
                                  if (st.lives < 1)
                                      Game_Over(g);
                                  else
                                      g.rt().goto_screen(rm_death);
                              }},
                         });
    return s;
}

void add_tiger_screen(Game& g) {
    Encounter_Screen tiger;
    tiger.name = rm_tiger;
    tiger.scene = waiting;
    tiger.pictures = {purring, leaping, jaws};
    tiger.memo_box = false;
    tiger.choices = {{"But_Feed_Tiger", "Feed the Kitty", feed_chosen}};
    tiger.triggers = {{tl_Tiger_Fed, false}, {tl_Tiger_Kill, false}};
    add_encounter_screen(g, tiger);
}

}  // namespace zv
