/*
 * Sets the sounds of a screen as it starts. Create_Sound_Controllers matches the current screen
 * against the table and creates a controller per matching row, whose function runs from on_create
 * and plays, pauses or stops sounds by role in g.sounds. Several of these functions obey
 * state.music_on, which Switch_Music flips and saves. Only the police dog's controller works on
 * after its start, through a timer.
 */
#include "frontend/sound_controllers.h"

#include <array>

#include "state/game.h"
#include "state/tally.h"
#include "state/screen_names.h"

namespace zv {

namespace {

using R = Sound_Role;

bool is_location(std::string_view screen) { return screen == rm_main_cities || screen == rm_main_counties; }

void pause_game_music(Game& g) {
    if (g.sounds.playing(R::game_music)) g.sounds.pause(R::game_music);
}

// A screen with a looping music of its own: the game music waits, paused, until a location screen returns.
void own_music(Game& g, R music) {
    // With the music on, the game music is paused and so keeps its place; with it off, it is
    // stopped, and nothing is left for main_screen to resume.
    if (g.state.music_on == 1) {
        pause_game_music(g);
        g.sounds.resume_or_play(music, true);
    } else {
        g.sounds.stop(R::game_music);
        g.sounds.stop(music);
    }
}

void main_screen(Game& g, Sound_Controller&) {
    Sound_Table& t = g.sounds;
    if (g.state.music_on != 1) {
        g.audio().stop_all();
        return;
    }
    for (R r : {R::atm_music, R::diner_music, R::tiger_chuff, R::tiger_attack, R::tiger_purr, R::heartbeat,
                R::courtroom_music, R::danger_music, R::funeral_music})
        t.stop(r);
    // Paused music goes on from where it was, stopped music starts again, and music already
    // playing is left alone, so crossing between the two location screens makes no break.
    if (t.paused(R::game_music))
        t.resume(R::game_music);
    else if (!t.playing(R::game_music))
        t.play(R::game_music, true);
}

void atm(Game& g, Sound_Controller&) { own_music(g, R::atm_music); }
void diner(Game& g, Sound_Controller&) { own_music(g, R::diner_music); }
void danger(Game& g, Sound_Controller&) { own_music(g, R::danger_music); }

void courtroom(Game& g, Sound_Controller&) {
    Sound_Table& t = g.sounds;
    if (g.state.music_on == 1) {
        // Stopped, not paused: the next location screen finds nothing to resume and starts the
        // game music afresh.
        t.stop(R::game_music);
        t.stop(R::danger_music);
        t.resume_or_play(R::courtroom_music, false);
    } else {
        t.stop(R::danger_music);
        t.stop(R::courtroom_music);
    }
}

// music_on is not read here, so the heartbeat loops even with the music off.
void clinic(Game& g, Sound_Controller&) {
    pause_game_music(g);
    g.sounds.resume_or_play(R::heartbeat, true);
}

void death(Game& g, Sound_Controller&) {
    g.sounds.stop(R::game_music);
    g.sounds.play(R::funeral_music);
}

void game_over(Game& g, Sound_Controller&) { g.audio().stop_all(); }

// The graveyard is the end of the game: after the game-over screen has silenced everything, the march with
// the timpani plays it out. It plays on any sound device, whatever length the device reports.
void graveyard(Game& g, Sound_Controller&) {
    pause_game_music(g);
    g.sounds.resume_or_play(R::funeral_march_timpani, false);
}

void jail(Game& g, Sound_Controller&) {
    g.sounds.stop(R::danger_music);
    g.sounds.stop(R::police_dog);
    if (!g.sounds.playing(R::cell_door)) g.sounds.play(R::cell_door);
}

void police_dog(Game& g, Sound_Controller& c) {
    pause_game_music(g);
    if (!g.sounds.playing(R::police_dog)) g.sounds.resume_or_play(R::police_dog, false);
    // When timer 0 runs out, on_timer opens the jail, whose own controller stops the dog if it is
    // still barking.
    c.set_timer(0, police_dog_frames);
}

void splash(Game& g, Sound_Controller&) { g.sounds.play(R::splash_bong); }

// The tiger's screen always opens on its first picture, the tiger waiting, whose sound is the chuffing.
void tiger(Game& g, Sound_Controller&) {
    pause_game_music(g);
    g.sounds.resume_or_play(R::tiger_chuff, true);
}

// The order of rows matters where a screen has two: for rm_game_over, game_over must silence
// everything before graveyard starts the march, or the march would be cut off at once. Screens a
// row does not use stay empty views, which match no named screen.
constexpr std::array<Sound_Controller_Row, 13> rows = {{
    {"Snd_Controller_Main", {rm_main_cities, rm_main_counties}, &main_screen},
    {"Snd_Controller_ATM", {rm_atm}, &atm},
    {"Snd_Controller_Diner", {rm_diner}, &diner},
    {"Snd_Controller_Danger", {rm_cops, rm_gangs, rm_sharks}, &danger},
    {"Snd_Controller_Courtroom", {rm_court}, &courtroom},
    {"Snd_Controller_Clinic", {rm_clinic}, &clinic},
    {"Snd_Controller_Death", {rm_death}, &death},
    {"Snd_Controller_Game_Over", {rm_game_over}, &game_over},
    {"Snd_Controller_Graveyard", {rm_game_over}, &graveyard},
    {"Snd_Controller_Jail", {rm_jail}, &jail},
    {"Snd_Controller_Police_Dog", {rm_police_dog}, &police_dog},
    {"Snd_Controller_Splash", {rm_splash}, &splash},
    {"Snd_Controller_Tiger", {rm_tiger}, &tiger},
}};

}  // namespace

Sound_Controller::Sound_Controller(Game& g, std::string_view name, Act act) : Instance(name), g_(g), act_(act) {
    add_kind("Sound_Controller");
}

void Sound_Controller::on_create() { act_(g_, *this); }

void Sound_Controller::on_timer(int n) {
    if (n == 0) g_.rt().goto_screen(rm_jail);
}

std::span<const Sound_Controller_Row> sound_controller_rows() { return rows; }

void Create_Sound_Controllers(Game& g) {
    Runtime& rt = g.rt();
    const std::string screen = rt.screen();
    for (const Sound_Controller_Row& row : rows)
        for (std::string_view s : row.screens)
            if (s == screen) rt.create<Sound_Controller>(0, 0, g, row.name, row.act);
}

void Switch_Music(Game& g) {
    Game_State& s = g.state;
    Sound_Table& t = g.sounds;
    const std::string& screen = g.rt().screen();
    if (s.music_on != 1) {
        s.music_on = 1;
        // count_ stands for no music here: on a screen other than these four the setting changes
        // and nothing starts.
        R music = R::count_;
        if (is_location(screen)) music = R::game_music;
        if (screen == rm_atm) music = R::atm_music;
        if (screen == rm_diner) music = R::diner_music;
        if (music != R::count_ && !t.playing(music)) t.play(music, true);
    } else {
        s.music_on = 0;
        t.stop(R::game_music);
        t.stop(R::atm_music);
        t.stop(R::diner_music);
    }
    Save_Music_Choice(g);
}

}  // namespace zv
