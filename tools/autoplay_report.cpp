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
#include "ui/ui_images.h"

namespace zv::autoplay {

namespace {

namespace fs = std::filesystem;
using namespace ui_palette;

const char* const difficulty_names[] = {"Lightweight", "Midnight Toker", "Chronic", "Ascetic Holy Man"};

std::string difficulty_name(int d) { return d >= 1 && d <= 4 ? difficulty_names[d - 1] : "?"; }

std::string dollars(double v) {
    const double r = std::round(v);
    return Money(r == 0 ? 0.0 : r);
}

std::string percent(int part, int whole) {
    if (whole <= 0) return "-";
    std::ostringstream s;
    s << std::fixed << std::setprecision(1) << 100.0 * part / whole << "%";
    return s.str();
}

// Short money for the axes: $12k, $1.5M, -$3k.
std::string short_money(double v) {
    std::ostringstream s;
    const double a = std::fabs(v);
    s << (v < 0 ? "-$" : "$");
    if (a >= 1e6) s << std::setprecision(a >= 1e7 ? 0 : 1) << std::fixed << a / 1e6 << "M";
    else if (a >= 1e3) s << std::setprecision(0) << std::fixed << a / 1e3 << "k";
    else s << std::setprecision(0) << std::fixed << a;
    return s.str();
}

// Round steps for an axis from lo to hi: about five of them.
double nice_step(double span) {
    if (span <= 0) return 1;
    const double raw = span / 5;
    const double p = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * p) return m * p;
    return 10 * p;
}

struct Plot {
    double x0 = 110, y0 = 110, x1 = 920, y1 = 560;  // the plotting area
    double lo = 0, hi = 1;
    double y_of(double v) const { return y1 - (v - lo) / (hi - lo) * (y1 - y0); }
};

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

void y_axis(Canvas& c, Plot& p, double lo, double hi) {
    if (hi <= lo) hi = lo + 1;
    const double step = nice_step(hi - lo);
    p.lo = std::floor(lo / step) * step;
    p.hi = std::ceil(hi / step) * step;
    if (p.hi <= p.lo) p.hi = p.lo + step;
    Text_Style t;
    t.font = 13;
    t.color = neon_green;
    t.halign = align_right;
    t.valign = valign_middle;
    for (double v = p.lo; v <= p.hi + step / 2; v += step) {
        const double y = p.y_of(v);
        c.line(p.x0, y, p.x1, y, std::abs(v) < step / 2 ? purple : make_color(36, 24, 78), std::abs(v) < step / 2 ? 2 : 1);
        c.text(p.x0 - 8, y, short_money(v), t);
    }
}

bool draw_worth(Canvas& c, const Summary& s, const std::string& path) {
    frame_page(c, "Net worth of the median game",
               difficulty_name(s.difficulty) + ", " + std::to_string(s.length) + " days, " + s.strategy +
                   " player: cash + bank + property + vehicle / 2 - debt, on each day's first screen");
    Plot p;
    const auto& w = s.median_worth;
    if (w.empty()) return c.save_png(path);
    const auto [mn, mx] = std::minmax_element(w.begin(), w.end());
    y_axis(c, p, std::min(*mn, 0.0), std::max(*mx, 0.0));
    const int days = std::max(static_cast<int>(w.size()), 2);
    auto x_of = [&](double day) { return p.x0 + (day - 1) / (days - 1) * (p.x1 - p.x0); };
    Text_Style t;
    t.font = 13;
    t.color = neon_green;
    t.halign = align_center;
    const int day_step = days <= 31 ? 5 : days <= 91 ? 10 : days <= 181 ? 30 : 60;
    for (int d = 1; d <= days; d += (d == 1 ? day_step - 1 : day_step)) {
        c.line(x_of(d), p.y1, x_of(d), p.y1 + 5, neon_green);
        c.text(x_of(d), p.y1 + 8, "day " + std::to_string(d), t);
    }
    for (std::size_t k = 1; k < w.size(); ++k)
        c.line(x_of(static_cast<double>(k)), p.y_of(w[k - 1]), x_of(static_cast<double>(k + 1)), p.y_of(w[k]), neon_yellow, 3);
    for (std::size_t k = 0; k < w.size(); ++k)
        c.circle(x_of(static_cast<double>(k + 1)), p.y_of(w[k]), 3.5, neon_yellow, make_color(200, 150, 20));
    t.halign = align_right;
    t.font = 15;
    t.color = neon_yellow;
    c.text(p.x1, p.y0 - 4, "last day: " + dollars(w.back()), t);
    return c.save_png(path);
}

bool draw_scores(Canvas& c, const Summary& s, const std::string& path) {
    frame_page(c, "Final scores",
               difficulty_name(s.difficulty) + ", " + std::to_string(s.length) + " days, " + s.strategy + " player, " +
                   std::to_string(s.games) + " games: " + std::to_string(s.won) + " won (" + percent(s.won, s.games) + ")");
    Plot p;
    p.y1 = 540;
    if (s.scores.empty()) return c.save_png(path);
    double lo = s.scores.front(), hi = s.scores.back();
    if (hi <= lo) hi = lo + 1;
    int bins = 24;
    const double width = (hi - lo) / bins;
    // Score 0 falls on the edge of a bin, so that a bar is all wins or all losses.
    if (lo < 0 && hi > 0) {
        lo = -std::ceil(-lo / width) * width;
        bins = static_cast<int>(std::ceil((hi - lo) / width - 1e-9));
        hi = lo + bins * width;
    }
    std::vector<int> count(bins, 0);
    for (double v : s.scores) ++count[static_cast<std::size_t>(std::clamp(static_cast<int>((v - lo) / width), 0, bins - 1))];
    const int most = *std::max_element(count.begin(), count.end());
    Text_Style t;
    t.font = 13;
    t.color = neon_green;
    t.halign = align_right;
    t.valign = valign_middle;
    const double cstep = std::max(1.0, std::ceil(nice_step(most)));
    const double top = std::ceil(most / cstep) * cstep;
    for (double v = 0; v <= top + cstep / 2; v += cstep) {
        const double y = p.y1 - v / top * (p.y1 - p.y0);
        c.line(p.x0, y, p.x1, y, make_color(36, 24, 78));
        c.text(p.x0 - 8, y, std::to_string(static_cast<int>(v)), t);
    }
    const double bw = (p.x1 - p.x0) / bins;
    for (int b = 0; b < bins; ++b) {
        if (!count[static_cast<std::size_t>(b)]) continue;
        const double x = p.x0 + b * bw;
        const double y = p.y1 - count[static_cast<std::size_t>(b)] / top * (p.y1 - p.y0);
        const double mid = lo + (b + 0.5) * width;
        const Color face = mid > 0 ? neon_green : neon_pink;
        c.round_rect(x + 2, y, x + bw - 2, p.y1, 4, 4, face);
        c.round_rect(x + 2, y, x + bw - 2, p.y1, 4, 4, make_color(255, 255, 255), true);
    }
    // The win line: a final score above 0.
    if (lo < 0 && hi > 0) {
        const double x0 = p.x0 + (0 - lo) / (hi - lo) * (p.x1 - p.x0);
        c.line(x0, p.y0, x0, p.y1, neon_yellow, 2);
        Text_Style z = t;
        z.halign = align_left;
        z.color = neon_yellow;
        c.text(x0 + 4, p.y0 + 8, "score 0", z);
    }
    t.halign = align_center;
    t.valign = valign_top;
    for (int k = 0; k <= 4; ++k) {
        const double v = lo + (hi - lo) * k / 4;
        const double x = p.x0 + (p.x1 - p.x0) * k / 4;
        c.line(x, p.y1, x, p.y1 + 5, neon_green);
        t.halign = k == 0 ? align_left : k == 4 ? align_right : align_center;
        c.text(x, p.y1 + 8, short_money(v), t);
    }
    t.halign = align_center;
    t.color = neon_yellow;
    t.font = 15;
    c.text(480, p.y1 + 34,
           "median " + dollars(s.score_median) + "   quartiles " + dollars(s.score_q1) + " to " + dollars(s.score_q3), t);
    return c.save_png(path);
}

}  // namespace

