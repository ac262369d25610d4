// zorvane-man-pages DIR DATE: writes the manual page of each installed program into DIR (zorvane.6,
// zorvane-script.1, zorvane-autoplay.1), from the same words their --help prints, dated DATE.
#include <fstream>
#include <iostream>
#include <string>

#include "app/game_usage.h"
#include "state/version.h"
#include "tool_usages.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zorvane-man-pages DIR DATE\n";
        return 2;
    }
    const std::string dir = argv[1], date = argv[2];
    for (const zv::Usage* u : {&zv::game_usage(), &zv::tools::script_usage(), &zv::tools::autoplay_usage()}) {
        const std::string path = dir + "/" + u->name + "." + std::to_string(u->section);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << zv::man_page(*u, zv::game_version, date);
        if (!out.flush()) {
            std::cerr << "zorvane-man-pages: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
