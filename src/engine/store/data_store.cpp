/*
 * Names are checked and turned into paths, and each lookup tries the writable folder before the
 * shipped one. Reads, digests and looks share one path: locate() finds the file and its stamp,
 * known() answers from memory if that stamp still holds, and otherwise the file is read and handed
 * to learn(). Writes, removals and renames update or drop the remembered entry, then call
 * folder_changed(), which syncs the folder at once or leaves that to the end of a Sync_Group. The
 * remembered entries are mutable state changed even by const methods, and nothing here locks them,
 * so calls on one store must not overlap.
 */
#include "engine/store/data_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "engine/store/sha1.h"

namespace zv {

namespace fs = std::filesystem;

namespace {

void set_error(std::string* err, std::string text) {
    if (err) *err = std::move(text);
}

std::string bad_name_text(std::string_view name) {
    // The name may hold control characters; show only its printable part.
    std::string shown;
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and every UTF-8
    // letter would show as "?".
    for (char c : name.substr(0, 64)) shown.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    return "bad file name \"" + shown + "\"";
}

// Links are followed, so a link to a plain file counts. The empty path of a bad name gives false.
bool is_regular(const fs::path& p) { return stamp_of(p).has_value(); }

// A lone "\r" counts too: at the end of a line it would be taken for part of a "\r\n" end and lost
// on reading back.
bool holds_line_break(std::string_view line) { return line.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// Failures are left in error_ rather than thrown. error_ is set only here, so a store that starts
// out bad stays bad even if the folder appears later.
Data_Store::Data_Store(fs::path writable_folder, fs::path shipped_folder)
    : writable_(std::move(writable_folder)), shipped_(std::move(shipped_folder)) {
    if (writable_.empty()) {
        error_ = "no writable folder given";
        return;
    }
    std::error_code ec;
    if (fs::is_directory(writable_, ec)) {
        note_fine_times();
        return;
    }
    if (fs::exists(writable_, ec)) {
        error_ = "the writable folder " + writable_.string() + " is not a folder";
        return;
    }
    fs::create_directories(writable_, ec);
    // After a failed create the second test is skipped, so ec still holds the reason that goes
    // into the message.
    if (ec || !fs::is_directory(writable_, ec)) {
        error_ = "cannot create the writable folder " + writable_.string() + (ec ? ": " + ec.message() : "");
        return;
    }
    note_fine_times();
}

// Leaves fine_device_ empty when the folder cannot be looked at or has no fine times; learn() then
// relies on stamp_settled() alone.
void Data_Store::note_fine_times() {
    struct stat st {};
    if (::stat(writable_.c_str(), &st) == 0 && fine_change_times(writable_))
        fine_device_ = static_cast<std::uint64_t>(st.st_dev);
}

std::optional<std::string> Data_Store::folder_problem() const {
    if (!ok()) return error_;
    // Asked often: one look answers for a folder that is there, is a folder and can be written ("/." is
    // found only in a folder); the rest tells what is wrong.
    if (::access((writable_ / ".").c_str(), W_OK | X_OK) == 0) return std::nullopt;
    // The steps go from the most basic trouble to the least, so the first that fails names the
    // cause. Passing them all means the folder came back since the quick look.
    struct stat st {};
    if (::stat(writable_.c_str(), &st) != 0) return "the folder " + writable_.string() + " is gone";
    if (!S_ISDIR(st.st_mode)) return writable_.string() + " is not a folder";
    if (::access(writable_.c_str(), W_OK | X_OK) != 0) return "the folder " + writable_.string() + " cannot be written";
    return std::nullopt;
}

// Length counts bytes, and bytes from 0x80 up pass, so UTF-8 names work. ".." is refused anywhere,
// so "a..b" is bad although it holds no separator.
bool Data_Store::is_valid_name(std::string_view name) {
    if (name.empty() || name.size() > max_name_length || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

// The empty path stands for a bad name. Callers that write test for it; lookups simply find no
// file there.
fs::path Data_Store::working_path(std::string_view name) const {
    if (!is_valid_name(name)) return {};
    return writable_ / fs::path(std::string(name));
}

fs::path Data_Store::shipped_path(std::string_view name) const {
    if (!is_valid_name(name) || shipped_.empty()) return {};
    return shipped_ / fs::path(std::string(name));
}

bool Data_Store::has_working_copy(std::string_view name) const { return is_regular(working_path(name)); }

// `stamp` is set only when a file is found, while `working` is set either way. Anything but a
// regular file at the working path, such as a folder, lets the shipped copy show through.
std::optional<fs::path> Data_Store::locate(std::string_view name, File_Stamp& stamp, bool* working) const {
    fs::path file = working_path(name);
    auto s = stamp_of(file);
    if (working) *working = s.has_value();
    if (!s) {
        file = shipped_path(name);
        s = stamp_of(file);
    }
    if (!s) return std::nullopt;
    stamp = *s;
    return file;
}

std::optional<fs::path> Data_Store::resolve(std::string_view name) const {
    File_Stamp stamp;
    return locate(name, stamp);
}

bool Data_Store::exists(std::string_view name) const { return resolve(name).has_value(); }

// Gives nullptr whenever the caller must read the file. The path is compared as well as the stamp
// because one name can switch between its working and its shipped copy. The pointer holds until
// the name is forgotten or found changed.
Data_Store::Known_File* Data_Store::known(std::string_view name, const fs::path& path, const File_Stamp& stamp) const {
    auto it = known_.find(name);
    if (it == known_.end()) return nullptr;
    Known_File& k = it->second;
    if (k.path != path || k.stamp != stamp) {
        known_.erase(it);
        return nullptr;
    }
    // Read again; learn() keeps the digest when the bytes are the same.
    if (!k.settled) return nullptr;
    // Given as read now: the bytes of a look, no longer of the store's own write.
    k.written = false;
    return &k;
}

// Takes the stamp that belongs to exactly these bytes; an older one would tie new bytes to an old
// state of the file. Files up to 1,048,576 bytes are kept. On nullptr the caller must go on with
// its own bytes.
Data_Store::Known_File* Data_Store::learn(std::string_view name, const fs::path& path, const File_Stamp& stamp,
                                          std::string_view bytes) const {
    // A stamp that names no file (bytes that changed while read) would never match: not worth keeping.
    if (bytes.size() > known_size_limit || stamp.inode == 0) {
        forget(name);
        return nullptr;
    }
    Known_File& k = known_[std::string(name)];
    // The digest is dropped only when the bytes differ, so an unsettled file that is read again
    // and again is not hashed again each time.
    if (k.bytes != bytes) {
        k.bytes.assign(bytes);
        k.digest.clear();
    }
    k.path = path;
    k.stamp = stamp;
    // The device is compared because a shipped or linked file may live on a file system without
    // fine times, where only the age of the change can settle it.
    k.settled = (fine_device_ && stamp.device == *fine_device_) || stamp_settled(stamp);
    k.written = false;
    return &k;
}

// `found` is set before the read, so a read that fails on a file still there returns with neither
// bytes nor digest.
Data_Store::Look Data_Store::look(std::string_view name) const {
    Look out;
    File_Stamp stamp;
    const auto file = locate(name, stamp, &out.working_copy);
    if (!file) {
        out.digest = std::string(missing_digest);
        return out;
    }
    out.found = true;
    Known_File* k = known(name, *file, stamp);
    if (!k) {
        // read_file() replaces the stamp from locate() with that of the file it read, which may
        // have changed in between.
        auto bytes = read_file(*file, nullptr, &faults_, &stamp);
        if (!bytes) {
            // Gone since it was found: missing, not unreadable.
            if (exists(name)) return out;
            out = Look{};
            out.digest = std::string(missing_digest);
            return out;
        }
        k = learn(name, *file, stamp, *bytes);
        if (!k) {
            // Hashed before the move on the next line empties `bytes`.
            out.digest = zv::sha1_hex(*bytes);
            out.bytes = std::move(bytes);
            return out;
        }
    }
    if (k->digest.empty()) k->digest = zv::sha1_hex(k->bytes);
    out.bytes = k->bytes;
    out.digest = k->digest;
    return out;
}

// The disk is not looked at, so a change made there by others goes unseen. Any read(), digest() or
// look() of the name in between clears the mark, even one answered from memory.
std::optional<std::string> Data_Store::digest_as_written(std::string_view name) const {
    auto it = known_.find(name);
    if (it == known_.end() || !it->second.written) return std::nullopt;
    Known_File& k = it->second;
    if (k.digest.empty()) k.digest = zv::sha1_hex(k.bytes);
    return k.digest;
}

// The flag is set first because sync_folder_now() does nothing without it. Inside a group it stays
// set until the last group ends or someone syncs.
void Data_Store::folder_changed() {
    folder_unsynced_ = true;
    if (group_depth_ == 0) sync_folder_now();
}

void Data_Store::sync_folder_now() {
    if (!folder_unsynced_) return;
    folder_unsynced_ = false;
    sync_folder(writable_);
}

std::optional<std::string> Data_Store::read(std::string_view name) const {
    File_Stamp stamp;
    const auto file = locate(name, stamp);
    if (!file) return std::nullopt;
    if (const Known_File* k = known(name, *file, stamp)) return k->bytes;
    auto bytes = read_file(*file, nullptr, &faults_, &stamp);
    if (bytes) learn(name, *file, stamp, *bytes);
    return bytes;
}

// Folds "cannot be read" into "missing"; callers that must tell them apart use digest().
std::string Data_Store::sha1_hex(std::string_view name) const {
    return digest(name).value_or(std::string(missing_digest));
}

std::optional<std::string> Data_Store::digest(std::string_view name) const {
    File_Stamp stamp;
    const auto file = locate(name, stamp);
    if (!file) return std::string(missing_digest);
    Known_File* k = known(name, *file, stamp);
    if (!k) {
        // The open fault is asked for here and read_file() gets no fault source, so one open is
        // not put to faults_ twice.
        if (injected(File_Op::open)) return std::nullopt;
        auto bytes = read_file(*file, nullptr, nullptr, &stamp);
        // Gone since it was found: missing, not unreadable.
        if (!bytes) return exists(name) ? std::nullopt : std::optional<std::string>(missing_digest);
        k = learn(name, *file, stamp, *bytes);
        if (!k) return zv::sha1_hex(*bytes);
    }
    if (k->digest.empty()) k->digest = zv::sha1_hex(k->bytes);
    return k->digest;
}

// An empty result is the only sign of failure, so the target is cleared when the store itself is
// bad. A bad name is reported ahead of a bad store.
fs::path Data_Store::write_target(std::string_view name, std::string* err) const {
    fs::path target = working_path(name);
    if (target.empty()) {
        set_error(err, bad_name_text(name));
    } else if (!ok()) {
        set_error(err, error_);
        target.clear();
    }
    return target;
}

bool Data_Store::write(std::string_view name, std::string_view bytes, std::string* err) {
    const fs::path target = write_target(name, err);
    if (target.empty()) return false;
    Atomic_Write how;
    // folder_changed() below takes over the folder sync, so a group of writes pays for it once.
    how.sync_folder = false;
    // The bits of the file as the store last saw it, a moment ago as a rule.
    if (auto it = known_.find(name); it != known_.end() && it->second.path == target) how.mode = it->second.stamp.mode;
    const bool written = write_file_atomic(target, bytes, err, &faults_, how);
    if (written) folder_changed();
    if (!written) {
        // Otherwise digest_as_written() would go on giving the digest of an earlier write.
        forget(name);
        return false;
    }
    // Stamped after the rename, which gives the file a new change time of its own.
    const auto stamp = stamp_of(target);
    // The file is already on disk, so failing to stamp or remember it is no failure of the write.
    // A file above the size limit ends up here with no entry, and digest_as_written() then gives
    // nullopt for it.
    Known_File* k = stamp ? learn(name, target, *stamp, bytes) : nullptr;
    if (k) k->written = true;
    else forget(name);
    return true;
}

bool Data_Store::write_in_place(std::string_view name, std::string_view bytes, std::string* err) {
    const fs::path target = write_target(name, err);
    if (target.empty()) return false;
    // Done before the open, which cuts the old file to nothing: any failure from here on leaves no
    // entry describing bytes that are gone.
    forget(name);
    // The error code comes in as an argument, so errno is read before close() can overwrite it. An
    // fd of -1 means there is nothing to close.
    auto fail = [&](int fd, int code) {
        if (fd >= 0) ::close(fd);
        set_error(err, "cannot write " + target.string() + ": " + std::error_code(code, std::generic_category()).message());
        return false;
    };
    if (const int e = injected(File_Op::open)) return fail(-1, e);
    // Never through a link or onto anything but a plain file.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return fail(-1, errno);
    struct stat st {};
    // O_NONBLOCK keeps the open from hanging on a pipe with no reader; this test then refuses a
    // pipe or device that did open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return fail(fd, EINVAL);
    if (const int e = injected(File_Op::write)) return fail(fd, e);
    // write() may take only part: of 10 bytes it may accept 4, and the next turn offers the other
    // 6. An interrupted call is repeated with the same rest, and empty input skips the loop,
    // leaving an empty file.
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(fd, errno);
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (const int e = injected(File_Op::fsync)) return fail(fd, e);
    if (::fsync(fd) != 0) return fail(fd, errno);
    // Stamped through the descriptor after the last write, so the stamp belongs to this very file,
    // whatever the name points at by then.
    const bool stamped = ::fstat(fd, &st) == 0;
    // A failed close counts as a failed write. It passes -1 because the descriptor must not be
    // closed a second time.
    if (::close(fd) != 0) return fail(-1, errno);
    folder_changed();
    Known_File* k = stamped ? learn(name, target, stamp_from_stat(st), bytes) : nullptr;
    if (k) k->written = true;
    return true;
}

bool Data_Store::remove(std::string_view name, std::string* err) {
    const fs::path target = working_path(name);
    if (target.empty()) {
        set_error(err, bad_name_text(name));
        return false;
    }
    forget(name);
    std::error_code ec;
    // Links are followed here but not in the check below, so a link leading nowhere is refused
    // instead of being reported as already gone. For a link to a plain file, the link itself is
    // removed, not what it points at.
    if (!is_regular(target)) {
        // Never delete a folder or anything else a name might point at.
        if (fs::exists(fs::symlink_status(target, ec))) {
            set_error(err, target.string() + " is not a file");
            return false;
        }
        return true;
    }
    // A file that vanished since the check sets no error, so it still counts as removed.
    fs::remove(target, ec);
    if (ec) {
        set_error(err, "cannot remove " + target.string() + ": " + ec.message());
        return false;
    }
    folder_changed();
    return true;
}

// The bytes may come from the shipped copy, so copying a name onto itself gives a shipped file a
// working copy.
bool Data_Store::copy(std::string_view from, std::string_view to, std::string* err) {
    if (!is_valid_name(from) || !is_valid_name(to)) {
        set_error(err, bad_name_text(is_valid_name(from) ? to : from));
        return false;
    }
    const auto bytes = read(from);
    if (!bytes) {
        set_error(err, std::string(from) + " does not exist");
        return false;
    }
    return write(to, *bytes, err);
}

bool Data_Store::rename(std::string_view from, std::string_view to, std::string* err) {
    const fs::path source = working_path(from);
    const fs::path target = working_path(to);
    if (source.empty() || target.empty()) {
        set_error(err, bad_name_text(source.empty() ? from : to));
        return false;
    }
    // A file the store has just written itself is known to be one.
    const auto mine = known_.find(from);
    // Worked out before the forget() calls below, which erase the entry `mine` points to. If the
    // file has vanished since it was written, the rename itself fails and reports it.
    const bool written = mine != known_.end() && mine->second.written && mine->second.path == source;
    if (!written && !is_regular(source)) {
        set_error(err, std::string(from) + " has no working copy to move");
        return false;
    }
    // Comes after the checks, so moving a missing file onto itself still fails.
    if (from == to) return true;
    // Both entries go before the move: digest_as_written() never looks at the disk and would
    // otherwise answer for bytes that have moved or been replaced.
    forget(from);
    forget(to);
    std::error_code ec;
    if (const int e = injected(File_Op::rename)) ec = std::error_code(e, std::generic_category());
    else fs::rename(source, target, ec);
    // A rename never replaces a folder with a file: it says so, and nothing moved.
    if (ec == std::errc::is_a_directory) {
        set_error(err, target.string() + " is a folder");
        return false;
    }
    if (ec) {
        set_error(err, "cannot rename " + source.string() + " to " + target.string() + ": " + ec.message());
        return false;
    }
    folder_changed();
    return true;
}

int Data_Store::remove_write_leftovers() {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(writable_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!is_atomic_temp_name(path.filename().string()) || !is_regular(path)) continue;
        // A separate error code, because ec steers the loop: one file that cannot be removed must
        // not end the scan.
        std::error_code gone;
        if (fs::remove(path, gone)) ++removed;
    }
    if (removed > 0) folder_changed();
    return removed;
}

// A folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> Data_Store::working_names() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(writable_, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// exists() also sees shipped files, so a free name hides none of them. With "Tally.ini.bad" taken,
// the next try is "Tally.ini.bad.2". A name of 197 bytes or more outgrows the limit of 200 with
// ".bad" added, and rename() refuses it.
std::optional<std::string> Data_Store::set_aside(std::string_view name, std::string* err) {
    if (!has_working_copy(name)) {
        set_error(err, "no working copy of " + std::string(name));
        return std::nullopt;
    }
    std::string aside = std::string(name) + ".bad";
    for (int n = 2; exists(aside) && n < 10000; ++n) aside = std::string(name) + ".bad." + std::to_string(n);
    if (!rename(name, aside, err)) return std::nullopt;
    return aside;
}

std::optional<fs::path> Data_Store::move_into_folder(const std::vector<std::string>& names, std::string_view folder,
                                                     std::string* err) {
    if (!is_valid_name(folder)) {
        set_error(err, bad_name_text(folder));
        return std::nullopt;
    }
    std::error_code ec;
    fs::path target = writable_ / fs::path(std::string(folder));
    // With "old" and "old 2" taken, the files go to "old 3".
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n)
        target = writable_ / fs::path(std::string(folder) + " " + std::to_string(n));
    // An existing folder gives false with no error code, which is why the reason in the message is
    // optional.
    if (!fs::create_directory(target, ec)) {
        set_error(err, "cannot make the folder " + target.string() + (ec ? ": " + ec.message() : ""));
        return std::nullopt;
    }
    std::string failed;
    for (const std::string& name : names) {
        const fs::path source = working_path(name);
        forget(name);
        if (!is_regular(source)) continue;
        if (const int e = injected(File_Op::rename)) ec = std::error_code(e, std::generic_category());
        else fs::rename(source, target / fs::path(name), ec);
        // A failure is noted and the loop goes on, so one stuck file does not hold back the
        // others.
        if (ec) failed += (failed.empty() ? "cannot move " : ", ") + name + " (" + ec.message() + ")";
    }
    // The new names are synced before the loss of the old ones. The flag is then set by hand and
    // the sync called directly, because folder_changed() would put it off inside a group.
    sync_folder(target);
    folder_unsynced_ = true;
    sync_folder_now();
    // The folder is returned even when some files stayed behind, so callers must look at `err` as
    // well.
    if (!failed.empty()) set_error(err, failed);
    return target;
}

// "a\r\n\nb\r" gives "a", "" and "b\r": a "\r" is dropped only in front of a "\n". Empty text
// gives no lines, while "\n" gives one empty line.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool has_end = end != std::string_view::npos;
        if (!has_end) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (has_end && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = has_end ? end + 1 : end;
    }
    return lines;
}

std::optional<std::vector<std::string>> Data_Store::read_lines(std::string_view name) const {
    const auto bytes = read(name);
    if (!bytes) return std::nullopt;
    return split_lines(*bytes);
}

// Nothing is written until every line has passed, so a bad line late in the list leaves the file
// as it was. An empty list writes an empty file.
bool Data_Store::write_lines(std::string_view name, const std::vector<std::string>& lines, std::string* err) {
    std::string text;
    for (const std::string& line : lines) {
        if (holds_line_break(line)) {
            set_error(err, "a line to write holds a line break");
            return false;
        }
        text += line;
        text += '\n';
    }
    return write(name, text, err);
}

// Rewrites the whole file with the line added. If only a shipped copy exists, its text is carried
// into the new working copy.
bool Data_Store::append_line(std::string_view name, std::string_view line, std::string* err) {
    if (holds_line_break(line)) {
        set_error(err, "a line to write holds a line break");
        return false;
    }
    if (!is_valid_name(name)) {
        set_error(err, bad_name_text(name));
        return false;
    }
    std::string text;
    if (exists(name)) {
        // A file that is there but cannot be read must not be replaced by the one new line.
        auto bytes = read(name);
        if (!bytes) {
            set_error(err, std::string(name) + " cannot be read");
            return false;
        }
        text = std::move(*bytes);
    }
    const std::size_t first_end = text.find('\n');
    // The first line end decides for the whole file, and first_end > 0 guards the look one
    // character back. Adding "c" to "a\r\nb" gives "a\r\nb\r\nc\r\n".
    const bool crlf = first_end != std::string::npos && first_end > 0 && text[first_end - 1] == '\r';
    const std::string_view line_end = crlf ? "\r\n" : "\n";
    if (!text.empty() && text.back() != '\n') text += line_end;
    text += line;
    text += line_end;
    return write(name, text, err);
}

}  // namespace zv
