#include "script.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/runtime/number_text.h"
#include "engine/store/ini_file.h"
#include "app/headless_game.h"
#include "services/bank.h"
#include "state/game.h"
#include "state/guarded_ini.h"
#include "ui/ui_defaults.h"
#include "ui/ui_focus.h"
#include "ui/ui_list_base.h"

namespace zv {

namespace {

// What has the keys' focus: the control's kind, and for a list the routine that draws it and its row.
std::string focus_text(Runtime& rt) {
    Focus_Keeper* k = focus_keeper(rt);
    Instance* f = k ? k->focused() : nullptr;
    if (!f) return "none";
    if (auto* l = dynamic_cast<List_Base*>(f)) return f->kind() + " " + l->uiCustomDrawScript + " " + std::to_string(l->itemindex);
    return f->kind();
}

namespace fs = std::filesystem;

struct Script_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A value given as the rest of a line; one pair of surrounding double quotes is taken off.
std::string unquote(std::string s) {
    s = trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The words of a line, and what follows the first n of them.
struct Line {
    std::vector<std::string> words;
    std::string text;
    std::string rest(std::size_t n) const {
        std::size_t pos = 0;
        for (std::size_t i = 0; i < n; ++i) {
            pos = text.find_first_not_of(" \t", pos);
            if (pos == std::string::npos) return "";
            pos = text.find_first_of(" \t", pos);
            if (pos == std::string::npos) return "";
        }
        return unquote(text.substr(pos));
    }
    const std::string& word(std::size_t i) const {
        if (i >= words.size()) throw Script_Error("missing argument " + std::to_string(i));
        return words[i];
    }
};

Line split(const std::string& text) {
    Line l;
    l.text = text;
    std::istringstream in(text);
    std::string w;
    while (in >> w) l.words.push_back(w);
    return l;
}

long long to_int(const std::string& s) {
    double v = 0;
    if (!parse_number(s, v) || v != static_cast<double>(static_cast<long long>(v)))
        throw Script_Error("not a whole number: " + s);
    return static_cast<long long>(v);
}

class Script {
  public:
    Script(std::ostream& out, bool keep) : out_(out), keep_(keep) {}

    void run(const Line& l);

  private:
    void ensure_game();
    void start_game_checked();
    // The run's game: on the folder named by `data`, or on a scratch folder of its own that goes with the run
    // unless asked to stay (its path was printed).
    Game& game() {
        ensure_game();
        return headless_->game();
    }
    Harness& h() {
        ensure_game();
        return headless_->harness();
    }
    void need(bool found, const std::string& kind) {
        if (!found) throw Script_Error("no active " + kind + " on " + game().rt().screen());
    }
    int index(const Line& l, std::size_t at) { return l.words.size() > at ? static_cast<int>(to_int(l.words[at])) : 1; }
    std::optional<std::string> ini_value(const std::string& file, const std::string& section, const std::string& key);
    std::string field(const std::string& name);

    std::ostream& out_;
    std::unique_ptr<Headless_Game> headless_;
    bool keep_;
    std::string data_dir_;
    std::optional<std::uint64_t> seed_;
};

void Script::ensure_game() {
    if (headless_) return;
    // Only a shot looks at the screen, and it draws what waits.
    headless_ = std::make_unique<Headless_Game>(Headless_Game::Options{
        .seed = seed_.value_or(1), .writable = data_dir_, .purpose = "script", .keep = keep_, .unseen = true,
        .start = false});
    if (data_dir_.empty()) out_ << "data=" << headless_->folder().string() << "\n";
    start_game_checked();
}

void Script::start_game_checked() {
    if (!headless_->game().store.ok())
        throw Script_Error("cannot use the data folder: " + headless_->game().store.error());
    headless_->start();
}

std::optional<std::string> Script::ini_value(const std::string& file, const std::string& section,
                                             const std::string& key) {
    ensure_game();
    auto text = game().store.read(file);
    if (!text) return std::nullopt;
    Ini_Doc doc = Ini_Doc::parse(*text);
    auto v = doc.find(section, key);
    if (!v) return std::nullopt;
    return std::string(*v);
}

std::string Script::field(const std::string& name) {
    ensure_game();
    auto v = game().field(name);
    if (!v) throw Script_Error("no field named " + name);
    return *v;
}

void Script::run(const Line& l) {
    const std::string& cmd = l.word(0);
    if (cmd == "data") {
        if (headless_) throw Script_Error("data must come before the game starts");
        data_dir_ = l.rest(1);
        if (data_dir_.empty()) throw Script_Error("data needs a folder");
    } else if (cmd == "restart") {
        // The program starts again on the same data folder, as a player starting it the next day would.
        ensure_game();
        headless_->reopen(seed_.value_or(1));
        start_game_checked();
    } else if (cmd == "seed") {
        seed_ = static_cast<std::uint64_t>(to_int(l.word(1)));
        if (headless_) headless_->engine().random.fix_seed(*seed_);
    } else if (cmd == "frames") {
        long long n = to_int(l.word(1));
        if (n < 0 || n > 1'000'000) throw Script_Error("frames takes 0 to 1000000");
        h().frames(static_cast<int>(n));
    } else if (cmd == "click") {
        need(h().click(l.word(1), index(l, 2)), l.word(1));
    } else if (cmd == "press") {
        need(h().press(l.word(1), index(l, 2)), l.word(1));
    } else if (cmd == "release") {
        need(h().release(l.word(1), index(l, 2)), l.word(1));
    } else if (cmd == "hover") {
        need(h().hover(l.word(1), index(l, 2)), l.word(1));
    } else if (cmd == "leave") {
        need(h().leave(l.word(1), index(l, 2)), l.word(1));
    } else if (cmd == "point") {
        h().point(static_cast<double>(to_int(l.word(1))), static_cast<double>(to_int(l.word(2))));
    } else if (cmd == "down") {
        h().down();
    } else if (cmd == "up") {
        h().up();
    } else if (cmd == "key") {
        // "Shift+Tab" holds Shift.
        std::string name = l.word(1);
        const bool shift = name.rfind("Shift+", 0) == 0;
        if (shift) name = name.substr(6);
        Key k = key_from_name(name);
        if (k == Key::none) throw Script_Error("unknown key " + l.word(1));
        h().key(k, shift);
    } else if (cmd == "type") {
        h().type(l.rest(1));
    } else if (cmd == "answer") {
        std::string a = l.rest(1);
        if (a == "yes") h().answer_yes();
        else if (a == "no") h().answer_no();
        else h().answer(a);
    } else if (cmd == "cancel") {
        h().cancel();
    } else if (cmd == "close") {
        h().close_window();
    } else if (cmd == "force") {
        std::vector<std::int64_t> draws;
        for (std::size_t i = 1; i < l.words.size(); ++i) draws.push_back(to_int(l.words[i]));
        if (draws.empty()) throw Script_Error("force needs numbers");
        h().force(draws);
    } else if (cmd == "set") {
        // One key written as the game writes it, so the file guard's digests stay true.
        ensure_game();
        Game& g = game();
        const std::string& file = l.word(1);
        const std::string& section = l.word(2);
        const std::string& key = l.word(3);
        l.word(4);
        if (!Guarded_Ini_Open(g, file)) throw Script_Error("the file guard refused " + file);
        g.ini.write_string(section, key, l.rest(4));
        if (!Guarded_Ini_Close(g, file)) throw Script_Error("cannot write " + file);
    } else if (cmd == "field") {
        ensure_game();
        if (!game().set_field(l.word(1), l.rest(2))) throw Script_Error("cannot set the field " + l.word(1));
    } else if (cmd == "deposit") {
        // The bank's own counter, its box answered with the amount.
        const std::string amount = l.word(1);
        h().answer(amount);
        Deposit(game());
    } else if (cmd == "enter") {
        ensure_game();
        game().rt().goto_screen(l.word(1));
    } else if (cmd == "expect") {
        const std::string& what = l.word(1);
        if (what == "screen") {
            std::string got = h().screen();
            if (got != l.word(2)) throw Script_Error("screen is " + got + ", not " + l.word(2));
        } else if (what == "message") {
            std::string want = l.rest(2);
            std::string got = h().engine().dialogs.last_message();
            if (h().engine().dialogs.messages().empty()) throw Script_Error("no message box was shown");
            if (got != want) throw Script_Error("last message was \"" + got + "\"");
        } else if (what == "field") {
            std::string got = field(l.word(2));
            if (got != l.rest(3)) throw Script_Error(l.word(2) + " is \"" + got + "\"");
        } else if (what == "ini") {
            auto got = ini_value(l.word(2), l.word(3), l.word(4));
            if (!got) throw Script_Error(l.word(2) + " has no " + l.word(3) + " " + l.word(4));
            if (*got != l.rest(5)) throw Script_Error(l.word(4) + " is \"" + *got + "\"");
        } else if (what == "focus") {
            const std::string got = focus_text(h().engine().runtime);
            if (got != l.rest(2)) throw Script_Error("the focus is on " + got);
        } else {
            throw Script_Error("unknown expect " + what);
        }
    } else if (cmd == "print") {
        const std::string& what = l.word(1);
        if (what == "field") {
            out_ << l.word(2) << "=" << field(l.word(2)) << "\n";
        } else if (what == "ini") {
            auto got = ini_value(l.word(2), l.word(3), l.word(4));
            out_ << l.word(2) << "[" << l.word(3) << "]" << l.word(4) << "=" << got.value_or("") << "\n";
        } else if (what == "file") {
            ensure_game();
            auto lines = game().store.read_lines(l.word(2));
            if (!lines) throw Script_Error("no file " + l.word(2));
            for (const std::string& s : *lines) out_ << l.word(2) << "=" << s << "\n";
        } else if (what == "files") {
            // The working copies the game holds now, by name.
            ensure_game();
            std::vector<std::string> names;
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(game().store.writable_folder(), ec))
                if (e.is_regular_file()) names.push_back(e.path().filename().string());
            std::sort(names.begin(), names.end());
            std::string joined;
            for (const std::string& n : names) joined += (joined.empty() ? "" : " ") + n;
            out_ << "files=" << joined << "\n";
        } else if (what == "screen") {
            out_ << "screen=" << h().screen() << "\n";
        } else if (what == "focus") {
            out_ << "focus=" << focus_text(h().engine().runtime) << "\n";
        } else if (what == "text") {
            Instance* i = h().find(l.word(2), index(l, 3));
            need(i && i->is_kind("ui_defaults"), l.word(2));
            out_ << l.word(2) << "=" << static_cast<ui_defaults*>(i)->uiTextValue << "\n";
        } else if (what == "rows") {
            Instance* i = h().find(l.word(2), index(l, 3));
            auto* list = dynamic_cast<List_Base*>(i);
            need(list != nullptr, l.word(2));
            for (const std::string& row : list->items) out_ << l.word(2) << "=" << row << "\n";
        } else if (what == "messages") {
            for (const std::string& m : h().engine().dialogs.messages()) out_ << "message=" << m << "\n";
        } else {
            throw Script_Error("unknown print " + what);
        }
    } else if (cmd == "shot") {
        std::string file = l.rest(1);
        if (file.empty()) throw Script_Error("shot needs a file");
        if (!h().screenshot(file)) throw Script_Error("cannot write " + file);
        out_ << "shot=" << file << "\n";
    } else {
        throw Script_Error("unknown command " + cmd);
    }
}

}  // namespace

int run_script(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err, bool keep) {
    Script s(out, keep);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::string t = trim(text);
        if (t.empty() || t[0] == '#') continue;
        try {
            s.run(split(t));
        } catch (const std::exception& e) {
            err << name << ":" << number << ": " << t << "\n  " << e.what() << "\n";
            return 1;
        }
        out.flush();
    }
    return 0;
}

}  // namespace zv
