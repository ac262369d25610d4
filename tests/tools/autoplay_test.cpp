// The auto-player plays real games from a fixed seed; its report adds up and its files are written.
#include "autoplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "market/location_fixture.h"

namespace zv::autoplay {
namespace {

namespace fs = std::filesystem;

// The seed is fixed so that a failure can be repeated. The number of jobs keeps its default unless
// a test sets it.
Options options(int difficulty, Strategy s, int games) {
    Options o;
    o.games = games;
    o.difficulty = difficulty;
    o.length = 30;
    o.seed = 21;
    o.strategy = s;
    return o;
}

// A handful of games per player, played once for every test here.
struct Runs {
    // The options are kept beside the games because summarize() and write_report() need the two to
    // match.
    Options careful = options(1, Strategy::careful, 3), bold = options(3, Strategy::bold, 3);
    std::vector<Game_Record> careful_games, bold_games;
    Runs() {
        std::ostringstream log;
        std::string failure;
        careful_games = play_games(careful, log, failure);
        bold_games = play_games(bold, log, failure);
    }
};

const Runs& runs() {
    // Built on the first call and kept until the program ends, so a run filtered to tests that
    // don't use it plays none of these games. It is const because the tests share it.
    static const Runs r;
    return r;
}

int encounters_in(const std::vector<Game_Record>& games) {
    int n = 0;
    for (const Game_Record& g : games) n += static_cast<int>(g.encounters.size());
    return n;
}

// The player's eyes on the health bar: what its caption says, on every screen that shows one.
TEST(Autoplay, ThePlayerReadsHealthFromTheBar) {
    // An empty seen means the screen shows no health, as with the bank here. The 62.5 case shows
    // that a fraction is read whole and not rounded.
    struct Case {
        const char* screen;
        double health;
        std::optional<double> seen;
    };
    for (const Case& c : {Case{"rm_main_cities", 40, 40}, Case{"rm_main_counties", 100, 100},
                          Case{"rm_clinic", 7, 7}, Case{"rm_main_cities", 62.5, 62.5}, Case{"rm_bank", 40, std::nullopt}}) {
        test::Location_Fixture l;
        // Health is set before the screen opens, so the caption already has the right value when
        // it is first drawn.
        l.f.state().health = c.health;
        l.open(c.screen);
        EXPECT_EQ(shown_health(l.f.g()), c.seen) << c.screen << " at health " << c.health;
    }
}

// What the player measures, pinned: careful 30-day games at a fixed seed win at the rates the balance sheet
// states. A screen that blinds the player (a number it can no longer read) moves these and fails here.
TEST(Autoplay, CarefulThirtyDayGamesWinAtTheRatesOfTheBalanceSheet) {
    struct Pin {
        int difficulty;
        double rate;  // won, as docs/balance.md gives it
        int margin;   // games of the 40 that may go either way
    };
    // Both pins ask for at least 39 wins of 40. For difficulty 2, 0.99 * 40 = 39.6 rounds to 40,
    // less the margin of 1; for difficulty 1 it is 40 less 1.
    for (const Pin& p : {Pin{1, 1.0, 1}, Pin{2, 0.99, 1}}) {
        Options o = options(p.difficulty, Strategy::careful, 40);
        o.seed = 31;
        // Eight processes only make it faster. A game's outcome doesn't depend on how the games
        // are shared out, as a later test checks.
        o.jobs = 8;
        std::ostringstream log;
        std::string failure;
        const auto games = play_games(o, log, failure);
        // Games lost with a dead process come back as unfinished, so the win rate means nothing
        // unless the run itself succeeded.
        ASSERT_TRUE(failure.empty()) << failure;
        const Summary s = summarize(o, games);
        EXPECT_GE(s.won, std::lround(p.rate * 40) - p.margin) << "difficulty " << p.difficulty << ": " << report_text({s});
        EXPECT_EQ(s.unfinished, 0) << report_text({s});
    }
}

TEST(Autoplay, TheReportsCountsAddUp) {
    for (const auto* set : {&runs().careful_games, &runs().bold_games}) {
        // The address tells which set this is. That works because runs() hands out the same object
        // on every call.
        const Options& o = set == &runs().careful_games ? runs().careful : runs().bold;
        const Summary s = summarize(o, *set);
        EXPECT_EQ(s.games, 3);
        // Every game falls under exactly one of these four results, so a game counted twice or
        // left out breaks the sum.
        EXPECT_EQ(s.games, s.won + s.lost_deaths + s.lost_score + s.unfinished);
        // Encounters are counted by kind and ending, and again by the choice made. Each one adds 1
        // to both tables, so both totals must equal the number in the records.
        int met = 0;
        for (const auto& [kind, endings] : s.encounters)
            for (const auto& [ending, n] : endings) met += n;
        EXPECT_EQ(met, encounters_in(*set));
        int chosen = 0;
        for (const auto& [choice, n] : s.choices) chosen += n;
        EXPECT_EQ(chosen, met);
        ASSERT_EQ(s.scores.size(), 3u);
        EXPECT_LE(s.score_min, s.score_q1);
        EXPECT_LE(s.score_q1, s.score_median);
        EXPECT_LE(s.score_median, s.score_q3);
        EXPECT_LE(s.score_q3, s.score_max);
        // Routes are sorted from the highest value down. Starting at 1 and looking back keeps an
        // empty list from being indexed.
        for (std::size_t k = 1; k < s.routes.size(); ++k) EXPECT_GE(s.routes[k - 1].second, s.routes[k].second);
    }
}

TEST(Autoplay, ACarefulLightweightPlayerTradesToAWin) {
    for (const Game_Record& g : runs().careful_games) {
        EXPECT_EQ(g.result, Result::won) << g.seed << " " << g.note;
        EXPECT_GT(g.score, 0) << "a game is won by a final score above 0";
        EXPECT_EQ(g.days, 30);
        EXPECT_EQ(g.deaths, 0);
        ASSERT_EQ(g.worth.size(), 30u) << "one net worth a day";
        // At difficulty 1 a game opens with 20000 in cash and 22000 owed, so it starts about 2000
        // below zero.
        EXPECT_LT(g.worth.front(), 0) << "day 1 owes more than the cash in hand";
        // A load bought is worth what it cost: no day drops by the price of a load.
        for (std::size_t d = 1; d < g.worth.size(); ++d)
            EXPECT_GT(g.worth[d], g.worth[d - 1] - 2500) << "day " << d + 1;
        EXPECT_GT(g.worth.back(), 0);
        // Stops here if no route was recorded, because the checks below read the first one.
        ASSERT_FALSE(g.routes.empty());
        EXPECT_GT(g.routes.begin()->second, 0);
        // It trades, and banks at the bank it walked into.
        EXPECT_GT(g.bought.count("weed") ? g.bought.at("weed") : 0, 0);
        // at() throws for a missing key, so count() is asked first and goods never sold read as 0,
        // which fails the check plainly.
        EXPECT_GT(g.sold.count("weed") ? g.sold.at("weed") : 0, 0);
        EXPECT_GT(g.visits.count("bank") ? g.visits.at("bank") : 0, 0);
        EXPECT_EQ(g.visits.count("clinic"), 0u) << "a healthy Lightweight careful player has no need of the clinic";
        // A route's key is the two place names joined by an arrow, the form the report prints.
        EXPECT_NE(g.routes.begin()->first.find(" -> "), std::string::npos);
    }
}

TEST(Autoplay, EveryGameEndsAsTheGameSaysAndEveryEncounterIsTold) {
    for (const Game_Record& g : runs().bold_games) {
        // The result must agree with the record's own figures. An unfinished game has no rule of
        // its own here and only goes through the checks after this chain.
        if (g.result == Result::won) {
            EXPECT_GT(g.score, 0);
        } else if (g.result == Result::lost_score) {
            EXPECT_LE(g.score, 0);
        } else if (g.result == Result::lost_deaths) {
            EXPECT_EQ(g.deaths, 3);
        }
        // There is at most one net worth a day, and a game that stops partway through a day may
        // lack its last one.
        EXPECT_LE(g.worth.size(), static_cast<std::size_t>(g.days));
        for (const Encounter& e : g.encounters) {
            EXPECT_TRUE(e.kind == "police" || e.kind == "gang" || e.kind == "collectors") << e.kind;
            EXPECT_FALSE(e.choice.empty()) << e.kind;
            EXPECT_FALSE(e.ending.empty()) << e.kind;
        }
    }
    EXPECT_GT(encounters_in(runs().bold_games), 0) << "a bold driver at Chronic meets somebody in three games";
}

TEST(Autoplay, GamesPlayedInSeveralProcessesComeBackWhole) {
    Options o = options(2, Strategy::bold, 3);
    std::ostringstream log;
    std::string failure;
    // The same options are played twice and only the number of jobs differs, so any difference
    // comes from sharing the games out or from passing the records between processes.
    const auto alone = play_games(o, log, failure);
    o.jobs = 2;
    const auto shared = play_games(o, log, failure);
    EXPECT_EQ(failure, "");
    // Sizes are checked first, and stop the test, because both lists are indexed together below.
    ASSERT_EQ(alone.size(), shared.size());
    for (std::size_t k = 0; k < alone.size(); ++k) {
        EXPECT_EQ(alone[k].seed, shared[k].seed);
        EXPECT_EQ(alone[k].result, shared[k].result);
        EXPECT_EQ(alone[k].score, shared[k].score);
        // Compared exactly, with no tolerance: a record must come back from another process with
        // the very same numbers.
        EXPECT_EQ(alone[k].worth, shared[k].worth);
        EXPECT_EQ(alone[k].death_days, shared[k].death_days);
        EXPECT_EQ(alone[k].routes, shared[k].routes);
        EXPECT_EQ(alone[k].visits, shared[k].visits);
        EXPECT_EQ(alone[k].bought, shared[k].bought);
        EXPECT_EQ(alone[k].sold, shared[k].sold);
        ASSERT_EQ(alone[k].encounters.size(), shared[k].encounters.size());
        for (std::size_t e = 0; e < alone[k].encounters.size(); ++e)
            EXPECT_EQ(alone[k].encounters[e].ending, shared[k].encounters[e].ending);
    }
}

TEST(Autoplay, AProcessThatDiesFailsTheRunAndNamesItsGames) {
    Options o = options(1, Strategy::careful, 4);
    o.jobs = 2;
    // Games are dealt out in turn, so the first process has 0 and 2. Dying on game 1 also loses
    // game 3, which that process had not reached.
    o.crash_game = 1;  // the second process plays games 1 and 3
    std::ostringstream log;
    std::string failure;
    const auto games = play_games(o, log, failure);
    EXPECT_NE(failure.find("process 2 of 2 died of signal 9"), std::string::npos) << failure;
    EXPECT_NE(failure.find("2 games not played (1, 3;"), std::string::npos) << failure;
    // Lost games keep their places in the list, so an index still means the same game.
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].result, Result::won) << "the other process's games stand";
    for (int k : {1, 3}) {
        EXPECT_EQ(games[static_cast<std::size_t>(k)].result, Result::unfinished);
        EXPECT_TRUE(games[static_cast<std::size_t>(k)].worth.empty()) << "not played again behind the report's back";
    }
}

