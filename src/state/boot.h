#pragma once
// Starting the program and every new game, leaving for the place the player is at, and cleaning up at the
// end of the program.
#include <array>
#include <string_view>
#include <vector>

#include "engine/runtime/instance.h"

namespace zv {

class Game;

// The corner controls live for the whole run; screens show and hide them by these kinds.
inline constexpr std::array<std::string_view, 4> game_button_kinds = {"But_Quit", "But_Save", "But_Help",
                                                                      "But_Music"};
inline constexpr std::string_view cash_label_kind = "ui_Label_Cash";
inline constexpr std::string_view stash_label_kind = "ui_Label_Stash";

// The splash screen's timings, in frames.
inline constexpr int splash_wiggle_frames = 20;
inline constexpr int splash_frames_desktop = 150;
inline constexpr int splash_frames_phone = 144;
inline constexpr int splash_shake_x = 13;
inline constexpr int splash_shake_y_min = 17;
inline constexpr int splash_shake_y_max = 20;

// rm_variables' work, steps 1 to 14: every field to its start value, the settings, the missing data files,
// a first market, and the request for the next screen (rm_main_cities after a new game, else rm_login).
// False when it had to stop: the guard restarted the program, or a file could not be written.
bool Start_Up_Pass(Game& g);

// The start-up pass's helpers for missing files, each setting the digests the guard will expect.
bool Init_Lists(Game& g);
void Init_the_Rest(Game& g);
bool Init_Trans(Game& g);
bool Init_HiScore(Game& g);

// Leaves Newg.dat, removes the ten game files' working copies and goes to the splash screen.
void New_Game(Game& g);
// The screen of the place the player is at.
void Back_To_Main(Game& g);
// Hides the Quit, Save, Help and Music buttons.
void Deactivate_Game_Objects(Game& g);
// Shows or hides the cash and stash labels.
void Show_Corner_Labels(Game& g, bool show);
// Removes the working copy of each of the ten game files; shipped copies show through again.
void Remove_Game_Files(Game& g);

// Shows the cash and stash labels and hides the four buttons when created.
class Game_Controls_Controller : public Instance {
  public:
    explicit Game_Controls_Controller(Game& g);
    void on_create() override;

  private:
    Game& g_;
};

// Lives for the whole run (made by rm_init) and removes the game's working files when the program ends.
class Control : public Instance {
  public:
    explicit Control(Game& g);
    void on_program_end() override;

  private:
    Game& g_;
};

// Where a screen wants the platform's cached textures released, when it is created.
class Control_Flush : public Instance {
  public:
    Control_Flush();
    void on_create() override;
};

// The splash screen's controller: the label, the shake of the view and the way on to start-up.
class Control_Splash : public Instance {
  public:
    explicit Control_Splash(Game& g);
    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
    void on_draw(Canvas& c) override;

  private:
    struct Star {
        double x, y, r;
    };
    void paint_sky(Canvas& c) const;
    Game& g_;
    std::vector<Star> stars_;
    Image sky_;
};

// rm_init, rm_variables and rm_splash.
void add_boot_screens(Game& g);

}  // namespace zv
