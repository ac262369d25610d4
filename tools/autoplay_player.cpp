// The auto-player's hands and eyes: it reads what the screens show and presses what a player would press.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>

#include "app/game_screens.h"
#include "autoplay.h"
#include "endgame/health_lives.h"
#include "engine/backend/headless/headless_session.h"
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
        : o_(o), rec_(rec), rng_(seed), folder_(make_folder(seed)) {
        session_ = std::make_unique<Headless_Session>(seed);
        // It reads no pixels: frames are laid out and measured, not drawn.
        session_->engine->recorder.blind = true;
        game_ = std::make_unique<Game>(*session_->engine, Game_Paths{folder_, find_shipped_data()});
        add_game_screens(*game_);
        session_->engine->runtime.start();
        game_->dialogs().answerer = [](Dialog_Kind kind, const std::string&) {
            // Nothing was planned for this box: no to a question, the offered default to an entry.
            return kind == Dialog_Kind::question ? Scripted_Answer{Scripted_Answer::no, ""}
                                                 : Scripted_Answer{Scripted_Answer::keep, ""};
        };
    }
    ~Player() {
        game_.reset();
        session_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void play();

  private:
    static fs::path make_folder(std::uint64_t seed) {
        std::random_device rd;
        // Every move writes the game's files with an fsync; in memory that costs nothing.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base /
               ("zorvane-autoplay-" + std::to_string(seed) + "-" + std::to_string(rd()) + std::to_string(rd()));
    }

    Game& g() { return *game_; }
    Harness& h() { return *session_->harness; }
    const std::string& screen() const { return session_->engine->runtime.screen(); }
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
    // The health bar shows the frame of the health it has.
    double health() {
        Instance* bar = shown("Bar_Health");
        return bar ? bar->frame : 100;
    }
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
            std::fprintf(stderr, "[%s %s] day %g cash %g bank %g debt %g stash %g/%g: %s\n", screen().c_str(),
                         place().c_str(), d.day, d.cash, d.bank, d.debt, d.stash, d.pockets, kind.c_str());
            for (const std::string& m : new_messages()) std::fprintf(stderr, "   message: %s\n", m.c_str());
        }
        h().click(kind);
        g().dialogs().clear_queue();
        settle();
        return true;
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
    void buy_here();
    double days_left(const Hud& d) const { return d.length - d.day; }
    double expected_sale() const;
    bool careful() const { return o_.strategy == Strategy::careful; }

    const Options& o_;
    Game_Record& rec_;
    std::mt19937_64 rng_;
    fs::path folder_;
    std::unique_ptr<Headless_Session> session_;
    std::unique_ptr<Game> game_;
    std::size_t seen_messages_ = 0;
    long long actions_ = 0;
    bool trace_ = std::getenv("ZORVANE_AUTOPLAY_TRACE") != nullptr;

    Price_Memory la_prices_, north_prices_;
    std::map<std::string, std::string> bought_in_;  // strain -> the county it was bought in
    std::map<std::string, double> north_hours_;     // county -> hours of the trip there, as the label told
    int looks_here_ = 0;                            // fresh looks at this LA place's list since arriving
    int hops_ = 0;                                  // LA places tried with the load unsold
    int last_day_ = 0;
    double lives_seen_ = 3;
    std::string last_screen_;
    // The encounter under way.
    bool in_encounter_ = false;
    Encounter enc_;
    double enc_cash_ = 0, enc_stash_ = 0, enc_health_ = 0, enc_lives_ = 0;
    bool enc_jail_ = false;
    bool store_done_ = false;
    bool clinic_done_ = false;
    bool bank_done_ = false;
    bool fuel_short_ = false;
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

// Net worth as the issue counts it, at the start of each day; deaths as they come.
void Player::bookkeeping() {
    const Game_State& s = g().state;
    const double worth = s.cash + s.banked + s.real_value + 0.5 * s.trans_value - s.debt;
    const int day = static_cast<int>(s.day);
    while (static_cast<int>(rec_.worth.size()) < std::min(day, o_.length)) rec_.worth.push_back(worth);
    if (s.lives < lives_seen_) {
        rec_.deaths += static_cast<int>(lives_seen_ - s.lives);
        lives_seen_ = s.lives;
    }
    rec_.days = std::max(rec_.days, std::min(day, o_.length));
}

