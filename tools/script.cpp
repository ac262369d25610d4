/*
 * Plays a text script against a headless game, one command a line, and stops at the first line
 * that fails. run_script cleans and splits each line and hands it to a single Script, which looks
 * the words up in a table that pairs each command with its usage text and a function. The game is
 * made only when a command first needs it, so the folder and the seed can be given before it
 * exists. Every command then works on that same game, and what one line leaves behind, such as
 * queued answers or forced draws, is there for the lines after it. Failures travel as exceptions
 * up to run_script.
 */
#include "script.h"

#include <algorithm>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string_view>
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
    // Both a runtime without a focus keeper and a keeper with nothing focused come out as "none".
    Focus_Keeper* k = focus_keeper(rt);
    Instance* f = k ? k->focused() : nullptr;
    if (!f) return "none";
    // `expect focus` compares this text whole, so the single spaces and the order of kind, routine
    // and row are part of what scripts rely on.
    if (auto* l = dynamic_cast<List_Base*>(f)) return f->kind() + " " + l->uiCustomDrawScript + " " + std::to_string(l->itemindex);
    return f->kind();
}

namespace fs = std::filesystem;

// What a command throws when its line cannot be carried out or an expectation does not hold; its
// text becomes the second line of the error report.
struct Script_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The carriage return is among the stripped characters, so a script saved with Windows line ends
// reads the same.
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A value given as the rest of a line; one pair of surrounding double quotes is taken off.
std::string unquote(std::string s) {
    s = trim(s);
    // The quotes are what lets a value keep spaces at its ends or be empty: "" gives an empty
    // value. The size test keeps a lone quote character from being taken for both ends of a pair.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The words of a line, and what follows the first n of them.
struct Line {
    // Split on white space without regard to quotes, so an argument read through word() cannot
    // hold a space; only the last one, read through rest(), can.
    std::vector<std::string> words;
    std::string text;
    // Walks the original text instead of joining the words again, so spacing inside the value
    // survives: for "type a  b", rest(1) steps over "type" to position 4 and gives "a  b" with
    // both spaces. With no more than n words on the line the result is empty, not an error.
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
    // Word 0 is the command itself, so the number in the message counts from the first word after
    // it. For a two-word command such as `print ini` the first real argument is word 2.
    const std::string& word(std::size_t i) const {
        if (i >= words.size()) throw Script_Error("missing argument " + std::to_string(i));
        return words[i];
    }
};

// Keeps the line's text beside its words, because rest() needs the spacing that the words have
// lost.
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
    // The trip to an integer and back finds fractions: 2.5 becomes 2, which differs from 2.5, and
    // is refused.
    if (!parse_number(s, v) || v != static_cast<double>(static_cast<long long>(v)))
        throw Script_Error("not a whole number: " + s);
    return static_cast<long long>(v);
}

// One script's run: the game, once there is one, and the settings given before it. It owns the
// game, which therefore ends with it.
class Script {
  public:
    Script(std::ostream& out, bool keep) : out_(out), keep_(keep) {}

    void run(const Line& l);

    // One entry of the table. `run` is a plain function pointer, so the functions in the table
    // capture nothing and reach the game only through the Script they are given.
    struct Command {
        std::string_view words;
        Usage_Entry usage;
        void (*run)(Script&, const Line&);
    };
    static const std::vector<Command>& commands();

  private:
    void ensure_game();
    void start_game_checked();
    // The run's game: on the folder named by `data`, or on a scratch folder of its own that goes with the run
    // unless asked to stay (its path was printed).
    Game& game() {
        // Asking for the game is what starts it, so a command need not check whether one is
        // running; h() does the same for the harness.
        ensure_game();
        return headless_->game();
    }
    Harness& h() {
        ensure_game();
        return headless_->harness();
    }
    // Turns a harness call that found no object into an error naming the screen, so the script
    // stops at the step that missed and not at some later one.
    void need(bool found, const std::string& kind) {
        if (!found) throw Script_Error("no active " + kind + " on " + game().rt().screen());
    }
    // `at` counts the command's own words: 2 for `click NAME K`, 3 for `print text NAME K`.
    // Without a number there, the first object is meant.
    int index(const Line& l, std::size_t at) { return l.words.size() > at ? static_cast<int>(to_int(l.words[at])) : 1; }
    // Empty both when the file is missing and when it lacks the key; the two cases are not told
    // apart.
    std::optional<std::string> ini_value(const std::string& file, const std::string& section, const std::string& key);
    std::string field(const std::string& name);

