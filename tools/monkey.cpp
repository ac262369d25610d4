#include "monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

#include "app/headless_game.h"
#include "engine/runtime/number_text.h"
#include "engine/store/base64.h"
#include "engine/store/ini_file.h"
#include "engine/store/protected_map.h"
#include "encounters/gang_story.h"
#include "encounters/justice_rules.h"
#include "market/market_roll.h"
#include "market/travel.h"
#include "services/bank.h"
#include "services/store_trade.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/quit.h"
#include "state/save_load.h"
#include "state/tally.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZORVANE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVANE_SANITIZED 1
#endif
#endif
#ifdef ZORVANE_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace zv::monkey {

namespace {

namespace fs = std::filesystem;

// What a careless or hostile player types into a box.
const std::vector<std::string> bad_inputs = {
    "", "abc", "1e309", "nan", "inf", "-0", "-5", "0.0000001", "$1,000", "1,000",
    std::string(40, '9'), " 7 ", "0x10", std::string(5000, '8'), "\xff\xfe\x80 not \xc3\x28 utf-8",
};

const Key keys[] = {Key::enter, Key::escape, Key::backspace, Key::tab, Key::del, Key::left, Key::right,
                    Key::up, Key::down, Key::home, Key::end, Key::space, Key::page_up, Key::page_down};

std::uint64_t game_seed(std::uint64_t seed, long long game) {
    // splitmix64, so neighbouring games share nothing.
    std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(game + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

bool is_quit_question(const std::string& text) {
    return text == save_question || text == quit_unsaved_question || text == quit_never_saved_question;
}

// One program on one data folder, restarted on the same folder as a player starting it again would.
class Player {
  public:
    Player(std::uint64_t seed, fs::path folder, bool blind)
        : seed_(seed), folder_(std::move(folder)),
          game_(Headless_Game::Options{.seed = seed, .writable = folder_, .blind = blind, .start = false}) {
        begin();
    }

    void start() {
        game_.reopen(seed_);
        begin();
    }

    Game& g() { return game_.game(); }
    Harness& h() { return game_.harness(); }
    const fs::path& folder() const { return folder_; }
    // The seed from now on, also for the sessions of later restarts.
    void reseed(std::uint64_t seed) {
        seed_ = seed;
        game_.engine().random.fix_seed(seed);
    }

    // The answers of the step under way: drawn at random when playing, taken from the step when replaying.
    std::mt19937_64* draw = nullptr;
    const std::vector<Step::Answer>* given = nullptr;
    std::size_t given_at = 0;
    std::vector<Step::Answer> taken;
    std::set<std::string> entered;
    std::string last_question;  // the text of the last question box answered
    // The answer the next quit question takes, whatever the draw would give; other boxes answer as ever.
    std::optional<Step::Answer> quit_answer;
    bool steer = false;
    // A steered game with the take-away sushi in hand makes for the tiger behind the store, through the
    // store's door, its keypad and "Feed the Kitty": otherwise three rare draws would have to meet in one game.
    bool heading_for_back_room(const Game& g) const { return steer && g.state.sushi_to_go == 1; }
    // How far below zero the cash may be: the game takes the court's contempt fine and what a run from a gang
    // by car costs even when the cash does not cover them. Kept across restarts, as the files keep the cash.
    double cash_floor = 0;

  private:
    void begin() {
        g().rt().on_enter = [this](const std::string& name) {
            entered.insert(name);
            if (name == "rm_court") cash_floor -= contempt_fine;
            if (name == "rm_gangs") cash_floor -= car_escape_cost(Car_Escape::wheels);
        };
        game_.start();
        g().dialogs().answerer = [this](Dialog_Kind kind, const std::string& text) { return answer(kind, text); };
    }

    Scripted_Answer answer(Dialog_Kind kind, const std::string& text) {
        Step::Answer a;
        if (quit_answer && kind == Dialog_Kind::question && is_quit_question(text)) {
            a = *quit_answer;
            quit_answer.reset();
        } else if (given) {
            if (given_at < given->size()) a = (*given)[given_at++];
            else a.kind = kind == Dialog_Kind::question ? Step::Answer::no : Step::Answer::cancel;
        } else if (kind == Dialog_Kind::question && is_quit_question(text)) {
            // The quit question also takes Cancel (Escape), which must leave the game as it was.
            const auto roll = (*draw)() % 3;
            a.kind = roll == 0 ? Step::Answer::yes : roll == 1 ? Step::Answer::no : Step::Answer::cancel;
        } else if (kind == Dialog_Kind::question) {
            a.kind = (*draw)() % 2 ? Step::Answer::yes : Step::Answer::no;
        } else {
            const auto roll = (*draw)() % 20;
            // Now and then the word a player who read the help knows, for the store's back door; at the
            // keypad half the time when the game heads for the back room.
            if (roll >= 18 || (heading_for_back_room(g()) && text == store_text::keypad && roll % 2 == 0))
                a.value = std::string(store_password);
            else if (roll < 8) a.value = bad_inputs[(*draw)() % bad_inputs.size()];
            else if (roll < 16) a.value = std::to_string((*draw)() % 60);
            else if (roll < 17) a.value = std::to_string((*draw)() % 200000);
            else a.kind = Step::Answer::cancel;
        }
        taken.push_back(a);
        if (kind == Dialog_Kind::question) last_question = text;
        switch (a.kind) {
        case Step::Answer::yes: return {Scripted_Answer::yes, ""};
        case Step::Answer::no: return {Scripted_Answer::no, ""};
        case Step::Answer::cancel: return {Scripted_Answer::cancel, ""};
        case Step::Answer::typed: break;
        }
        return {Scripted_Answer::text, a.value};
    }

    std::uint64_t seed_;
    fs::path folder_;
    Headless_Game game_;
};

void set_through_guard(Game& g, const Setting& k) {
    if (k.file == "field") {
        g.set_field(k.key, k.value);
        return;
    }
    if (k.file == "deposit") {
        // The bank's own counter, its box answered with the amount.
        g.dialogs().queue({Scripted_Answer::text, k.value});
        Deposit(g);
        return;
    }
    if (!Guarded_Ini_Open(g, k.file)) return;
    g.ini.write_string(k.section, k.key, k.value);
    Guarded_Ini_Close(g, k.file);
}

void perform(Player& p, const Step& s) {
    Harness& h = p.h();
    if (!s.forced.empty()) p.g().random().force(s.forced);
    switch (s.kind) {
    case Step::click:
        h.point(s.x, s.y);
        h.down();
        h.up();
        break;
    case Step::drag:
        h.point(s.x, s.y);
        h.down();
        h.point(std::round((s.x + s.x2) / 2), std::round((s.y + s.y2) / 2));
        h.point(s.x2, s.y2);
        h.up();
        break;
    case Step::key: h.key(key_from_name(s.text)); break;
    case Step::type: h.type(s.text); break;
    case Step::frames: h.frames(s.count); break;
    case Step::restart: p.start(); break;
    case Step::seed: p.reseed(std::stoull(s.text)); break;
    case Step::close: h.close_window(); break;
    case Step::start:
        for (const Setting& k : s.settings) set_through_guard(p.g(), k);
        p.g().rt().goto_screen(s.text);
        h.frames(1);
        break;
    }
    // A draw the step did not take (a trip refused on the way) must not turn up in some other roll.
    p.g().random().clear_forced();
}

bool is_control(const Instance& i) {
    return i.is_kind("Screen_Button") || i.is_kind("ui_defaults") || i.kind().rfind("But_", 0) == 0;
}

bool is_quit(const Instance& i) { return i.kind() == "But_Quit" || i.kind() == "But_Tiny_Quit"; }

Step random_step(Player& p, std::mt19937_64& r) {
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(r); };
    Step s;
    const auto roll = r() % 100;
    std::vector<Instance*> controls;
    for (Instance* i : p.g().rt().all_instances()) {
        const Rect b = i->bounds();
        if (i->active() && i->visible && b.w > 0 && b.h > 0 && is_control(*i) && (!is_quit(*i) || r() % 8 == 0))
            controls.push_back(i);
    }
    if (p.heading_for_back_room(p.g()) && r() % 2 == 0) {
        const Place& downtown = places()[0];  // where the store is
        const bool away = p.g().state.cur_cty != downtown.name;
        std::vector<Instance*> on_the_way;
        for (Instance* i : controls)
            if (i->kind() == "But_Store" || i->kind() == "But_Store_Weapons" || i->kind() == "But_Feed_Tiger" ||
                (away && i->kind() == downtown.button))
                on_the_way.push_back(i);
        if (!on_the_way.empty()) controls = on_the_way;
    }
    if (roll < 62 && !controls.empty()) {
        const Instance* target = controls[r() % controls.size()];
        const Rect b = target->bounds();
        s.kind = Step::click;
        // A steered game's trip meets the police or a gang half the time, when the day and the ride allow.
        if (p.steer && r() % 2 == 0)
            for (const Place& place : places())
                if (target->kind() == place.button && place.name != p.g().state.cur_cty) s.forced = {r() % 2 ? 2 : 5};
        // A list is pressed on one of its rows, anything else near its middle.
        const bool list = b.h > 80;
        s.x = std::clamp(b.x + b.w / 2 + uniform(-b.w / 4, b.w / 4), 0.0, 959.0);
        s.y = std::clamp(list ? uniform(b.y + 2, b.y + b.h - 2) : b.y + b.h / 2 + uniform(-b.h / 4, b.h / 4), 0.0, 639.0);
        s.x = std::round(s.x);
        s.y = std::round(s.y);
    } else if (roll < 67) {
        s.kind = Step::click;
        s.x = static_cast<double>(r() % 960);
        s.y = static_cast<double>(r() % 640);
    } else if (roll < 72) {
        s.kind = Step::drag;
        s.x = static_cast<double>(r() % 960);
        s.y = static_cast<double>(r() % 640);
        s.x2 = static_cast<double>(r() % 960);
        s.y2 = static_cast<double>(r() % 640);
    } else if (roll < 80) {
        s.kind = Step::key;
        s.text = key_name(keys[r() % std::size(keys)]);
    } else if (roll < 85) {
        s.kind = Step::type;
        // Typed a character a frame: the long entries are for the boxes' answers.
        std::string t = bad_inputs[r() % bad_inputs.size()];
        if (t.size() > 40) t.resize(40);
        s.text = t.empty() ? "x" : t;
    } else if (roll < 99) {
        s.kind = Step::frames;
        s.count = 1 + static_cast<int>(r() % 90);
    } else {
        s.kind = Step::restart;
    }
    return s;
}

std::optional<double> number_in(const Ini_Doc& doc, std::string_view section, std::string_view key) {
    auto v = doc.find(section, key);
    if (!v) return std::nullopt;
    return ini_parse_number(*v);
}

bool on_location_screen(Game& g) {
    const std::string& screen = g.rt().screen();
    return (screen == "rm_main_cities" || screen == "rm_main_counties") && g.rt().requested_screen().empty() &&
           !g.engine.ended() && g.store.exists(tally_ini);
}

// A later point of a real game: days gone by, a ride of its own, and sometimes the loan due, the last day or
// a fortune made. Only what a game keeps in its files is set, so the books stay as they were.
Step start_step(Game& g, std::mt19937_64& r) {
    Step s;
    s.kind = Step::start;
    s.text = g.rt().screen();
    double length = 30, pockets = 0, room = 0, today = 1;
    const std::string vehicle = std::to_string(1 + r() % 10);
    if (auto text = g.store.read(tally_ini)) {
        const Ini_Doc doc = Ini_Doc::parse(*text);
        length = number_in(doc, tally_section, "GAMELENGTH").value_or(length);
        pockets = number_in(doc, tally_section, "POCKETS").value_or(0);
        today = number_in(doc, tally_section, "DAY").value_or(1);
    }
    if (auto text = g.store.read(stock_ini)) room = number_in(Ini_Doc::parse(*text), "TransportsPockets", vehicle).value_or(0);
    // Never back: the ledger already holds the days gone by, and a save with days after its own is refused.
    const auto day = [&](double d) { return num_text(std::max(today, std::min(d, length - 1))); };
    auto tally = [&](const char* key, std::string value) {
        s.settings.push_back({std::string(tally_ini), std::string(tally_section), key, std::move(value)});
    };
    switch (r() % 4) {
    case 0:
        tally("DAY", day(4 + static_cast<double>(r() % 3)));
        s.settings.push_back({"field", "", "sushi_to_go", "1"});  // for the tiger behind the store
        break;
    case 1: tally("DAY", day(10 + static_cast<double>(r() % 3))); break;
    case 2:
        // The last day: a fortune made, or all but the fare spent with the loan still owed.
        tally("DAY", day(length - 1));
        tally("CASH", r() % 2 ? "900000" : "300");
        break;
    default:
        // A fortune, some of it in the bank, where the tax man can see it.
        tally("DAY", day(4));
        tally("CASH", "3000000");
        s.settings.push_back({"deposit", "", "", "50000"});
        break;
    }
    // The ride as the car lot sells it: its room for the stash comes with it.
    tally("TRANSPORT", vehicle);
    tally("POCKETS", num_text(pockets + room));
    s.settings.push_back({std::string(stock_ini), "PlayerTransport", vehicle, "1"});
    return s;
}

}  // namespace

std::string check_books(Game& g, double cash_floor) {
    if (g.engine.ended()) return "";
    Runtime& rt = g.rt();

    const Data_Store& store = g.store;
    auto doc = [&](std::string_view name) -> std::optional<Ini_Doc> {
        auto text = store.read(name);
        if (!text) return std::nullopt;
        return Ini_Doc::parse(*text);
    };
    for (std::string_view map_file : {hiscore_dat, globals_sav}) {
        if (!store.exists(map_file)) continue;
        auto text = store.read(map_file);
        std::string why;
        if (!text || !parse_protected_map(*text, &why)) return std::string(map_file) + " does not parse: " + why;
    }
    const auto tally = doc(tally_ini);
    const auto products = doc(products_ini);
    if (tally) {
        for (const std::string& key : tally->keys(tally_section)) {
            if (key == "CUR_ROOM" || key == "CUR_CTY" || key == "PRV_CTY") continue;
            if (!number_in(*tally, tally_section, key))
                return "Tally.ini " + key + " is not a number: " + std::string(*tally->find(tally_section, key));
        }
        for (std::string_view key : {"CASH", "DEBT", "BANK", "STASH", "POCKETS"}) {
            auto v = number_in(*tally, tally_section, key);
            if (v && *v < (key == "CASH" ? cash_floor : 0)) return "Tally.ini " + std::string(key) + " is below 0: " + num_text(*v);
        }
    }
    if (tally && products) {
        double held = 0;
        for (const std::string& k : products->keys(stash_pounds_section)) {
            const auto text = products->find(stash_pounds_section, k).value_or("");
            auto v = ini_parse_number(text);
            if (!text.empty() && !v) return "Products.ini DopesStashPounds " + k + " is not a number";
            held += v.value_or(0);
        }
        const double stash = number_in(*tally, tally_section, "STASH").value_or(0);
        if (std::fabs(stash - held) > 1e-6 * (1 + held))
            return "STASH is " + num_text(stash) + " but the stash slots hold " + num_text(held);
    }
    if (tally && store.exists(transactions_dat)) {
        auto lines = store.read_lines(transactions_dat);
        if (!lines) return "Transactions.dat cannot be read";
        double sum = 0;
        for (const std::string& line : *lines) {
            const auto bar = line.find('|');
            const auto next = bar == std::string::npos ? bar : line.find('|', bar + 1);
            double v = 0;
            if (next == std::string::npos || !parse_number(line.substr(bar + 1, next - bar - 1), v))
                return "Transactions.dat has a line that does not parse: " + line.substr(0, 80);
            sum += v;
        }
        const double bank = number_in(*tally, tally_section, "BANK").value_or(0);
        if (std::fabs(bank - sum) > 0.005 * static_cast<double>(lines->size()) + 1e-9 * std::fabs(sum))
            return "BANK is " + num_text(bank) + " but Transactions.dat sums to " + num_text(sum);
    }
    const Game_State& s = g.state;
    const std::pair<const char*, double> fields[] = {
        {"cash", s.cash}, {"debt", s.debt}, {"banked", s.banked}, {"stash", s.stash}, {"pockets", s.pockets}};
    for (const auto& [name, v] : fields)
        if (!std::isfinite(v) || v < (std::string_view(name) == "cash" ? cash_floor : 0)) return std::string(name) + " is " + num_text(v);

    // A way on: a control to press, or something under way that will move the screen by itself.
    if (!rt.requested_screen().empty()) return "";
    for (Instance* i : rt.all_instances()) {
        if (!i->active()) continue;
        if (is_control(*i) && i->bounds().w > 0) return "";
        if (i->seq.running) return "";
        for (int t = 0; t < Instance::timer_count; ++t)
            if (i->timer(t) >= 0) return "";
    }
    return "the screen " + rt.screen() + " offers no way on";
}

namespace {

// The files a game keeps between screens (the game's files and its settings) as the game reads them: the
// working copy, else the shipped one (a load writes a working copy of each, the game that went on may not).
std::map<std::string, std::string> working_files(const Game& g) {
    std::map<std::string, std::string> out;
    std::vector<std::string_view> names(game_files.begin(), game_files.end());
    names.push_back(start_ini);
    for (std::string_view name : names)
        if (g.store.exists(name)) out[std::string(name)] = g.store.read(name).value_or("(unreadable)");
    return out;
}

std::string first_difference(const std::string& a, const std::string& b) {
    const auto la = split_lines(a), lb = split_lines(b);
    for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const std::string x = i < la.size() ? la[i] : "(no line)", y = i < lb.size() ? lb[i] : "(no line)";
        if (x != y) return "line " + std::to_string(i + 1) + " is " + quoted(x.substr(0, 80)) + " against " + quoted(y.substr(0, 80));
    }
    return "the line ends differ";
}

double tally_number(const Game& g, std::string_view key) {
    auto text = g.store.read(tally_ini);
    if (!text) return 0;
    return number_in(Ini_Doc::parse(*text), tally_section, key).value_or(0);
}

}  // namespace

