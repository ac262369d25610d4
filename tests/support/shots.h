#pragma once
// Where tests leave the screenshots they take, for a person to look at: $ZORVANE_SHOTS, else build/screens.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zv::test {

inline std::filesystem::path shot_path(const std::string& name) {
    const char* env = std::getenv("ZORVANE_SHOTS");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env) : std::filesystem::path(ZORVANE_SHOT_DIR);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir / name;
}

}  // namespace zv::test
