#pragma once
// The game's files: a read-only shipped folder overlaid by a writable folder of working copies.
//
// A file is named by a bare name ("Tally.ini"). Reads see the working copy if there is one, else the
// shipped copy; every write creates or replaces the working copy; removing a file removes only its working
// copy, so the shipped copy shows through again.
//
// Names come from the game and sometimes from saved data, so they are checked: a name that is empty,
// longer than max_name_length, starts with ".", contains "..", a "/" or "\", a NUL or any other control
// character is bad. A bad name is treated as a missing file and every write to it fails; no path outside
// the two folders can ever be reached through a name. (A leading "." is refused so that no name can meet
// the temporary files of atomic writes.)
//
// The bytes and digest of a file the store last read or wrote are kept with the file's stamp (see
// File_Stamp) and given again, without opening the file, for as long as the stamp on disk is the same: the
// game opens the same few files many times a day of play. Any change on disk, by the game or by a hand,
// makes a new stamp, and the file is read afresh. A file changed so recently that a second change could
// still leave its stamp as it is (see stamp_settled) is read again each time, until it has settled. Where
// the writable folder's file system keeps fine change times (see fine_change_times), the files on that file
// system settle at once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/atomic_file.h"
#include "engine/store/file_faults.h"

namespace zv {

class Data_Store {
  public:
    static constexpr std::size_t max_name_length = 200;

    // Creates `writable_folder` (and its parents) when missing; touches nothing else. A missing shipped
    // folder is fine: there are simply no shipped files. Check ok() before use.
    Data_Store(std::filesystem::path writable_folder, std::filesystem::path shipped_folder);

    bool ok() const { return error_.empty(); }
    std::string error() const { return error_; }
    // What keeps the writable folder from holding files now (it was never made, is gone, is not a folder or
    // cannot be written), or nullopt when nothing does.
    std::optional<std::string> folder_problem() const;

    const std::filesystem::path& writable_folder() const { return writable_; }
    const std::filesystem::path& shipped_folder() const { return shipped_; }

    static bool is_valid_name(std::string_view name);

    bool exists(std::string_view name) const;
    bool has_working_copy(std::string_view name) const;
    // Where the working copy of `name` is or would be; empty for a bad name.
    std::filesystem::path working_path(std::string_view name) const;
    // The file that read() would see, or nullopt when there is none.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;

    std::optional<std::string> read(std::string_view name) const;

    // What read() and digest() would give, from one look at the file: the game checks a file's digest and
    // reads it in one breath. `found` is false for a missing file (bytes nullopt, digest missing_digest);
    // a file that is there but cannot be read has neither bytes nor digest. `working_copy` says which copy
    // the bytes came from.
    struct Look {
        bool found = false;
        bool working_copy = false;
        std::optional<std::string> bytes;
        std::optional<std::string> digest;
    };
    Look look(std::string_view name) const;

    // SHA-1 of the bytes read() sees, as 40 lowercase hex digits. Every missing (or unreadable, or
    // badly named) file gives the one value missing_digest, the SHA-1 of no bytes, which an existing empty
    // file shares.
    std::string sha1_hex(std::string_view name) const;
    static constexpr std::string_view missing_digest = "da39a3ee5e6b4b0d3255bfef95601890afd80709";
    // The same digest, but nullopt for a file that is there and cannot be read, so that such a file is not
    // taken for a missing or a changed one.
    std::optional<std::string> digest(std::string_view name) const;
    // The digest of the bytes this store last wrote to `name`, without looking at the file again; nullopt
    // when its last dealing with the name was not a write (a read, a removal, a rename, a failed write).
    std::optional<std::string> digest_as_written(std::string_view name) const;

    // All writes are atomic and go to the working copy. `err`, when given, explains a failure.
    bool write(std::string_view name, std::string_view bytes, std::string* err = nullptr);
    // Writes the working copy straight, with no temporary file to rename: for a file that counts for nothing
    // until a later step (its rename, a digest listed elsewhere) says so, since a crash part-way leaves part
    // of it. Its bytes are synced before it returns; its name is synced with the folder's next sync.
    bool write_in_place(std::string_view name, std::string_view bytes, std::string* err = nullptr);
    // True when no working copy remains afterwards (also when there was none).
    bool remove(std::string_view name, std::string* err = nullptr);
    // Copies what read(from) sees into the working copy of `to`.
    bool copy(std::string_view from, std::string_view to, std::string* err = nullptr);
    // Moves the working copy of `from` onto `to`, replacing its working copy. A file that has only a shipped
    // copy cannot be moved: that fails and changes nothing.
    bool rename(std::string_view from, std::string_view to, std::string* err = nullptr);
    // Removes the temporary files that atomic writes cut short (a crash, a kill) left in the writable folder;
    // gives how many went. Call it only while nothing else writes there.
    int remove_write_leftovers();
    // The names in the writable folder, sorted, from one look at it (files and anything else).
    std::vector<std::string> working_names() const;
    // Moves the working copy of a damaged file out of the way, to name + ".bad" (or ".bad.2", ".bad.3" and so
    // on when taken) so that no damaged copy replaces another. Gives the new name, or nullopt when the file
    // has no working copy or could not be moved (`err` says why).
    std::optional<std::string> set_aside(std::string_view name, std::string* err = nullptr);
    // Moves the working copies of `names` (those that have one) into a new subfolder `folder` of the writable
    // folder, kept for a person to look at; nothing is deleted. When a folder of that name exists, a number
    // is added to the name. Gives the folder made, or nullopt when none could be made; a file that cannot
    // be moved stays where it was and is named in `err`.
    std::optional<std::filesystem::path> move_into_folder(const std::vector<std::string>& names,
                                                          std::string_view folder, std::string* err = nullptr);

