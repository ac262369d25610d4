/*
 * Counts file operations by kind and decides which of them fail, and with what error code.
 */
#include "engine/store/file_faults.h"

namespace zv {

const char* file_op_name(File_Op op) {
    switch (op) {
    case File_Op::open: return "open";
    case File_Op::write: return "write";
    case File_Op::fsync: return "fsync";
    case File_Op::rename: return "rename";
    }
    return "operation";
}

void File_Faults::fail_nth(File_Op op, int n, int error) {
    // After 3 opens, n = 2 stores 5, which the second open from now reaches. A new call for the
    // same kind replaces the earlier one.
    fail_at_[index(op)] = counts_[index(op)] + n;
    error_[index(op)] = error;
}

int File_Faults::check(File_Op op) {
    if (watcher_) watcher_(op);
    const int seen = ++counts_[index(op)];
    int error = 0;
    // A full disk takes precedence over a fail_nth set for the same write.
    if (disk_full_ && op == File_Op::write) error = ENOSPC;
    else if (fail_at_[index(op)] == seen) error = error_[index(op)];
    if (error) ++failures_;
    return error;
}

}  // namespace zv
