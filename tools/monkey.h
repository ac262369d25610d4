#pragma once
// A random player for the whole game: it plays games headlessly through the real screens and checks the
// game's books after every step. See monkey_main.cpp for the command line.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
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
    // close: the window's close button.
    enum Kind { click, drag, key, type, frames, restart, start, seed, close } kind = frames;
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
    long long quits = 0;    // quit-anywhere checks made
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
std::string compare_files(const Game& loaded, const Game& twin, const std::set<std::string>& skip = {});
std::string check_no_regain(const Game& loaded, double lives, double health, double cash, double stash);
// A save made on a screen other than a location screen is compared from the first location screen both games
// reach (an encounter starts again at its greeting after a load, by design, and the greeting's draws may
// change the market the next arrival rolls: City.ini, County.ini and Products.ini are left out there).

// Quit anywhere. Now and then, on any screen of a game under way, the monkey asks to quit (the corner Quit or
// the window's close) and gives one answer, Yes, No or Cancel. Where Save is on show, Yes must end the game
// with a save that a restart and Load Game resume (checked beside a twin, as for a save anywhere), No must end
// it with the last save as it was; elsewhere Yes ends it with the last save as it was. Cancel, and No where the
// game cannot be saved, must leave the game going on, on the same screen, with every working file and every
// saved copy the same bytes as before. `compare_unchanged` names what a question that was turned down changed.
std::string compare_unchanged(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after);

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
