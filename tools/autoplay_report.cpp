// The report of a run: a text table, one line per game, and two pictures per difficulty drawn with the
// game's own canvas in the game's look.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "autoplay.h"
#include "engine/backend/headless/headless_session.h"
#include "market/money.h"
#include "ui/chart_axis.h"
#include "ui/money_chart.h"
#include "ui/ui_images.h"

namespace zv::autoplay {

namespace {

namespace fs = std::filesystem;
using namespace ui_palette;

// Entry 0 belongs to difficulty 1, so the order here must follow the difficulty numbers.
const char* const difficulty_names[] = {"Lightweight", "Midnight Toker", "Chronic", "Ascetic Holy Man"};

// Difficulties count from 1, hence the d - 1. A number outside 1 to 4 gives "?" instead of reading
// past the array.
std::string difficulty_name(int d) { return d >= 1 && d <= 4 ? difficulty_names[d - 1] : "?"; }

// Rounds to whole dollars. A value such as -0.4 rounds to negative zero, which compares equal to 0
// and is replaced by plain 0.0, so that no minus sign can come with a zero.
std::string dollars(double v) {
    const double r = std::round(v);
    return Money(r == 0 ? 0.0 : r);
}

// A whole of zero or less gives "-", which avoids the division. The 100.0 comes first to make the
// sum floating point: 1 of 3 gives "33.3%", where integer division would give 0.
std::string percent(int part, int whole) {
    if (whole <= 0) return "-";
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << 100.0 * part / whole << "%";
    return s.str();
}

struct Plot {
    double x0 = 110, y0 = 110, x1 = 920, y1 = 560;  // the plotting area
    double lo = 0, hi = 1;
    // Pixel y grows downward, so lo lands on y1 and hi on y0. With the default values 0.5 gives
    // 560 - 0.5 * 450 = 335. hi must differ from lo.
    double y_of(double v) const { return y1 - (v - lo) / (hi - lo) * (y1 - y0); }
};

// Paints the whole 960 by 640 page, so it has to run before anything else is drawn. It also covers
// the previous picture, since write_report uses one canvas for all of them.
void frame_page(Canvas& c, const std::string& title, const std::string& subtitle) {
    c.rect4(0, 0, 960, 640, navy, navy, deep_purple, deep_purple);
    c.round_rect(40, 24, 920, 86, 14, 14, make_color(24, 14, 58));
    c.round_rect(40, 24, 920, 86, 14, 14, purple, true);
    Text_Style t;
    t.font = 26;
    t.bold = true;
    t.color = neon_yellow;
    t.halign = align_center;
    c.text(480, 30, title, t);
    t.font = 16;
    t.bold = false;
    t.color = neon_green;
    c.text(480, 62, subtitle, t);
    c.round_rect(60, 96, 940, 620, 16, 16, make_color(10, 8, 32));
    c.round_rect(60, 96, 940, 620, 16, 16, make_color(70, 30, 120), true);
}

bool draw_worth(Canvas& c, const Summary& s, const std::string& path) {
    frame_page(c, "Net worth by day",
               difficulty_name(s.difficulty) + ", " + std::to_string(s.length) + " days, " + s.strategy + " player, " +
                   std::to_string(s.games) + " games: the median game, and the middle half of all games");
    Money_Chart m;
    m.first_day = 1;
    // At least 2, so that the axis spans a day even for a game of length 1.
    m.last_day = std::max(s.length, 2);
    m.values = s.median_worth;
    m.band_lo = s.worth_q1;
    m.band_hi = s.worth_q3;
    m.x_title = "day of the game";
    m.y_title = "net worth";
    m.plate = false;
    // One mark for each day on which the median game had a death.
    for (int d : s.median_death_days) m.marks.push_back({d, "died", neon_pink});
    draw_money_chart(c, {70, 104, 860, 476}, m);
    Text_Style t;
    t.font = 13;
    t.color = make_color(190, 190, 230);
    t.halign = align_center;
    c.text(500, 586, "net worth = cash + bank + property + vehicle / 2 + the load at what it cost - debt, at each day's end", t);
    t.color = neon_yellow;
    t.font = 15;
    std::string end = "the median game ";
    // Only a median game lost by deaths gets the first wording; every other result gets "ended
    // with". Both test for an empty worth list, because back() on an empty vector is undefined,
    // and show 0 instead.
    if (s.median_result == Result::lost_deaths)
        end += "died a third time on day " + std::to_string(s.median_days) + ": game over with " + dollars(s.median_worth.empty() ? 0 : s.median_worth.back());
    else
        end += "ended with " + dollars(s.median_worth.empty() ? 0 : s.median_worth.back());
    c.text(500, 602, end, t);
    return c.save_png(path);
}

// Draws a histogram with the lost and won games of each bin stacked in one bar. s.scores must be
// sorted ascending, since its front and back are taken as the lowest and highest score.
bool draw_scores(Canvas& c, const Summary& s, const std::string& path) {
    frame_page(c, "Final scores",
               difficulty_name(s.difficulty) + ", " + std::to_string(s.length) + " days, " + s.strategy + " player, " +
                   std::to_string(s.games) + " games: " + std::to_string(s.won) + " won (" + percent(s.won, s.games) + ")");
    // With no games the page is saved with its frame and headings only; front() and back() below
    // need at least one score.
    if (s.scores.empty()) return c.save_png(path);
    // Bins a round width wide, one edge on 0, so that each bar is all above or all below it.
    double lo = std::min(s.scores.front(), 0.0), hi = std::max(s.scores.back(), 0.0);
    // Happens when every score is 0; the range becomes 0 to 1000, so that no later step divides by
    // zero.
    if (hi <= lo) hi = lo + 1000;
    const double width = nice_step(hi - lo, 24);
    // Widens the range outward to whole multiples of the width, which puts an edge on 0. Scores
    // from -3200 to 8100 with a width of 500 give -3500 to 8500, or 24 bins.
    lo = std::floor(lo / width) * width;
    hi = std::max(std::ceil(hi / width) * width, lo + width);
    // The quotient is whole except for floating-point error, so it is rounded; truncating could
    // lose a bin.
    const int bins = std::clamp(static_cast<int>(std::lround((hi - lo) / width)), 1, 60);
    std::vector<int> won(static_cast<std::size_t>(bins), 0), lost(static_cast<std::size_t>(bins), 0);
    // A score equal to hi would land one past the end, so it is clamped into the last bin. A score
    // of exactly 0 goes into the bin that starts at 0, to the right of the edge.
    auto bin_of = [&](double v) { return static_cast<std::size_t>(std::clamp(static_cast<int>(std::floor((v - lo) / width)), 0, bins - 1)); };
    for (double v : s.won_scores) ++won[bin_of(v)];
    for (double v : s.lost_scores) ++lost[bin_of(v)];
    // Starts at 1 so that top, which y_of divides by, cannot be 0.
    int most = 1;
    for (int b = 0; b < bins; ++b) most = std::max(most, won[static_cast<std::size_t>(b)] + lost[static_cast<std::size_t>(b)]);

    // Games are whole, so the grid never steps by less than 1. With a tallest bar of 17 and a step
    // of 5, top becomes 20.
    const double cstep = std::max(1.0, nice_step(most, 5));
    const double top = std::ceil(most / cstep) * cstep;
    const std::vector<double> xticks = axis_ticks(lo, hi, nice_step(hi - lo, 6));
    // A single tick has no neighbour to measure from, so the bin width stands in.
    const double xstep = xticks.size() > 1 ? xticks[1] - xticks[0] : width;
    const double largest = std::max(std::fabs(lo), std::fabs(hi));
    Text_Style t;
    t.font = 13;
    t.color = neon_green;
    double count_w = c.measure(std::to_string(static_cast<int>(top)), 13).w;
    Plot p;
    // The left edge moves right with the width of the largest count, to leave room for the labels
    // and the sideways title.
    p.x0 = 70 + 24 + count_w + 8;
    // Tick labels are centred, so half the width of the label for hi is kept free on the right.
    p.x1 = 920 - c.measure(axis_money(hi, xstep, largest), 13).w / 2;
    p.y0 = 120;
    p.y1 = 520;
    auto x_of = [&](double v) { return p.x0 + (v - lo) / (hi - lo) * (p.x1 - p.x0); };
    // Counts rise from p.y1: with top at 20, a count of 5 sits at 520 - 5 / 20 * 400 = 420.
    auto y_of = [&](double n) { return p.y1 - n / top * (p.y1 - p.y0); };
    t.halign = align_right;
    t.valign = valign_middle;
    // The extra half step keeps the top grid line if repeated adding overshoots it slightly.
    for (double v = 0; v <= top + cstep / 2; v += cstep) {
        c.line(p.x0, y_of(v), p.x1, y_of(v), make_color(36, 24, 78));
        c.text(p.x0 - 6, y_of(v), std::to_string(static_cast<int>(v)), t);
    }
    const double bw = (p.x1 - p.x0) / bins;
    // The gap is taken from both sides of a bar, so it shrinks with the bar: a bar 5 wide keeps 3,
    // and one of 4 or less has no gap.
    const double gap = bw > 8 ? 2 : bw > 4 ? 1 : 0;
    for (int b = 0; b < bins; ++b) {
        const int w = won[static_cast<std::size_t>(b)], l = lost[static_cast<std::size_t>(b)];
        const double x = p.x0 + b * bw;
        // Lost games stand on the axis and won games start where they stop, at y_of(l). A zero
        // count is skipped, so no empty rectangle is drawn.
        if (l) c.round_rect(x + gap, y_of(l), x + bw - gap, p.y1, 3, 3, neon_pink);
        if (w) c.round_rect(x + gap, y_of(l + w), x + bw - gap, y_of(l), 3, 3, neon_green);
    }
    // The line a game must end above to be won.
    if (lo < 0 && hi > 0) {
        // Drawn after the bars so that it stays visible over them.
        c.line(x_of(0), p.y0, x_of(0), p.y1, neon_yellow, 2);
        Text_Style z = t;
        z.halign = align_left;
        z.color = neon_yellow;
        c.text(x_of(0) + 4, p.y0 + 8, "score 0", z);
    }
    t.halign = align_center;
    t.valign = valign_top;
    for (double v : xticks) {
        // Drops ticks beyond the range, with half a step of tolerance so that rounding does not
        // lose one at either end.
        if (v < lo - xstep / 2 || v > hi + xstep / 2) continue;
        c.line(x_of(v), p.y1, x_of(v), p.y1 + 5, neon_green);
        c.text(x_of(v), p.y1 + 8, axis_money(v, xstep, largest), t);
    }
    Text_Style title = t;
    title.font = 14;
    title.bold = true;
    title.color = neon_yellow;
    c.text((p.x0 + p.x1) / 2, p.y1 + 28, "final score (bars " + axis_money(width, width, width) + " wide)", title);
    title.angle = 90;
    title.valign = valign_middle;
    // The count labels begin at about x = 96, so the turned title at 82 stays clear of them.
    c.text(82, (p.y0 + p.y1) / 2, "games", title);
    // The key: what the colours say.
    Text_Style key = t;
    key.halign = align_left;
    key.valign = valign_middle;
    key.color = make_color(230, 230, 250);
    // The key is placed from the right edge of the plot, so it moves when p.x1 does.
    c.round_rect(p.x1 - 150, p.y0 - 2, p.x1 - 136, p.y0 + 12, 3, 3, neon_green);
    c.text(p.x1 - 130, p.y0 + 5, "won", key);
    c.round_rect(p.x1 - 86, p.y0 - 2, p.x1 - 72, p.y0 + 12, 3, 3, neon_pink);
    c.text(p.x1 - 66, p.y0 + 5, "lost", key);
    t.color = neon_yellow;
    t.font = 15;
    // The font then shrinks from 15 until the line fits 840 pixels, but goes no lower than 10.
    std::string line = "median " + dollars(s.score_median) + "   middle half " + dollars(s.score_q1) + " to " + dollars(s.score_q3);
    while (t.font > 10 && c.measure(line, t.font).w > 840) --t.font;
    c.text(480, 578, line, t);
    return c.save_png(path);
}

}  // namespace

// "  visits (a game):  bank 120 (4.0), ATM 0 (0.0), ...": every kind, the total and the mean of a game.
template <std::size_t N>
void counts_line(std::ostream& o, const char* title, const char* const (&kinds)[N], const std::map<std::string, int>& n,
                 int games) {
    o << "  " << title << ":";
    for (const char* k : kinds) {
        // A kind missing from the map counts as 0 and is still printed. A name in the map that is
        // not among the kinds is not shown.
        const auto it = n.find(k);
        const int c = it == n.end() ? 0 : it->second;
        // The mean is 0.0 when there are no games. The cast keeps the fraction: 50 visits in 20
        // games print as 2.5.
        o << "  " << k << " " << c << " (" << std::fixed << std::setprecision(1) << (games > 0 ? double(c) / games : 0.0) << ")";
    }
    o << "\n";
}

// Builds one block of text for each summary, in the order given, and returns it without touching
// any file.
std::string report_text(const std::vector<Summary>& all) {
    std::ostringstream o;
    for (const Summary& s : all) {
        o << "== " << difficulty_name(s.difficulty) << " (" << s.difficulty << "), " << s.length << " days, "
          << s.strategy << " player: " << s.games << " games\n";
        o << "  won " << s.won << " (" << percent(s.won, s.games) << "), lost by deaths " << s.lost_deaths << " ("
          << percent(s.lost_deaths, s.games) << "), lost on score " << s.lost_score << " ("
          << percent(s.lost_score, s.games) << "), unfinished " << s.unfinished << "\n";
        o << "  deaths " << s.deaths << " in all; days survived " << std::fixed << std::setprecision(1) << s.days_mean
          << " on average\n";
        o << "  final score: min " << dollars(s.score_min) << ", q1 " << dollars(s.score_q1) << ", median "
          << dollars(s.score_median) << ", q3 " << dollars(s.score_q3) << ", max " << dollars(s.score_max) << "\n";
        o << "  encounters:";
        if (s.encounters.empty()) o << " none";
        o << "\n";
        // The endings are summed first because the total is printed ahead of them: two endings
        // with 3 and 2 give 5.
        for (const auto& [kind, endings] : s.encounters) {
            int n = 0;
            for (const auto& [e, c] : endings) n += c;
            // setw holds for one item only, but left stays in force, so right is set again before
            // the number.
            o << "    " << std::left << std::setw(11) << kind << std::right << std::setw(6) << n << ":";
            for (const auto& [e, c] : endings) o << "  " << e << " " << c;
            o << "\n";
        }
        if (!s.choices.empty()) {
            o << "  choices:";
            for (const auto& [k, c] : s.choices) o << "  " << k << " " << c;
            o << "\n";
        }
        o << "  services, purchases and sales, in all (and in a game):\n";
        counts_line(o, "  visits", service_kinds, s.visits, s.games);
        counts_line(o, "  bought", purchase_kinds, s.bought, s.games);
        counts_line(o, "  sold  ", sale_kinds, s.sold, s.games);
        o << "  routes that made the most money:\n";
        // Takes the first five as they stand, without sorting, so s.routes must already be ordered
        // by money, highest first.
        for (std::size_t k = 0; k < s.routes.size() && k < 5; ++k)
            o << "    " << std::left << std::setw(34) << s.routes[k].first << std::right << dollars(s.routes[k].second) << "\n";
        o << "\n";
    }
    return o.str();
}

// Writes the text, the table and then the pictures, and stops at the first failure with error
// filled in; files already written stay. games[k] must hold the records behind all[k].
bool write_report(const std::string& folder, const std::vector<Summary>& all,
                  const std::vector<std::vector<Game_Record>>& games, std::string& error) {
    std::error_code ec;
    // This overload reports through ec instead of throwing, and a folder that already exists is
    // not an error.
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    {
        std::ofstream t(fs::path(folder) / "report.txt");
        t << report_text(all);
        // A file that failed to open ignores the writes and stays in a failed state, so this one
        // test covers opening too.
        if (!t) {
            error = "cannot write " + (fs::path(folder) / "report.txt").string();
            return false;
        }
    }
    {
        std::ofstream csv(fs::path(folder) / "games.csv");
        csv << "difficulty,length,strategy,seed,result,deaths,days,score,encounters,note\n";
        // Stops at the shorter of the two lists, so neither is read past its end.
        for (std::size_t k = 0; k < all.size() && k < games.size(); ++k)
            for (const Game_Record& g : games[k])
                csv << all[k].difficulty << ',' << all[k].length << ',' << all[k].strategy << ',' << g.seed << ','
                    << result_name(g.result) << ',' << g.deaths << ',' << g.days << ',' << std::fixed
                    << std::setprecision(2) << g.score << ',' << g.encounters.size() << ",\"" << g.note << "\"\n";
        if (!csv) {
            error = "cannot write games.csv";
            return false;
        }
    }
    Headless_Session session;
    // The canvas belongs to the session's engine, so session must outlive this reference. One
    // session serves all the pictures.
    Canvas& c = session.engine->canvas;
    for (const Summary& s : all) {
        // Difficulty 2 with 30 days gives worth-2-30.png and scores-2-30.png.
        const std::string tag = std::to_string(s.difficulty) + "-" + std::to_string(s.length);
        const fs::path worth = fs::path(folder) / ("worth-" + tag + ".png");
        const fs::path scores = fs::path(folder) / ("scores-" + tag + ".png");
        // If the first picture fails, the second is not tried.
        if (!draw_worth(c, s, worth.string()) || !draw_scores(c, s, scores.string())) {
            error = "cannot write the pictures in " + folder;
            return false;
        }
    }
    return true;
}

}  // namespace zv::autoplay
