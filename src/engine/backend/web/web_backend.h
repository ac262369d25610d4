#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/backend/web/web_canvas.h"
#include "engine/backend/web/web_sound_device.h"

namespace zv {

// The browser: the page's canvas showing the 960 x 640 screen letterboxed, pointer (mouse and touch),
// wheel and keyboard events of the page, Web Audio, and frames on the browser's animation frames at 30 a
// second. wait_frame() gives the page back to the browser until the next frame is due, which keeps modal
// boxes synchronous (the build uses Asyncify). Alt+Enter switches full screen and is reported as
// Ev_Toggle_Fullscreen; F11 is left to the browser.
class Web_Backend : public Backend {
  public:
    Web_Backend();
    Web_Backend(const Web_Backend&) = delete;
    Web_Backend& operator=(const Web_Backend&) = delete;

    Canvas& canvas() override { return canvas_; }
    Sound_Device& sound() override { return sound_; }
    std::vector<Event> poll_events() override;
    void present(const Image& overlay) override { canvas_.present(overlay); }
    // The page's canvas was resized (and so cleared) or lost by the browser since the last frame shown.
    bool picture_lost() const override;
    // After the page's canvases were made again at a new scale (resized, turned, full screen).
    bool take_redraw() override;
    void wait_frame() override;
    bool has_window() const override { return true; }
    void set_fullscreen(bool on) override;
    bool fullscreen() const override;
    // A phone's own vibration (the page's vibrate call), or a connected gamepad's rumble on a desktop.
    bool can_rumble() override;
    void rumble(double strength, int ms) override;
    // The browser's own "leave this page?" on closing or reloading the tab, while there is unsaved play.
    bool guards_leaving() const override { return true; }
    void guard_leaving(bool unsaved) override;
    // matchMedia('(pointer: coarse)'): the page's main pointer is a finger.
    bool coarse_pointer() const override;

    // A phone or tablet: touch is the only pointer, and there is no keyboard to count on.
    static bool touch_device();

  private:
    int guarded_ = -1;  // what the page was last told: -1 nothing yet
    Web_Canvas canvas_;
    Web_Sound_Device sound_;
};

// The writable folder in the browser's IndexedDB, read back from it; false (with the folder in memory
// only) where the browser keeps no files, as in a private window.
bool mount_web_files(const std::string& folder);
// Writes every change of the writable folder to IndexedDB and waits for it. Every atomic write and every
// save already does (their fsync does it in the browser); this is for the end of the program.
bool flush_web_files();
// Tells the page that the game has ended, so it can offer to play again.
void web_page_ended();

}  // namespace zv
