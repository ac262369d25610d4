#pragma once
// The sound controllers: each screen with sound of its own holds one, which acts once as the screen starts,
// pausing or stopping what should not play there and starting or resuming what should. The table in
// sound_controllers.cpp says which screen holds which; every screen gets its controller as it is built.
#include <span>
#include <string_view>

#include "engine/runtime/instance.h"

namespace zv {

class Game;

inline constexpr int police_dog_frames = 690;

// One controller on a screen; its kind is the controller's name (Snd_Controller_Main, ...).
class Sound_Controller : public Instance {
  public:
    using Act = void (*)(Game&, Sound_Controller&);
    Sound_Controller(Game& g, std::string_view name, Act act);
    void on_create() override;
    void on_timer(int n) override;
    void on_draw(Canvas&) override {}

  private:
    Game& g_;
    Act act_;
};

struct Sound_Controller_Row {
    std::string_view name;
    std::string_view screens[3];
    Sound_Controller::Act act;
};

std::span<const Sound_Controller_Row> sound_controller_rows();

// Creates the controllers of the current screen. add_game_screens has the runtime call it for every screen.
void Create_Sound_Controllers(Game& g);

// The Music button's release: flips the setting, and starts or stops the music of the screen it is on.
void Switch_Music(Game& g);

}  // namespace zv
