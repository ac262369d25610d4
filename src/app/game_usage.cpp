/*
 * Holds the text that describes the program to its player and turns the arguments into one
 * decision: play, help, version or refuse. The parser only fills a Game_Command_Line; main prints
 * the text, picks the exit status and opens the window. The text and the parser are separate, so
 * an option added to one has to be added to the other by hand.
 */
#include "app/game_usage.h"

namespace zv {

// The Usage is built on the first call and lives until the program ends, so callers may keep the
// reference. Its designated initializers have to follow the order in which the struct declares its
// members, or the code does not compile. The exit statuses told here are the ones main returns: 1
// for a window or folder that fails, 2 for a refused command line.
const Usage& game_usage() {
    static const Usage u{
        .name = "zorvane",
        .section = 6,
        .summary = "deal weed between the north coast and Los Angeles, one night drive at a time",
        .synopsis = "[--fullscreen] [--help] [--version]",
        .description =
            {"Zorvane is a single-player trading game. You start in Downtown LA with $20,000 in your pocket and a "
             "loan shark waiting for his money, drive between six Los Angeles cities and six Northern California "
             "counties, buy strains cheap up north and sell them dear in LA, and try to end the days you chose "
             "with the best score on the table.",
             "Between trips you bank your cash, borrow and pay back, buy clothes with more pockets, guns and "
             "wheels, trade in homes and buildings, eat at the diner and get patched up at the clinic. On the "
             "road the police, the gangs and the loan shark's collectors are waiting, and every choice (talk, "
             "bribe, fight, run, or toss part of the stash) can end in a clean getaway, a lighter wallet, jail "
             "or the morgue. You have three lives.",
             "The game plays with the mouse, the keyboard alone or a touch screen; names and amounts are typed on the keyboard, "
             "or on the game's own where there is none. A saved game and the high scores stay in your data "
             "folder from one run to the next."},
        .options = {{"--fullscreen", "Start on the whole screen instead of in a window."},
                    {"-h, --help", "Print what may be passed and exit."},
                    {"--version", "Print the version and exit."}},
        .sections =
            {{.title = "KEYS",
              .entries = {{"F11, Alt+Enter", "Switch between a window and the whole screen."},
                          {"Tab, Shift+Tab, arrows", "Move among the buttons, boxes and rows of a screen; the "
                                                     "arrows scroll a text, as PageUp, PageDown, Home and End do."},
                          {"Enter, Space", "Press what is ringed; open a drop-down list and take its lit row. "
                                           "In a box: OK, or Yes."},
                          {"Escape", "Leave the screen (Street, Back, Continue); on the street, asks whether to "
                                     "quit. In a box: close a message, or answer No or Cancel."},
                          {"Left, Right, Home, End, Backspace, Delete", "Edit the text typed into a box."}}},
             {.title = "FILES",
              .entries = {{"$XDG_DATA_HOME/zorvane/",
                           "The game's own folder (~/.local/share/zorvane/ when XDG_DATA_HOME is not set): the "
                           "working copies of the game's files, the saved game and the high scores. Deleting a "
                           "working copy brings back the shipped one."},
                          {"../share/zorvane/data/",
                           "Beside the folder of the program (/usr/share/zorvane/data/ once installed): the "
                           "shipped data and music, which the game reads and never changes."}}},
             {.title = "ENVIRONMENT",
              .entries = {{"XDG_DATA_HOME", "Where the game's own folder is made, when it is an absolute path."}},
              .in_help = false},
             {.title = "EXIT STATUS",
              .paragraphs = {"0 when the player quits, 1 when the game cannot open its window or keep its files, "
                             "2 for a command line it does not understand."},
              .in_help = false}},
        .see_also = {"zorvane-script(6)", "zorvane-autoplay(6)"},
    };
    return u;
}

std::string shown_argument(const std::string& arg) {
    std::string out;
    // Without the cast, where char is signed, bytes from 0x80 up would be negative, fall below
    // 0x20 and turn into '?'. With it, a two-byte letter such as 0xC3 0xA9 passes unchanged, while
    // a newline (0x0a) becomes '?' and keeps the error on one line.
    for (char c : arg) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

// Reads from left to right, and the first argument that is not --fullscreen decides. So "--bogus
// --help" is refused, while "--help --bogus" prints the help.
Game_Command_Line parse_game_command_line(const std::vector<std::string>& args) {
    Game_Command_Line out;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            out.action = Game_Command_Line::Action::help;
            return out;
        }
        if (a == "--version") {
            out.action = Game_Command_Line::Action::version;
            return out;
        }
        // Does not end the reading: a later argument can still ask for help or be refused, and
        // giving it twice changes nothing.
        if (a == "--fullscreen") {
            out.fullscreen = true;
            continue;
        }
        out.action = Game_Command_Line::Action::refuse;
        // The size is tested before a[0], so "-x" is an unknown option, while a lone "-" and an
        // empty argument are unexpected arguments. The parentheses keep the argument and closing
        // quote on both choices, since + binds tighter than ?:.
        out.error = (a.size() > 1 && a[0] == '-' ? "unknown option '" : "unexpected argument '") +
                    shown_argument(a) + "'";
        return out;
    }
    // Reached with no arguments or with nothing but --fullscreen; the action is still its default,
    // play.
    return out;
}

}  // namespace zv