void Player::play() {
    start_game();
    const long long budget = 60LL * o_.length + 400;
    long long turns = 0;
    while (!ended() && turns++ < budget) {
        bookkeeping();
        const std::string sc = screen();
        if (sc == "rm_winner") {
            rec_.result = Result::won;
            break;
        }
        if (sc == "rm_game_over") {
            rec_.result = g().state.lives < 1 ? Result::lost_deaths : Result::lost_score;
            break;
        }
        if (in_encounter_ && (sc == "rm_main_cities" || sc == "rm_main_counties" || sc == "rm_death")) {
            const Game_State& s = g().state;
            if (enc_jail_) enc_.ending = "jailed";
            else if (sc == "rm_death" || s.health < 1 || s.lives < enc_lives_) enc_.ending = "died";
            else if (s.stash < enc_stash_) enc_.ending = "lost stash";
            else if (s.cash < enc_cash_ - 0.5) enc_.ending = "lost cash";
            else if (s.health < enc_health_) enc_.ending = "hurt";
            else enc_.ending = "got away";
            rec_.encounters.push_back(enc_);
            in_encounter_ = false;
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
        rec_.note = ended() ? "the program ended" : "no end after " + std::to_string(turns) + " turns on " + screen();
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
        if (made > 0) rec_.routes[from + " -> " + here] += made - r.pounds * r.price;
        return true;  // the screen reopened: read it again
    }
    return false;
}

void Player::la_turn() {
    const std::string here = place();
    if (here.empty()) {
        // Looking at LA from up north: pick where to sell.
        pick_city();
        return;
    }
    const Hud d = hud();
    la_prices_.see(here, rows_of(list_headed("in Demand")));
    const double left = days_left(d);
    const bool last_stretch = left < 1;

    // Sell what pays, the better the longer the game has to go.
    const double margin = last_stretch ? 0 : looks_here_ >= 2 || hops_ >= 2 ? (careful() ? 1.02 : 1.05) : (careful() ? 1.15 : 1.25);
    if (sell_what_pays(margin)) return;

    const Hud now = hud();
    if (now.stash > 0 && !last_stretch && looks_here_ < 2) {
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
            if (p == here) continue;
            const double m = la_prices_.mean(p).value_or(expected_sale() + 1);
            if (m > best_price) best_price = m, best = p;
        }
        travel_from_here(best);
        return;
    }

    // Money matters: the debt, health, pockets, the bank.
    const double money = now.cash + now.bank;
    const bool due_soon = now.day >= 7;
    if (now.debt > 0 && money >= now.debt + 100 && (careful() || due_soon || left < 3)) {
        if (here != "Downtown LA") {
            travel_from_here("Downtown LA");
            return;
        }
        if (now.cash < now.debt) {
            visit_bank(0, std::ceil(now.debt - now.cash));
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
    if (here == "Downtown LA" && left > 3 && !store_done_) {
        store_done_ = true;
        visit_store();
        return;
    }
    if (left < 2) {
        // Close the books: everything in the bank, which counts for more, and sit the days out nearby.
        if (now.cash > 60) {
            visit_bank(now.cash - 50, 0);
            return;
        }
        travel_from_here(here == "Hollywood" ? "Beverly Hills" : "Hollywood");
        return;
    }
    // Above $10,000 the tax man takes his share now and then: the careful player banks up to that and
    // carries the rest.
    if (careful() && now.cash > 400 && now.bank < 9000 && !bank_done_) {
        bank_done_ = true;
        visit_bank(std::min(now.cash - 300, 9999 - now.bank), 0);
        return;
    }
    hops_ = 0;
    looks_here_ = 0;
    store_done_ = false;
    clinic_done_ = false;
    bank_done_ = false;
    press("But_Switch");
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
        const double cash = g().state.cash;  // the cash label shows it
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
    }
    if (!press("But_Street_Med")) press("But_Street");
}

void Player::visit_store() {
    if (!press("But_Store") || screen() != "rm_store_threads") return;
    // Pockets worth filling: as many as the money could fill at the prices seen up north.
    for (int round = 0; round < 10; ++round) {
        const double typical = north_prices_.by_place.empty() ? 1100 : [&] {
            double s = 0;
            int n = 0;
            for (const char* p : north_places)
                if (auto m = north_prices_.mean(p)) s += *m, ++n;
            return s / n;
        }();
        const Game_State& s = g().state;  // the stash and cash labels
        const double money = s.cash + s.banked;
        const double fill = careful() ? 0.9 : 1.3;
        if (s.pockets * typical >= money * fill) break;
        auto* sale = list_headed("Military Surplus Clothing");
        auto* owned = list_headed("Your Gear");
        const auto have = rows_of(owned);
        const auto base = [](const std::string& n) { return n.substr(0, n.find(" - ")); };
        const auto sale_rows = rows_of(sale);
        const Row* pick = nullptr;
        for (const Row& r : sale_rows) {
            if (std::any_of(have.begin(), have.end(), [&](const Row& o) { return base(o.name) == base(r.name); })) continue;
            if (r.price > s.cash * 0.25) continue;
            if (!pick || r.price > pick->price) pick = &r;
        }
        if (!pick || !pick_row(sale, pick->index)) break;
        const double pockets = s.pockets;
        press("But_Store_Buy");
        if (screen() != "rm_store_threads" || g().state.pockets == pockets) break;
    }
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
    if (auto hours = number_of(label); hours && std::find(std::begin(north_places), std::end(north_places), to) != std::end(north_places))
        north_hours_[to] = *hours;
    press(b);
    for (int k = 0; k < 5 && g().rt().requested_screen().size(); ++k) settle(1);
    const auto m = new_messages();
    for (const std::string& s : m)
        if (s.find("not have enough cash to buy fuel") != std::string::npos) fuel_short_ = true;
}

void Player::pick_city() {
    // From up north: the LA place that paid best, or one not tried yet; Downtown LA when the debt calls.
    const Game_State& s = g().state;  // the status of the screen just left
    std::string best = "Beverly Hills";
    double best_price = -1;
    for (const char* p : la_places) {
        const double m = la_prices_.mean(p).value_or(expected_sale() + 1);
        if (m > best_price) best_price = m, best = p;
    }
    if (s.debt > 0 && s.day >= 8) best = "Downtown LA";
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
        const double sale = expected_sale();
        const double limit = sale > 0 ? sale / (careful() ? 1.25 : 1.15) : 1e18;
        const Row* pick = nullptr;
        for (const Row& r : offer)
            if (r.pounds >= 1 && r.price <= limit && (!pick || r.price < pick->price)) pick = &r;
        if (!pick) return;
        const double afford = std::floor(d.cash / pick->price);
        if (afford < 1) {
            if (d.bank >= pick->price) {
                visit_atm(std::min(d.bank, std::ceil(std::min(free, pick->pounds) * pick->price)));
                if (screen() != "rm_main_counties") return;
                continue;
            }
            return;
        }
        const double amount = std::min({free, pick->pounds, afford});
        const std::string name = pick->name;
        if (!pick_row(market, pick->index)) return;
        const double stash = g().state.stash;
        press_answering("But_Buy", std::to_string(static_cast<long long>(amount)));
        if (g().state.stash == stash) return;  // refused: the message said why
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
    if (here.empty()) {
        pick_county();
        return;
    }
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
        enc_jail_ = false;
    }
    if (shown("But_Continue")) {
        press("But_Continue");
        return;
    }
    // The choice, once its buttons show.
    std::vector<std::string> order;
    const Hud d{};
    const double stash = g().state.stash;  // the stash label
    if (sc == "rm_cops")
        order = careful() ? std::vector<std::string>{"But_Cooperate"}
                          : std::vector<std::string>{stash > 0 ? "But_Run_and_Toss" : "But_Run", "But_Run"};
    else if (sc == "rm_gangs")
        order = careful() ? std::vector<std::string>{stash > 0 ? "But_Run_and_Toss" : "But_Run", "But_Run"}
                          : std::vector<std::string>{"But_Fight", "But_Run"};
    else {
        const double cash = g().state.cash, debt = g().state.debt;  // the cash label and the memo's demand
        order = cash >= debt ? std::vector<std::string>{"But_Pay_Now"}
                             : careful() ? std::vector<std::string>{"But_Pay_Later"}
                                         : std::vector<std::string>{"But_Run"};
    }
    (void)d;
    for (const std::string& b : order) {
        if (!shown(b)) continue;
        if (enc_.choice.empty()) enc_.choice = b.substr(4);
        const std::string before = screen();
        if (b == "But_Fight") h().answer_yes();
        if (b == "But_Run_and_Toss") {
            // Acts on press.
            h().press(b);
            h().release(b);
            g().dialogs().clear_queue();
            settle(3);
        } else {
            press(b);
        }
        if (shown(b) && screen() == before) continue;  // refused: the next choice
        return;
    }
    settle(5);
}

void Player::other_turn() {
    const std::vector<std::string> order =
        careful() ? std::vector<std::string>{"But_Continue", "But_Court", "But_Trial_Verdict", "But_Feed_Tiger", "But_Street", "But_Back"}
                  : std::vector<std::string>{"But_Continue", "But_Bail_Out", "But_Court", "But_Bribe_Judge", "But_Trial_Verdict", "But_Feed_Tiger", "But_Street", "But_Back"};
    for (const std::string& b : order)
        if (press(b)) return;
    settle(10);
}

}  // namespace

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
