#pragma once
// Whole-file reads and crash-safe whole-file writes.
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

// Makes the names in `folder` (a file renamed, removed or added) survive a power cut. In the browser,
// whose files live in memory, it is what writes them through to IndexedDB.
void sync_folder(const std::filesystem::path& folder);

// The whole file, or nullopt when it is not a readable regular file.
std::optional<std::string> read_file(const std::filesystem::path& file, std::string* err = nullptr,
                                     File_Faults* faults = nullptr);

// True for the names write_file_atomic gives its temporary files, so folder scans can skip them.
bool is_atomic_temp_name(std::string_view file_name);

}  // namespace zv