std::string compare_files(const Game& loaded, const Game& twin, const std::set<std::string>& skip) {
    auto a = working_files(loaded), b = working_files(twin);
    for (const std::string& name : skip) a.erase(name), b.erase(name);
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        if (it == b.end()) return name + " is there after the load but not in the game that went on";
        if (it->second != bytes) return name + " differs from the game that went on: " + first_difference(bytes, it->second);
    }
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) return name + " is missing after the load";
    return "";
}

std::string compare_unchanged(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) return name + " is gone";
        if (it->second != bytes) return name + " changed: " + first_difference(bytes, it->second);
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) return name + " was written";
    return "";
}

std::string check_no_regain(const Game& loaded, double lives, double health, double cash, double stash) {
    const Game_State& s = loaded.state;
    if (s.lives > lives) return "the load gave back a life: " + num_text(lives) + " before the save, " + num_text(s.lives) + " after";
    if (s.health > health) return "the load gave back health: " + num_text(health) + " before, " + num_text(s.health) + " after";
    if (const double c = tally_number(loaded, "CASH"); c > cash) return "the load gave back cash: " + num_text(cash) + " before, " + num_text(c) + " after";
    if (const double st = tally_number(loaded, "STASH"); st > stash) return "the load gave back stash: " + num_text(stash) + " before, " + num_text(st) + " after";
    return "";
}