TEST(Autoplay, SummaryOfKnownGames) {
    // Five made-up games with easy numbers, so that each figure of the summary can be worked out
    // by hand. Their scores in order are -100, 10, 20, 50 and 400.
    std::vector<Game_Record> games(5);
    const double scores[] = {-100, 50, 10, 400, 20};
    const Result results[] = {Result::lost_score, Result::won, Result::won, Result::won, Result::unfinished};
    for (std::size_t k = 0; k < games.size(); ++k) {
        games[k].score = scores[k];
        games[k].result = results[k];
        games[k].days = 10 * static_cast<int>(k);
        // Each game gets a single day of worth, equal to its score. The last game is given three
        // days further down, to test lists of unequal length.
        games[k].worth = {scores[k]};
    }
    games[1].routes["Marin Co. -> Beverly Hills"] = 500;
    games[3].routes["Marin Co. -> Beverly Hills"] = 250;
    games[3].routes["Lake Co. -> Hollywood"] = 900;
    // Both encounters have the same kind and choice but different endings, so the choice must
    // count 2 and each ending 1.
    games[2].encounters = {{"police", "Cooperate", "jailed"}, {"police", "Cooperate", "got away"}};
    games[1].visits["bank"] = 2;
    games[3].visits["bank"] = 3;
    games[3].bought["home"] = 1;
    games[4].death_days = {3, 7};
    games[4].worth = {20, -50, 30};
    const Summary s = summarize(options(2, Strategy::careful, 5), games);
    EXPECT_EQ(s.won, 3);
    EXPECT_EQ(s.lost_score, 1);
    EXPECT_EQ(s.unfinished, 1);
    // The days are 0, 10, 20, 30 and 40, which add up to 100 over five games.
    EXPECT_DOUBLE_EQ(s.days_mean, 20);
    EXPECT_DOUBLE_EQ(s.score_min, -100);
    // With five sorted scores the quartiles fall right on the second and fourth, 10 and 50, and
    // the median on the third, 20, so nothing is interpolated.
    EXPECT_DOUBLE_EQ(s.score_q1, 10);
    EXPECT_DOUBLE_EQ(s.score_median, 20);
    EXPECT_DOUBLE_EQ(s.score_q3, 50);
    EXPECT_DOUBLE_EQ(s.score_max, 400);
    EXPECT_EQ(s.median_worth, (std::vector<double>{20, -50, 30})) << "the worth of the game with the median score";
    EXPECT_EQ(s.median_death_days, (std::vector<int>{3, 7}));
    // Game 4 has the median score, so its result, worth and deaths are the ones shown, although it
    // was never finished.
    EXPECT_EQ(s.median_result, Result::unfinished);
    // Day 1 of all five games, days 2 and 3 of the one that has them.
    ASSERT_EQ(s.worth_q1.size(), 3u);
    // Day 1 sorted is -100, 10, 20, 50, 400, which gives 10 and 50. On day 2 only one game has a
    // value, so that value is its own quartile.
    EXPECT_DOUBLE_EQ(s.worth_q1[0], 10);
    EXPECT_DOUBLE_EQ(s.worth_q3[0], 50);
    EXPECT_DOUBLE_EQ(s.worth_q1[1], -50);
    // Winning and losing scores stay in the order the games were played and are not sorted.
    EXPECT_EQ(s.won_scores, (std::vector<double>{50, 10, 400}));
    EXPECT_EQ(s.lost_scores, (std::vector<double>{-100, 20})) << "an unfinished game is not won";
    ASSERT_EQ(s.routes.size(), 2u);
    // A route's values are added up over the games before sorting: 500 + 250 = 750 for Marin Co.
    // comes second to a single 900.
    EXPECT_EQ(s.routes[0], (std::pair<std::string, double>{"Lake Co. -> Hollywood", 900}));
    EXPECT_EQ(s.routes[1], (std::pair<std::string, double>{"Marin Co. -> Beverly Hills", 750}));
    EXPECT_EQ(s.encounters.at("police").at("jailed"), 1);
    EXPECT_EQ(s.choices.at("police: Cooperate"), 2);
    EXPECT_EQ(s.visits.at("bank"), 5);
    EXPECT_EQ(s.bought.at("home"), 1);
    const std::string text = report_text({s});
    // The bracket holds the mean per game: 5 bank visits over 5 games is 1.0, and 1 home over 5 is
    // 0.2. A place nobody visited is still listed, with zeros.
    EXPECT_NE(text.find("visits:  bank 5 (1.0)  ATM 0 (0.0)"), std::string::npos) << text;
    EXPECT_NE(text.find("home 1 (0.2)"), std::string::npos) << text;
}

