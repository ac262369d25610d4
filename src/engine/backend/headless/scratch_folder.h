#pragma once
// The one rule for where a game without a window keeps its files: a fresh folder of its own under
// scratch_root(), gone with everything in it when the folder object goes (unless kept).
#include <filesystem>
#include <string>

namespace zv {

// $TMPDIR when it is set; else /dev/shm where the system has it and lets us write there, since a game's
// careful saves (an fsync a file) cost little in memory; else the system's temporary folder.
std::filesystem::path scratch_root();

class Scratch_Folder {
  public:
    // `purpose` goes into the folder's name, for whoever finds one left behind.
    explicit Scratch_Folder(const std::string& purpose, bool keep = false);
    ~Scratch_Folder();
    Scratch_Folder(const Scratch_Folder&) = delete;
    Scratch_Folder& operator=(const Scratch_Folder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool keep_;
};

}  // namespace zv
