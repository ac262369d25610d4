#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace zv {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temp_marker = ".zvtmp-";

void set_error(std::string* err, std::string text) {
    if (err) *err = std::move(text);
}

std::string errno_text(int code) { return std::error_code(code, std::generic_category()).message(); }

int injected(File_Faults* faults, File_Op op) { return faults ? faults->check(op) : 0; }

bool write_all(int fd, std::string_view bytes, File_Faults* faults) {
    if (const int e = injected(faults, File_Op::write)) {
        errno = e;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates a fresh temporary file in `folder`; O_EXCL makes a clash with another writer impossible.
int create_temp(const fs::path& folder, const std::string& base, fs::path& temp_path, int& error_code,
                File_Faults* faults) {
    if (const int e = injected(faults, File_Op::open)) {
        error_code = e;
        return -1;
    }
    // Seeded once: the device is slow to open and to read, and O_EXCL, not the name, is what keeps writers apart.
    thread_local std::mt19937_64 rd(std::random_device{}() ^ static_cast<std::uint64_t>(::getpid()) << 32);
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 10; ++i) suffix.push_back(digits[rd() % 36]);
        temp_path = folder / ("." + base + std::string(temp_marker) + suffix);
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        error_code = errno;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

void sync_folder(const fs::path& folder) {
    // A failure here loses nothing already written.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool is_atomic_temp_name(std::string_view file_name) {
    return !file_name.empty() && file_name.front() == '.' && file_name.find(temp_marker) != std::string_view::npos;
}

bool write_file_atomic(const fs::path& file, std::string_view bytes, std::string* err, File_Faults* faults) {
    if (file.empty() || !file.has_filename()) {
        set_error(err, "no file name given");
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    if (fs::is_directory(file, ec)) {
        set_error(err, file.string() + ": is a folder");
        return false;
    }

    fs::path temp;
    int open_error = 0;
    const int fd = create_temp(folder, file.filename().string(), temp, open_error, faults);
    if (fd < 0) {
        set_error(err, "cannot create a temporary file in " + folder.string() + ": " + errno_text(open_error));
        return false;
    }

    struct stat old_stat {};
    if (::stat(file.c_str(), &old_stat) == 0) ::fchmod(fd, old_stat.st_mode & 07777);

    bool ok = write_all(fd, bytes, faults);
    int failure = ok ? 0 : errno;
    if (ok) {
        if (const int e = injected(faults, File_Op::fsync)) {
            ok = false;
            failure = e;
        } else if (::fsync(fd) != 0) {
            ok = false;
            failure = errno;
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok) {
        if (const int e = injected(faults, File_Op::rename)) {
            ok = false;
            failure = e;
        } else if (::rename(temp.c_str(), file.c_str()) != 0) {
            ok = false;
            failure = errno;
        }
    }
    if (!ok) {
        ::unlink(temp.c_str());
        set_error(err, "cannot write " + file.string() + ": " + errno_text(failure));
        return false;
    }
    sync_folder(folder);
    return true;
}

std::optional<std::string> read_file(const fs::path& file, std::string* err, File_Faults* faults) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        set_error(err, file.string() + ": no such file");
        return std::nullopt;
    }
    if (const int e = injected(faults, File_Op::open)) {
        set_error(err, file.string() + ": cannot be opened: " + errno_text(e));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        set_error(err, file.string() + ": cannot be opened");
        return std::nullopt;
    }
    std::string bytes;
    // One read for the size the file has now, then a loop in case it grew meanwhile.
    const auto expected = fs::file_size(file, ec);
    if (!ec && expected > 0) {
        bytes.resize(static_cast<std::size_t>(expected));
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    std::array<char, 16 * 1024> chunk;
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        set_error(err, file.string() + ": read failed");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace zv
