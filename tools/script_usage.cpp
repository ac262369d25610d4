/*
 * Builds the description of zorvane-script's command line that main in script_runner.cpp passes to
 * help_text for --help and to version_text for --version. The command list comes from
 * script_commands_usage(), but options and exit codes are plain text, to be kept in step by hand
 * with main's argument checks and run_script's results.
 */
#include "tool_usages.h"

#include "script.h"

namespace zv::tools {

// The static is filled on the first call, so with main as caller script_commands_usage() runs
// once, after the globals are set up. The designated initialisers must keep the order in which
// Usage declares its fields.
const Usage& script_usage() {
    static const Usage u{
        .name = "zorvane-script",
        .section = 6,
        .summary = "play Zorvane without a window from a script",
        .synopsis = "[--keep] SCRIPT",
        .description =
            {"zorvane-script plays the real game, every screen and box of it, without opening a window, "
             "following a text file of commands one a line (\"-\" reads them from standard input). Lines that "
             "start with # are comments. It is how the game's own tests walk through it, and a quick way to "
             "check a situation or take a screenshot.",
             "Message boxes are acknowledged by themselves and recorded. Prints are NAME=VALUE lines on standard "
             "output. The first expect that fails, or a box that no answer was given for, is reported on "
             "standard error with its script line."},
        .options = {{"--keep", "Leave the temporary data folder in place when the run ends, for a look at its "
                               "files."},
                    {"-h, --help", "Print the options and the script commands, and exit."},
                    {"--version", "Print the version and exit."}},
        .sections =
            {{.title = "SCRIPT COMMANDS",
              .entries = script_commands_usage()},
             {.title = "EXIT STATUS",
              .paragraphs = {"0 when the script ran to its end, 1 when an expect failed or a box went "
                             "unanswered, 2 for a command line it does not understand or a script it cannot "
                             "read."}},
             {.title = "EXAMPLES",
              .entries = {{"zorvane-script --keep trip.zvs",
                           "Play the script in trip.zvs and leave its data folder for a look afterwards."},
                          {"printf 'frames 40\\nshot title.png\\n' | zorvane-script -",
                           "Save a screenshot of the title screen as title.png."}},
              .in_help = false}},
        .see_also = {"zorvane(6)", "zorvane-autoplay(6)"},
    };
    // The reference stays good after the return because u is static; main holds it without a copy.
    return u;
}

}  // namespace zv::tools
