#include "engine/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>
#include <ctime>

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
                File_Faults* faults, mode_t mode) {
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
        const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        error_code = errno;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The process's file mode mask, read once; nullopt where the system does not tell it without changing it.
std::optional<mode_t> process_umask() {
    static const std::optional<mode_t> mask = []() -> std::optional<mode_t> {
        const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        std::array<char, 4096> text {};
        const ssize_t n = ::read(fd, text.data(), text.size() - 1);
        ::close(fd);
        if (n <= 0) return std::nullopt;
        const char* at = std::strstr(text.data(), "Umask:");
        if (!at) return std::nullopt;
        return static_cast<mode_t>(std::strtoul(at + 6, nullptr, 8) & 0777);
    }();
    return mask;
}

// True when a file created with `create_mode` has exactly the bits `wanted` already.
bool made_with(mode_t create_mode, std::uint32_t wanted) {
    const auto mask = process_umask();
    return mask && (create_mode & ~*mask) == wanted;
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
    return write_file_atomic(file, bytes, err, faults, Atomic_Write{});
}

bool write_file_atomic(const fs::path& file, std::string_view bytes, std::string* err, File_Faults* faults,
                       const Atomic_Write& how) {
    if (file.empty() || !file.has_filename()) {
        set_error(err, "no file name given");
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");

    // The new file is made with the old one's bits, so that it seldom needs a chmod of its own.
    std::optional<std::uint32_t> old_mode = how.mode;
    if (!old_mode) {
        struct stat old_stat {};
        if (::stat(file.c_str(), &old_stat) == 0 && S_ISREG(old_stat.st_mode)) old_mode = static_cast<std::uint32_t>(old_stat.st_mode & 07777);
    }
    fs::path temp;
    int open_error = 0;
    const mode_t create_mode = old_mode ? static_cast<mode_t>(*old_mode & 0777) : 0644;
    const int fd = create_temp(folder, file.filename().string(), temp, open_error, faults, create_mode);
    if (fd < 0) {
        set_error(err, "cannot create a temporary file in " + folder.string() + ": " + errno_text(open_error));
        return false;
    }
    if (old_mode && !made_with(create_mode, *old_mode)) ::fchmod(fd, static_cast<mode_t>(*old_mode));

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
        // A folder where the file should be is found by the rename, which never replaces one.
        if (failure == EISDIR) set_error(err, file.string() + ": is a folder");
        else set_error(err, "cannot write " + file.string() + ": " + errno_text(failure));
        return false;
    }
    if (how.sync_folder) sync_folder(folder);
    return true;
}

File_Stamp stamp_from_stat(const struct stat& st) {
    File_Stamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    s.modified_s = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    s.modified_ns = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    s.changed_s = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    s.changed_ns = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
    s.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
    return s;
}

std::optional<File_Stamp> stamp_of(const fs::path& file) {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return stamp_from_stat(st);
}

namespace {

// File times come from the kernel's coarse clock, which moves once a tick and lags by a tick at most.
std::int64_t coarse_tick_ns() {
    static const std::int64_t tick = [] {
        timespec res {};
        return ::clock_getres(CLOCK_REALTIME_COARSE, &res) == 0 && (res.tv_sec > 0 || res.tv_nsec > 0)
                   ? res.tv_sec * 1'000'000'000LL + res.tv_nsec
                   : 10'000'000LL;
    }();
    return tick;
}

std::int64_t ns_of(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

}  // namespace

bool stamp_settled(const File_Stamp& stamp) {
    // A time with no fraction at all is taken for one kept to the second (or to two seconds, as on FAT).
    const std::int64_t window = stamp.changed_ns == 0 ? 3'000'000'000LL : 2 * coarse_tick_ns() + 1'000'000;
    timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    return ns_of(now) - (stamp.changed_s * 1'000'000'000LL + stamp.changed_ns) > window;
}

bool fine_change_times(const fs::path& folder) {
#if defined(O_TMPFILE)
    // A nameless file, gone when closed: written and looked at in turn. Two changes a few microseconds apart
    // with one change time are coarse times; two less than half a tick apart are fine ones, which coarse
    // times cannot be.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool fine = false;
    std::int64_t last = -1;
    for (int i = 0; i < 4 && !fine; ++i) {
        struct stat st {};
        if (::write(fd, "z", 1) != 1 || ::fstat(fd, &st) != 0) break;
        const std::int64_t now = ns_of(st.st_ctim);
        if (last >= 0) {
            if (now == last) break;
            fine = now - last < coarse_tick_ns() / 2;
        }
        last = now;
    }
    ::close(fd);
    return fine;
#else
    (void)folder;
    return false;
#endif
}

std::optional<std::string> read_file(const fs::path& file, std::string* err, File_Faults* faults, File_Stamp* stamp) {
    // Non-blocking, so that a pipe put where a file should be is refused instead of waited on.
    const int fd = file.empty() ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const int open_error = fd < 0 ? errno : 0;
    struct stat st {};
    const bool regular = fd >= 0 ? ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                                 : ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    auto fail = [&](std::string text) -> std::optional<std::string> {
        if (fd >= 0) ::close(fd);
        set_error(err, std::move(text));
        return std::nullopt;
    };
    if (!regular) return fail(file.string() + ": no such file");
    if (const int e = injected(faults, File_Op::open)) return fail(file.string() + ": cannot be opened: " + errno_text(e));
    if (fd < 0) return fail(file.string() + ": cannot be opened: " + errno_text(open_error));
    const File_Stamp before = stamp_from_stat(st);
    // One read for the size the file has now, then on to the end in case it grew meanwhile.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    std::array<char, 16 * 1024> chunk;
    for (;;) {
        const bool into_bytes = got < bytes.size();
        const ssize_t n = into_bytes ? ::read(fd, bytes.data() + got, bytes.size() - got)
                                     : ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(file.string() + ": read failed: " + errno_text(errno));
        if (n == 0) break;
        if (into_bytes) {
            got += static_cast<std::size_t>(n);
        } else {
            bytes.append(chunk.data(), static_cast<std::size_t>(n));
            got = bytes.size();
        }
    }
    bytes.resize(got);
    // Bytes written while they were read belong to no stamp: the next look then reads them again.
    if (stamp) *stamp = ::fstat(fd, &st) == 0 && stamp_from_stat(st) == before ? before : File_Stamp{};
    ::close(fd);
    return bytes;
}

}  // namespace zv