namespace {

struct Outcome {
    std::string failure;  // "" when the game went well
    std::size_t at = 0;   // the step after which it was found
    bool property = false;  // found by a twin the script cannot play, so not shrunk
};

// How often a step where Save is on show becomes a save-anywhere check, and how many steps the twins play
// (more from a screen other than a location screen, where the files are compared only from one on).
constexpr int save_anywhere_odds = 30;
constexpr int twin_steps = 12;
constexpr int twin_steps_elsewhere = 40;
// How often a step of a game under way becomes a quit-anywhere check.
constexpr int quit_anywhere_odds = 40;

bool is_location(const std::string& screen) { return screen == "rm_main_cities" || screen == "rm_main_counties"; }

// The working files and every saved copy, as bytes.
std::map<std::string, std::string> files_and_saves(const Game& g) {
    std::map<std::string, std::string> out = working_files(g);
    for (const Saved_File& f : saved_files()) {
        const std::string copy = save_copy_name(f.name);
        if (g.store.exists(copy)) out[copy] = g.store.read(copy).value_or("(unreadable)");
    }
    return out;
}

// Plays one step of the game under check, recording its answers with the rest of the game's steps.
struct Checker {
    Player& p;
    std::vector<Step>& steps;
    Figures& figures;
    void play(Step s) {
        p.taken.clear();
        perform(p, s);
        s.answers = p.taken;
        steps.push_back(s);
        if (s.kind != Step::restart) ++figures.steps;
    }
    // A step whose quit question takes this answer, whatever the game's draw would have given.
    void play_answering_quit(Step s, Step::Answer answer) {
        p.quit_answer = answer;
        play(std::move(s));
        p.quit_answer.reset();
    }
};

Step press(const Instance& i) {
    Step s;
    s.kind = Step::click;
    s.x = std::round(i.bounds().x + i.bounds().w / 2);
    s.y = std::round(i.bounds().y + i.bounds().h / 2);
    return s;
}

Step frames_step(int n) {
    Step s;
    s.count = n;
    return s;
}

// What the game held at the moment it was saved, before the program ends.
struct At_Save {
    std::string room;
    double lives = 0, health = 0, cash = 0, stash = 0;  // before the save
    fs::path snapshot;                                  // the data folder just after the save
    Game_State memory;
};

// The game has just been saved (and perhaps ended): the program starts again, Load Game is pressed, and a twin
// taken at the save goes on beside the loaded game with the same seed and inputs. See check_no_regain and
// compare_files.
std::string resume_beside_twin(Checker& c, std::mt19937_64& r, bool blind, const At_Save& at) {
    Player& p = c.p;
    const fs::path twin_folder = p.folder().string() + "-twin";
    std::error_code ec;
    fs::remove_all(twin_folder, ec);
    const std::uint64_t seed = r() & 0x7fffffffffffffffULL;

    c.play([] { Step s; s.kind = Step::restart; return s; }());
    c.play(frames_step(3));
    const Instance* load = p.g().rt().first_of("But_Load_Game");
    if (p.g().rt().screen() != "rm_login" || !load) return "after a save and a restart the title screen did not open";
    c.play([&] { Step s; s.kind = Step::seed; s.text = std::to_string(seed); return s; }());
    c.play(press(*load));
    c.play(frames_step(2));
    ++c.figures.reloads;

    fs::create_directories(twin_folder, ec);
    Player twin(seed, twin_folder, blind);
    twin.h().frames(3);
    for (const auto& entry : fs::directory_iterator(twin_folder, ec)) fs::remove_all(entry.path(), ec);
    for (const auto& entry : fs::directory_iterator(at.snapshot, ec))
        fs::copy(entry.path(), twin_folder / entry.path().filename(), fs::copy_options::recursive, ec);
    twin.g().state = at.memory;
    // A save on the way out leaves only the saved copies (the next start begins from them): the twin takes
    // its working files from those, as a load does, digests and all.
    for (const Saved_File& f : saved_files()) {
        Data_Store& store = twin.g().store;
        const std::string copy = save_copy_name(f.name);
        if (store.has_working_copy(f.name) || !store.has_working_copy(copy)) continue;
        std::string bytes;
        for (const std::string& line : store.read_lines(copy).value_or(std::vector<std::string>{}))
            bytes += base64_decode(line).value_or("") + "\n";
        store.write(f.name, bytes);
        if (std::string* digest = Digest_Registry::field(twin.g().state, f.name)) *digest = Digest_Of(twin.g(), f.name);
    }
    // A game loaded onto the help screen goes back to the place, not to where help was opened: by design.
    if (at.room == "rm_help") twin.g().state.help_from.clear();
    twin.reseed(seed);
    // As many frames on the title screen as the load's press took, then the screen and two frames on it.
    twin.h().frames(2);
    twin.g().rt().goto_screen(at.room);
    twin.h().frames(3);

    const bool from_location = is_location(at.room);
    if (p.g().rt().screen() == "rm_login")
        return "the load was refused: " + (p.g().dialogs().messages().empty() ? std::string("nothing said") : p.g().dialogs().last_message());
    std::string failure = check_no_regain(p.g(), at.lives, at.health, at.cash, at.stash);
    if (failure.empty() && p.g().rt().screen() != twin.g().rt().screen())
        failure = "the load opened " + p.g().rt().screen() + ", the game that went on is on " + twin.g().rt().screen();
    if (failure.empty() && from_location) failure = compare_files(p.g(), twin.g());
    const int n = from_location ? twin_steps : twin_steps_elsewhere;
    for (int k = 0; k < n && failure.empty(); ++k) {
        if (p.g().engine.ended() || twin.g().engine.ended()) {
            if (p.g().engine.ended() != twin.g().engine.ended()) failure = "only one of the two games ended";
            break;
        }
        Step s = random_step(p, r);
        if (s.kind == Step::restart) s = frames_step(1);
        c.play(s);
        twin.given = &c.steps.back().answers;
        twin.given_at = 0;
        perform(twin, s);
        const std::string &one = p.g().rt().screen(), &other = twin.g().rt().screen();
        if (!from_location && is_location(one) != is_location(other)) {
            failure = "the two games went different ways: " + one + " after the load, " + other + " in the game that went on";
            break;
        }
        // Off a location screen a load starts the screen again, and its greeting takes draws of its own:
        // the market lists the next arrival rolls (City, County, Products) may differ, the rest must not;
        // the stash is in Tally.ini too.
        // and from there on the two games' draws differ, so they are compared there once.
        const bool last = !from_location && is_location(one);
        if (from_location) failure = compare_files(p.g(), twin.g());
        else if (last)
            failure = compare_files(p.g(), twin.g(), {std::string(city_ini), std::string(county_ini), std::string(products_ini)});
        if (!failure.empty()) failure = std::to_string(k + 1) + " steps after the load, " + failure;
        if (last) break;
    }
    fs::remove_all(at.snapshot, ec);
    return failure;
}

At_Save before_save(Player& p) {
    At_Save at;
    Game& g = p.g();
    at.room = g.rt().screen();
    at.lives = g.state.lives;
    at.health = g.state.health;
    at.cash = tally_number(g, "CASH");
    at.stash = tally_number(g, "STASH");
    at.snapshot = p.folder().string() + "-at-save";
    return at;
}

// The files and the memory of the game just after its save, for the twin.
bool take_snapshot(Player& p, At_Save& at) {
    std::error_code ec;
    fs::remove_all(at.snapshot, ec);
    fs::copy(p.folder(), at.snapshot, fs::copy_options::recursive, ec);
    if (ec) return false;
    at.memory = p.g().state;
    if (!at.memory.cur_room.empty()) at.room = at.memory.cur_room;  // where a load resumes: help resumes behind
    return !ec;
}

// "" when all agreed or the check could not be made from here.
std::string save_anywhere(Player& p, std::mt19937_64& r, std::vector<Step>& steps, bool blind, Figures& figures) {
    Game& g = p.g();
    const Instance* save = g.rt().first_of("But_Save");
    if (!save || save->bounds().w <= 0) return "";
    Checker c{p, steps, figures};
    At_Save at = before_save(p);
    const std::size_t told = g.dialogs().messages().size();
    c.play(press(*save));
    if (g.engine.ended() || g.dialogs().messages().size() <= told || g.dialogs().last_message() != "Save Complete.")
        return "";
    const std::string where = "save anywhere on " + at.room + ": ";
    if (!take_snapshot(p, at)) return "";
    const std::string failure = resume_beside_twin(c, r, blind, at);
    return failure.empty() ? "" : where + failure;
}

// See compare_unchanged. "" when the game did as the answer says, or the check could not be made from here.
std::string quit_anywhere(Player& p, std::mt19937_64& r, std::vector<Step>& steps, bool blind, Figures& figures) {
    Game& g = p.g();
    if (g.engine.ended() || !g.rt().requested_screen().empty() || !Game_In_Progress(g)) return "";
    const Instance* quit = g.rt().first_of("But_Quit");
    if (!quit || !quit->active() || !quit->visible || quit->bounds().w <= 0) quit = g.rt().first_of("But_Tiny_Quit");
    if (quit && (!quit->active() || !quit->visible || quit->bounds().w <= 0)) quit = nullptr;
    Step ask;
    if (quit && r() % 2 == 0) ask = press(*quit);
    else ask.kind = Step::close;
    const auto pick = r() % 3;
    Step::Answer answer;
    answer.kind = pick == 0 ? Step::Answer::yes : pick == 1 ? Step::Answer::no : Step::Answer::cancel;
    const char* said = pick == 0 ? "Yes" : pick == 1 ? "No" : "Cancel";

    // A screen with something under way (a timer, a sequence) may move on by itself while the question is up.
    bool still = true;
    for (Instance* i : g.rt().all_instances()) {
        if (!i->active()) continue;
        if (i->seq.running) still = false;
        for (int t = 0; t < Instance::timer_count; ++t)
            if (i->timer(t) >= 0) still = false;
    }
    Checker c{p, steps, figures};
    At_Save at = before_save(p);
    p.last_question.clear();
    const auto before = files_and_saves(g);
    c.play_answering_quit(ask, answer);
    ++figures.quits;
    const std::string where = std::string("quit on ") + at.room + " (" + (ask.kind == Step::close ? "the window's close" : "Quit") +
                              ", " + said + "): ";
    // Something else may have taken the press (a box of the screen's own, a screen that moved on).
    if (!is_quit_question(p.last_question)) return "";
    const bool offered = p.last_question == save_question;
    const bool should_end = answer.kind == Step::Answer::yes || (answer.kind == Step::Answer::no && offered);
    if (g.engine.ended() != should_end)
        return where + (should_end ? "the game went on" : "the program ended");
    if (!should_end) {
        if (!still) return "";
        if (g.rt().screen() != at.room) return where + "the game went on from " + g.rt().screen();
        const std::string changed = compare_unchanged(before, files_and_saves(g));
        return changed.empty() ? "" : where + changed;
    }
    if (!(offered && answer.kind == Step::Answer::yes)) {
        // Ended without a save: the last save stands as it was.
        const auto saves = [](const std::map<std::string, std::string>& files) {
            std::map<std::string, std::string> out;
            for (const auto& [name, bytes] : files)
                if (name.ends_with(".sav")) out[name] = bytes;
            return out;
        };
        const std::string changed = compare_unchanged(saves(before), saves(files_and_saves(g)));
        return changed.empty() ? "" : where + "the last save changed: " + changed;
    }
    if (!g.store.exists(globals_sav)) return where + "the game ended without a save";
    if (!take_snapshot(p, at)) return "";
    const std::string failure = resume_beside_twin(c, r, blind, at);
    return failure.empty() ? "" : where + failure;
}

// The category of a failure, so that shrinking keeps the fault it started with.
std::string kind_of(const std::string& failure) { return failure.substr(0, failure.find_first_of(":0123456789")); }

// Plays `steps` (recording the answers each took) on a fresh folder from `seed`.
Outcome replay(std::uint64_t seed, bool blind, std::vector<Step>& steps, const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    Player p(seed, folder, blind);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        p.given = &steps[k].answers;
        p.given_at = 0;
        p.taken.clear();
        std::string failure;
        try {
            // As in the script runner, an ended program does nothing until a restart.
            perform(p, steps[k]);
            failure = check_books(p.g(), p.cash_floor);
        } catch (const std::exception& e) {
            failure = std::string("an exception: ") + e.what();
        }
        steps[k].answers = p.taken;
        if (!failure.empty()) return {failure, k};
    }
    return {};
}

