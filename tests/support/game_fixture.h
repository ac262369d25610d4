#pragma once
// A whole game on the headless backend, on a fresh temporary folder: what every game test starts from.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/headless_game.h"
#include "state/game.h"

namespace zv::test {

class Game_Fixture {
  public:
    struct Options {
        std::uint64_t seed = 1;
        // Where the shipped files are; empty: the repository's data/ folder.
        std::filesystem::path shipped{};
        // Where the working copies go; empty: root()/"work".
        std::filesystem::path writable{};
        bool desktop = true;
        // Add the screens and enter the first one at once. Without it, call start() after preparing files.
        bool start = true;
    };

    Game_Fixture() : Game_Fixture(Options{}) {}
    explicit Game_Fixture(const Options& options);
    Game_Fixture(const Game_Fixture&) = delete;
    Game_Fixture& operator=(const Game_Fixture&) = delete;

    // Every screen, then the first one entered.
    void start();
    // Frames until the start-up pass has asked for its first screen (at most `limit` frames); the name asked.
    std::string boot(int limit = 10);

    Game& g() { return game_.game(); }
    Game_State& state() { return g().state; }
    Harness& h() { return game_.harness(); }
    Runtime& rt() { return g().rt(); }
    Dialogs& dialogs() { return g().dialogs(); }

    // A temporary folder of the test's own, removed with everything in it at the end.
    const std::filesystem::path& root() const { return root_.path(); }
    std::filesystem::path writable() const { return game_.folder(); }
    std::filesystem::path working(const std::string& name) const { return writable() / name; }
    static std::filesystem::path repo_data();

    // A key of a file as the store sees it, read without the game's INI store.
    std::optional<std::string> ini(const std::string& file, const std::string& section, const std::string& key) const;
    // Writes bytes straight into the working folder, behind the game's back.
    void put_working(const std::string& name, const std::string& bytes) const;

  private:
    Scratch_Folder root_{"test"};
    Headless_Game game_;
};

}  // namespace zv::test
