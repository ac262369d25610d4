/*
 * Picks a root for temporary files, makes a uniquely named folder under it, and removes that
 * folder on destruction.
 */
#include "engine/backend/headless/scratch_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <random>
#include <system_error>

namespace zv {

namespace fs = std::filesystem;

fs::path scratch_root() {
    const char* tmpdir = std::getenv("TMPDIR");
    std::error_code ec;
    // An empty TMPDIR counts as unset; a set one is left to temp_directory_path, which reads it
    // itself.
    if ((!tmpdir || !*tmpdir) && fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK | X_OK) == 0)
        return "/dev/shm";
    return fs::temp_directory_path();
}

Scratch_Folder::Scratch_Folder(const std::string& purpose, bool keep) : keep_(keep) {
    std::random_device rd;
    path_ = scratch_root() / ("zorvane-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) +
                              std::to_string(rd()));
    fs::create_directories(path_);
}

Scratch_Folder::~Scratch_Folder() {
    if (keep_) return;
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace zv
