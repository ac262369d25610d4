/*
 * Holds the wording of zorvane-autoplay's usage as one constant object: synopsis, options, longer
 * sections and related pages. The manual page writer passes it to man_page together with the
 * game's version and a date, and builds the page's file name from its name and section. Everything
 * here is text to be shown; no command line is parsed, so a change to an option's words does not
 * change what the program accepts.
 */
#include "tool_usages.h"

namespace zv::tools {

// The object is built on the first call and kept until the program ends, so it needs no start-up
// order among files, and the language makes that first construction happen once even with several
// threads.
const Usage& autoplay_usage() {
    // Designated initializers must follow the order in which Usage declares its members, so
    // entries cannot be moved about freely. Neighbouring string literals join into one with
    // nothing between them, hence the space at the end of each broken piece; a comma instead
    // starts a new element, as between the two description texts.
    static const Usage u{
        .name = "zorvane-autoplay",
        .section = 6,
        .summary = "let a robot play whole games of Zorvane and report how they went",
        .synopsis = "--games N --difficulty 1-4|all --length 30|60|90|180|365 --seed S --strategy careful|bold "
                    "[--jobs J] [--out DIR] [--only K] [--verbose] [--end-shots DIR]",
        .description =
            {"zorvane-autoplay plays whole games without a window through the real screens and boxes, deciding "
             "only from what they show, and prints a report of how they went.",
             "It buys pockets, buys up north where the prices it has seen are low and sells in LA where they are "
             "high, banks its cash, pays the loan shark, sees the clinic when its health runs low, and answers "
             "every encounter by its strategy. A careful player keeps to shared rides, banks below the tax "
             "man's limit, pays the debt at once and cooperates; a bold one buys the biggest wheels and a gun, "
             "carries everything, runs and fights."},
        .options = {{"--games N", "How many games to play at each difficulty."},
                    {"--difficulty 1-4|all", "The difficulty, from Lightweight (1) to Ascetic Holy Man (4), or "
                                             "all four one after the other."},
                    {"--length 30|60|90|180|365", "The number of days of each game."},
                    {"--seed S", "The seed the games' seeds are drawn from: the same seed plays the same games."},
                    {"--strategy careful|bold", "How the robot plays."},
                    {"--jobs J", "Play in J processes at once."},
                    {"--out DIR", "Also write the report, one line a game and the pictures into DIR."},
                    {"--only K", "Play game K of the run again, alone."},
                    {"--verbose", "Tell each game as it ends."},
                    {"--end-shots DIR", "Save each game's end screen, with its ledger chart and story, into DIR."},
                    {"-h, --help", "Print the options and exit."},
                    {"--version", "Print the version and exit."}},
        .sections =
            {{.title = "FILES",
              .paragraphs = {"With --out DIR: report.txt (games won and lost, deaths, days survived, score "
                             "quartiles, encounters, visits to each service, purchases and sales by kind, the "
                             "routes that made the most money), games.csv (one line a game) and, per difficulty "
                             "and length, worth-D-L.png (net worth by day of the median game, its deaths "
                             "marked, over the middle half of all games) and scores-D-L.png (the final scores, "
                             "won and lost apart)."},
              .in_help = false},
             {.title = "ENVIRONMENT",
              .entries = {{"ZORVANE_AUTOPLAY_TRACE", "When 1, print every button the robot presses."}},
              .in_help = false},
             {.title = "EXIT STATUS",
              .paragraphs = {"0 when the games were played, 1 when a process playing them failed (the games it "
                             "did not play are named and no report is written), 2 for a command line it does "
                             "not understand or a report that cannot be written."}}},
        .see_also = {"zorvane(6)", "zorvane-script(6)"},
    };
    // Every call gives the same object, so a caller may keep its address, as the manual page
    // writer does in its list of pointers.
    return u;
}

}  // namespace zv::tools