    std::ostream& out_;
    std::unique_ptr<Headless_Game> headless_;
    bool keep_;
    // Empty stands for the scratch folder. It is read once, when the game is made, which is why
    // `data` is refused after that.
    std::string data_dir_;
    // Kept after the start as well, since `restart` begins from it again; 1 is used where the
    // script gave none.
    std::optional<std::uint64_t> seed_;
};

void Script::ensure_game() {
    // Every later call ends here, so the options above take effect only once in a run.
    if (headless_) return;
    // Only a shot looks at the screen, and it draws what waits.
    headless_ = std::make_unique<Headless_Game>(Headless_Game::Options{
        .seed = seed_.value_or(1), .writable = data_dir_, .purpose = "script", .keep = keep_, .unseen = true,
        .start = false});
    // Printed before the start, so the scratch folder's path is known even if the start then
    // fails.
    if (data_dir_.empty()) out_ << "data=" << headless_->folder().string() << "\n";
    // The game was made with `.start = false`, which leaves room for the check of its store before
    // it begins.
    start_game_checked();
}

// Shared by the first start and by `restart`. It uses headless_ directly, which must be set by
// then, and starts the game only once its store has reported no error.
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
    // Copied into a string of its own, because the parsed document goes away when this function
    // returns.
    return std::string(*v);
}

// An unknown name is an error and not an empty value, so a misspelt field cannot pass for an empty
// one.
std::string Script::field(const std::string& name) {
    ensure_game();
    auto v = game().field(name);
    if (!v) throw Script_Error("no field named " + name);
    return *v;
}

