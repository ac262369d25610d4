#pragma once
// A random player for the whole game: it plays games headlessly through the real screens and checks the
// game's books after every step. See monkey_main.cpp for the command line.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace zv {
class Game;
}

namespace zv::monkey {

struct Options {
    std::uint64_t seed = 1;
    int games = 100;
    int steps = 150;        // steps of one game
    std::string out = ".";  // where a failing game's script goes
    bool verbose = false;
    // The games this process plays: first, first + stride, ... (for parallel processes).
    int first = 0, stride = 1;
};

// One key written through the game's own file guard, as a game that got that far would have it; with file
// "field", the game's field `key` set to `value` (the sushi bought to go); with file "deposit", `value`
// dollars paid into the bank as the bank does it.
struct Setting {
    std::string file, section, key, value;
};

// One thing the player does, with the answers it gave to the boxes that came up while doing it.
struct Step {
    // start: the game is taken to a later point of a real game (settings), then `text`, a screen, is entered.
    // seed: the game's random generator fixed to the seed in `text`, also across later restarts.
    enum Kind { click, drag, key, type, frames, restart, start, seed } kind = frames;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    std::string text;  // the key's name, the text typed, or the screen entered
    int count = 1;     // frames
    std::vector<std::int64_t> forced;  // the game's next random draws, forced before the step
    std::vector<Setting> settings;
    struct Answer {
        enum Kind { typed, yes, no, cancel } kind = typed;
        std::string value;
    };
    std::vector<Answer> answers;
};

struct Figures {
    long long games = 0, steps = 0, failures = 0;
    long long reloads = 0;  // save-anywhere checks made: a save, a restart, a load, a twin played beside it
    std::map<std::string, long long> screens;  // each screen reached, with the number of games that did
    void add(const Figures& other);
};

// The checks made after every step: "" when all is well, else what is wrong. Every data file parses; STASH is
// what the stash slots hold; BANK is the sum of Transactions.dat; cash, debt, bank, stash and pockets are
// finite and not below 0; no request landed on a screen that does not exist; the screen offers a way on.
// The court's contempt fine and the cost of a run from a gang by car are taken even below zero: cash may go
// as far below 0 as `cash_floor` (the sum of those a game may have met).
std::string check_books(Game& g, double cash_floor = 0);

// Save anywhere. Now and then on a location screen the monkey presses Save, starts the program again and
// presses Load Game. A twin of the game, taken at the moment of the save with everything it had in memory,
// goes back onto the same screen without a restart; both then take one seed and the same inputs. After
// the load and after every later step the two must hold the same bytes in every working file, and the load
// must give back no life, health, cash or stash. `compare_files` is that comparison: "" when the two agree.
std::string compare_files(const Game& loaded, const Game& twin);
std::string check_no_regain(const Game& loaded, double lives, double health, double cash, double stash);

// Steered games (every other one) start at a later point of a game once the first one is under way, and
// force the trip's danger roll now and then, so that the encounters a trip's luck brings are met too. Holding
// the take-away sushi, they make for the tiger behind the store (its door, keypad word and feeding).
bool steered(long long game);

// Blind games (half of them, steered or not) skip making the pixels of their frames: every handler, list
// routine and measure runs as ever, only the drawing of the screen is left out.
bool blind(long long game);

// Plays the games; failures are reported on `err` with the script that repeats each. 0 when nothing was found.
int run(const Options& options, std::ostream& out, std::ostream& err, Figures& figures);
// The same spread over `jobs` processes, each playing every jobs-th game; the figures are summed.
int run_parallel(const Options& options, int jobs, std::ostream& out, std::ostream& err, Figures& figures);

// A step list as a zorvane-script script.
std::string script_of(std::uint64_t seed, const std::vector<Step>& steps, const std::string& failure);

}  // namespace zv::monkey