// "  visits (a game):  bank 120 (4.0), ATM 0 (0.0), ...": every kind, the total and the mean of a game.
template <std::size_t N>
void counts_line(std::ostream& o, const char* title, const char* const (&kinds)[N], const std::map<std::string, int>& n,
                 int games) {
    o << "  " << title << ":";
    for (const char* k : kinds) {
        const auto it = n.find(k);
        const int c = it == n.end() ? 0 : it->second;
        o << "  " << k << " " << c << " (" << std::fixed << std::setprecision(1) << (games > 0 ? double(c) / games : 0.0) << ")";
    }
    o << "\n";
}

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
        for (const auto& [kind, endings] : s.encounters) {
            int n = 0;
            for (const auto& [e, c] : endings) n += c;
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
        for (std::size_t k = 0; k < s.routes.size() && k < 5; ++k)
            o << "    " << std::left << std::setw(34) << s.routes[k].first << std::right << dollars(s.routes[k].second) << "\n";
        o << "\n";
    }
    return o.str();
}

bool write_report(const std::string& folder, const std::vector<Summary>& all,
                  const std::vector<std::vector<Game_Record>>& games, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    {
        std::ofstream t(fs::path(folder) / "report.txt");
        t << report_text(all);
        if (!t) {
            error = "cannot write " + (fs::path(folder) / "report.txt").string();
            return false;
        }
    }
    {
        std::ofstream csv(fs::path(folder) / "games.csv");
        csv << "difficulty,length,strategy,seed,result,deaths,days,score,encounters,note\n";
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
    Canvas& c = session.engine->canvas;
    for (const Summary& s : all) {
        const std::string tag = std::to_string(s.difficulty) + "-" + std::to_string(s.length);
        const fs::path worth = fs::path(folder) / ("worth-" + tag + ".png");
        const fs::path scores = fs::path(folder) / ("scores-" + tag + ".png");
        if (!draw_worth(c, s, worth.string()) || !draw_scores(c, s, scores.string())) {
            error = "cannot write the pictures in " + folder;
            return false;
        }
    }
    return true;
}

}  // namespace zv::autoplay