// Every command: its words, how the usage tells it (an empty term: told by the entry before it), and what it does.
const std::vector<Script::Command>& Script::commands() {
    // Built once, on first use. Lookup is by exact words, so the order matters only for the usage
    // list, where an entry without a term has to follow the one that tells it.
    static const std::vector<Command> table = {
        {"data",
         {"data DIR", "The writable folder to use. Without it a fresh temporary folder is made, its path printed, "
                      "and removed at the end unless --keep is given."},
         [](Script& s, const Line& l) {
             if (s.headless_) throw Script_Error("data must come before the game starts");
             s.data_dir_ = l.rest(1);
             if (s.data_dir_.empty()) throw Script_Error("data needs a folder");
         }},
        {"seed", {"seed N", "A fixed random seed."},
         [](Script& s, const Line& l) {
             // Remembered for a game still to be made and for restarts; a game already running has
             // its generator fixed at once.
             s.seed_ = static_cast<std::uint64_t>(to_int(l.word(1)));
             if (s.headless_) s.headless_->engine().random.fix_seed(*s.seed_);
         }},
        {"frames", {"frames N", "Run N frames."},
         [](Script& s, const Line& l) {
             long long n = to_int(l.word(1));
             // Checked while still a long long, before the value is narrowed to int.
             if (n < 0 || n > 1'000'000) throw Script_Error("frames takes 0 to 1000000");
             s.h().frames(static_cast<int>(n));
         }},
        {"restart", {"restart", "End this run and start the program again on the same data folder."},
         [](Script& s, const Line&) {
             // The program starts again on the same data folder, as a player starting it the next day would.
             s.ensure_game();
             // As the first command of a script, `restart` makes the game and then opens it a
             // second time. The seed is passed again, the same one a first start would get.
             s.headless_->reopen(s.seed_.value_or(1));
             s.start_game_checked();
         }},
        {"click",
         {"click NAME [K]", "Press and release on the K-th active object of kind NAME (the first by default); "
                            "press, release, hover and leave take the same."},
         [](Script& s, const Line& l) { s.need(s.h().click(l.word(1), s.index(l, 2)), l.word(1)); }},
        {"tap", {"tap NAME [K]", "A finger's tap on the K-th active object of kind NAME, as a touch screen reports it."},
         [](Script& s, const Line& l) { s.need(s.h().tap(l.word(1), s.index(l, 2)), l.word(1)); }},
        {"press", {}, [](Script& s, const Line& l) { s.need(s.h().press(l.word(1), s.index(l, 2)), l.word(1)); }},
        {"release", {}, [](Script& s, const Line& l) { s.need(s.h().release(l.word(1), s.index(l, 2)), l.word(1)); }},
        {"hover", {}, [](Script& s, const Line& l) { s.need(s.h().hover(l.word(1), s.index(l, 2)), l.word(1)); }},
        {"leave", {}, [](Script& s, const Line& l) { s.need(s.h().leave(l.word(1), s.index(l, 2)), l.word(1)); }},
        {"point", {"point X Y / down / up", "Move the pointer on the 960 by 640 screen; press and release."},
         [](Script& s, const Line& l) {
             s.h().point(static_cast<double>(to_int(l.word(1))), static_cast<double>(to_int(l.word(2))));
         }},
        {"down", {}, [](Script& s, const Line&) { s.h().down(); }},
        {"up", {}, [](Script& s, const Line&) { s.h().up(); }},
        {"key",
         {"key NAME", "A key: Enter, Escape, Backspace, Tab, Delete, Left, Right, Up, Down, Home, End, PageUp, "
                      "PageDown, Space, F11, Menu (a pad's Start) and others; Shift+NAME holds Shift."},
         [](Script& s, const Line& l) {
             // "Shift+Tab" holds Shift.
             std::string name = l.word(1);
             // rfind with position 0 tests for the prefix only at the very start, and 6 is its
             // length: "Shift+Tab" leaves "Tab" with shift held. The prefix must be written with
             // exactly this capital.
             const bool shift = name.rfind("Shift+", 0) == 0;
             if (shift) name = name.substr(6);
             Key k = key_from_name(name);
             if (k == Key::none) throw Script_Error("unknown key " + l.word(1));
             s.h().key(k, shift);
         }},
        {"type", {"type TEXT", "Typed characters, one a frame."},
         [](Script& s, const Line& l) { s.h().type(l.rest(1)); }},
        {"answer", {"answer TEXT | answer yes | answer no | cancel", "Answers for the next boxes, in order."},
         [](Script& s, const Line& l) {
             // Quotes are already off here, so `answer "yes"` is the button too, not typed text.
             // Any text other than yes or no is given to the box as it stands, including an empty
             // one.
             std::string a = l.rest(1);
             if (a == "yes") s.h().answer_yes();
             else if (a == "no") s.h().answer_no();
             else s.h().answer(a);
         }},
        {"cancel", {}, [](Script& s, const Line&) { s.h().cancel(); }},
        {"close", {"close", "The window's close button: it asks, as Quit does, when a game is in progress."},
         [](Script& s, const Line&) { s.h().close_window(); }},
        {"force", {"force N...", "The next whole-number random draws."},
         [](Script& s, const Line& l) {
             std::vector<std::int64_t> draws;
             // All numbers are read before any is forced, so a bad one leaves the coming draws as
             // they were.
             for (std::size_t i = 1; i < l.words.size(); ++i) draws.push_back(to_int(l.words[i]));
             if (draws.empty()) throw Script_Error("force needs numbers");
             s.h().force(draws);
         }},
        {"set", {"set FILE SECTION KEY VALUE", "Write a key through the game's file guard."},
         [](Script& s, const Line& l) {
             // One key written as the game writes it, so the file guard's digests stay true.
             Game& g = s.game();
             const std::string& file = l.word(1);
             const std::string& section = l.word(2);
             const std::string& key = l.word(3);
             // Called only for its exception: a missing value stops the command before the file is
             // opened, where rest(4) would quietly give an empty one. To write an empty value, the
             // script gives "".
             l.word(4);
             // The guard's open and close go around the write to g.ini, and a failure of either
             // one ends the script.
             if (!Guarded_Ini_Open(g, file)) throw Script_Error("the file guard refused " + file);
             g.ini.write_string(section, key, l.rest(4));
             if (!Guarded_Ini_Close(g, file)) throw Script_Error("cannot write " + file);
         }},
        {"enter", {"enter SCREEN", "Ask for a screen."},
         [](Script& s, const Line& l) { s.game().rt().goto_screen(l.word(1)); }},
        {"field", {"field NAME VALUE", "Set a field of the game's state."},
         [](Script& s, const Line& l) {
             if (!s.game().set_field(l.word(1), l.rest(2)))
                 throw Script_Error("cannot set the field " + l.word(1));
         }},
        {"deposit", {"deposit AMOUNT", "Pay money in at the bank's counter."},
         [](Script& s, const Line& l) {
             // The bank's own counter, its box answered with the amount.
             const std::string amount = l.word(1);
             // The answer has to be waiting before Deposit runs, since the box comes up inside
             // that call. The amount is passed on as text, without a check here that it is a
             // number.
             s.h().answer(amount);
             Deposit(s.game());
         }},
        {"expect screen", {"expect screen NAME | expect message TEXT", "Stop with status 1 unless it is so."},
         [](Script& s, const Line& l) {
             std::string got = s.h().screen();
             if (got != l.word(2)) throw Script_Error("screen is " + got + ", not " + l.word(2));
         }},
        {"expect message", {},
         [](Script& s, const Line& l) {
             std::string want = l.rest(2);
             std::string got = s.h().engine().dialogs.last_message();
             // Tested before the comparison, so that no box at all is reported differently from a
             // box with another text.
             if (s.h().engine().dialogs.messages().empty()) throw Script_Error("no message box was shown");
             if (got != want) throw Script_Error("last message was \"" + got + "\"");
         }},
        {"expect focus",
         {"expect focus WHAT", "Stop with status 1 unless the keys' focus is on WHAT: a kind, or for a list its "
                               "kind, drawing routine and chosen row (as print focus)."},
         [](Script& s, const Line& l) {
             const std::string got = focus_text(s.h().engine().runtime);
             if (got != l.rest(2)) throw Script_Error("the focus is on " + got);
         }},
        {"expect field",
         {"expect field NAME VALUE | expect ini FILE SECTION KEY VALUE", "Stop with status 1 unless it is so."},
         [](Script& s, const Line& l) {
             std::string got = s.field(l.word(2));
             // Compared as text, not as numbers: 5 and 5.0 are different here.
             if (got != l.rest(3)) throw Script_Error(l.word(2) + " is \"" + got + "\"");
         }},
        {"expect ini", {},
         [](Script& s, const Line& l) {
             auto got = s.ini_value(l.word(2), l.word(3), l.word(4));
             // A missing key fails even when the script expects an empty value; `print ini`
             // instead prints nothing after the equals sign.
             if (!got) throw Script_Error(l.word(2) + " has no " + l.word(3) + " " + l.word(4));
             if (*got != l.rest(5)) throw Script_Error(l.word(4) + " is \"" + *got + "\"");
         }},
        {"print field", {"print field NAME | print ini FILE SECTION KEY", "Print a value."},
         [](Script& s, const Line& l) { s.out_ << l.word(2) << "=" << s.field(l.word(2)) << "\n"; }},
        {"print ini", {},
         [](Script& s, const Line& l) {
             auto got = s.ini_value(l.word(2), l.word(3), l.word(4));
             s.out_ << l.word(2) << "[" << l.word(3) << "]" << l.word(4) << "=" << got.value_or("") << "\n";
         }},
        {"print file",
         {"print file NAME | print files | print screen | print messages | print focus",
          "Print a file, the list of files, the screen's name, the boxes shown so far or what has the keys' "
          "focus."},
         [](Script& s, const Line& l) {
             auto lines = s.game().store.read_lines(l.word(2));
             if (!lines) throw Script_Error("no file " + l.word(2));
             for (const std::string& text : *lines) s.out_ << l.word(2) << "=" << text << "\n";
         }},
        {"print files", {},
         [](Script& s, const Line&) {
             // The working copies the game holds now, by name.
             std::vector<std::string> names;
             // With the error code, a folder that cannot be opened gives an empty list instead of
             // an exception.
             std::error_code ec;
             for (const auto& e : fs::directory_iterator(s.game().store.writable_folder(), ec))
                 if (e.is_regular_file()) names.push_back(e.path().filename().string());
             // A directory is read in no set order; sorting makes the printed line the same from
             // run to run.
             std::sort(names.begin(), names.end());
             std::string joined;
             for (const std::string& n : names) joined += (joined.empty() ? "" : " ") + n;
             s.out_ << "files=" << joined << "\n";
         }},
        {"print screen", {}, [](Script& s, const Line&) { s.out_ << "screen=" << s.h().screen() << "\n"; }},
        {"print messages", {},
         [](Script& s, const Line&) {
             for (const std::string& m : s.h().engine().dialogs.messages()) s.out_ << "message=" << m << "\n";
         }},
        {"print focus", {},
         [](Script& s, const Line&) { s.out_ << "focus=" << focus_text(s.h().engine().runtime) << "\n"; }},
        {"print text", {"print text NAME [K] | print rows NAME [K]", "Print a control's text, or a list's rows."},
         [](Script& s, const Line& l) {
             Instance* i = s.h().find(l.word(2), s.index(l, 3));
             // Throws when the object is missing or of another kind, so the cast on the next line
             // is reached only with a ui_defaults.
             s.need(i && i->is_kind("ui_defaults"), l.word(2));
             s.out_ << l.word(2) << "=" << static_cast<ui_defaults*>(i)->uiTextValue << "\n";
         }},
        {"print rows", {},
         [](Script& s, const Line& l) {
             Instance* i = s.h().find(l.word(2), s.index(l, 3));
             // A null pointer stays null through the cast, so a missing control and one that is no
             // list end in the same error.
             auto* list = dynamic_cast<List_Base*>(i);
             s.need(list != nullptr, l.word(2));
             for (const std::string& row : list->items) s.out_ << l.word(2) << "=" << row << "\n";
         }},
        {"shot", {"shot FILE", "Save a screenshot as PNG."},
         [](Script& s, const Line& l) {
             std::string file = l.rest(1);
             if (file.empty()) throw Script_Error("shot needs a file");
             if (!s.h().screenshot(file)) throw Script_Error("cannot write " + file);
             s.out_ << "shot=" << file << "\n";
         }},
    };
    return table;
}

