// zorvane-monkey --games N --seed S [--steps K] [--jobs J] [--out DIR] [--verbose]
//
// Plays N random games headlessly through the real screens, from seed S (or "random": one drawn and
// printed), in J processes at once (the same games as in one), and checks the game's files and books after every step. A failing game is shrunk to the
// fewest steps that still fail and written as a zorvane-script script in DIR (default: the current folder).
// The last lines give the figures, and the screens fewest games reached. Exit status 0 when nothing was found, 1 when something was, 2 for a bad
// command line.
#include "command_line.h"
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/headless_game.h"
#include "monkey.h"
#include "state/screen_names.h"

namespace {

int usage() {
    std::cerr << "usage: zorvane-monkey --games N --seed S|random [--steps K] [--jobs J] [--out DIR] [--verbose]\n";
    return 2;
}

using zv::tools::whole;

// Every screen the game has but the stand-in for one not built yet, which no game should reach.
std::vector<std::string> game_screens() {
    zv::Headless_Game headless(zv::Headless_Game::Options{.purpose = "monkey-list"});
    std::vector<std::string> all;
    for (const auto& n : headless.game().rt().screen_names())
        if (n != zv::rm_starting) all.push_back(n);
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    zv::monkey::Options o;
    bool have_games = false, have_seed = false;
    int jobs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        long long v = 0;
        if (a == "--games" && has_value && whole(argv[i + 1], 0, 100'000'000, v)) {
            o.games = static_cast<int>(v);
            have_games = true;
            ++i;
        } else if (a == "--seed" && has_value) {
            const std::string s = argv[++i];
            if (s == "random") {
                std::random_device rd;
                o.seed = (static_cast<std::uint64_t>(rd()) << 32 | rd()) & 0x7fffffffffffffffULL;
            } else if (whole(s, 0, 0x7fffffffffffffffLL, v)) {
                o.seed = static_cast<std::uint64_t>(v);
            } else {
                return usage();
            }
            have_seed = true;
        } else if (a == "--steps" && has_value && whole(argv[i + 1], 1, 1'000'000, v)) {
            o.steps = static_cast<int>(v);
            ++i;
        } else if (a == "--jobs" && has_value && whole(argv[i + 1], 1, 256, v)) {
            jobs = static_cast<int>(v);
            ++i;
        } else if (a == "--out" && has_value) {
            o.out = argv[++i];
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            return usage();
        }
    }
    if (!have_games || !have_seed) return usage();
    std::cout << "zorvane-monkey: seed " << o.seed << ", " << o.games << " games of " << o.steps << " steps"
              << std::endl;
    zv::monkey::Figures f;
    const int status = zv::monkey::run_parallel(o, jobs, std::cout, std::cerr, f);
    const std::vector<std::string> all = game_screens();
    std::string missed;
    std::size_t reached = 0;
    for (const std::string& name : all) {
        if (f.screens.count(name)) ++reached;
        else missed += " " + name;
    }
    std::cout << "zorvane-monkey: games " << f.games << ", steps " << f.steps << ", screens reached " << reached
              << " of " << all.size() << ", saves loaded beside a twin " << f.reloads << ", quits asked " << f.quits << ", failures " << f.failures
              << std::endl;
    if (!missed.empty()) std::cout << "zorvane-monkey: not reached:" << missed << std::endl;
    std::vector<std::pair<long long, std::string>> fewest;
    for (const auto& [name, n] : f.screens) fewest.emplace_back(n, name);
    std::sort(fewest.begin(), fewest.end());
    std::string least;
    for (std::size_t k = 0; k < fewest.size() && k < 6; ++k)
        least += " " + fewest[k].second + " " + std::to_string(fewest[k].first);
    if (!least.empty()) std::cout << "zorvane-monkey: games reaching the rarest screens:" << least << std::endl;
    return status;
}
