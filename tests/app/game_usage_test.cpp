// What a player may pass the game, and what it says to anything else.
#include <gtest/gtest.h>

#include "app/game_usage.h"
#include "state/version.h"

namespace zv {
namespace {

using Action = Game_Command_Line::Action;

// Feeds argument lists to parse_game_command_line and compares the action, the fullscreen flag and
// the error text it gives back. The help text and the manual page are both built from game_usage()
// and searched for what a player needs to find there. No game is started; the tests only compare
// strings and flags.
TEST(Game_Command_Line, TheOptionsAPlayerMayPass) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        bool fullscreen;
        std::string error;
    };
    // A refusal keeps what was read before it: for --fullscreen, --x, --help the flag stays true,
    // the error names --x, and the later --help does not win. The escape byte after --bad comes
    // back as a question mark, so the message does not send a control sequence to the terminal.
    const Case cases[] = {
        {{}, Action::play, false, ""},
        {{"--fullscreen"}, Action::play, true, ""},
        {{"--help"}, Action::help, false, ""},
        {{"-h"}, Action::help, false, ""},
        {{"--version"}, Action::version, false, ""},
        {{"--fullscreen", "--version"}, Action::version, true, ""},
        {{"--fulscreen"}, Action::refuse, false, "unknown option '--fulscreen'"},
        {{"save.dat"}, Action::refuse, false, "unexpected argument 'save.dat'"},
        {{"-"}, Action::refuse, false, "unexpected argument '-'"},
        {{"--bad\x1b[2J"}, Action::refuse, false, "unknown option '--bad?[2J'"},
        {{"--fullscreen", "--x", "--help"}, Action::refuse, true, "unknown option '--x'"},
    };
    for (const Case& c : cases) {
        const Game_Command_Line l = parse_game_command_line(c.args);
        const std::string args = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(l.action, c.action) << args;
        EXPECT_EQ(l.fullscreen, c.fullscreen) << args;
        EXPECT_EQ(l.error, c.error) << args;
    }
}

TEST(Game_Command_Line, HelpListsEveryOptionItTakes) {
    const std::string h = help_text(game_usage());
    // XDG_DATA_HOME is an environment variable, so the help must name it while the parser loop
    // below leaves it out.
    for (const char* option : {"--fullscreen", "--help", "--version", "XDG_DATA_HOME"})
        EXPECT_NE(h.find(option), std::string::npos) << option;
    for (const char* option : {"--fullscreen", "--help", "--version"})
        EXPECT_NE(parse_game_command_line({option}).action, Action::refuse) << option;
}

TEST(Game_Command_Line, TheManualIsSectionSixAndCarriesTheVersion) {
    const std::string m = man_page(game_usage(), game_version, "2027-01-04");
    // rfind with position 0 can match only at the very start, which makes this a starts-with
    // check.
    EXPECT_EQ(m.rfind(".TH ZORVANE 6 ", 0), 0u);
    EXPECT_NE(m.find(std::string("zorvane ") + game_version), std::string::npos);
    EXPECT_NE(m.find(".SH FILES"), std::string::npos);
}

}  // namespace
}  // namespace zv