TEST(Autoplay, TheReportFolderHoldsTheTableTheGamesAndThePictures) {
    // The process number in the name keeps test programs running at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("zorvane-autoplay-report-" + std::to_string(::getpid()));
    const Summary careful = summarize(runs().careful, runs().careful_games);
    const Summary bold = summarize(runs().bold, runs().bold_games);
    std::string error;
    ASSERT_TRUE(write_report(folder.string(), {careful, bold}, {runs().careful_games, runs().bold_games}, error)) << error;
    std::ifstream text(folder / "report.txt");
    std::stringstream t;
    t << text.rdbuf();
    EXPECT_NE(t.str().find("Lightweight (1), 30 days, careful player: 3 games"), std::string::npos) << t.str();
    EXPECT_NE(t.str().find("Chronic (3), 30 days, bold player: 3 games"), std::string::npos);
    EXPECT_NE(t.str().find("visits:  bank "), std::string::npos) << t.str();
    EXPECT_NE(t.str().find("property 0 (0.0)"), std::string::npos) << "a kind never used shows as 0";
    std::ifstream csv(folder / "games.csv");
    int lines = 0;
    for (std::string line; std::getline(csv, line);) ++lines;
    // Both sets go into one table: three careful games and three bold ones under a single header.
    EXPECT_EQ(lines, 1 + 6) << "a header and a line a game";
    // The picture names carry the difficulty and the length in days, so each summary in a report
    // needs its own pair of these.
    for (const char* png : {"worth-1-30.png", "scores-1-30.png", "worth-3-30.png", "scores-3-30.png"}) {
        std::ifstream f(folder / png, std::ios::binary);
        // Starts as eight zero bytes. A missing or short file leaves zeros behind and so can't
        // match the PNG signature, whose length is given to compare all eight bytes.
        std::string head(8, '\0');
        f.read(head.data(), 8);
        EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8)) << png;
    }
    // report.txt is a file, so no folder can be made beneath it. The write has to return false and
    // give a reason.
    EXPECT_FALSE(write_report((folder / "report.txt" / "below").string(), {careful}, {runs().careful_games}, error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zv::autoplay