// The step list of the game under way, for a sanitizer's report.
const std::vector<Step>* current_steps = nullptr;
std::uint64_t current_seed = 0;
std::string current_out;

#ifdef ZORVANE_SANITIZED
void on_sanitizer_death() {
    if (!current_steps) return;
    const std::string file = current_out + "/monkey-crash-" + std::to_string(current_seed) + ".zvs";
    std::ofstream(file) << script_of(current_seed, *current_steps, "the sanitizer stopped the game");
    std::fprintf(stderr, "zorvane-monkey: the game's steps so far are in %s\n", file.c_str());
}
#endif

}  // namespace

std::string script_of(std::uint64_t seed, const std::vector<Step>& steps, const std::string& failure) {
    std::ostringstream s;
    s << "# zorvane-monkey: " << failure << "\n";
    s << "seed " << (seed & 0x7fffffffffffffffULL) << "\n";
    for (const Step& st : steps) {
        for (const Step::Answer& a : st.answers) {
            if (a.kind == Step::Answer::yes) s << "answer yes\n";
            else if (a.kind == Step::Answer::no) s << "answer no\n";
            else if (a.kind == Step::Answer::cancel) s << "cancel\n";
            else s << "answer " << quoted(a.value) << "\n";
        }
        if (!st.forced.empty()) {
            s << "force";
            for (const auto v : st.forced) s << " " << v;
            s << "\n";
        }
        switch (st.kind) {
        case Step::click: s << "point " << st.x << " " << st.y << "\ndown\nup\n"; break;
        case Step::drag:
            s << "point " << st.x << " " << st.y << "\ndown\npoint " << std::round((st.x + st.x2) / 2) << " "
              << std::round((st.y + st.y2) / 2) << "\npoint " << st.x2 << " " << st.y2 << "\nup\n";
            break;
        case Step::key: s << "key " << st.text << "\n"; break;
        case Step::type: s << "type " << quoted(st.text) << "\n"; break;
        case Step::frames: s << "frames " << st.count << "\n"; break;
        case Step::restart: s << "restart\n"; break;
        case Step::seed: s << "seed " << st.text << "\n"; break;
        case Step::close: s << "close\n"; break;
        case Step::start:
            for (const Setting& k : st.settings) {
                if (k.file == "field") s << "field " << k.key << " " << k.value << "\n";
                else if (k.file == "deposit") s << "deposit " << k.value << "\n";
                else s << "set " << k.file << " " << k.section << " " << k.key << " " << k.value << "\n";
            }
            s << "enter " << st.text << "\nframes 1\n";
            break;
        }
    }
    s << "print screen\nprint ini Tally.ini TALLY CASH\nprint ini Tally.ini TALLY BANK\n"
         "print ini Tally.ini TALLY STASH\nprint messages\n";
    return s.str();
}

