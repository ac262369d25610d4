/*
 * Exercises whole-file writing, reading and change stamps against a real temporary folder. Writes
 * must either replace the complete contents or leave what was there, without stray temporary
 * files, and reads must refuse whatever is not a regular file. A stamp taken from a file is
 * compared with a later one to detect a change, and stamp_settled says whether its change time is
 * old enough. The stamp tests rely on contents of equal length, so that the size alone cannot
 * reveal the change.
 */
#include "engine/store/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "engine/store/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

class Store_Atomic_File : public ::testing::Test {
  protected:
    test::Temp_Folder dir;
};

TEST_F(Store_Atomic_File, WritesAndReplacesExactBytesLeavingNoTempFile) {
    const auto file = dir / "Tally.ini";
    // The length is given because construction from a plain literal would stop at the zero byte.
    // The six bytes also cover both line-end characters and a byte outside ASCII.
    const std::string binary("a\0b\r\n\xff", 6);
    std::string err;
    ASSERT_TRUE(write_file_atomic(file, binary, &err)) << err;
    EXPECT_EQ(read_file(file), binary);
    ASSERT_TRUE(write_file_atomic(file, "second", &err)) << err;
    EXPECT_EQ(read_file(file), "second");
    ASSERT_TRUE(write_file_atomic(file, "", &err)) << err;
    // The result is an optional, so this tells an existing empty file from one that could not be
    // read.
    EXPECT_EQ(read_file(file), "");
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"Tally.ini"});
}

TEST_F(Store_Atomic_File, ReplacingKeepsPermissionBits) {
    const auto file = dir / "Start.ini";
    ASSERT_TRUE(write_file_atomic(file, "one"));
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(write_file_atomic(file, "two"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that stat puts in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Store_Atomic_File, FailsCleanlyWhenFolderIsMissing) {
    std::string err;
    EXPECT_FALSE(write_file_atomic(dir / "nowhere" / "x.ini", "data", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(Store_Atomic_File, NeverReplacesAFolder) {
    fs::create_directory(dir / "Tally.ini");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the write is tried.
    std::ofstream(dir / "Tally.ini" / "inside") << "kept";
    std::string err;
    EXPECT_FALSE(write_file_atomic(dir / "Tally.ini", "data", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(fs::is_directory(dir / "Tally.ini"));
    EXPECT_EQ(read_file(dir / "Tally.ini" / "inside"), "kept");
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"Tally.ini"});
}

TEST_F(Store_Atomic_File, ReadingSomethingThatIsNotAFileGivesNothing) {
    std::string err;
    EXPECT_FALSE(read_file(dir / "missing", &err).has_value());
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(read_file(dir.path()).has_value());
    // A pipe where a file should be is refused, not waited on.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A plain blocking open of a pipe waits for a writer, which would hang the test here.
    EXPECT_FALSE(read_file(dir / "pipe").has_value());
    EXPECT_FALSE(stamp_of(dir / "pipe").has_value());
}

TEST_F(Store_Atomic_File, AReadGivesTheStampOfTheFileItRead) {
    ASSERT_TRUE(write_file_atomic(dir / "Tally.ini", "CASH=1"));
    File_Stamp stamp;
    EXPECT_EQ(read_file(dir / "Tally.ini", nullptr, nullptr, &stamp), "CASH=1");
    EXPECT_EQ(stamp_of(dir / "Tally.ini"), stamp);
    EXPECT_EQ(stamp.size, 6);
    ASSERT_TRUE(write_file_atomic(dir / "Tally.ini", "CASH=2"));
    // Both contents are 6 bytes long, so the difference has to come from something other than the
    // size.
    EXPECT_NE(stamp_of(dir / "Tally.ini"), stamp);
}

// What the store relies on where the file system says it keeps fine change times: a file looked at and then
// changed in place at once, with the same number of bytes, has another stamp.
TEST_F(Store_Atomic_File, WhereChangeTimesAreFineAChangeRightAfterALookGivesAnotherStamp) {
    if (!fine_change_times(dir.path())) GTEST_SKIP() << "this file system keeps coarse change times";
    const fs::path file = dir / "Tally.ini";
    ASSERT_TRUE(write_file_atomic(file, "CASH=0"));
    for (int i = 0; i < 200; ++i) {
        const auto before = stamp_of(file);
        ASSERT_TRUE(before.has_value());
        {
            // Opening for both input and output does not truncate, so the same file is overwritten
            // in place. The inner scope closes the stream, which flushes it before the next stamp
            // is taken. In the first round even the bytes stay the same, yet the stamp must
            // differ.
            std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
            f << "CASH=" << i % 10;
        }
        ASSERT_NE(stamp_of(file), before) << "change " << i;
    }
}

// A stamp settles once its change time lies more than a clock tick back, or three seconds for a file
// system that keeps whole seconds.
TEST(Store_File_Stamp, AStampSettlesOnceItsChangeLiesFarEnoughBack) {
    timespec now {};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &now), 0);
    const struct {
        std::int64_t ago_ms;
        bool whole_seconds;
        bool settled;
    } cases[] = {
        {0, false, false}, {1, false, false}, {500, false, true},  {60'000, false, true},
        {0, true, false},  {2'000, true, false}, {5'000, true, true},
    };
    for (const auto& c : cases) {
        std::int64_t at = now.tv_sec * 1'000'000'000LL + now.tv_nsec - c.ago_ms * 1'000'000LL;
        // Rounding down can add almost a second to the age: the 2,000 ms case ends up between 2
        // and 3 seconds back, still unsettled, and the 5,000 ms case between 5 and 6.
        if (c.whole_seconds) at -= at % 1'000'000'000LL;
        File_Stamp s;
        s.changed_s = at / 1'000'000'000LL;
        // Zero nanoseconds stand for a file system with whole seconds, so a fine time that happens
        // to fall on a full second is raised to 1.
        s.changed_ns = c.whole_seconds ? 0 : std::max<std::int64_t>(at % 1'000'000'000LL, 1);
        EXPECT_EQ(stamp_settled(s), c.settled) << c.ago_ms << " ms ago" << (c.whole_seconds ? ", whole seconds" : "");
    }
}

// A temporary name needs both the leading dot and the marker, so an ordinary file with the marker
// in its name is not mistaken for one.
TEST(Store_Atomic_File_Names, TempNamesAreRecognised) {
    EXPECT_TRUE(is_atomic_temp_name(".Tally.ini.zvtmp-abc123"));
    EXPECT_FALSE(is_atomic_temp_name("Tally.ini"));
    EXPECT_FALSE(is_atomic_temp_name("Tally.zvtmp-1"));
}

}  // namespace
}  // namespace zv
