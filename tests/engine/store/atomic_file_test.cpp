#include "engine/store/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/store/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Store_Atomic_File : public ::testing::Test {
  protected:
    test::Temp_Folder dir;
};

TEST_F(Store_Atomic_File, WritesAndReplacesExactBytesLeavingNoTempFile) {
    const auto file = dir / "Tally.ini";
    const std::string binary("a\0b\r\n\xff", 6);
    std::string err;
    ASSERT_TRUE(write_file_atomic(file, binary, &err)) << err;
    EXPECT_EQ(read_file(file), binary);
    ASSERT_TRUE(write_file_atomic(file, "second", &err)) << err;
    EXPECT_EQ(read_file(file), "second");
    ASSERT_TRUE(write_file_atomic(file, "", &err)) << err;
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
}

TEST(Store_Atomic_File_Names, TempNamesAreRecognised) {
    EXPECT_TRUE(is_atomic_temp_name(".Tally.ini.zvtmp-abc123"));
    EXPECT_FALSE(is_atomic_temp_name("Tally.ini"));
    EXPECT_FALSE(is_atomic_temp_name("Tally.zvtmp-1"));
}

}  // namespace
}  // namespace zv
