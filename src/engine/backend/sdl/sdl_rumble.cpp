/*
 * Finds a game controller that can rumble and shakes both its motors with equal strength. Rumbling
 * goes through the same check that callers use to ask for a controller, so no setup call is
 * needed; if the subsystem fails to start, it is not tried again.
 */
#include "engine/backend/sdl/sdl_rumble.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

// Looking for a new controller costs a little; once a second is plenty for one being plugged in.
constexpr Uint32 scan_every_ms = 1000;

}  // namespace

Sdl_Rumble::~Sdl_Rumble() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Sdl_Rumble::available() {
    if (failed_) return false;
    if (!started_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            failed_ = true;
            return false;
        }
        started_ = true;
    }
    if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
    if (pad_) return true;
    const Uint32 now = SDL_GetTicks();
    if (last_scan_ != 0 && now - last_scan_ < scan_every_ms) return false;
    // Zero stands for "never scanned", so a scan at tick 0 is noted as 1.
    last_scan_ = now == 0 ? 1 : now;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* p = SDL_GameControllerOpen(i);
        if (!p) continue;
        if (SDL_GameControllerHasRumble(p)) {
            pad_ = p;
            return true;
        }
        SDL_GameControllerClose(p);
    }
    return false;
}

void Sdl_Rumble::rumble(double strength, int ms) {
    if (!available() || !std::isfinite(strength) || ms <= 0) return;
    // Non-finite strengths are already turned away, so the cast is in range: 0.5 gives 32767, 2.0
    // gives 65535.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0, 1.0) * 0xffff);
    SDL_GameControllerRumble(pad_, level, level, static_cast<Uint32>(ms));
}

}  // namespace zv
