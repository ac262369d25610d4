#pragma once
// A program's command line, written down once: --help prints it for a terminal and the build writes the
// program's manual page from the same words, so the two never disagree.
#include <string>
#include <vector>

namespace zv {

// One option or command and what it does.
struct Usage_Entry {
    std::string term{};  // as typed: "--seed S", "click NAME [K]"
    std::string text{};
};

// A titled part of the manual page after OPTIONS: FILES, KEYS, SCRIPT COMMANDS, EXIT STATUS...
struct Usage_Section {
    std::string title{};
    std::vector<std::string> paragraphs{};
    std::vector<Usage_Entry> entries{};
    bool in_help = true;  // also printed by --help (false: the manual page alone)
};

struct Usage {
    std::string name{};    // the program's file name
    int section = 1;       // of the manual: 1 for a command, 6 for a game and what plays it
    std::string summary{}; // the NAME line, after the dash
    std::string synopsis{};  // what follows the name on a command line
    std::vector<std::string> description{};  // paragraphs: the manual page's, and the help's first one
    std::vector<Usage_Entry> options{};
    std::vector<Usage_Section> sections{};
    std::vector<std::string> see_also{};  // "zorvane(6)"
};

// "usage: NAME SYNOPSIS", the first paragraph, the options and the sections marked for help, wrapped for an
// 80-column terminal.
std::string help_text(const Usage& u);
// "NAME VERSION"
std::string version_text(const Usage& u, const std::string& version);
// The manual page in roff (man(7)), dated DATE (YYYY-MM-DD) and headed with the version.
std::string man_page(const Usage& u, const std::string& version, const std::string& date);

}  // namespace zv
