#pragma once
// Where tests leave the screenshots they take, for a person to look at: $ZORVANE_SHOTS, else build/screens.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/dialogs/dialog_box.h"
#include "engine/gfx/canvas.h"

namespace zv::test {

inline std::filesystem::path shot_path(const std::string& name) {
    const char* env = std::getenv("ZORVANE_SHOTS");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : std::filesystem::path(ZORVANE_SHOT_DIR);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir / name;
}

// A message box as the player saw it, drawn over the frame on the canvas, saved beside the other shots.
inline bool shot_of_message(Canvas& c, const std::string& text, const std::string& name) {
    Dialog_Box box(Dialog_Kind::message, text);
    box.draw(c);
    return c.save_png(shot_path(name).string());
}

}  // namespace zv::test
