// Many games, in one process or several, and what they come to.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "autoplay.h"

namespace zv::autoplay {

namespace {

// A record as one line of text, for a child process to hand back through a pipe.
std::string escaped(const std::string& s) {
    // Tab and newline are the record's own separators, so each becomes a space: "a\tb" goes out as
    // "a b". An empty string stays empty and still takes up a field.
    std::string out;
    for (char c : s) out += (c == '\t' || c == '\n') ? ' ' : c;
    return out;
}

// Writes the fixed fields first, then each list or map with its size in front, since the line has
// no other mark for where one ends. A worth of 5 and 7 goes out as 2, 5, 7 with tabs between.
// decode reads by position alone, so a field added or moved here must be added or moved there too.
std::string encode(const Game_Record& r) {
    std::ostringstream s;
    // Seventeen significant digits bring a finite double back exactly, so scores and worths come
    // out the same whether a game ran in a child or in this process.
    s.precision(17);
    s << r.seed << '\t' << static_cast<int>(r.result) << '\t' << r.deaths << '\t' << r.days << '\t' << r.score
      << '\t' << escaped(r.note) << '\t' << r.worth.size();
    for (double w : r.worth) s << '\t' << w;
    s << '\t' << r.death_days.size();
    for (int d : r.death_days) s << '\t' << d;
    s << '\t' << r.encounters.size();
    for (const Encounter& e : r.encounters) s << '\t' << escaped(e.kind) << '\t' << escaped(e.choice) << '\t' << escaped(e.ending);
    s << '\t' << r.routes.size();
    for (const auto& [k, v] : r.routes) s << '\t' << escaped(k) << '\t' << v;
    for (const auto* counts : {&r.visits, &r.bought, &r.sold}) {
        s << '\t' << counts->size();
        for (const auto& [k, v] : *counts) s << '\t' << escaped(k) << '\t' << v;
    }
    s << '\n';
    return s.str();
}

// Cuts the line at its tabs and reads the fields in encode's order. On false, r may be partly
// filled, so the caller passes a fresh record for each line.
bool decode(const std::string& line, Game_Record& r) {
    std::vector<std::string> f;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            f.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field has no tab after it, so the loop leaves it in cur.
    f.push_back(cur);
    std::size_t at = 0;
    auto next = [&]() -> const std::string& {
        static const std::string none;
        // Past the end this gives an empty string, on which the number conversions throw. A line
        // cut short therefore ends in the catch below instead of reading outside f.
        return at < f.size() ? f[at++] : none;
    };
    try {
        r.seed = std::stoull(next());
        r.result = static_cast<Result>(std::stoi(next()));
        r.deaths = std::stoi(next());
        r.days = std::stoi(next());
        r.score = std::stod(next());
        r.note = next();
        const auto nw = std::stoul(next());
        for (std::size_t k = 0; k < nw; ++k) r.worth.push_back(std::stod(next()));
        const auto nd = std::stoul(next());
        for (std::size_t k = 0; k < nd; ++k) r.death_days.push_back(std::stoi(next()));
        const auto ne = std::stoul(next());
        for (std::size_t k = 0; k < ne; ++k) {
            Encounter e;
            e.kind = next();
            e.choice = next();
            e.ending = next();
            r.encounters.push_back(e);
        }
        const auto nr = std::stoul(next());
        for (std::size_t k = 0; k < nr; ++k) {
            // The key needs a statement of its own: in an assignment the right side is evaluated
            // first, so calling next() on both sides would take the value for the key.
            const std::string key = next();
            r.routes[key] = std::stod(next());
        }
        for (auto* counts : {&r.visits, &r.bought, &r.sold}) {
            const auto n = std::stoul(next());
            for (std::size_t k = 0; k < n; ++k) {
                const std::string key = next();
                (*counts)[key] = std::stoi(next());
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    // Fields left over mean the line does not have encode's shape, so it is refused as well.
    return at == f.size();
}

// Interpolates between the two nearest values; the input must be sorted already and q lie from 0
// to 1. For 10, 20, 30, 40 and q 0.25, pos is 0.75, so the result is 10 + 10 * 0.75 = 17.5.
double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double pos = q * static_cast<double>(sorted.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(pos));
    // At the last element there is no upper neighbour; hi stays on it and the interpolation adds
    // nothing.
    const auto hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (pos - static_cast<double>(lo));
}

}  // namespace

// Depends on the run's seed and the game's number alone, so a game gets the same seed with any
// number of jobs and when played again through o.only. The arithmetic is unsigned and may wrap.
std::uint64_t game_seed(std::uint64_t seed, long long game) {
    // splitmix64, so neighbouring games share nothing; 63 bits, as the script runner takes them.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(game + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return (z ^ (z >> 31)) & 0x7fffffffffffffffULL;
}

// Plays one chosen game, all games in this process, or all games spread over children. Except for
// the single game, the result has one slot per game, in game order. With children, a non-empty
// failure means that some slots may hold games nobody played.
std::vector<Game_Record> play_games(const Options& o, std::ostream& log, std::string& failure) {
    failure.clear();
    if (o.only >= 0) return {play_game(o, game_seed(o.seed, o.only))};
    std::vector<Game_Record> out(static_cast<std::size_t>(std::max(o.games, 0)));
    // Never more processes than games: 8 jobs for 3 games become 3. No games at all gives 1, which
    // takes the plain loop below and returns an empty list.
    const int jobs = std::clamp(o.jobs, 1, std::max(o.games, 1));
    auto play = [&](long long k) {
        Game_Record r = play_game(o, game_seed(o.seed, k));
        if (o.verbose)
            log << "game " << k << " seed " << r.seed << ": " << result_name(r.result) << ", day " << r.days
                << ", score " << r.score << (r.note.empty() ? "" : ", " + r.note) << std::endl;
        return r;
    };
    if (jobs == 1) {
        for (long long k = 0; k < o.games; ++k) out[static_cast<std::size_t>(k)] = play(k);
        return out;
    }
    // Each child plays every jobs-th game and writes its records down a pipe; the game keeps process-wide
    // state (the toolkit, fonts), so processes rather than threads.
    struct Child {
        pid_t pid;
        FILE* in;
    };
    std::vector<Child> children;
    // Text still buffered here would be copied into every child by fork and written again by each.
    log.flush();
    for (int j = 0; j < jobs; ++j) {
        int fds[2];
        if (pipe(fds) != 0) {
            failure = "cannot make a pipe for process " + std::to_string(j + 1) + ": " + std::strerror(errno);
            // Children already started are still read and waited for below; the games of those not
            // started are counted as lost there.
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* w = fdopen(fds[1], "w");
            // With 10 games and 4 jobs, child 1 plays games 1, 5 and 9.
            for (long long k = j; k < o.games; k += jobs) {
                // Ends the child just before the chosen game. With 10 games, 4 jobs and crash_game
                // 5, game 1 has been handed back, while 5 and 9 are reported as not played.
                if (k == o.crash_game) ::kill(::getpid(), SIGKILL);
                const std::string line = std::to_string(k) + '\t' + encode(play(k));
                std::fwrite(line.data(), 1, line.size(), w);
                // Flushed after each game, so a child that dies later loses only the games it had
                // not finished.
                std::fflush(w);
            }
            std::fclose(w);
            // Leaves without the exit handlers and stream buffers copied from the parent, which is
            // why the pipe is closed by hand first.
            _exit(0);
        }
        // The parent must drop its write end before the next fork; otherwise the pipe would never
        // reach its end for the reader, or a later child would hold it open.
        close(fds[1]);
        if (pid < 0) {
            failure = "cannot start process " + std::to_string(j + 1) + ": " + std::strerror(errno);
            close(fds[0]);
            break;
        }
        children.push_back({pid, fdopen(fds[0], "r")});
    }
    std::vector<bool> have(out.size(), false);
    for (std::size_t j = 0; j < children.size(); ++j) {
        Child& c = children[j];
        std::string line;
        int ch;
        // Children are read one after another. One whose pipe fills up waits for its turn, which
        // holds up nobody else, as each has its own pipe. A last line without its newline is
        // dropped.
        while ((ch = std::fgetc(c.in)) != EOF) {
            if (ch != '\n') {
                line += static_cast<char>(ch);
                continue;
            }
            const auto tab = line.find('\t');
            Game_Record r;
            if (tab != std::string::npos && decode(line.substr(tab + 1), r)) {
                const auto k = static_cast<std::size_t>(std::stoll(line.substr(0, tab)));
                if (k < out.size()) out[k] = std::move(r), have[k] = true;
            }
            line.clear();
        }
        std::fclose(c.in);
        int status = 0;
        // Reached only after the pipe has ended; collects the child's status so that it does not
        // stay behind as a zombie.
        waitpid(c.pid, &status, 0);
        std::string how;
        if (WIFSIGNALED(status)) how = "died of signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) how = "exited with status " + std::to_string(WEXITSTATUS(status));
        if (how.empty()) continue;
        if (!failure.empty()) failure += "; ";
        failure += "process " + std::to_string(j + 1) + " of " + std::to_string(jobs) + " " + how;
    }
    // The games nobody played: named, so that --only plays one where its fault shows.
    std::string lost;
    int n_lost = 0;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (have[k]) continue;
        if (++n_lost <= 10) lost += (lost.empty() ? "" : ", ") + std::to_string(k);
        // The slot still gets its seed, so the record tells which game is missing.
        out[k].seed = game_seed(o.seed, static_cast<long long>(k));
        out[k].note = "not played: its process failed";
    }
    if (n_lost > 0) {
        // Children can all exit with status 0 and a record still be absent or refused by decode.
        if (failure.empty()) failure = "the processes ended without handing back every game";
        failure += "; " + std::to_string(n_lost) + " game" + (n_lost == 1 ? "" : "s") + " not played (" + lost +
                   (n_lost > 10 ? ", ..." : "") + "; --only K plays game K alone)";
    }
    return out;
}

Summary summarize(const Options& o, const std::vector<Game_Record>& games) {
    Summary s;
    s.difficulty = o.difficulty;
    s.length = o.length;
    s.strategy = std::string(strategy_name(o.strategy));
    s.games = static_cast<int>(games.size());
    std::map<std::string, double> routes;
    double days = 0;
    for (const Game_Record& g : games) {
        switch (g.result) {
        case Result::won: ++s.won; break;
        case Result::lost_deaths: ++s.lost_deaths; break;
        case Result::lost_score: ++s.lost_score; break;
        case Result::unfinished: ++s.unfinished; break;
        }
        s.deaths += g.deaths;
        days += g.days;
        s.scores.push_back(g.score);
        (g.result == Result::won ? s.won_scores : s.lost_scores).push_back(g.score);
        for (const Encounter& e : g.encounters) {
            ++s.encounters[e.kind][e.ending];
            ++s.choices[e.kind + ": " + e.choice];
        }
        for (const auto& [k, v] : g.routes) routes[k] += v;
        for (const auto& [k, v] : g.visits) s.visits[k] += v;
        for (const auto& [k, v] : g.bought) s.bought[k] += v;
        for (const auto& [k, v] : g.sold) s.sold[k] += v;
    }
    if (!games.empty()) days /= static_cast<double>(games.size());
    s.days_mean = days;
    // quantile, front and back below all rely on this order.
    std::sort(s.scores.begin(), s.scores.end());
    s.score_min = s.scores.empty() ? 0 : s.scores.front();
    s.score_max = s.scores.empty() ? 0 : s.scores.back();
    s.score_q1 = quantile(s.scores, 0.25);
    s.score_median = quantile(s.scores, 0.5);
    s.score_q3 = quantile(s.scores, 0.75);
    s.routes.assign(routes.begin(), routes.end());
    std::sort(s.routes.begin(), s.routes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // The median game: the one whose score is the lower middle of all.
    if (!games.empty()) {
        std::vector<const Game_Record*> by_score;
        for (const Game_Record& g : games) by_score.push_back(&g);
        std::sort(by_score.begin(), by_score.end(), [](auto* a, auto* b) { return a->score < b->score; });
        // For 4 games this is index 1, a game really played, whereas score_median may lie between
        // two scores.
        const Game_Record& median = *by_score[(by_score.size() - 1) / 2];
        s.median_worth = median.worth;
        s.median_result = median.result;
        s.median_days = median.days;
        s.median_death_days = median.death_days;
        // Covers only the days the median game has. Games that ended sooner drop out of later
        // days, but the median itself always counts, so that_day is never empty.
        for (std::size_t day = 0; day < median.worth.size(); ++day) {
            std::vector<double> that_day;
            for (const Game_Record& g : games)
                if (day < g.worth.size()) that_day.push_back(g.worth[day]);
            std::sort(that_day.begin(), that_day.end());
            s.worth_q1.push_back(quantile(that_day, 0.25));
            s.worth_q3.push_back(quantile(that_day, 0.75));
        }
    }
    return s;
}

}  // namespace zv::autoplay
