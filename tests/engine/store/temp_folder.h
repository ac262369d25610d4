#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end of the test.
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace zv::test {

class Temp_Folder {
  public:
    Temp_Folder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("zv_store_" + std::to_string(::getpid()) + "_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~Temp_Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    Temp_Folder(const Temp_Folder&) = delete;
    Temp_Folder& operator=(const Temp_Folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

}  // namespace zv::test
