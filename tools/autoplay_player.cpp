// The auto-player's hands and eyes: it reads what the screens show and presses what a player would press.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <tuple>

#include "app/headless_game.h"
#include "autoplay.h"
#include "endgame/health_lives.h"
#include "market/trade.h"
#include "state/game.h"
#include "ui/screen_button.h"
#include "ui/ui_combobox.h"
#include "ui/ui_defaults.h"
#include "ui/ui_list_base.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv::autoplay {

namespace {

namespace fs = std::filesystem;

const char* const la_places[] = {"Downtown LA", "Beverly Hills", "Hollywood", "Manhattan Bch", "Pasadena", "Santa Monica"};
const char* const north_places[] = {"Humboldt Co.", "Lake Co.", "Marin Co.", "Mendocino Co.", "Nevada Co.", "Trinity Co."};

// "$12,345.50", "12/40", "7" as a number; nullopt when there is none.
std::optional<double> number_of(const std::string& text) {
    std::string digits;
    bool seen = false;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && !seen && digits.empty())) {
            digits += c;
            if (c != '-') seen = true;
        } else if (c == ',' || c == '$' || c == ' ') {
            if (seen && c == ' ') break;
        } else if (seen) {
            break;
        }
    }
    if (!seen) return std::nullopt;
    try {
        return std::stod(digits);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

double pockets_in(const std::string& name);

// The debt grows by the day on the road; money for it is counted with this to spare.
constexpr double debt_margin = 1.3;

struct Row {
    int index = 0;  // the list's row
    std::string name;
    double pounds = 0;
    double price = 0;
};

struct Hud {
    double day = 0, length = 0, cash = 0, bank = 0, debt = 0, stash = 0, pockets = 0;
    std::string weapon;
};

// What the player has seen of prices, by place: the mean of the rows of every visit.
struct Price_Memory {
    std::map<std::string, std::pair<double, int>> by_place;
    void see(const std::string& place, const std::vector<Row>& rows) {
        if (rows.empty()) return;
        double sum = 0;
        for (const Row& r : rows) sum += r.price;
        auto& [total, n] = by_place[place];
        total += sum / static_cast<double>(rows.size());
        ++n;
    }
    std::optional<double> mean(const std::string& place) const {
        auto it = by_place.find(place);
        if (it == by_place.end() || it->second.second == 0) return std::nullopt;
        return it->second.first / it->second.second;
    }
};

class Player {
  public:
    Player(const Options& o, std::uint64_t seed, Game_Record& rec)
        : o_(o), rec_(rec), rng_(seed),
          // It reads no pixels: frames are laid out and measured, not drawn.
          game_(Headless_Game::Options{.seed = seed, .purpose = "autoplay-" + std::to_string(seed), .blind = true}) {
        g().dialogs().answerer = [this](Dialog_Kind kind, const std::string& prompt) {
            // A box that comes up while a sequence plays: answered by what it asks.
            for (const auto& [start, a] : planned_)
                if (prompt.find(start) != std::string::npos) return a;
            // Nothing was planned for this box: no to a question, the offered default to an entry.
            return kind == Dialog_Kind::question ? Scripted_Answer{Scripted_Answer::no, ""}
                                                 : Scripted_Answer{Scripted_Answer::keep, ""};
        };
    }

    void play();

  private:
    // The end screen as the player sees it, when asked for: the one time the player's frames are drawn.
    void end_shot() {
        if (o_.end_shots.empty()) return;

        game_.engine().recorder.blind = false;
        g().dialogs().clear_queue();
        h().frames(3);

        std::error_code ec;
        fs::create_directories(o_.end_shots, ec);
        h().screenshot((fs::path(o_.end_shots) / ("game-" + std::to_string(rec_.seed) + ".png")).string());
    }
    Game& g() { return game_.game(); }
    Harness& h() { return game_.harness(); }
    const std::string& screen() const { return game_.game().engine.runtime.screen(); }
    bool ended() { return g().engine.ended(); }

    // --- eyes ---

    Instance* shown(const std::string& kind) {
        for (Instance* i : g().rt().all_instances())
            if (i->active() && i->visible && i->kind() == kind && i->bounds().w > 0) return i;
        return nullptr;
    }
    ui_listbox_ext_Diner* list_headed(std::string_view start) {
        for (Instance* i : g().rt().instances_of("ui_listbox_ext_Diner")) {
            auto* l = dynamic_cast<ui_listbox_ext_Diner*>(i);
            if (l && i->active() && l->uiTextLabel.find(start) != std::string::npos) return l;
        }
        return nullptr;
    }
    static std::vector<Row> rows_of(const ui_listbox_ext_Diner* l, int price_column = 2) {
        std::vector<Row> rows;
        if (!l) return rows;
        for (std::size_t k = 0; k < l->table.size(); ++k) {
            const auto& t = l->table[k];
            if (t.empty() || t[0].empty()) continue;
            Row r;
            r.index = static_cast<int>(k);
            r.name = t[0];
            if (t.size() > 1) r.pounds = number_of(t[1]).value_or(0);
            if (static_cast<int>(t.size()) > price_column) r.price = number_of(t[static_cast<std::size_t>(price_column)]).value_or(0);
            rows.push_back(r);
        }
        return rows;
    }
    Hud hud() {
        Hud d;
        const auto* l = list_headed("Status");
        if (!l) return d;
        struct Keep {
            Player& p;
            Hud& d;
            ~Keep() {
                p.debt_seen_ = d.debt;
                p.cash_seen_ = d.cash;
            }
        } keep{*this, d};
        for (const auto& row : l->table) {
            if (row.size() < 2) continue;
            const std::string& k = row[0];
            const std::string& v = row[1];
            if (k.find("Day/Game") != std::string::npos) {
                d.day = number_of(v).value_or(0);
                const auto slash = v.find('/');
                if (slash != std::string::npos) d.length = number_of(v.substr(slash + 1)).value_or(0);
            } else if (k.find("Cash") != std::string::npos) {
                d.cash = number_of(v).value_or(0);
            } else if (k.find("Bank") != std::string::npos) {
                d.bank = number_of(v).value_or(0);
            } else if (k.find("Debt") != std::string::npos) {
                d.debt = number_of(v).value_or(0);
            } else if (k.find("Stash") != std::string::npos) {
                d.stash = number_of(v).value_or(0);
                const auto slash = v.find('/');
                if (slash != std::string::npos) d.pockets = number_of(v.substr(slash + 1)).value_or(0);
            } else if (k.find("Weapon") != std::string::npos) {
                d.weapon = v;
            }
        }
        return d;
    }
    // Where no bar shows (a shop, an encounter) there is nothing to go on: taken as well.
    double health() { return shown_health(g()).value_or(100); }
    // The place whose button is lit, or "" when the screen shows another region.
    std::string place() {
        const bool la = screen() == "rm_main_cities";
        for (int k = 1; k <= 6; ++k) {
            auto* b = dynamic_cast<Screen_Button*>(shown((la ? "But_City" : "But_Cnty") + std::to_string(k)));
            if (b && b->selected()) return b->caption_text;
        }
        return "";
    }
    std::string button_for(const std::string& place_name) {
        for (int k = 0; k < 6; ++k) {
            if (place_name == la_places[k]) return "But_City" + std::to_string(k + 1);
            if (place_name == north_places[k]) return "But_Cnty" + std::to_string(k + 1);
        }
        return "";
    }
    std::string label_starting(std::string_view start) {
        for (Instance* i : g().rt().all_instances()) {
            auto* d = dynamic_cast<ui_defaults*>(i);
            if (d && i->active() && d->uiTextValue.rfind(start, 0) == 0) return d->uiTextValue;
        }
        return "";
    }
    std::vector<std::string> new_messages() {
        const auto& m = g().dialogs().messages();
        std::vector<std::string> out(m.begin() + static_cast<long>(std::min(seen_messages_, m.size())), m.end());
        seen_messages_ = m.size();
        return out;
    }

    // --- hands ---

    void settle(int n = 3) {
        if (!ended()) h().frames(n);
    }
    bool press(const std::string& kind) {
        if (ended() || !shown(kind)) return false;
        ++actions_;
        if (trace_) {
            const Hud d = hud();
            std::fprintf(stderr, "[%s %s] day %g cash %g bank %g debt %g stash %g/%g health %g: %s\n", screen().c_str(),
                         place().c_str(), d.day, d.cash, d.bank, d.debt, d.stash, d.pockets, health(), kind.c_str());
            const auto& all = g().dialogs().messages();
            for (std::size_t k = std::min(traced_messages_, all.size()); k < all.size(); ++k)
                std::fprintf(stderr, "   message: %s\n", all[k].c_str());
            traced_messages_ = all.size();
        }
        const std::string from = screen();
        h().click(kind);
        g().dialogs().clear_queue();
        settle();
        count_visit(from);
        return true;
    }
    // A service walked into: counted once, however many of its pages follow.
    void count_visit(const std::string& from) {
        const char* now = service_of(screen());
        if (now && now != service_of(from)) ++rec_.visits[now];
    }
    static const char* service_of(const std::string& sc) {
        static const std::map<std::string, const char*> kinds = {
            {"rm_bank", "bank"}, {"rm_atm", "ATM"}, {"rm_diner", "diner"}, {"rm_clinic", "clinic"},
            {"rm_realty_homes", "realty"}, {"rm_realty_business", "realty"}, {"rm_store_threads", "store"},
            {"rm_store_weapons", "gun counter"}, {"rm_wheels", "car lot"}};
        const auto it = kinds.find(sc);
        return it == kinds.end() ? nullptr : it->second;
    }
    // What a counter sells, by its screen.
    static const char* goods_of(const std::string& sc) {
        static const std::map<std::string, const char*> kinds = {
            {"rm_store_threads", "clothing"}, {"rm_store_weapons", "weapon"}, {"rm_wheels", "vehicle"},
            {"rm_realty_homes", "home"}, {"rm_realty_business", "commercial building"}};
        const auto it = kinds.find(sc);
        return it == kinds.end() ? "?" : it->second;
    }
    bool press_answering(const std::string& kind, const std::string& answer) {
        if (ended() || !shown(kind)) return false;
        h().answer(answer);
        return press(kind);
    }
    bool pick_row(ui_listbox_ext_Diner* l, int row) {
        if (!l || row < 0 || row >= static_cast<int>(l->itemspos.size())) return false;
        const double top = row == 0 ? 0 : l->itemspos[static_cast<std::size_t>(row - 1)];
        const double bottom = l->itemspos[static_cast<std::size_t>(row)];
        if (bottom <= top) return false;
        const Rect b = l->bounds();
        double y = b.y + l->scroll_offset() + (top + bottom) / 2;
        if (y < b.y + 2 || y > b.y + b.h - 2) {
            // Scrolled into view, as a drag of the list would.
            l->set_scroll_offset(std::clamp(b.h / 2 - (top + bottom) / 2, std::min(l->bottom_limit(), 0.0), 0.0));
            settle(2);
            y = b.y + l->scroll_offset() + (top + bottom) / 2;
            if (y < b.y + 2 || y > b.y + b.h - 2) return false;
        }
        h().click_at(b.x + b.w / 3, std::round(y));
        settle(3);
        return true;
    }
    // A drop-down of the title screen to its k-th item.
    void choose(int combo, int item) {
        Instance* i = h().find("ui_combobox", combo);
        auto* c = dynamic_cast<ui_combobox*>(i);
        if (!c) return;
        h().click("ui_combobox", combo);
        settle(3);
        const Rect r = c->list_rect();
        if (c->items.empty() || r.h <= 0) return;
        const double row = r.h / static_cast<double>(c->items.size());
        h().click_at(r.x + r.w / 2, std::round(r.y + row * (item + 0.5)));
        settle(8);
    }

    // --- the game ---

    void start_game();
    void bookkeeping();
    void la_turn();
    void county_turn();
    void encounter_turn();
    void other_turn();
    void travel_from_here(const std::string& to);
    void pick_county();
    void pick_city();
    bool sell_what_pays(double margin);
    void visit_bank(double deposit, double withdraw);
    void visit_atm(double withdraw);
    void visit_diner_pay();
    void visit_clinic();
    void visit_store();
    void visit_lot();
    void visit_weapons();
    void buy_treat();
    void trade_in();
    bool sell_plasma();
    void raise_fuel_money();
    bool buy_at_counter(std::string_view sale_list, std::string_view own_list,
                        const std::function<const Row*(const std::vector<Row>&)>& choose,
                        const std::string& buy = "But_Store_Buy");
    void invest();
    double shown_cash();
    double shown_pockets();
    double shown_stash();
    bool time_for_a_run(const Hud& d) const;
    bool want_pockets(const Hud& d) const;
    void buy_here();
    double days_left(const Hud& d) const { return d.length - d.day; }
    double expected_sale() const;
    bool careful() const { return o_.strategy == Strategy::careful; }

    const Options& o_;
    Game_Record& rec_;
    std::mt19937_64 rng_;
    Headless_Game game_;
    std::size_t seen_messages_ = 0, traced_messages_ = 0;
    std::vector<std::pair<std::string, Scripted_Answer>> planned_;  // what to answer a box that asks this
    long long actions_ = 0;
    bool trace_ = std::getenv("ZORVANE_AUTOPLAY_TRACE") != nullptr;

    Price_Memory la_prices_, north_prices_;
    std::map<std::string, std::string> bought_in_;  // strain -> the county it was bought in
    std::map<std::string, double> north_hours_;     // county -> hours of the trip there, as the label told
    int looks_here_ = 0;                            // fresh looks at this LA place's list since arriving
    int hops_ = 0;                                  // LA places tried with the load unsold
    double lives_seen_ = 3;
    double load_ = 0;  // the stash at what it cost, as last read
    std::string last_screen_;
    // The encounter under way.
    bool in_encounter_ = false;
    Encounter enc_;
    double enc_cash_ = 0, enc_stash_ = 0, enc_health_ = 0, enc_lives_ = 0, enc_debt_ = 0;
    bool enc_jail_ = false;
    bool store_done_ = false;
    bool clinic_done_ = false;
    bool lot_done_ = false;
    bool closing_ = false;
    bool store_full_ = false;
    bool invest_done_ = false;
    bool carrying_treat_ = false;  // the diner's take-away, for the store's cat
    std::string cat_name_;         // the store's keypad word, as Granny tells it
    bool loan_done_ = false;  // a second stake, once a game
    std::string last_county_;  // where the last load was bought
    bool armed_ = false;    // the status list names a weapon
    double bank_seen_ = 0;  // the balance as the status list last showed it
    double debt_seen_ = 0, cash_seen_ = 0;  // as the status list last showed them
    bool bank_done_ = false;
    bool fuel_short_ = false;
    bool need_fuel_ = false;
    bool bail_refused_ = false, jury_tried_ = false;  // this case's
    bool sold_once_ = false;
    bool stuck_ = false;   // no fuel money and nothing to raise it with
    double fuel_seen_ = 0; // the dearest trip the labels have shown
    double reserve() const { return std::max(200.0, 2 * fuel_seen_); }
};

double Player::expected_sale() const {
    double best = 0;
    for (const char* p : la_places)
        if (auto m = la_prices_.mean(p)) best = std::max(best, *m);
    return best;
}

void Player::start_game() {
    for (int k = 0; k < 60 && screen() != "rm_login"; ++k) settle(1);
    choose(1, o_.difficulty - 1);
    int length_item = 0;
    for (std::size_t k = 0; k < std::size(game_lengths); ++k)
        if (game_lengths[k] == o_.length) length_item = static_cast<int>(k);
    choose(2, length_item);
    press("But_New_Game");
    for (int k = 0; k < 400 && screen() != "rm_main_cities" && !ended(); ++k) settle(1);
    settle(5);
}

// Net worth, the load counted at what it cost, as last seen on each day; deaths as they come.
void Player::bookkeeping() {
    const Game_State& s = g().state;
    const int day = std::clamp(static_cast<int>(s.day), 1, o_.length);
    // The load is read where the game keeps it in play: after a game over its files are gone.
    if (screen() == "rm_main_cities" || screen() == "rm_main_counties") load_ = Load_Cost(g());
    const double worth = s.cash + s.banked + s.real_value + 0.5 * s.trans_value + load_ - s.debt;
    if (static_cast<int>(rec_.worth.size()) < day) rec_.worth.resize(static_cast<std::size_t>(day), rec_.worth.empty() ? worth : rec_.worth.back());
    rec_.worth[static_cast<std::size_t>(day - 1)] = worth;
    while (s.lives < lives_seen_) {
        ++rec_.deaths;
        rec_.death_days.push_back(day);
        --lives_seen_;
    }
    rec_.days = std::max(rec_.days, std::min(day, o_.length));
}

void Player::play() {
    start_game();
    const long long budget = 60LL * o_.length + 400;
    long long turns = 0;
    while (!ended() && !stuck_ && turns++ < budget) {
        bookkeeping();
        const std::string sc = screen();
        if (sc == "rm_winner") {
            rec_.result = Result::won;
            end_shot();
            break;
        }
        if (sc == "rm_game_over") {
            rec_.result = g().state.lives < 1 ? Result::lost_deaths : Result::lost_score;
            end_shot();
            break;
        }
        if (in_encounter_ && (sc == "rm_main_cities" || sc == "rm_main_counties" || sc == "rm_death")) {
            const Game_State& s = g().state;
            if (enc_jail_) enc_.ending = "jailed";
            else if (sc == "rm_death" || s.health < 1 || s.lives < enc_lives_) enc_.ending = "died";
            else if (enc_debt_ > 0 && s.debt < 1) enc_.ending = "paid the debt";
            else if (s.stash < enc_stash_) enc_.ending = "lost stash";
            else if (s.cash < enc_cash_ - 0.5) enc_.ending = "lost cash";
            else if (s.health < enc_health_) enc_.ending = "hurt";
            else enc_.ending = "got away";
            rec_.encounters.push_back(enc_);
            in_encounter_ = false;
            bail_refused_ = jury_tried_ = false;
            planned_.clear();
        }
        if (sc == "rm_jail" || sc == "rm_court") enc_jail_ = true;
        if (sc != last_screen_) last_screen_ = sc;
        if (sc == "rm_main_cities") la_turn();
        else if (sc == "rm_main_counties") county_turn();
        else if (sc == "rm_cops" || sc == "rm_gangs" || sc == "rm_sharks") encounter_turn();
        else other_turn();
    }
    bookkeeping();
    rec_.score = g().state.score;
    if (rec_.result == Result::unfinished)
        rec_.note = ended() ? "the program ended" : stuck_ ? "stranded without fuel money on day " + std::to_string(rec_.days) : "no end after " + std::to_string(turns) + " turns on " + screen();
}

// --- Los Angeles ---

bool Player::sell_what_pays(double margin) {
    auto* stash_list = list_headed("Pounds");
    auto* market = list_headed("in Demand");
    const auto held = rows_of(stash_list);
    const auto wanted = rows_of(market);
    const std::string here = place();
    for (const Row& r : held) {
        if (r.pounds <= 0) continue;
        auto it = std::find_if(wanted.begin(), wanted.end(), [&](const Row& w) { return w.name == r.name; });
        if (it == wanted.end() || it->price < r.price * margin) continue;
        if (!pick_row(stash_list, r.index)) continue;
        const double before = g().state.cash;
        press_answering("But_Sell", std::to_string(static_cast<long long>(std::floor(r.pounds))) +
                                        (r.pounds == std::floor(r.pounds) ? "" : "." + std::to_string(
                                             static_cast<int>(std::round((r.pounds - std::floor(r.pounds)) * 100)))));
        const std::string from = bought_in_.count(r.name) ? bought_in_[r.name] : "?";
        // Bookkeeping: what the sale made over what was paid.
        const double made = g().state.cash - before;
        if (made > 0) sold_once_ = true, ++rec_.sold["weed"];
        if (made > 0) rec_.routes[from + " -> " + here] += made - r.pounds * r.price;
        return true;  // the screen reopened: read it again
    }
    return false;
}

// Whether another trip north and back fits in the days left, by the hours the trip labels told.
bool Player::time_for_a_run(const Hud& d) const {
    double hours = 20;
    if (auto it = north_hours_.find(last_county_); it != north_hours_.end()) hours = it->second;
    const double left = (d.length + 1 - d.day) * 8;
    return left > 2 * hours + 4;
}

void Player::la_turn() {
    const std::string here = place();
    if (here.empty()) {
        // Looking at LA from up north: pick where to sell.
        pick_city();
        return;
    }
    if (need_fuel_) {
        raise_fuel_money();
        return;
    }
    const Hud d = hud();
    bank_seen_ = d.bank;
    armed_ = !d.weapon.empty() && d.weapon != "Fists";
    la_prices_.see(here, rows_of(list_headed("in Demand")));
    const bool closing = !time_for_a_run(d);

    // Sell what pays, the better the longer the game has to go; at the end, everything.
    const double margin = closing ? 0 : looks_here_ >= 2 || hops_ >= 2 ? (careful() ? 1.02 : 1.05) : (careful() ? 1.15 : 1.25);
    if (sell_what_pays(margin)) return;

    const Hud now = hud();
    if (now.stash > 0 && looks_here_ < 2) {
        // A fresh list: the strains on offer change each time the screen opens.
        ++looks_here_;
        visit_bank(0, 0);
        return;
    }
    if (now.stash > 0 && hops_ < 3) {
        ++hops_;
        looks_here_ = 0;
        // Another LA place, the best seen or one not yet tried.
        std::string best;
        double best_price = -1;
        for (const char* p : la_places) {
            if (p == here || (now.debt > 0 && now.day >= 10 && std::string(p) == "Downtown LA")) continue;
            const double m = la_prices_.mean(p).value_or(expected_sale() + 1);
            if (m > best_price) best_price = m, best = p;
        }
        travel_from_here(best);
        return;
    }

    // The debt, before the collectors come: the money from the bank first, then the diner.
    const double money = now.cash + now.bank;
    // Paid early it must leave money to trade with; once it falls due, whatever it leaves.
    const bool due_soon = now.day >= 8;
    const double capital = 5000;
    if (now.debt > 0 && money >= now.debt + 100 &&
        ((careful() && money >= now.debt * 1.1 + capital) || due_soon || closing)) {
        if (now.cash < now.debt * 1.1 + 50 && now.bank >= 1) {
            visit_bank(0, std::min(now.bank, std::ceil(now.debt * 1.1 + 50 - now.cash)));
            return;
        }
        if (here != "Downtown LA") {
            travel_from_here("Downtown LA");
            return;
        }
        visit_diner_pay();
        return;
    }
    if (health() < (careful() ? 60 : 35) && money > 500 && !clinic_done_) {
        clinic_done_ = true;
        visit_clinic();
        return;
    }
    const bool want_gun = !careful() && !armed_ && o_.difficulty < 4 && now.cash > 5000;
    if (!closing && !store_done_ && ((!store_full_ && want_pockets(now)) || want_gun)) {
        if (here != "Downtown LA") {
            if (now.debt > 0 && now.day >= 10) {
                store_done_ = true;  // the collectors wait there
            } else {
                travel_from_here("Downtown LA");
                return;
            }
        }
        if (want_gun && !carrying_treat_) {
            buy_treat();
            if (screen() != "rm_main_cities") return;
        }
        store_done_ = true;
        visit_store();
        return;
    }
    // Robbed bare: the wheels go back to the lot for the money to start again, or the loan shark, who lends
    // to anyone who owes him nothing, stakes a new start.
    if (now.cash + now.bank < 3000 && now.stash < 1 && !lot_done_) {
        lot_done_ = true;
        trade_in();
        return;
    }
    if (now.cash + now.bank < 3000 && now.stash < 1 && now.debt < 1 && days_left(now) > 12 && !loan_done_) {
        if (here != "Downtown LA") {
            travel_from_here("Downtown LA");
            return;
        }
        loan_done_ = true;
        if (press("But_Diner") && screen() == "rm_diner") {
            const double cash = shown_cash();
            press("But_Borrow_Debt");
            if (shown_cash() > cash) ++rec_.bought["loan"];
            press("But_Street");
        }
        return;
    }
    // The careful player keeps to the shared ride, unless the store sells no pockets.
    if ((!careful() || (store_full_ && want_pockets(now))) && !closing && !lot_done_) {
        lot_done_ = true;
        visit_lot();
        return;
    }
    if (closing && !invest_done_ && now.debt < 1 && now.cash > reserve() + 6500) {
        invest_done_ = true;
        invest();
        return;
    }
    if (closing) {
        // Close the books: everything in the bank, which counts for more, and one long drive to the end.
        if (now.cash > reserve() + 100 && now.bank < now.cash * 50) {
            visit_bank(now.cash - reserve(), 0);
            return;
        }
        closing_ = true;
        press("But_Switch");
        return;
    }
    // The bold player carries everything but a fuel fund, which robbers cannot take.
    if (!careful() && now.bank < 1000 && now.cash > 5000 && !bank_done_) {
        bank_done_ = true;
        visit_bank(1000 - now.bank, 0);
        return;
    }
    // Above $10,000 the tax man takes his share now and then: the careful player banks up to that and
    // carries the rest.
    if (careful() && now.cash > reserve() + 100 && now.bank < 9000 && !bank_done_) {
        bank_done_ = true;
        visit_bank(std::min(now.cash - reserve(), 9999 - now.bank), 0);
        return;
    }
    hops_ = 0;
    looks_here_ = 0;
    store_done_ = false;
    clinic_done_ = false;
    bank_done_ = false;
    lot_done_ = false;
    press("But_Switch");
}

// More pockets pay while the money could fill them at the prices seen up north.
bool Player::want_pockets(const Hud& d) const {
    double typical = 1100, sum = 0;
    int n = 0;
    for (const char* p : north_places)
        if (auto m = north_prices_.mean(p)) sum += *m, ++n;
    if (n) typical = sum / n;
    const double money = d.cash + d.bank;
    return d.pockets * typical < money * (careful() ? 0.9 : 1.3);
}

void Player::visit_bank(double deposit, double withdraw) {
    if (!press("But_Bank")) return;
    if (screen() != "rm_bank") return;
    if (deposit >= 1) press_answering("But_Deposit", std::to_string(static_cast<long long>(std::floor(deposit))));
    if (withdraw >= 1) press_answering("But_Withdrawal", std::to_string(static_cast<long long>(std::ceil(withdraw))));
    press("But_Street");
}

void Player::visit_diner_pay() {
    if (!press("But_Diner") || screen() != "rm_diner") return;
    press("But_Pay_Debt");
    settle(5);
    if (shown("But_Continue")) press("But_Continue");
    for (int k = 0; k < 30 && screen() == "rm_diner" && !shown("But_Street"); ++k) settle(2);
    press("But_Street");
}

void Player::visit_clinic() {
    if (!press("But_Clinic") || screen() != "rm_clinic") return;
    // Treatments cheapest first, while they help and the cash lasts.
    for (int round = 0; round < 4; ++round) {
        auto* l = list_headed("Health Care");
        const double need = 100 - health();
        const double cash = shown_cash();
        auto rows = rows_of(l);
        const Row* best = nullptr;
        for (const Row& r : rows) {
            const double points = number_of(r.name).value_or(0);
            if (points <= 0 || r.price > cash * 0.5 || points > need + 10) continue;
            if (!best || number_of(r.name).value_or(0) > number_of(best->name).value_or(0)) best = &r;
        }
        if (!best || need < 5) break;
        if (!pick_row(l, best->index)) break;
        press("But_Clinic_Pay");
        if (shown_cash() < cash) ++rec_.bought["treatment"];
    }
    if (!press("But_Street_Med")) press("But_Street");
}

// On a counter screen: buys the row `choose` picks from the list for sale, unless the owned list has it.
// True when something was bought.
bool Player::buy_at_counter(std::string_view sale_list, std::string_view own_list,
                            const std::function<const Row*(const std::vector<Row>&)>& choose, const std::string& buy) {
    const std::string at = screen();
    auto* sale = list_headed(sale_list);
    const auto have = rows_of(list_headed(own_list));
    const auto base = [](const std::string& n) { return n.substr(0, n.find(" - ")); };
    std::vector<Row> offer;
    for (const Row& r : rows_of(sale))
        if (std::none_of(have.begin(), have.end(), [&](const Row& o) { return base(o.name) == base(r.name); }))
            offer.push_back(r);
    const Row* pick = choose(offer);
    if (!pick || !pick_row(sale, pick->index)) return false;
    const double cash = shown_cash();
    press(buy);
    if (screen() != at || shown_cash() >= cash) return false;
    ++rec_.bought[goods_of(at)];
    return true;
}

// The corner labels: "CASH: $1,234" and "STASH: 3/40 MAX".
double Player::shown_cash() { return number_of(label_starting("CASH: ")).value_or(0); }
double Player::shown_stash() { return number_of(label_starting("STASH: ")).value_or(0); }
double Player::shown_pockets() {
    const std::string t = label_starting("STASH: ");
    const auto slash = t.find('/');
    return slash == std::string::npos ? 0 : number_of(t.substr(slash + 1)).value_or(0);
}

// Pockets found in a row's name: "Duffel Bag - 40pkts".
double pockets_in(const std::string& name) {
    const auto dash = name.rfind(" - ");
    return dash == std::string::npos ? 0 : number_of(name.substr(dash + 3)).value_or(0);
}

// At the clinic, a pint at a time while health allows; false when none was sold.
bool Player::sell_plasma() {
    if (!press("But_Clinic") || screen() != "rm_clinic") return false;
    int sold = 0;
    while (sold < 12 && health() > 40 && shown_cash() < reserve()) {
        const double cash = shown_cash();
        h().answer_yes();
        press("But_Clinic_Give");
        if (shown_cash() <= cash) break;
        ++sold;
        ++rec_.sold["plasma"];
    }
    if (!press("But_Street_Med")) press("But_Street");
    return sold > 0;
}

void Player::visit_store() {
    if (!press("But_Store") || screen() != "rm_store_threads") return;
    // The most pockets for the money first, while more pockets would be filled.
    for (int round = 0; round < 10; ++round) {
        Hud d;
        d.cash = shown_cash();
        d.pockets = shown_pockets();
        d.bank = bank_seen_;
        if (!want_pockets(d)) break;
        const bool bought = buy_at_counter("Clothing For Sale", "Your Gear", [&](const std::vector<Row>& offer) {
            const Row* pick = nullptr;
            for (const Row& r : offer)
                if (r.price <= d.cash * 0.25 && (!pick || pockets_in(r.name) > pockets_in(pick->name))) pick = &r;
            return pick;
        });
        if (!bought) {
            store_full_ = rows_of(list_headed("Clothing For Sale")).size() <= rows_of(list_headed("Your Gear")).size();
            for (const std::string& m : new_messages())
                if (m.find("wear no clothing") != std::string::npos) store_full_ = true;
            break;
        }
    }
    if (!careful() && !armed_ && carrying_treat_) visit_weapons();
    press("But_Street");
}

// The guns are behind a keypad and a tiger: Granny names her cat when asked, and the diner's take-away keeps
// him sweet. The bold player buys the best gun a tenth of the cash buys.
void Player::visit_weapons() {
    if (cat_name_.empty()) {
        if (Instance* granny = shown("Granny")) {
            const Rect b = granny->bounds();
            const std::size_t before = g().dialogs().messages().size();
            h().click_at(std::round(b.x + b.w / 2), std::round(b.y + b.h / 2));
            settle(2);
            const auto& m = g().dialogs().messages();
            for (std::size_t k = before; k < m.size(); ++k) {
                const auto at = m[k].find("my kitty, ");
                if (at == std::string::npos) continue;
                const std::string rest = m[k].substr(at + 10);
                cat_name_ = rest.substr(0, rest.find_first_of(".,! "));
            }
        }
    }
    if (cat_name_.empty()) return;
    planned_ = {{"A password is required", {Scripted_Answer::text, cat_name_}}};
    press("But_Store_Weapons");
    planned_.clear();
    if (screen() != "rm_tiger") return;
    carrying_treat_ = false;
    press("But_Feed_Tiger");
    for (int k = 0; k < 40 && screen() == "rm_tiger"; ++k) {
        if (!press("But_Continue")) settle(3);
    }
    if (screen() != "rm_store_weapons") return;
    if (rows_of(list_headed("Your Weapons")).empty()) {
        const double cash = shown_cash();
        buy_at_counter("Weapons For Sale", "Your Weapons", [&](const std::vector<Row>& offer) {
            const Row* pick = nullptr;
            for (const Row& r : offer)
                if (r.price <= cash * 0.1 && (!pick || r.price > pick->price)) pick = &r;
            return pick;
        });
    }
}

// The take-away from the diner's menu, for the cat.
void Player::buy_treat() {
    if (!press("But_Diner") || screen() != "rm_diner") return;
    auto* menu = list_headed("Diner Menu");
    for (const Row& r : rows_of(menu)) {
        if (r.name.find("To Go") == std::string::npos) continue;
        const double cash = shown_cash();
        if (pick_row(menu, r.index)) press("But_Diner_Buy");
        carrying_treat_ = shown_cash() < cash;
        if (carrying_treat_) ++rec_.bought["take-away"];
        break;
    }
    press("But_Street");
}

// Property counts 1.3 times what it cost, the bank 1.2 times: at the end the cash goes into houses and
// buildings, the dearest first, on both pages of the realty.
void Player::invest() {
    if (!press("But_Real_Estate") || screen() != "rm_realty_homes") return;
    for (const auto& [page, sale, own] : {std::tuple{"rm_realty_homes", "Homes For Sale", "Your Homes"},
                                          std::tuple{"rm_realty_business", "Commercial Property For Sale",
                                                     "Your Commercial Property"}}) {
        if (screen() != page && !(press("But_Realty_Business") && screen() == page)) break;
        for (int round = 0; round < 8; ++round) {
            const double spare = shown_cash() - reserve();
            const bool bought = buy_at_counter(sale, own, [&](const std::vector<Row>& offer) {
                const Row* pick = nullptr;
                for (const Row& r : offer)
                    if (r.price <= spare && (!pick || r.price > pick->price)) pick = &r;
                return pick;
            }, "But_Realty_Buy");
            if (!bought) break;
        }
    }
    if (!press("But_Street")) press("But_Back");
}

void Player::trade_in() {
    if (!press("But_Wheels") || screen() != "rm_wheels") return;
    if (!rows_of(list_headed("Your Current Vehicle")).empty()) {
        planned_ = {{"", {Scripted_Answer::yes, ""}}};
        h().answer_yes();
        const double cash = shown_cash();
        press("But_Store_Return");
        if (shown_cash() > cash) ++rec_.sold["vehicle traded in"];
        planned_.clear();
    }
    press("But_Street");
}

void Player::visit_lot() {
    if (!press("But_Wheels") || screen() != "rm_wheels") return;
    // Wheels with the most pockets a third of the cash buys, if they beat what is owned.
    const auto owned = rows_of(list_headed("Your Current Vehicle"));
    double have = 0;
    for (const Row& r : owned) have = std::max(have, pockets_in(r.name));
    const double cash = shown_cash();
    if (owned.empty() || have < 100)
        buy_at_counter("Vehicles For Sale", "Your Current Vehicle", [&](const std::vector<Row>& offer) {
            const Row* pick = nullptr;
            for (const Row& r : offer)
                if (r.price <= cash / 3 && pockets_in(r.name) > have && (!pick || pockets_in(r.name) > pockets_in(pick->name)))
                    pick = &r;
            // One vehicle at a time: the one held goes in trade first.
            if (pick && !owned.empty()) {
                h().answer_yes();
                const double before = shown_cash();
                press("But_Store_Return");
                if (shown_cash() > before) ++rec_.sold["vehicle traded in"];
                return static_cast<const Row*>(nullptr);
            }
            return pick;
        });
    press("But_Street");
}

void Player::travel_from_here(const std::string& to) {
    const std::string b = button_for(to);
    if (b.empty() || !shown(b)) {
        press("But_Switch");
        return;
    }
    h().hover(b);
    settle(1);
    const std::string label = label_starting("Travel Time");
    if (const auto cost = label.find('$'); cost != std::string::npos)
        fuel_seen_ = std::max(fuel_seen_, number_of(label.substr(cost)).value_or(0));
    if (auto hours = number_of(label); hours && std::find(std::begin(north_places), std::end(north_places), to) != std::end(north_places))
        north_hours_[to] = *hours;
    press(b);
    for (int k = 0; k < 5 && g().rt().requested_screen().size(); ++k) settle(1);
    const auto m = new_messages();
    fuel_short_ = false;
    for (const std::string& s : m)
        if (s.find("not have enough cash to buy fuel") != std::string::npos) fuel_short_ = true;
    if (!fuel_short_) {
        clinic_done_ = false;  // a new place, a new visit
        return;
    }
    // Back to the screen of the place, where the money can be raised.
    need_fuel_ = true;
    if (place().empty()) press("But_Switch");
}

// Short of fuel money: the bank, whatever sells here, or a pint of plasma at $25.
void Player::raise_fuel_money() {
    need_fuel_ = false;
    const std::string at = screen();
    const double bank = hud().bank;
    if (at == "rm_main_cities" && bank >= 1) visit_bank(0, std::min(bank, reserve()));
    else if (at == "rm_main_counties" && bank >= 1) visit_atm(std::min(bank, reserve()));
    else if (at == "rm_main_cities" && sell_what_pays(0)) return;
    else if (!sell_plasma()) stuck_ = true;
}

void Player::pick_city() {
    // From up north: the LA place that paid best, or one not tried yet; Downtown LA when the debt calls.
    const Hud s = hud();
    std::string best = "Beverly Hills";
    double best_price = -1;
    for (const char* p : la_places) {
        const double m = la_prices_.mean(p).value_or(expected_sale() + 1);
        if (m > best_price) best_price = m, best = p;
    }
    // The collectors wait in Downtown LA once the debt is due: go there with the whole debt in hand, or not
    // at all.
    const bool due = s.day >= 10;
    if (s.debt > 0 && s.cash >= s.debt * debt_margin && (careful() || s.day >= 7)) best = "Downtown LA";
    else if (s.debt > 0 && due && best == "Downtown LA") best = "Beverly Hills";
    travel_from_here(best);
}

// --- up north ---

void Player::pick_county() {
    // The county where a pound costs least for the hours it takes: each tried once, then the best seen.
    const double sale = std::max(expected_sale(), 1.0);
    std::string best;
    double best_value = -1e18;
    for (const char* p : north_places) {
        const std::string b = button_for(p);
        h().hover(b);
        settle(1);
        const double hours = number_of(label_starting("Travel Time")).value_or(24);
        north_hours_[p] = hours;
        const auto seen = north_prices_.mean(p);
        const double price = seen.value_or(sale * 0.6);
        const double value = (sale - price) / (2 * hours + 2);
        if (value > best_value) best_value = value, best = p;
    }
    travel_from_here(best);
}

void Player::buy_here() {
    for (int round = 0; round < 8; ++round) {
        auto* market = list_headed("Available");
        const auto offer = rows_of(market);
        const Hud d = hud();
        const double free = d.pockets - d.stash;
        if (free < 1) return;
        // Until the first sale, the opening tip is all there is: buy the cheapest up north.
        const double sale = expected_sale();
        const double limit = !sold_once_ ? 1e18 : sale / (careful() ? 1.25 : 1.15);
        const Row* pick = nullptr;
        for (const Row& r : offer)
            if (r.pounds >= 1 && r.price <= limit && (!pick || r.price < pick->price)) pick = &r;
        if (!pick) return;
        const double afford = std::floor((d.cash - reserve()) / pick->price);
        if (afford < 1) {
            if (d.bank >= pick->price) {
                visit_atm(std::min(d.bank, std::ceil(std::min(free, pick->pounds) * pick->price + reserve())));
                if (screen() != "rm_main_counties") return;
                continue;
            }
            return;
        }
        const double amount = std::min({free, pick->pounds, afford});
        const std::string name = pick->name;
        if (!pick_row(market, pick->index)) return;
        press_answering("But_Buy", std::to_string(static_cast<long long>(amount)));
        if (hud().stash == d.stash) return;  // refused: the message said why
        ++rec_.bought["weed"];
        bought_in_[name] = place();
    }
}

void Player::visit_atm(double withdraw) {
    if (!press("But_ATM") || screen() != "rm_atm") return;
    if (withdraw >= 1) press_answering("But_ATM_Withdrawal", std::to_string(static_cast<long long>(std::floor(withdraw))));
    press("But_Back");
}

void Player::county_turn() {
    const std::string here = place();
    if (need_fuel_ && !here.empty()) {
        raise_fuel_money();
        return;
    }
    if (closing_) {
        // The last drive: the longest there is from here, to run the clock out with the money banked.
        std::string far;
        double most = -1;
        for (const char* p : north_places) {
            if (p == here) continue;
            h().hover(button_for(p));
            settle(1);
            const double hours = number_of(label_starting("Travel Time")).value_or(0);
            if (hours > most) most = hours, far = p;
        }
        travel_from_here(far);
        return;
    }
    if (here.empty()) {
        pick_county();
        return;
    }
    if (health() < (careful() ? 60 : 35) && !clinic_done_) {
        clinic_done_ = true;
        visit_clinic();
        return;
    }
    last_county_ = here;
    north_prices_.see(here, rows_of(list_headed("Available")));
    buy_here();
    if (screen() != "rm_main_counties") return;
    press("But_Switch");
}

// --- encounters ---

void Player::encounter_turn() {
    const std::string sc = screen();
    if (!in_encounter_) {
        in_encounter_ = true;
        enc_ = {};
        enc_.kind = sc == "rm_cops" ? "police" : sc == "rm_gangs" ? "gang" : "collectors";
        const Game_State& s = g().state;
        enc_cash_ = s.cash;
        enc_stash_ = s.stash;
        enc_health_ = s.health;
        enc_lives_ = s.lives;
        enc_debt_ = s.debt;
        enc_jail_ = false;
    }
    if (shown("But_Continue")) {
        press("But_Continue");
        return;
    }
    // The choice, once its buttons show.
    std::vector<std::string> order;
    const Hud d{};
    const double stash = shown_stash();
    if (sc == "rm_cops")
        // Careful: clean, it cooperates; carrying, a pound or two out of the window always works.
        order = careful() ? std::vector<std::string>{stash >= 1 ? "But_Run_and_Toss" : "But_Cooperate", "But_Cooperate"}
                          : std::vector<std::string>{stash > 0 ? "But_Run_and_Toss" : "But_Run", "But_Run"};
    else if (sc == "rm_gangs")
        order = careful() ? std::vector<std::string>{stash > 0 ? "But_Run_and_Toss" : "But_Run", "But_Run"}
                          : armed_ ? std::vector<std::string>{"But_Fight", "But_Run"}
                                   : std::vector<std::string>{"But_Run"};
    else {
        // The cash label, and the debt the status list showed before the trip.
        const double cash = shown_cash(), debt = debt_seen_;
        // Days on the road may have added interest since; a try that falls short costs little more.
        order = cash >= debt ? std::vector<std::string>{"But_Pay_Now"}
                             : careful() ? std::vector<std::string>{"But_Pay_Later"}
                                         : std::vector<std::string>{"But_Run"};
    }
    (void)d;
    for (const std::string& b : order) {
        if (!shown(b)) continue;
        if (enc_.choice.empty()) enc_.choice = b.substr(4);
        const std::string before = screen();
        if (b == "But_Run_and_Toss") {
            // Acts on press; a pound or two thrown behind is all it takes.
            const double toss = std::min(2.0, std::floor(stash));
            planned_ = {{"lbs do you want to toss", {Scripted_Answer::text, toss >= 1 ? std::to_string(static_cast<int>(toss)) : "1"}},
                        {"enough weed to throw", {Scripted_Answer::yes, ""}}};
            h().press(b);
            h().release(b);
            settle(3);
        } else {
            planned_ = {{"Are you sure you want to", {Scripted_Answer::yes, ""}}};
            press(b);
        }
        if (shown(b) && screen() == before) continue;  // refused: the next choice
        return;
    }
    if (trace_) {
        std::string all;
        for (Instance* i : g().rt().all_instances())
            if (i->active() && i->kind().rfind("But_", 0) == 0)
                all += " " + i->kind() + (i->visible ? "" : "(hidden)") + (i->bounds().w > 0 ? "" : "(no size)");
        std::fprintf(stderr, "[%s] waiting; buttons:%s\n", screen().c_str(), all.c_str());
    }
    settle(5);
}

void Player::other_turn() {
    const std::string sc = screen();
    const double cash = cash_seen_;  // the labels are hidden here: what he knows he carries
    std::vector<std::string> order{"But_Continue"};
    if (sc == "rm_jail") {
        // Bail when it can be paid, else court.
        planned_ = {{"Do you want to pay your bail now", {Scripted_Answer::yes, ""}}};
        if (!bail_refused_ && cash >= 1000) order.push_back("But_Bail_Out");
        order.push_back("But_Court");
    } else if (sc == "rm_court") {
        // The foreman's highest price, when it can be spared; then the verdict.
        static const double jury_top[] = {1800, 3600, 7200, 12000};
        const double offer = jury_top[std::clamp(o_.difficulty, 1, 4) - 1];
        planned_ = {{"bribe the Jury", {Scripted_Answer::text, std::to_string(static_cast<long long>(offer))}}};
        if (!jury_tried_ && cash >= offer * 2) order.push_back("But_Bribe_Jury");
        order.push_back("But_Trial_Verdict");
    } else if (sc == "rm_tiger") {
        order.push_back("But_Feed_Tiger");
    }
    order.push_back("But_Street");
    order.push_back("But_Back");
    for (const std::string& b : order) {
        const std::size_t before = g().dialogs().messages().size();
        if (!press(b)) continue;
        if (b == "But_Bribe_Jury") jury_tried_ = true;
        if (b == "But_Bail_Out" && g().dialogs().messages().size() > before) bail_refused_ = true;
        return;
    }
    if (trace_) {
        std::string all;
        for (Instance* i : g().rt().all_instances())
            if (i->active() && i->visible && i->kind().rfind("But_", 0) == 0) all += " " + i->kind();
        std::fprintf(stderr, "[%s] waiting; buttons:%s\n", screen().c_str(), all.c_str());
    }
    settle(10);
}

}  // namespace

