#pragma once
// Switches for tests that make the store's file operations fail the way a broken or full disk does.
//
// Every open (for reading or for writing), write, fsync and rename the store makes is counted by kind.
// fail_nth makes one of them fail with an error code of the caller's choice; disk_full makes every write
// from then on fail with ENOSPC, as a full disk does (renames and reads still work there). With no switch
// set nothing fails and the counts are all there is.
#include <array>
#include <cerrno>
#include <functional>

namespace zv {

enum class File_Op { open, write, fsync, rename };
inline constexpr std::array<File_Op, 4> all_file_ops = {File_Op::open, File_Op::write, File_Op::fsync,
                                                        File_Op::rename};
const char* file_op_name(File_Op op);

class File_Faults {
  public:
    // The nth (from 1) operation of the kind counted from now on fails with `error`.
    void fail_nth(File_Op op, int n, int error = EIO);
    void disk_full(bool on = true) { disk_full_ = on; }
    // Counts back to 0 and no switch set.
    void clear() { *this = File_Faults{}; }

    int count(File_Op op) const { return counts_[index(op)]; }
    int failures() const { return failures_; }

    // Called before each operation is counted, so a test can see the files as every earlier one left them.
    void watch(std::function<void(File_Op)> watcher) { watcher_ = std::move(watcher); }

    // Called by the store before each operation: 0 to go on, else the error code to fail with.
    int check(File_Op op);

  private:
    static constexpr std::size_t index(File_Op op) { return static_cast<std::size_t>(op); }
    std::array<int, 4> counts_{};
    std::array<int, 4> fail_at_{};  // 0: none
    std::array<int, 4> error_{};
    int failures_ = 0;
    bool disk_full_ = false;
    std::function<void(File_Op)> watcher_;
};

}  // namespace zv