    // Text files, one line per entry. Reading accepts "\n" and "\r\n" line ends; a last line without a line
    // end still counts, and a final line end starts no extra empty line. Writing ends every line with "\n".
    // A line given to be written must not hold "\n" or "\r": such a write fails and changes nothing.
    std::optional<std::vector<std::string>> read_lines(std::string_view name) const;
    bool write_lines(std::string_view name, const std::vector<std::string>& lines, std::string* err = nullptr);
    // Adds one line at the end (after a line end if the file lacks a final one), keeping the file's "\r\n"
    // style if it has one. A missing file is created with that single line.
    bool append_line(std::string_view name, std::string_view line, std::string* err = nullptr);

    // While one of these lives, the writes, renames and removals in the writable folder leave the folder's
    // list of names unsynced; the last one to go syncs it once, for the whole group. Each file's own bytes
    // are synced before its rename all the same, so a power cut meanwhile may bring back an old file, whole,
    // but never a mix.
    class Sync_Group {
      public:
        explicit Sync_Group(Data_Store& store) : store_(store) { ++store_.group_depth_; }
        ~Sync_Group() {
            if (--store_.group_depth_ > 0) return;
            if (!store_.may_wait_) store_.sync_folder_now();
            store_.may_wait_ = false;
        }
        Sync_Group(const Sync_Group&) = delete;
        Sync_Group& operator=(const Sync_Group&) = delete;
        // The renames since the last sync may wait for the next one the store makes (past the end of this
        // group and of any it is part of): for renames that a crash before then leaves for the next start
        // to finish.
        void leave_unsynced() { store_.may_wait_ = true; }

      private:
        Data_Store& store_;
    };
    // Syncs the writable folder now when a change in it is still unsynced: where a group's renames must
    // reach the disk before the next ones.
    void sync_folder_now();

    // Tests only: makes the store's opens, writes, fsyncs and renames fail on purpose, and counts them.
    // A file given again from what the store knows is not opened, so no open of it is counted.
    File_Faults& faults() const { return faults_; }

  private:
    // The working path of a file to write, or empty (and why in err) when the name or the store cannot take it.
    std::filesystem::path write_target(std::string_view name, std::string* err) const;
    struct Known_File {
        std::filesystem::path path;
        File_Stamp stamp;
        std::string bytes;
        std::string digest;  // empty until asked for
        bool settled = false;
        bool written = false;  // the bytes are those of the store's own last write
    };
    // Bigger files are read each time.
    static constexpr std::size_t known_size_limit = 1 << 20;

    std::filesystem::path shipped_path(std::string_view name) const;
    void note_fine_times();
    // The file read() would see, with its stamp.
    // `working`, when given, learns whether it is the working copy.
    std::optional<std::filesystem::path> locate(std::string_view name, File_Stamp& stamp, bool* working = nullptr) const;
    // What is known of the file, when it is still the file at `path` with that stamp.
    Known_File* known(std::string_view name, const std::filesystem::path& path, const File_Stamp& stamp) const;
    Known_File* learn(std::string_view name, const std::filesystem::path& path, const File_Stamp& stamp,
                      std::string_view bytes) const;
    void forget(std::string_view name) const { known_.erase(std::string(name)); }
    // A name in the writable folder was added, replaced or removed: synced now, or at the group's end.
    void folder_changed();
    // The error code an injected fault gives the operation, or 0.
    int injected(File_Op op) const { return faults_.check(op); }

    std::filesystem::path writable_;
    std::filesystem::path shipped_;
    std::string error_;
    mutable File_Faults faults_;
    mutable std::map<std::string, Known_File, std::less<>> known_;
    // The file system of the writable folder, when it keeps fine change times (a file linked to elsewhere
    // may live on another).
    std::optional<std::uint64_t> fine_device_;
    int group_depth_ = 0;
    bool folder_unsynced_ = false;
    bool may_wait_ = false;
};

// Splits text into lines the way Data_Store::read_lines does.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace zv