// The caption over the bar, "Health - 40%", as the player reads it.
std::optional<double> shown_health(Game& g) {
    for (Instance* i : g.rt().instances_of("Bar_Health"))
        if (auto* bar = dynamic_cast<Bar_Health*>(i); bar && i->active() && i->visible && i->bounds().w > 0) {
            const std::string caption = bar->caption();
            const auto dash = caption.find("- ");
            return dash == std::string::npos ? std::nullopt : number_of(caption.substr(dash + 2));
        }
    return std::nullopt;
}

std::string_view result_name(Result r) {
    switch (r) {
    case Result::won: return "won";
    case Result::lost_deaths: return "lost by deaths";
    case Result::lost_score: return "lost on score";
    case Result::unfinished: return "unfinished";
    }
    return "";
}

std::string_view strategy_name(Strategy s) { return s == Strategy::careful ? "careful" : "bold"; }

bool strategy_of(std::string_view name, Strategy& out) {
    if (name == "careful") out = Strategy::careful;
    else if (name == "bold") out = Strategy::bold;
    else return false;
    return true;
}

Game_Record play_game(const Options& o, std::uint64_t seed) {
    Game_Record rec;
    rec.seed = seed;
    Player p(o, seed, rec);
    p.play();
    return rec;
}

}  // namespace zv::autoplay
