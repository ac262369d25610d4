#include "tool_usages.h"

namespace zv::tools {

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
              .entries =
                  {{"data DIR", "The writable folder to use. Without it a fresh temporary folder is made, "
                                "its path printed, and removed at the end unless --keep is given."},
                   {"seed N", "A fixed random seed."},
                   {"frames N", "Run N frames."},
                   {"restart", "End this run and start the program again on the same data folder."},
                   {"click NAME [K]", "Press and release on the K-th active object of kind NAME (the first "
                                      "by default); press, release, hover and leave take the same."},
                   {"point X Y / down / up", "Move the pointer on the 960 by 640 screen; press and release."},
                   {"key NAME", "A key: Enter, Escape, Backspace, Tab, Delete, Left, Right, Up, Down, Home, "
                                "End, PageUp, PageDown, Space, F11, Menu (a pad's Start) and others; Shift+NAME "
                                "holds Shift."},
                   {"type TEXT", "Typed characters, one a frame."},
                   {"answer TEXT | answer yes | answer no | cancel",
                    "Answers for the next boxes, in order."},
                   {"force N...", "The next whole-number random draws."},
                   {"set FILE SECTION KEY VALUE", "Write a key through the game's file guard."},
                   {"enter SCREEN", "Ask for a screen."},
                   {"field NAME VALUE", "Set a field of the game's state."},
                   {"deposit AMOUNT", "Pay money in at the bank's counter."},
                   {"expect screen NAME | expect message TEXT", "Stop with status 1 unless it is so."},
                   {"expect focus WHAT", "Stop with status 1 unless the keys' focus is on WHAT: a kind, or "
                                         "for a list its kind, drawing routine and chosen row (as print focus)."},
                   {"expect field NAME VALUE | expect ini FILE SECTION KEY VALUE",
                    "Stop with status 1 unless it is so."},
                   {"print field NAME | print ini FILE SECTION KEY", "Print a value."},
                   {"print file NAME | print files | print screen | print messages | print focus",
                    "Print a file, the list of files, the screen's name, the boxes shown so far or what "
                    "has the keys' focus."},
                   {"print text NAME [K] | print rows NAME [K]",
                    "Print a control's text, or a list's rows."},
                   {"shot FILE", "Save a screenshot as PNG."}}},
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
    return u;
}

}  // namespace zv::tools
