#pragma once
// A player that plays to win: whole games headlessly through the real screens and boxes, deciding only from
// what the screens show (list rows, labels, captions, message boxes, the screen itself). The bookkeeping of
// the report (net worth by day, how an encounter ended) reads the game's state. See autoplay_main.cpp.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zv {
class Game;
}

namespace zv::autoplay {

// careful: banks, pays the debt early, cooperates, keeps to the shared ride. bold: carries all it can, buys
// wheels and a gun, runs and fights.
enum class Strategy { careful, bold };
std::string_view strategy_name(Strategy s);
bool strategy_of(std::string_view name, Strategy& out);

inline constexpr int game_lengths[] = {30, 60, 90, 180, 365};

// What the report counts, in its order: every kind is listed, so that a service never used shows as 0.
inline constexpr const char* service_kinds[] = {"bank", "ATM", "diner", "clinic", "realty", "store", "gun counter", "car lot"};
inline constexpr const char* purchase_kinds[] = {"weed", "clothing", "weapon", "vehicle", "home", "commercial building",
                                                 "treatment", "take-away", "loan"};
inline constexpr const char* sale_kinds[] = {"weed", "plasma", "vehicle traded in", "property"};

struct Options {
    int games = 100;
    int difficulty = 1;  // 1 to 4
    int length = 30;     // one of game_lengths
    std::uint64_t seed = 1;
    Strategy strategy = Strategy::careful;
    int jobs = 1;        // games played in this many processes at once
    bool verbose = false;
    long long only = -1;  // >= 0: just that game of the run, to look at it again
    long long crash_game = -1;  // for tests: the process that is to play this game dies first
    std::string end_shots;      // a folder: each game's end screen is drawn and saved there as game-SEED.png
};

enum class Result { won, lost_deaths, lost_score, unfinished };
std::string_view result_name(Result r);

struct Encounter {
    std::string kind;    // police, gang, collectors
    std::string choice;  // the button pressed first
    std::string ending;  // got away, paid the debt, lost cash, lost stash, hurt, jailed, died
};

struct Game_Record {
    std::uint64_t seed = 0;
    Result result = Result::unfinished;
    int deaths = 0;
    std::vector<int> death_days;  // the day of each death
    int days = 0;             // the last day begun
    double score = 0;         // the final score, or the running one of a game lost
    // Net worth (cash + bank + property + vehicle / 2 + the load at what it cost - debt) at the end of each day,
    // from day 1.
    std::vector<double> worth;
    std::vector<Encounter> encounters;
    std::map<std::string, double> routes;  // "county -> city": money made on what was bought there, sold here
    std::map<std::string, int> visits;     // service kind (service_kinds) -> times walked in
    std::map<std::string, int> bought;     // purchase kind (purchase_kinds) -> times bought
    std::map<std::string, int> sold;       // sale kind (sale_kinds) -> times sold
    std::string note;         // why a game stopped early
};

// What the health bar on screen says of the player's health; nullopt when no bar is shown.
std::optional<double> shown_health(Game& g);

// One game from its seed.
Game_Record play_game(const Options& o, std::uint64_t seed);

// The seed of game k of a run.
std::uint64_t game_seed(std::uint64_t seed, long long game);

// Every game of the run, in order; several processes when o.jobs > 1. A process that dies or fails leaves
// its games out and says so in `failure` (empty when every game was played): such a run is no measure.
std::vector<Game_Record> play_games(const Options& o, std::ostream& log, std::string& failure);

// What a set of games of one difficulty and length comes to.
struct Summary {
    int difficulty = 1, length = 30;
    std::string strategy;
    int games = 0, won = 0, lost_deaths = 0, lost_score = 0, unfinished = 0;
    int deaths = 0;
    double days_mean = 0;
    double score_min = 0, score_q1 = 0, score_median = 0, score_q3 = 0, score_max = 0;
    std::map<std::string, std::map<std::string, int>> encounters;  // kind -> ending -> count
    std::map<std::string, int> choices;                           // "kind: choice" -> count
    std::vector<std::pair<std::string, double>> routes;          // most money first
    std::map<std::string, int> visits, bought, sold;              // as in Game_Record, all games together
    std::vector<double> median_worth;                             // the median game's worth by day
    Result median_result = Result::unfinished;                    // how the median game ended
    int median_days = 0;
    std::vector<int> median_death_days;
    std::vector<double> worth_q1, worth_q3;  // by day, over the games still playing that day
    std::vector<double> scores;                                   // every final score, sorted
    std::vector<double> won_scores, lost_scores;                  // the same, parted by how the game ended
};

Summary summarize(const Options& o, const std::vector<Game_Record>& games);

// The report as text: one block per summary.
std::string report_text(const std::vector<Summary>& s);

// Writes report.txt, games.csv and the pictures (worth-DIFFICULTY-LENGTH.png, scores-DIFFICULTY-LENGTH.png)
// into `folder`; false when a file cannot be written.
bool write_report(const std::string& folder, const std::vector<Summary>& s,
                  const std::vector<std::vector<Game_Record>>& games, std::string& error);

}  // namespace zv::autoplay
