// zorvane-script SCRIPT: plays the game headlessly from a script file ("-" reads standard input).
#include <cstdio>
#include <fstream>
#include <iostream>

#include "script.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zorvane-script SCRIPT\n";
        return 2;
    }
    std::string path = argv[1];
    if (path == "-") return zv::run_script(std::cin, "stdin", std::cout, std::cerr);
    std::ifstream in(path);
    if (!in) {
        std::cerr << "zorvane-script: cannot read " << path << "\n";
        return 2;
    }
    return zv::run_script(in, path, std::cout, std::cerr);
}
