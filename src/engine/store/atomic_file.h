#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/file_faults.h"

namespace zv {

// Writes into a new temporary file beside `file`, flushes and syncs it, then renames it over `file`, so a
// crash leaves either the old bytes or the new ones, never a mix. The temporary file is removed on any
// failure; `file` is then untouched. An existing file keeps its permission bits. On failure `err` (if
// given) says what went wrong.
// `faults`, when given, may make its open, write, fsync or rename fail (tests only).
bool write_file_atomic(const std::filesystem::path& file, std::string_view bytes, std::string* err = nullptr,
                       File_Faults* faults = nullptr);

// How a caller that writes several files at once may spare the disk work it does for all of them together.
struct Atomic_Write {
    // False: the folder is not synced after the rename; the caller syncs it once for its whole group of
    // renames (until then a power cut may bring back the old file, whole).
    bool sync_folder = true;
    // The permission bits `file` has now, when the caller has just looked; otherwise the file is looked at.
    std::optional<std::uint32_t> mode;
};
bool write_file_atomic(const std::filesystem::path& file, std::string_view bytes, std::string* err,
                       File_Faults* faults, const Atomic_Write& how);

// Makes the names in `folder` (a file renamed, removed or added) survive a power cut. In the browser,
// whose files live in memory, it is what writes them through to IndexedDB.
void sync_folder(const std::filesystem::path& folder);

// What tells one state of a file on disk from another without reading it: which file it is, its size, and
// when its bytes and its entry last changed, to the nanosecond the file system keeps. Any write, rename over
// it, chmod or touch gives another stamp.
struct File_Stamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_s = 0, modified_ns = 0, changed_s = 0, changed_ns = 0;
    std::uint32_t mode = 0;  // the permission bits; a change of them changes the change time too
    bool operator==(const File_Stamp&) const = default;
};

// The stamp of what a stat call found.
File_Stamp stamp_from_stat(const struct stat& st);

// The stamp of a regular file (following links), or nullopt for anything else or nothing.
std::optional<File_Stamp> stamp_of(const std::filesystem::path& file);

// True when the file's last change lies far enough back that any change from now on must give the file
// another stamp, also where the file system keeps times only to the clock tick or to the second. A stamp
// taken just after a change (a file written a moment ago) is not settled: a second change within the same
// tick could leave it as it was.
bool stamp_settled(const File_Stamp& stamp);

// True when the file system under `folder` gives a file that was looked at a change time of its own at its
// next change, however soon (Linux's fine-grained times, 6.13 on). There a stamp taken by looking at a file
// settles at once: any change after the look gives another one.
bool fine_change_times(const std::filesystem::path& folder);

// The whole file, or nullopt when it is not a readable regular file. `stamp`, when given, gets the stamp of
// the file the bytes came from.
std::optional<std::string> read_file(const std::filesystem::path& file, std::string* err = nullptr,
                                     File_Faults* faults = nullptr, File_Stamp* stamp = nullptr);

// True for the names write_file_atomic gives its temporary files, so folder scans can skip them.
bool is_atomic_temp_name(std::string_view file_name);

}  // namespace zv
