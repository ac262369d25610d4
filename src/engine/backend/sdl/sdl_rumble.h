#pragma once
#include <SDL.h>

namespace zv {

// The first plugged-in game controller that can rumble. The controller subsystem starts on the first
// question; a controller pulled out is let go and looked for again.
class Sdl_Rumble {
  public:
    Sdl_Rumble() = default;
    ~Sdl_Rumble();
    Sdl_Rumble(const Sdl_Rumble&) = delete;
    Sdl_Rumble& operator=(const Sdl_Rumble&) = delete;

    bool available();
    void rumble(double strength, int ms);

  private:
    bool started_ = false;
    bool failed_ = false;
    SDL_GameController* pad_ = nullptr;
    Uint32 last_scan_ = 0;
};

}  // namespace zv