void Figures::add(const Figures& other) {
    games += other.games;
    reloads += other.reloads;
    quits += other.quits;
    steps += other.steps;
    failures += other.failures;
    for (const auto& [name, n] : other.screens) screens[name] += n;
}

bool steered(long long game) { return game % 2 == 1; }

bool blind(long long game) { return game % 4 > 1; }

int run(const Options& o, std::ostream& out, std::ostream& err, Figures& figures) {
    // The games' folder, and beside it the save-and-load check's twin and snapshot, all in one scratch folder.
    const Scratch_Folder scratch("monkey");
    const fs::path folder = scratch.path() / "game";
    current_out = o.out;
    {
        std::error_code ec;
        fs::create_directories(o.out, ec);  // a failure's script must not be lost for want of its folder
    }
#ifdef ZORVANE_SANITIZED
    __sanitizer_set_death_callback(on_sanitizer_death);
#endif
    for (long long game = o.first; game < o.games; game += std::max(1, o.stride)) {
        // The script runner takes its seed as a whole number of 63 bits.
        const std::uint64_t seed = game_seed(o.seed, game) & 0x7fffffffffffffffULL;
        std::mt19937_64 r(seed);
        std::vector<Step> steps;
        current_steps = &steps;
        current_seed = seed;
        Outcome found;
        {
            std::error_code ec;
            fs::remove_all(folder, ec);
            fs::create_directories(folder, ec);
            Player p(seed, folder, blind(game));
            p.draw = &r;
            p.steer = steered(game);
            bool started = false;
            for (int k = 0; k < o.steps; ++k) {
                if (p.g().engine.ended()) {
                    Step restart;
                    restart.kind = Step::restart;
                    steps.push_back(restart);
                    p.start();
                    continue;
                }
                const bool start = p.steer && !started && on_location_screen(p.g());
                Step s = start ? start_step(p.g(), r) : random_step(p, r);
                started = started || start;
                p.taken.clear();
                std::string failure;
                try {
                    perform(p, s);
                    failure = check_books(p.g(), p.cash_floor);
                } catch (const std::exception& e) {
                    failure = std::string("an exception: ") + e.what();
                }
                s.answers = p.taken;
                steps.push_back(s);
                ++figures.steps;
                if (!failure.empty()) {
                    found = {failure, steps.size() - 1};
                    break;
                }
                const bool can_save = !p.g().engine.ended() && p.g().rt().requested_screen().empty() &&
                                      p.g().store.exists(tally_ini) && Save_Offered(p.g());
                if (can_save && r() % save_anywhere_odds == 0) failure = save_anywhere(p, r, steps, blind(game), figures);
                else if (r() % quit_anywhere_odds == 0) failure = quit_anywhere(p, r, steps, blind(game), figures);
                else continue;
                if (failure.empty()) failure = check_books(p.g(), p.cash_floor);
                if (!failure.empty()) {
                    found = {failure, steps.size() - 1, true};
                    break;
                }
            }
            for (const std::string& name : p.entered) ++figures.screens[name];
        }
        ++figures.games;
        if (o.verbose) out << "game " << game << " seed " << seed << ": " << steps.size() << " steps\n";
        if (found.failure.empty()) continue;

        ++figures.failures;
        if (found.property) {
            // The twin is not in the script: it repeats the game up to the failure, with the save and the load.
            const std::string file = o.out + "/monkey-failure-" + std::to_string(seed) + ".zvs";
            std::ofstream(file) << script_of(seed, steps, found.failure);
            err << "zorvane-monkey: game " << game << " (seed " << seed << ") failed after " << steps.size()
                << " steps: " << found.failure << "\n  the game up to there: zorvane-script " << file << "\n";
            continue;
        }
        // Shrink by dropping steps, keeping the fault it started with, for at most a minute.
        std::vector<Step> best(steps.begin(), steps.begin() + static_cast<long>(found.at) + 1);
        const std::string kind = kind_of(found.failure);
        std::string failure = found.failure;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (std::size_t chunk = best.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t at = 0; at + chunk <= best.size() && std::chrono::steady_clock::now() < deadline;) {
                std::vector<Step> trial = best;
                trial.erase(trial.begin() + static_cast<long>(at), trial.begin() + static_cast<long>(at + chunk));
                Outcome o2 = replay(seed, blind(game), trial, folder);
                if (!o2.failure.empty() && kind_of(o2.failure) == kind) {
                    trial.resize(o2.at + 1);
                    best = trial;
                    failure = o2.failure;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1) break;
        }
        replay(seed, blind(game), best, folder);  // the answers as the shrunk run takes them
        const std::string file = o.out + "/monkey-failure-" + std::to_string(seed) + ".zvs";
        std::ofstream(file) << script_of(seed, best, failure);
        err << "zorvane-monkey: game " << game << " (seed " << seed << ") failed after " << found.at + 1
            << " steps: " << failure << "\n  repeat it with: zorvane-script " << file << " (" << best.size()
            << " steps)\n";
    }
    current_steps = nullptr;
    return figures.failures == 0 ? 0 : 1;
}

}  // namespace zv::monkey

