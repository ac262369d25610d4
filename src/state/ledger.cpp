/*
 * Keeps the running record of a game in g.ledger: one row of figures a day, and a list of entries
 * for deals, encounters and jailings. The note routines take the day and the money from g.state,
 * so a change to the state must come before the note that should show it. An encounter is
 * bracketed: its start stores what the player had, its end compares that with the state and adds
 * one entry. The two text routines turn the record into tab-separated lines and back, and the
 * reader refuses the whole text at the first bad line.
 */
#include "state/ledger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "state/game.h"

namespace zv {

namespace {

// The kinds by the word their lines begin with.
constexpr std::array<std::pair<Ledger_Kind, std::string_view>, 8> kind_words = {{
    {Ledger_Kind::trip, "trip"},
    {Ledger_Kind::bought, "bought"},
    {Ledger_Kind::sold, "sold"},
    {Ledger_Kind::purchase, "purchase"},
    {Ledger_Kind::property_sold, "property_sold"},
    {Ledger_Kind::encounter, "encounter"},
    {Ledger_Kind::death, "death"},
    {Ledger_Kind::jail, "jail"},
}};

std::string_view word_of(Ledger_Kind k) {
    for (const auto& [kind, word] : kind_words)
        if (kind == k) return word;
    // The reader knows no such word, so a kind left out of the table would make the whole text
    // unreadable.
    return "?";
}

// Shortest text that reads back as the same double.
std::string exact(double v) {
    char buf[32];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code needs no look.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<double> number(std::string_view s) {
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole field: "12x" and an empty field fail. from_chars also takes
    // "inf" and "nan", hence the finite test.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Cuts at tabs into at most that many parts, the last keeping any tabs left: "a\tb\tc" with 2
// gives "a" and "b\tc". There is always at least one part, so f[0] is safe to read.
std::vector<std::string_view> fields(std::string_view line, std::size_t most) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < most) {
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        out.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    out.push_back(line);
    return out;
}

int today(const Game& g) { return std::max(1, static_cast<int>(g.state.day)); }

}  // namespace

void Ledger_Begin(Game& g) {
    g.ledger = Ledger{};
    g.ledger.first_day = today(g);
}

void Ledger_Note_Day(Game& g, double load) {
    Ledger& l = g.ledger;
    const Game_State& s = g.state;
    const int day = today(g);
    if (day < l.first_day) return;
    Ledger_Day d{day, s.cash, s.banked, s.debt, s.real_value + 0.5 * s.trans_value, load};
    // With day 3 last and today 6, copies of day 3 go in as 4 and 5. The reader depends on this,
    // as it takes only consecutive days.
    while (!l.days.empty() && l.days.back().day + 1 < day) {
        Ledger_Day gap = l.days.back();
        ++gap.day;
        l.days.push_back(gap);
    }
    // A later call on the same day replaces its row; a day earlier than the last row changes
    // nothing.
    if (!l.days.empty() && l.days.back().day == day) l.days.back() = d;
    else if (l.days.empty() || l.days.back().day < day) l.days.push_back(d);
}

void Ledger_Note(Game& g, Ledger_Kind kind, std::string what, double amount, double quantity) {
    g.ledger.entries.push_back({today(g), kind, std::move(what), amount, quantity});
}

void Ledger_Encounter_Begins(Game& g, std::string_view kind) {
    Ledger& l = g.ledger;
    if (!l.encounter.empty()) return;  // one encounter leads to the next screen of the same
    const Game_State& s = g.state;
    l.encounter = std::string(kind);
    l.in_cash = s.cash, l.in_stash = s.stash, l.in_health = s.health, l.in_lives = s.lives, l.in_debt = s.debt;
    l.jailed = false;
}

void Ledger_Jailed(Game& g) {
    Ledger& l = g.ledger;
    if (l.jailed) return;
    l.jailed = true;
    Ledger_Note(g, Ledger_Kind::jail, l.encounter.empty() ? "arrested" : l.encounter);
}

void Ledger_Encounter_Ends(Game& g) {
    Ledger& l = g.ledger;
    if (l.encounter.empty()) return;
    const Game_State& s = g.state;
    // The first match wins, so the order ranks the outcomes: a player who lost both stash and cash
    // is told as "lost stash". A drop in cash of half a dollar or less does not count.
    std::string ending = l.jailed                           ? "jailed"
                         : s.health < 1 || s.lives < l.in_lives ? "died"
                         : l.in_debt > 0 && s.debt < 1      ? "paid the debt"
                         : s.stash < l.in_stash             ? "lost stash"
                         : s.cash < l.in_cash - 0.5         ? "lost cash"
                         : s.health < l.in_health           ? "hurt"
                                                            : "got away";
    Ledger_Note(g, Ledger_Kind::encounter, l.encounter + ": " + ending, s.cash - l.in_cash);
    // An empty name means no encounter is under way; left set, it would keep the next one from
    // starting.
    l.encounter.clear();
    l.jailed = false;
}

std::string ledger_text(const Ledger& l) {
    std::string out = "first\t" + std::to_string(l.first_day) + "\n";
    for (const Ledger_Day& d : l.days)
        out += "day\t" + std::to_string(d.day) + "\t" + exact(d.cash) + "\t" + exact(d.bank) + "\t" + exact(d.debt) +
               "\t" + exact(d.property) + "\t" + exact(d.load) + "\n";
    for (const Ledger_Entry& e : l.entries) {
        std::string what = e.what;
        // A tab or newline inside the text would break the line's layout when read back.
        std::replace(what.begin(), what.end(), '\t', ' ');
        std::replace(what.begin(), what.end(), '\n', ' ');
        out += std::string(word_of(e.kind)) + "\t" + std::to_string(e.day) + "\t" + exact(e.amount) + "\t" +
               exact(e.quantity) + "\t" + what + "\n";
    }
    return out;
}

std::optional<Ledger> ledger_from_text(std::string_view text, double length) {
    Ledger l;
    bool first_seen = false;
    // A last drive may carry the calendar a few days past the end; no game goes a month beyond it.
    const double last = length + 30;
    auto a_day = [&](std::string_view s) -> std::optional<int> {
        auto v = number(s);
        // The range is tested before the cast, since converting a double too big for int is
        // undefined. A length of 30 allows days 1 to 60.
        if (!v || *v != std::floor(*v) || *v < 1 || *v > last) return std::nullopt;
        return static_cast<int>(*v);
    };
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const auto f = fields(line, 7);
        if (f[0] == "first") {
            if (first_seen || f.size() != 2) return std::nullopt;
            auto d = a_day(f[1]);
            if (!d) return std::nullopt;
            l.first_day = *d;
            first_seen = true;
        } else if (f[0] == "day") {
            if (!first_seen || f.size() != 7) return std::nullopt;
            auto d = a_day(f[1]);
            // The first row may come later than first_day; each one after it must be exactly the
            // next day.
            if (!d || *d < l.first_day || (!l.days.empty() && *d != l.days.back().day + 1)) return std::nullopt;
            Ledger_Day day{*d};
            // Same order as ledger_text writes them, from the third field on.
            double* into[] = {&day.cash, &day.bank, &day.debt, &day.property, &day.load};
            for (std::size_t k = 0; k < 5; ++k) {
                auto v = number(f[k + 2]);
                if (!v) return std::nullopt;
                *into[k] = *v;
            }
            l.days.push_back(day);
        } else {
            const auto kind = std::find_if(kind_words.begin(), kind_words.end(), [&](const auto& k) { return k.second == f[0]; });
            // Cut again at 5, so that tabs in the description stay in it instead of making extra
            // fields.
            const auto f5 = fields(line, 5);
            if (!first_seen || kind == kind_words.end() || f5.size() != 5) return std::nullopt;
            auto d = a_day(f5[1]);
            auto amount = number(f5[2]), quantity = number(f5[3]);
            // Several entries may share a day, but none may go back.
            if (!d || !amount || !quantity || (!l.entries.empty() && *d < l.entries.back().day)) return std::nullopt;
            l.entries.push_back({*d, kind->first, std::string(f5[4]), *amount, *quantity});
        }
    }
    if (!first_seen) return std::nullopt;
    return l;
}

}  // namespace zv
