/*
 * Turns a game's ledger into one line of text and back into a chart. Saving appends a line to the
 * charts file; reading goes through all its lines for a key; the view reads again when another row
 * is chosen in the list. Writer and parser share a layout of six tab-separated fields, so a change
 * to one needs the same change in the other.
 */
#include "endgame/hiscore_charts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "endgame/ledger_view.h"
#include "state/game.h"
#include "ui/ui_images.h"
#include "ui/ui_list_base.h"

namespace zv {

namespace {

// Keeps empty pieces: "a,,b" gives three and an empty text gives one. The pieces are views into s,
// so the text must outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    while (true) {
        const auto at = s.find(sep);
        out.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

std::optional<double> number(std::string_view s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text has to be a number, so "12x" and an empty piece are refused. from_chars also
    // accepts "inf" and "nan", hence the test for a finite value.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> a_day(std::string_view s) {
    auto v = number(s);
    if (!v || *v != std::floor(*v) || *v < 1 || *v > 400) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

// The fields are key, first day, last day, values, days of death, days of jail. A worth of 12346
// is written as 1.235e+04. A game without deaths or arrests still writes both tabs, which keeps
// the count at six.
std::string hiscore_chart_line(std::size_t key, const Ledger& l, double length) {
    const Money_Chart m = ledger_chart(l, length);
    std::string line = std::to_string(key) + "\t" + std::to_string(m.first_day) + "\t" + std::to_string(m.last_day) + "\t";
    char buf[32];
    for (std::size_t k = 0; k < m.values.size(); ++k) {
        std::snprintf(buf, sizeof buf, "%.4g", m.values[k]);
        line += (k ? "," : "") + std::string(buf);
    }
    for (std::string_view word : {"died", "jail"}) {
        line += "\t";
        bool first = true;
        for (const Chart_Mark& mark : m.marks)
            if (mark.label == word) line += (first ? "" : ",") + std::to_string(mark.day), first = false;
    }
    return line;
}

std::optional<Money_Chart> hiscore_chart_of(std::string_view line, std::size_t key) {
    const auto f = split(line, '\t');
    if (f.size() != 6 || f[0] != std::to_string(key)) return std::nullopt;
    Money_Chart m;
    auto first = a_day(f[1]), last = a_day(f[2]);
    if (!first || !last || *last < *first) return std::nullopt;
    m.first_day = *first;
    m.last_day = *last;
    // Splitting an empty field would give one empty piece, which number() refuses, and the line
    // would be lost.
    if (!f[3].empty())
        for (std::string_view v : split(f[3], ',')) {
            auto n = number(v);
            if (!n) return std::nullopt;
            m.values.push_back(*n);
        }
    // Days 1 to 30 allow at most 30 values; fewer are accepted.
    if (static_cast<int>(m.values.size()) > *last - *first + 1) return std::nullopt;
    const std::pair<std::size_t, Chart_Mark> kinds[] = {{4, {1, "died", ui_palette::neon_pink}},
                                                        {5, {1, "jail", make_color(120, 200, 255)}}};
    for (const auto& [column, mark] : kinds) {
        if (f[column].empty()) continue;
        for (std::string_view d : split(f[column], ',')) {
            auto day = a_day(d);
            if (!day) return std::nullopt;
            Chart_Mark k = mark;
            k.day = *day;
            m.marks.push_back(k);
        }
    }
    // Deaths were added before arrests, and the stable sort keeps that order for marks on the same
    // day.
    std::stable_sort(m.marks.begin(), m.marks.end(), [](const Chart_Mark& a, const Chart_Mark& b) { return a.day < b.day; });
    return m;
}

void Save_Hiscore_Chart(Game& g, std::size_t key) {
    std::string text = g.store.read(hiscore_charts_txt).value_or("");
    // Without this, a file whose last line was left unended would run that line and the new one
    // together.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += hiscore_chart_line(key, g.ledger, g.state.length) + "\n";
    g.store.write(hiscore_charts_txt, text);
}

std::optional<Money_Chart> Read_Hiscore_Chart(Game& g, std::size_t key) {
    const auto text = g.store.read(hiscore_charts_txt);
    if (!text) return std::nullopt;
    // The last line under the key counts: a table set aside and begun again reuses its keys.
    std::optional<Money_Chart> found;
    for (std::string_view line : split(*text, '\n'))
        if (auto m = hiscore_chart_of(line, key)) found = std::move(m);
    return found;
}

Hiscore_Chart_View::Hiscore_Chart_View(Game& g, Ui_Ref list, double w, double h)
    : Instance("Hiscore_Chart_View"), g_(g), list_(list) {
    box_w = w;
    box_h = h;
}

void Hiscore_Chart_View::on_step() {
    auto* list = dynamic_cast<List_Base*>(list_.get());
    const int row = list ? list->itemindex : -1;
    if (row == shown_) return;
    // Noted before the read, so a row without a chart is not looked up again in the file at every
    // step.
    shown_ = row;
    chart_ = row >= 0 ? Read_Hiscore_Chart(g_, static_cast<std::size_t>(row)) : std::nullopt;
    if (chart_) {
        chart_->font = 11;
        chart_->x_title = "day";
    }
}

void Hiscore_Chart_View::on_draw(Canvas& c) {
    if (!chart_) return;
    draw_money_chart(c, bounds(), *chart_);
}

}  // namespace zv
