// zorvane-autoplay --games N --difficulty D --length L --seed S --strategy careful|bold [--jobs J]
//                  [--out DIR] [--only K] [--verbose] [--end-shots DIR]
//
// Plays N whole games headlessly through the real screens at difficulty D (1 to 4, or "all") and length L
// (30, 60, 90, 180 or 365) from seed S (--only K: just game K of them, again), deciding as a player would from what the screens show. Prints the
// report and, with --out, writes it into DIR with its pictures. Exit status 0, or 2 for a bad command line
// or a report that cannot be written, 1 when a process playing games failed.
#include "command_line.h"
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "autoplay.h"
#include "state/version.h"
#include "tool_usages.h"

namespace {

int usage() {
    std::cerr << "usage: zorvane-autoplay --games N --difficulty 1-4|all --length 30|60|90|180|365 --seed S\n"
                 "                        --strategy careful|bold [--jobs J] [--out DIR] [--only K] [--verbose]\n"
                 "                        [--end-shots DIR]\n"
                 "Try 'zorvane-autoplay --help' for what each does.\n";
    return 2;
}

using zv::tools::whole;

}  // namespace

int main(int argc, char** argv) {
    using namespace zv::autoplay;
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << zv::help_text(zv::tools::autoplay_usage());
        return 0;
    }
    if (argc == 2 && first == "--version") {
        std::cout << zv::version_text(zv::tools::autoplay_usage(), zv::game_version);
        return 0;
    }
    Options o;
    std::vector<int> difficulties;
    std::string out;
    bool have_games = false, have_length = false, have_seed = false, have_strategy = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        const std::string v = has_value ? argv[i + 1] : "";
        long long n = 0;
        if (a == "--games" && has_value && whole(v, 1, 10'000'000, n)) {
            o.games = static_cast<int>(n);
            have_games = true;
        } else if (a == "--difficulty" && has_value && v == "all") {
            difficulties = {1, 2, 3, 4};
        } else if (a == "--difficulty" && has_value && whole(v, 1, 4, n)) {
            difficulties = {static_cast<int>(n)};
        } else if (a == "--length" && has_value && whole(v, 1, 365, n) &&
                   std::find(std::begin(game_lengths), std::end(game_lengths), n) != std::end(game_lengths)) {
            o.length = static_cast<int>(n);
            have_length = true;
        } else if (a == "--seed" && has_value && whole(v, 0, 0x7fffffffffffffffLL, n)) {
            o.seed = static_cast<std::uint64_t>(n);
            have_seed = true;
        } else if (a == "--strategy" && has_value && strategy_of(v, o.strategy)) {
            have_strategy = true;
        } else if (a == "--jobs" && has_value && whole(v, 1, 256, n)) {
            o.jobs = static_cast<int>(n);
        } else if (a == "--only" && has_value && whole(v, 0, 10'000'000, n)) {
            o.only = n;
        } else if (a == "--out" && has_value) {
            out = v;
        } else if (a == "--end-shots" && has_value) {
            o.end_shots = v;
        } else if (a == "--verbose") {
            o.verbose = true;
            continue;
        } else {
            return usage();
        }
        ++i;
    }
    if (!have_games || difficulties.empty() || !have_length || !have_seed || !have_strategy) return usage();

    std::vector<Summary> summaries;
    std::vector<std::vector<Game_Record>> all;
    for (int d : difficulties) {
        o.difficulty = d;
        const auto t0 = std::chrono::steady_clock::now();
        std::string failure;
        all.push_back(play_games(o, std::cerr, failure));
        if (!failure.empty()) {
            // A run with games missing measures nothing: no report of it.
            std::cerr << "zorvane-autoplay: difficulty " << d << ": " << failure << "\n";
            return 1;
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        summaries.push_back(summarize(o, all.back()));
        std::cerr << "zorvane-autoplay: difficulty " << d << ", " << o.games << " games of " << o.length
                  << " days in " << secs << " s" << std::endl;
    }
    std::cout << report_text(summaries);
    if (!out.empty()) {
        std::string error;
        if (!write_report(out, summaries, all, error)) {
            std::cerr << "zorvane-autoplay: " << error << "\n";
            return 2;
        }
    }
    return 0;
}
