// bare_rewrite FOLDER ROUNDS FILES: the floor of the game's file writes. Each round rewrites FILES small files
// in FOLDER the plainest crash-safe way (a temporary file written, synced and renamed over each, then one sync
// of the folder for the lot), so that a system-call count of the game's Buy or Save can be read against it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_rewrite FOLDER ROUNDS FILES\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = std::atoi(argv[2]), files = std::atoi(argv[3]);
    const std::string bytes(2000, 'z');
    for (int r = 0; r < rounds; ++r) {
        for (int f = 0; f < files; ++f) {
            const std::string name = folder + "/file" + std::to_string(f);
            const std::string temp = name + ".tmp";
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
                ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), name.c_str()) != 0) {
                std::perror(temp.c_str());
                return 1;
            }
        }
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) {
            std::perror(folder.c_str());
            return 1;
        }
    }
    return 0;
}
