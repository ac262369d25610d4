// The writable folder: under the player's XDG data folder, where the saves have always been.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/backend/sdl/pref_path.h"

namespace zv {
namespace {

// data_home gets both values as arguments, so these cases need no change to the environment. The
// answer is empty when neither gives an absolute path.
TEST(Data_Home, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string want;
    };
    const Case cases[] = {
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {"/data/ann", "/home/ann", "/data/ann"},
        {"", "/home/ann", "/home/ann/.local/share"},          // empty: not set
        {"rel/data", "/home/ann", "/home/ann/.local/share"},  // relative: ignored
        {nullptr, nullptr, ""},
        {nullptr, "not/absolute", ""},
        {"/data/ann", nullptr, "/data/ann"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data_home(c.xdg, c.home), c.want) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

// Sets an environment variable for the life of the object.
class Env {
  public:
    // Keeps the name's pointer, not a copy, so the name must outlive the object; the tests pass
    // literals.
    Env(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* v = std::getenv(name)) old_ = v;
        ::setenv(name, value.c_str(), 1);
    }
    ~Env() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    // Empty when the variable was not set at all, in which case the destructor removes it again
    // instead of setting it to "".
    std::optional<std::string> old_;
};

TEST(Pref_Path, IsMadeUnderXdgDataHomeForThePlayerAlone) {
    namespace fs = std::filesystem;
    // The process number keeps runs at the same time apart, and remove_all clears what an earlier
    // run with that number left.
    const fs::path root = fs::temp_directory_path() / ("zorvane-pref-" + std::to_string(::getpid()));
    fs::remove_all(root);
    // Neither "share" nor the folder in it exists yet, so pref_path has to make both.
    Env xdg("XDG_DATA_HOME", (root / "share").string());
    EXPECT_EQ(pref_path("zorvane"), (root / "share" / "zorvane").string() + "/");
    struct stat st {};
    ASSERT_EQ(::stat((root / "share" / "zorvane").c_str(), &st), 0);
    // The mask drops the file type and leaves the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(pref_path("zorvane"), (root / "share" / "zorvane").string() + "/") << "a second time finds it";
    fs::remove_all(root);
}

TEST(Pref_Path, DefaultsToTheLocalShareOfHome) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("zorvane-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    Env h("HOME", home.string());
    Env xdg("XDG_DATA_HOME", "");
    EXPECT_EQ(pref_path("zorvane"), (home / ".local" / "share" / "zorvane").string() + "/");
    EXPECT_TRUE(fs::is_directory(home / ".local" / "share" / "zorvane"));
    fs::remove_all(home);
}

TEST(Pref_Path, AFolderThatCannotBeMadeIsEmpty) {
    // /proc belongs to the kernel and takes no new folders, even from root. The failure comes back
    // as an empty string.
    Env xdg("XDG_DATA_HOME", "/proc/zorvane-cannot-be-here");
    EXPECT_EQ(pref_path("zorvane"), "");
}

}  // namespace
}  // namespace zv