// A command is its first word, or its first two where the first asks what (expect, print).
void Script::run(const Line& l) {
    // There is a first word on any line that comes here, because run_script skips blank ones.
    const std::string& cmd = l.word(0);
    bool asks_what = false;
    for (const Command& c : commands()) {
        const std::string_view w = c.words;
        if (w == cmd) return c.run(*this, l);
        // The space must follow right after the typed word: "expect" fits "expect screen", whose
        // character 6 is a space, while "exp" does not, as its next character is an "e".
        if (w.size() > cmd.size() && w.substr(0, cmd.size()) == cmd && w[cmd.size()] == ' ') asks_what = true;
    }
    // A first word that begins no entry is reported by itself; a known one with a wrong second
    // word is reported with both, below.
    if (!asks_what) throw Script_Error("unknown command " + cmd);
    // A bare `print` or `expect` stops here with the missing argument error.
    const std::string& what = l.word(1);
    for (const Command& c : commands())
        if (c.words == cmd + " " + what) return c.run(*this, l);
    throw Script_Error("unknown " + cmd + " " + what);
}

}  // namespace

// Collects the usage texts in table order, leaving out entries whose term is empty.
std::vector<Usage_Entry> script_commands_usage() {
    std::vector<Usage_Entry> told;
    for (const auto& c : Script::commands())
        if (!c.usage.term.empty()) told.push_back(c.usage);
    return told;
}

// Gives 0 when every line went through and 1 at the first that did not; the lines after that one
// are not played. A script of only blank lines and remarks starts no game.
int run_script(std::istream& in, const std::string& name, std::ostream& out, std::ostream& err, bool keep) {
    Script s(out, keep);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines and remarks are skipped, so the number in an error is the
        // line's place in the script itself.
        ++number;
        std::string t = trim(text);
        // A # opens a remark only at the start of a line; further on it belongs to the arguments.
        if (t.empty() || t[0] == '#') continue;
        try {
            s.run(split(t));
        } catch (const std::exception& e) {
            err << name << ":" << number << ": " << t << "\n  " << e.what() << "\n";
            return 1;
        }
        // Flushed after each command, so its output is out before the next one begins, which may
        // run for many frames or fail.
        out.flush();
    }
    return 0;
}

}  // namespace zv
