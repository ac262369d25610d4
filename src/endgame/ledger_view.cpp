/*
 * Turns the game's ledger into what the two end-screen plates show. The free functions are pure:
 * one builds a chart from the ledger's days and entries, the other sums the entries in a single
 * pass and words the totals as short lines. The two views hold a reference to the game and call
 * these functions from their draw routines. The chart is rebuilt on each frame, while the story is
 * wrapped into rows once and those rows are drawn from then on.
 */
#include "endgame/ledger_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "market/money.h"
#include "state/game.h"
#include "ui/ui_images.h"

namespace zv {

using namespace ui_palette;

namespace {

// Whole numbers with commas: "2,340".
std::string grouped(double v) {
    // Money puts a minus before the dollar sign, so only the "$" is cut out and the text on both
    // sides is kept: -2340.4 rounds to "-$2,340" and becomes "-2,340".
    const std::string m = Money(std::round(v));
    return m.substr(0, m.find('$')) + m.substr(m.find('$') + 1);
}

std::string times(int n) { return n == 1 ? "once" : n == 2 ? "twice" : std::to_string(n) + " times"; }

}  // namespace

Money_Chart ledger_chart(const Ledger& l, double length) {
    Money_Chart m;
    // The span covers at least one day, even for an empty ledger: with first_day 1 and length 0,
    // last_day becomes 2. With length 30 and a last ledger day of 31 it is 31.
    m.first_day = l.first_day;
    // A last drive may run past the game's last day: the chart goes as far as the ledger.
    m.last_day = std::max({static_cast<int>(length), l.first_day + 1, l.days.empty() ? 1 : l.days.back().day});
    for (const Ledger_Day& d : l.days) m.values.push_back(d.worth());
    for (const Ledger_Entry& e : l.entries) {
        if (e.kind == Ledger_Kind::death) m.marks.push_back({e.day, "died", neon_pink});
        if (e.kind == Ledger_Kind::jail) m.marks.push_back({e.day, "jail", make_color(120, 200, 255)});
    }
    // Entries are marked in ledger order; the stable sort keeps that order for a death and an
    // arrest on the same day.
    std::stable_sort(m.marks.begin(), m.marks.end(), [](const Chart_Mark& a, const Chart_Mark& b) { return a.day < b.day; });
    m.x_title = "day";
    m.y_title = "net worth";
    return m;
}

std::vector<std::string> ledger_story(const Ledger& l, double odometer) {
    std::vector<std::string> out;
    // Points into the ledger's own entries, which stay unchanged here. The strict comparison below
    // keeps the earlier of two equal sales.
    const Ledger_Entry* best = nullptr;
    double bought = 0, sold = 0, shops = 0, sold_back = 0;
    int trips = 0, jail = 0;
    std::vector<int> deaths;
    // Both maps are sorted by text, so encounters and their endings are listed alphabetically, not
    // in the order they happened.
    std::map<std::string, std::map<std::string, int>> met;  // who -> how it ended -> times
    for (const Ledger_Entry& e : l.entries) {
        switch (e.kind) {
        case Ledger_Kind::sold:
            sold += e.amount;
            if (!best || e.amount > best->amount) best = &e;
            break;
        case Ledger_Kind::bought: bought += e.amount; break;
        case Ledger_Kind::purchase: shops += e.amount; break;
        case Ledger_Kind::property_sold: sold_back += e.amount; break;
        case Ledger_Kind::trip: ++trips; break;
        case Ledger_Kind::jail: ++jail; break;
        case Ledger_Kind::death: deaths.push_back(e.day); break;
        case Ledger_Kind::encounter: {
            // "gang: robbed" counts under "gang" with the ending "robbed", the 2 skipping colon
            // and space. Without a colon the whole text is the kind and the ending is "?".
            const auto colon = e.what.find(": ");
            ++met[e.what.substr(0, colon)][colon == std::string::npos ? "?" : e.what.substr(colon + 2)];
            break;
        }
        }
    }
    if (best)
        out.push_back("Best sale: " + grouped(best->quantity) + " lbs of " + best->what + " for " +
                      Money(std::round(best->amount)) + " on day " + std::to_string(best->day));
    else
        out.push_back("Not a pound sold");
    out.push_back("Weed bought: " + Money(std::round(bought)) + ", sold: " + Money(std::round(sold)));
    if (shops > 0 || sold_back > 0)
        out.push_back("Shops: " + Money(std::round(shops)) + " spent" +
                      (sold_back > 0 ? ", " + Money(std::round(sold_back)) + " back" : ""));
    out.push_back("Drove " + grouped(odometer) + " miles in " + std::to_string(trips) + (trips == 1 ? " trip" : " trips"));
    out.push_back("Nights in jail: " + std::to_string(jail));
    if (met.empty()) out.push_back("Nobody stopped you on the road");
    static const std::map<std::string, std::string> who = {
        {"police", "The police"}, {"gang", "Gangs"}, {"collectors", "The collectors"}};
    // Two "fined" and one "released" under "police" give n = 3 and the line "The police, 3 times:
    // fined 2, released"; a single ending carries no number. A kind not in the table above is
    // shown under its own name.
    for (const auto& [kind, endings] : met) {
        int n = 0;
        std::string how;
        for (const auto& [ending, k] : endings) {
            n += k;
            how += (how.empty() ? "" : ", ") + ending + (k > 1 ? " " + std::to_string(k) : "");
        }
        const auto name = who.find(kind);
        out.push_back((name == who.end() ? kind : name->second) + ", " + times(n) + ": " + how);
    }
    if (!deaths.empty()) {
        // "Died on days 4 and 12", "Died on day 30 (3 times)".
        std::vector<std::pair<int, int>> on;  // day, deaths that day
        // Only neighbouring equal days are merged, so this relies on deaths being in day order: 4,
        // 4, 12 become {4, 2}, {12, 1}.
        for (int d : deaths)
            if (!on.empty() && on.back().first == d) ++on.back().second;
            else on.push_back({d, 1});
        std::string days;
        // Commas separate the days except before the last, which gets "and": "4, 9 and 12".
        for (std::size_t k = 0; k < on.size(); ++k)
            days += (k == 0 ? "" : k + 1 == on.size() ? " and " : ", ") + std::to_string(on[k].first) +
                    (on[k].second > 1 ? " (" + std::to_string(on[k].second) + " times)" : "");
        // The plural follows the number of different days, not of deaths.
        out.push_back("Died on day" + std::string(on.size() > 1 ? "s " : " ") + days);
    }
    return out;
}

Ledger_Chart_View::Ledger_Chart_View(Game& g, double w, double h) : Instance("Ledger_Chart_View"), g_(g) {
    box_w = w;
    box_h = h;
}

void Ledger_Chart_View::on_draw(Canvas& c) {
    Money_Chart m = ledger_chart(g_.ledger, g_.state.length);
    m.font = 12;
    draw_money_chart(c, bounds(), m);
}

Ledger_Story_View::Ledger_Story_View(Game& g, double w, double h) : Instance("Ledger_Story_View"), g_(g) {
    box_w = w;
    box_h = h;
}

void Ledger_Story_View::on_draw(Canvas& c) {
    const Rect b = bounds();
    c.round_rect(b.x, b.y, b.x + b.w - 1, b.y + b.h - 1, 14, 14, make_color(10, 8, 32));
    c.round_rect(b.x, b.y, b.x + b.w - 1, b.y + b.h - 1, 14, 14, make_color(70, 30, 120), true);
    Text_Style t;
    t.font = 18;
    t.bold = true;
    t.color = neon_yellow;
    t.halign = align_center;
    c.text(b.x + b.w / 2, b.y + 10, "How it went", t);
    t.bold = false;
    t.halign = align_left;
    t.color = neon_green;
    // Each line wrapped at the plate's width, the words after the first row indented.
    t.font = 14;
    const double h = c.line_height(t.font), room = b.w - 24;
    // The game is over on these screens: the story is laid out once, on the first frame, not every frame.
    if (!laid_out_) {
        laid_out_ = true;
        double line_y = 42;
        for (const std::string& line : ledger_story(g_.ledger, g_.state.odometer)) {
            std::string rest = line;
            bool first = true;
            // Each pass takes one row off the front of `rest`. Rows after the first are 14
            // narrower because they are drawn 14 further right.
            while (!rest.empty()) {
                const double width = first ? room : room - 14;
                std::size_t cut = rest.size();
                // Steps back one blank at a time until the text fits. Searching from cut - 1
                // passes over the blank already tried, so the loop must end. A first word wider
                // than the row has no blank to cut at and stays whole.
                while (cut > 0 && c.measure(rest.substr(0, cut), t.font).w > width) {
                    const auto blank = rest.rfind(' ', cut - 1);
                    if (blank == std::string::npos || blank == 0) break;
                    cut = blank;
                }
                // Leaves only the inner loop; line_y is unchanged, so the same test below then
                // ends the outer one and the remaining story is dropped.
                if (line_y + h > b.h - 8) break;
                rows_.push_back({first ? 0.0 : 14.0, line_y, rest.substr(0, cut)});
                line_y += h + 2;
                // The blank at the cut is dropped, so the next row starts on a word. When
                // everything fitted, `rest` becomes empty and the line is done.
                rest = cut < rest.size() ? rest.substr(cut + 1) : "";
                first = false;
            }
            if (line_y + h > b.h - 8) break;
            line_y += 5;
        }
    }
    // Rows are stored relative to the plate and placed by its current corner, so they follow it if
    // it moves. The font must be the one they were measured in.
    for (const Row& r : rows_) c.text(b.x + 12 + r.dx, b.y + r.y, r.text, t);
}

}  // namespace zv
