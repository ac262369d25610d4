// zorvane-script [--keep] SCRIPT: plays the game headlessly from a script file ("-" reads standard input).
// --keep leaves the temporary data folder in place for a look at its files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/game_usage.h"
#include "script.h"
#include "state/version.h"
#include "tool_usages.h"

int main(int argc, char** argv) {
    const zv::Usage& usage = zv::tools::script_usage();
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << zv::help_text(usage);
        return 0;
    }
    if (argc == 2 && first == "--version") {
        std::cout << zv::version_text(usage, zv::game_version);
        return 0;
    }
    bool keep = argc == 3 && first == "--keep";
    if (argc != 2 && !keep) {
        std::cerr << "usage: zorvane-script [--keep] SCRIPT\nTry 'zorvane-script --help' for the script commands.\n";
        return 2;
    }
    std::string path = argv[argc - 1];
    if (path.size() > 1 && path[0] == '-') {
        std::cerr << "zorvane-script: unknown option '" << zv::shown_argument(path)
                  << "'\nTry 'zorvane-script --help' for what it takes.\n";
        return 2;
    }
    if (path == "-") return zv::run_script(std::cin, "stdin", std::cout, std::cerr, keep);
    std::ifstream in(path);
    if (!in) {
        std::cerr << "zorvane-script: cannot read " << path << "\n";
        return 2;
    }
    return zv::run_script(in, path, std::cout, std::cerr, keep);
}
