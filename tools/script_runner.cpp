// zorvane-script [--keep] SCRIPT: plays the game headlessly from a script file ("-" reads standard input).
// --keep leaves the temporary data folder in place for a look at its files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "script.h"

int main(int argc, char** argv) {
    bool keep = argc == 3 && std::string(argv[1]) == "--keep";
    if (argc != 2 && !keep) {
        std::cerr << "usage: zorvane-script [--keep] SCRIPT\n";
        return 2;
    }
    std::string path = argv[argc - 1];
    if (path == "-") return zv::run_script(std::cin, "stdin", std::cout, std::cerr, keep);
    std::ifstream in(path);
    if (!in) {
        std::cerr << "zorvane-script: cannot read " << path << "\n";
        return 2;
    }
    return zv::run_script(in, path, std::cout, std::cerr, keep);
}
