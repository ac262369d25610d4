#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/canvas.h"
#include "engine/input/events.h"

namespace zv {

class Sound_Device;

constexpr int screen_width = 960;
constexpr int screen_height = 640;
constexpr int frames_per_second = 30;

// The narrow edge between the engine and a platform: drawing, events in, sound out, time.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual Canvas& canvas() = 0;
    virtual Sound_Device& sound() = 0;
    // Events since the last call, in order.
    virtual std::vector<Event> poll_events() = 0;
    // Shows the game frame (the canvas' screen target) with an overlay image on top, if valid.
    virtual void present(const Image& overlay) = 0;
    // Whether the window lost the picture it showed (uncovered, resized) since the last present, so that even
    // a frame like the one before must be shown.
    virtual bool picture_lost() const { return false; }
    // True once after the backend made its pictures again at another resolution (a web page resized): the
    // next frame is drawn in full, though it draws what the last one did.
    virtual bool take_redraw() { return false; }
    // Waits until the next frame is due (a no-op without a window).
    virtual void wait_frame() = 0;
    virtual bool has_window() const = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // A game controller that can rumble, where one is plugged in: shaken at `strength` (0 to 1) for `ms`
    // milliseconds. Without one nothing happens.
    virtual bool can_rumble() { return false; }
    virtual void rumble(double strength, int ms) {}
    // A page the player may leave behind the game's back (closing or reloading a browser tab): while
    // `unsaved`, the browser asks before letting it go. A window asks through its close event instead.
    virtual bool guards_leaving() const { return false; }
    // The player's pointer is a finger (a phone or tablet page), so no keyboard can be counted on.
    virtual bool coarse_pointer() const { return false; }
    virtual void guard_leaving(bool unsaved) {}
};

// Folder with the fonts: beside the binary, or in the installed data folder.
std::string find_font_dir();
std::string exe_dir();

}  // namespace zv