namespace zv::monkey {

// Each process sends its figures back as text: "games steps failures reloads quits", then one "screen count" a line.
int run_parallel(const Options& o, int jobs, std::ostream& out, std::ostream& err, Figures& figures) {
    if (jobs <= 1) return run(o, out, err, figures);
    out.flush();
    err.flush();
    struct Child {
        pid_t pid;
        int from;
    };
    std::vector<Child> children;
    for (int j = 0; j < jobs; ++j) {
        int fd[2];
        if (::pipe(fd) != 0) return 2;
        const pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            ::close(fd[0]);
            Options mine = o;
            mine.first = o.first + j * std::max(1, o.stride);
            mine.stride = jobs * std::max(1, o.stride);
            Figures f;
            const int status = run(mine, out, err, f);
            out.flush();
            err.flush();
            std::string text = std::to_string(f.games) + " " + std::to_string(f.steps) + " " +
                               std::to_string(f.failures) + " " + std::to_string(f.reloads) + " " + std::to_string(f.quits) + "\n";
            for (const auto& [name, n] : f.screens) text += name + " " + std::to_string(n) + "\n";
            for (std::size_t at = 0; at < text.size();) {
                const ssize_t n = ::write(fd[1], text.data() + at, text.size() - at);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            ::close(fd[1]);
            std::_Exit(status);
        }
        ::close(fd[1]);
        children.push_back({pid, fd[0]});
    }
    int result = 0;
    for (const Child& c : children) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(c.from, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
        ::close(c.from);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        std::istringstream in(text);
        Figures f;
        if (!(in >> f.games >> f.steps >> f.failures >> f.reloads >> f.quits)) {
            // A process that died (a sanitizer's report) sent nothing: its games count as one failure.
            err << "zorvane-monkey: process " << c.pid << " ended without its figures ("
                << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                        : "status " + std::to_string(WEXITSTATUS(status)))
                << ")\n";
            f.failures = 1;
        }
        for (std::string name; in >> name;) in >> f.screens[name];
        figures.add(f);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result = 1;
    }
    return figures.failures == 0 && result == 0 ? 0 : 1;
}

}  // namespace zv::monkey
