/*
 * Gives a test a running game in a temporary folder and clears both away afterwards. The
 * constructor makes the folder, settles where working copies and shipped files live, builds the
 * game on the session's engine and, unless told to wait, starts it. A test that needs files in
 * place beforehand writes them between construction and start(). boot() then steps frames until
 * the start-up screens are behind.
 */
#include "support/game_fixture.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <system_error>

#include "app/game_screens.h"
#include "engine/store/ini_file.h"

namespace zv::test {

namespace fs = std::filesystem;

namespace {

// The process id and two random numbers in the name keep test programs running side by side out of
// one another's files.
fs::path fresh_root() {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() /
                 ("zv_game_" + std::to_string(::getpid()) + "_" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

}  // namespace

fs::path Game_Fixture::repo_data() { return fs::path(ZORVANE_SOURCE_DIR) / "data"; }

Game_Fixture::Game_Fixture(const Options& o) : root_(fresh_root()), session_(o.seed) {
    Game_Paths paths{o.writable.empty() ? root_ / "work" : o.writable, o.shipped.empty() ? repo_data() : o.shipped};
    game_ = std::make_unique<Game>(*session_.engine, paths);
    game_->desktop = o.desktop;
    if (o.start) start();
}

Game_Fixture::~Game_Fixture() {
    // The game goes before its folder, so its destructor still finds the files there. Passing an
    // error code keeps a failed delete from throwing out of this destructor.
    game_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Game_Fixture::start() {
    // A second call does nothing, so a test may call start() even when the constructor already
    // has.
    if (started_) return;
    started_ = true;
    add_game_screens(*game_);
    rt().start();
}

std::string Game_Fixture::boot(int limit) {
    for (int i = 0; i < limit && !rt().ended(); ++i) {
        h().frames(1);
        // The loop ends on the first frame that leaves both start-up screens, or when the runtime
        // ends or the limit is used up; in those last cases the name returned may still be a
        // start-up screen.
        if (rt().screen() != "rm_init" && rt().screen() != "rm_variables") break;
    }
    return rt().last_requested_screen();
}

std::optional<std::string> Game_Fixture::ini(const std::string& file, const std::string& section,
                                             const std::string& key) const {
    auto bytes = game_->store.read(file);
    if (!bytes) return std::nullopt;
    Ini_Doc doc = Ini_Doc::parse(*bytes);
    auto v = doc.find(section, key);
    if (!v) return std::nullopt;
    return std::string(*v);
}

void Game_Fixture::put_working(const std::string& name, const std::string& bytes) const {
    std::ofstream out(writable() / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace zv::test
