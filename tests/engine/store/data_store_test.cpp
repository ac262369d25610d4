/*
 * Runs a two-layer file store, with a writable folder laid over a shipped one, against real files
 * in a fresh temporary folder per test. The tests act through the store and then often look at the
 * disk directly, so that a wrong answer from the store cannot hide a wrong file. The early tests
 * cover names, layers, lines and appends. The later ones arm the store's fault switches or change
 * files behind its back, to check what it reports, what it still remembers and what is left in the
 * folder. A fault stays armed on the store object until it is used up or cleared, so the order of
 * arming and acting matters.
 */
#include "engine/store/data_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "engine/store/atomic_file.h"
#include "engine/store/protected_map.h"
#include "engine/store/sha1.h"
#include "engine/store/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Writes without going through the store, so a store learns nothing of the change and its fault
// switches play no part. The assertion sits in this void function because a fatal gtest assertion
// cannot stand in a constructor, where the fixture needs it. On failure it leaves only this
// helper, and the caller runs on.
void put(const fs::path& file, std::string_view bytes) { ASSERT_TRUE(write_file_atomic(file, bytes)); }

// Hidden names and subfolders are listed too, which is how a forgotten temporary file shows up in
// a comparison. Only the top level is read.
std::vector<std::string> folder_entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to be compared with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

// A shipped folder and a writable folder side by side, with one file outside both that no name may reach.
class Store_Data_Store : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the store already exists when the shipped
    // folder is made. The tests that read "Quotes.txt" therefore also rely on the store looking at
    // the shipped folder when asked, not once at construction.
    Store_Data_Store() {
        fs::create_directories(shipped);
        put(shipped / "Quotes.txt", "shipped quote\n");
        put(root / "secret.txt", "outside");
    }
    // Must stay the first member: the paths and the store are built from it in declaration order,
    // and it is destroyed last, after the store has gone.
    test::Temp_Folder root;
    fs::path shipped = root / "shipped";
    fs::path work = root / "work";
    // The writable folder comes first and the shipped one second. Swapped, the tests would write
    // into the shipped layer.
    Data_Store store{work, shipped};
};

// A leftover is recognised by a leading dot together with ".zvtmp-" in the name of a plain file in
// the writable folder. Each of the other entries misses one of these conditions.
TEST_F(Store_Data_Store, LeftoversOfCutShortWritesGoAndNothingElse) {
    put(work / ".Tally.ini.zvtmp-abc123defg", "half a file");
    put(work / ".Products.ini.sav.new.zvtmp-0000000000", "half a copy");
    put(work / "Tally.ini", "whole");
    put(work / "Tally.ini.zvtmp-not-hidden", "a name no atomic write gives");
    // The name fits the pattern but it is a folder, so it must survive and must not be counted.
    fs::create_directories(work / ".Club.ini.zvtmp-folder");
    put(shipped / ".Stock.ini.zvtmp-shipped", "not ours to touch");
    // Five entries are in the writable folder: the two hidden files go and are counted, and the
    // other three stay. The shipped one is neither counted nor removed.
    EXPECT_EQ(store.remove_write_leftovers(), 2);
    EXPECT_EQ(folder_entries(work), (std::vector<std::string>{".Club.ini.zvtmp-folder", "Tally.ini", "Tally.ini.zvtmp-not-hidden"}));
    EXPECT_TRUE(fs::exists(shipped / ".Stock.ini.zvtmp-shipped"));
    EXPECT_EQ(store.remove_write_leftovers(), 0);
}

// The new name is the first free one: "Start.ini.bad", then "Start.ini.bad.2" when the first is
// taken. Both sets of bytes stay readable under their own names, so a second damaged file never
// costs the first.
TEST_F(Store_Data_Store, ADamagedFileIsSetAsideWithoutReplacingAnEarlierOne) {
    EXPECT_FALSE(store.set_aside("Start.ini")) << "nothing to move";
    ASSERT_TRUE(store.write("Start.ini", "one"));
    EXPECT_EQ(store.set_aside("Start.ini"), "Start.ini.bad");
    ASSERT_TRUE(store.write("Start.ini", "two"));
    EXPECT_EQ(store.set_aside("Start.ini"), "Start.ini.bad.2");
    EXPECT_EQ(store.read("Start.ini.bad"), "one");
    EXPECT_EQ(store.read("Start.ini.bad.2"), "two");
    EXPECT_FALSE(store.exists("Start.ini"));
}

TEST_F(Store_Data_Store, ConstructorCreatesTheWritableFolder) {
    EXPECT_TRUE(store.ok()) << store.error();
    EXPECT_TRUE(fs::is_directory(work));
    // Neither "a" nor "a/b" exists beforehand, so the constructor has to make the missing parents
    // too.
    Data_Store nested(root / "a" / "b" / "c", shipped);
    EXPECT_TRUE(nested.ok());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "c"));
}

TEST_F(Store_Data_Store, ConstructorReportsAFolderThatCannotBeMadeAndTouchesNothing) {
    put(root / "plain_file", "bytes");
    // Two ways for a folder to be impossible: the path itself is a plain file, or one of its
    // parents is. The constructor reports through ok() and error() in both cases, and the error
    // text must hold the path.
    for (const fs::path& bad : {root / "plain_file", root / "plain_file" / "below"}) {
        Data_Store broken(bad, shipped);
        EXPECT_FALSE(broken.ok()) << bad;
        EXPECT_NE(broken.error().find(bad.string()), std::string::npos) << broken.error();
        EXPECT_FALSE(broken.write("Tally.ini", "x"));
    }
    EXPECT_EQ(read_file(root / "plain_file"), "bytes");
    // An empty path is refused rather than taken for the current folder.
    EXPECT_FALSE(Data_Store("", shipped).ok());
}

TEST_F(Store_Data_Store, MissingShippedFolderMeansNoShippedFiles) {
    Data_Store bare(root / "w2", root / "no_such_folder");
    EXPECT_TRUE(bare.ok());
    EXPECT_FALSE(bare.exists("Quotes.txt"));
    EXPECT_TRUE(bare.write("Quotes.txt", "mine"));
    EXPECT_EQ(bare.read("Quotes.txt"), "mine");
    // Looking up and writing a name must not create the shipped folder as a side effect.
    EXPECT_FALSE(fs::exists(root / "no_such_folder"));
}

TEST_F(Store_Data_Store, WorkingCopyShadowsShippedAndRemovingRevealsIt) {
    EXPECT_TRUE(store.exists("Quotes.txt"));
    EXPECT_FALSE(store.has_working_copy("Quotes.txt"));
    EXPECT_EQ(store.read("Quotes.txt"), "shipped quote\n");

    ASSERT_TRUE(store.write("Quotes.txt", "working quote\n"));
    EXPECT_TRUE(store.has_working_copy("Quotes.txt"));
    EXPECT_EQ(store.read("Quotes.txt"), "working quote\n");
    // Read from disk directly, because the store would now show the working copy and could not
    // prove that the shipped bytes are untouched.
    EXPECT_EQ(read_file(shipped / "Quotes.txt"), "shipped quote\n");
    EXPECT_EQ(store.working_path("Quotes.txt"), work / "Quotes.txt");

    // Removing deletes the working copy only, so the shipped bytes come back into view. The name
    // still exists afterwards, and a true result does not mean that it is gone.
    EXPECT_TRUE(store.remove("Quotes.txt"));
    EXPECT_EQ(store.read("Quotes.txt"), "shipped quote\n");
    EXPECT_TRUE(store.remove("Quotes.txt"));  // nothing left to remove
    EXPECT_TRUE(store.exists("Quotes.txt"));  // the shipped copy is never removed
}

TEST_F(Store_Data_Store, DigestFollowsWhatReadSeesAndIsFixedForMissingFiles) {
    EXPECT_EQ(store.sha1_hex("Quotes.txt"), sha1_hex("shipped quote\n"));
    ASSERT_TRUE(store.write("Quotes.txt", "changed"));
    EXPECT_EQ(store.sha1_hex("Quotes.txt"), sha1_hex("changed"));

    EXPECT_FALSE(store.exists("Tally.ini"));
    EXPECT_FALSE(store.read("Tally.ini").has_value());
    EXPECT_EQ(store.sha1_hex("Tally.ini"), Data_Store::missing_digest);
    EXPECT_EQ(store.sha1_hex("Other.ini"), Data_Store::missing_digest);
    // The digest for a missing file is the SHA-1 of no bytes, so a missing file and an empty one
    // cannot be told apart by digest alone. Use exists() or read() where the difference matters.
    EXPECT_EQ(std::string(Data_Store::missing_digest), sha1_hex(""));
}

TEST_F(Store_Data_Store, AFolderWhereAFileShouldBeIsNotAFile) {
    fs::create_directories(work / "City.ini");
    EXPECT_FALSE(store.exists("City.ini"));
    EXPECT_FALSE(store.read("City.ini").has_value());
    // Removal has to fail here rather than delete the folder, and the next check confirms that the
    // folder is still there.
    EXPECT_FALSE(store.remove("City.ini"));
    EXPECT_TRUE(fs::is_directory(work / "City.ini"));
}

TEST_F(Store_Data_Store, BadNamesAreMissingAndCannotBeWritten) {
    // The length of 14 given for the name with a NUL keeps the bytes after it: 9 for "Tally.ini",
    // 1 for the NUL and 4 for ".txt". Without it the string would end at the NUL and be the valid
    // name "Tally.ini". The last entry is one character over the limit.
    const std::string bad_names[] = {
        "", ".", "..", "../secret.txt", "..\\secret.txt", "work/../secret.txt", "/etc/passwd",
        "sub/file", "a\\b", std::string("Tally.ini\0.txt", 14), "a..b", ".hidden", "line\nbreak", "tab\there",
        std::string(Data_Store::max_name_length + 1, 'x'),
    };
    // Each entry point must refuse the name by itself. Reading calls treat it as a missing file,
    // and writing calls return false.
    for (const std::string& name : bad_names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Data_Store::is_valid_name(name));
        EXPECT_FALSE(store.exists(name));
        EXPECT_FALSE(store.read(name).has_value());
        EXPECT_FALSE(store.read_lines(name).has_value());
        EXPECT_EQ(store.sha1_hex(name), Data_Store::missing_digest);
        EXPECT_TRUE(store.working_path(name).empty());
        std::string err;
        EXPECT_FALSE(store.write(name, "escape", &err));
        EXPECT_FALSE(err.empty());
        EXPECT_FALSE(store.append_line(name, "escape"));
        EXPECT_FALSE(store.write_lines(name, {"escape"}));
        EXPECT_FALSE(store.remove(name));
        // The source exists, so only the target name can make this fail. The next two calls turn
        // it round, with a bad source and a good target.
        EXPECT_FALSE(store.copy("Quotes.txt", name));
        EXPECT_FALSE(store.copy(name, "Copy.txt"));
        EXPECT_FALSE(store.rename(name, "Moved.txt"));
    }
    EXPECT_EQ(read_file(root / "secret.txt"), "outside");
    // Compares whole folder listings, so a file that slipped out under some unexpected name would
    // also be noticed.
    EXPECT_EQ(folder_entries(root.path()), (std::vector<std::string>{"secret.txt", "shipped", "work"}));
    EXPECT_TRUE(folder_entries(work).empty());
    EXPECT_EQ(folder_entries(shipped), std::vector<std::string>{"Quotes.txt"});
}

TEST_F(Store_Data_Store, OrdinaryGameNamesAreValid) {
    for (const char* name : {"Tally.ini", "Glob.dat.sav", "Transactions.dat", "Hiscore.dat", "Tally.ini.sav",
                             "Newg.dat", "Glob.dat.bad", "spaces are fine.txt"}) {
        EXPECT_TRUE(Data_Store::is_valid_name(name)) << name;
    }
}

// The source is looked up like a read, working copy first and then shipped, but the target always
// lands in the writable folder.
TEST_F(Store_Data_Store, CopyReadsEitherLayerAndWritesAWorkingCopy) {
    ASSERT_TRUE(store.copy("Quotes.txt", "Quotes.txt.sav"));
    EXPECT_EQ(read_file(work / "Quotes.txt.sav"), "shipped quote\n");
    EXPECT_FALSE(fs::exists(shipped / "Quotes.txt.sav"));
    std::string err;
    EXPECT_FALSE(store.copy("Missing.ini", "Other.ini", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(store.exists("Other.ini"));
}

TEST_F(Store_Data_Store, RenameMovesWorkingCopiesOnly) {
    ASSERT_TRUE(store.write("Glob.dat", "new map"));
    ASSERT_TRUE(store.write("Glob.dat.sav", "old map"));
    // The target already exists and is replaced, so "old map" is gone afterwards.
    ASSERT_TRUE(store.rename("Glob.dat", "Glob.dat.sav"));
    EXPECT_FALSE(store.exists("Glob.dat"));
    EXPECT_EQ(store.read("Glob.dat.sav"), "new map");
    // Renaming a file to its own name succeeds and must keep the bytes. Clearing the target first
    // would lose the file.
    EXPECT_TRUE(store.rename("Glob.dat.sav", "Glob.dat.sav"));
    EXPECT_EQ(store.read("Glob.dat.sav"), "new map");

    // A shipped-only file cannot move: nothing changes.
    std::string err;
    EXPECT_FALSE(store.rename("Quotes.txt", "Moved.txt", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(store.exists("Moved.txt"));
    EXPECT_EQ(read_file(shipped / "Quotes.txt"), "shipped quote\n");
}

// Bytes as they stand on disk, and the lines they must give without their line ends.
struct Lines_Case {
    std::string bytes;
    Lines lines;
};

// A line end closes a line and does not open another: "one\n" gives one line, "\n" gives one empty
// line and an empty file gives none. A last line without an end still counts, and both kinds of
// line end may be mixed in one file.
TEST_F(Store_Data_Store, ReadLinesAcceptsBothLineEnds) {
    const Lines_Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\n\nthree\n", {"one", "", "three"}},
        {"mixed\r\nends\nhere\r\n", {"mixed", "ends", "here"}},
        {"\r\n\r\n", {"", ""}},
        {"a|b|\n0|0|\n", {"a|b|", "0|0|"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(store.write("Help.txt", c.bytes));
        EXPECT_EQ(store.read_lines("Help.txt"), c.lines) << c.bytes;
    }
    EXPECT_FALSE(store.read_lines("Missing.txt").has_value());
}

TEST_F(Store_Data_Store, WriteLinesEndsEveryLineAndRefusesLineBreaks) {
    ASSERT_TRUE(store.write_lines("Help.txt", {"first", "", "third"}));
    EXPECT_EQ(store.read("Help.txt"), "first\n\nthird\n");
    // No lines makes an existing file of no bytes, not a missing file.
    ASSERT_TRUE(store.write_lines("Empty.txt", {}));
    EXPECT_EQ(store.read("Empty.txt"), "");

    std::string err;
    // The first line is fine and the second is not, and the whole call is refused. The check below
    // finds the earlier bytes intact, with no "fine" written.
    EXPECT_FALSE(store.write_lines("Help.txt", {"fine", "two\nlines"}, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(store.read("Help.txt"), "first\n\nthird\n");
}

// The bytes before the append and the exact bytes expected after it, line ends included.
struct Append_Case {
    std::optional<std::string> before;  // nullopt: no such file
    std::string after;
};

// An unfinished last line is closed before the new one is added, so "0|0|" becomes
// "0|0|\n7|-500|\n" and the two records do not run together. A file that uses "\r\n" gets "\r\n"
// after the new line as well.
TEST_F(Store_Data_Store, AppendLineAddsOneWholeLine) {
    const Append_Case cases[] = {
        {std::nullopt, "7|-500|\n"},
        {"", "7|-500|\n"},
        {"0|0|\n", "0|0|\n7|-500|\n"},
        {"0|0|", "0|0|\n7|-500|\n"},
        {"0|0|\r\n", "0|0|\r\n7|-500|\r\n"},
    };
    for (const auto& c : cases) {
        // Starts each case without the file. This holds in the first round too, since removing a
        // missing file counts as success.
        ASSERT_TRUE(store.remove("Transactions.dat"));
        if (c.before) {
            ASSERT_TRUE(store.write("Transactions.dat", *c.before));
        }
        ASSERT_TRUE(store.append_line("Transactions.dat", "7|-500|"));
        EXPECT_EQ(store.read("Transactions.dat"), c.after) << c.before.value_or("(missing)");
    }
    EXPECT_FALSE(store.append_line("Transactions.dat", "a\r\nb"));
    EXPECT_FALSE(store.append_line("Transactions.dat", "a\nb"));
    // These are the bytes of the last case in the table, so the two refused appends added nothing.
    EXPECT_EQ(store.read("Transactions.dat"), "0|0|\r\n7|-500|\r\n");
}

// The shipped bytes are carried into the new working copy first. Otherwise the copy would hold one
// line and hide the rest of the shipped file.
TEST_F(Store_Data_Store, AppendToAShippedFileStartsFromItsBytes) {
    ASSERT_TRUE(store.append_line("Quotes.txt", "a new one"));
    EXPECT_EQ(store.read_lines("Quotes.txt"), (Lines{"shipped quote", "a new one"}));
    EXPECT_EQ(read_file(shipped / "Quotes.txt"), "shipped quote\n");
}

TEST_F(Store_Data_Store, WritesLeaveNoTemporaryFiles) {
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(store.write("Tally.ini", "CASH=" + std::to_string(i)));
        ASSERT_TRUE(store.append_line("Transactions.dat", std::to_string(i)));
    }
    ASSERT_TRUE(store.copy("Tally.ini", "Tally.ini.sav"));
    EXPECT_EQ(folder_entries(work), (std::vector<std::string>{"Tally.ini", "Tally.ini.sav", "Transactions.dat"}));
}

// One look gives what read() and digest() would, for each layer and for a file missing or unreadable.
TEST_F(Store_Data_Store, ALookGivesTheBytesAndDigestThatReadAndDigestGive) {
    ASSERT_TRUE(store.write("Tally.ini", "CASH=1\n"));
    const struct {
        const char* name;
        bool found, working;
        std::optional<std::string> bytes;
    } cases[] = {
        {"Tally.ini", true, true, "CASH=1\n"},
        {"Quotes.txt", true, false, "shipped quote\n"},
        {"Nothing.ini", false, false, std::nullopt},
        {"../secret.txt", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Data_Store::Look look = store.look(c.name);
        EXPECT_EQ(look.found, c.found);
        EXPECT_EQ(look.working_copy, c.working);
        EXPECT_EQ(look.bytes, c.bytes);
        EXPECT_EQ(look.bytes, store.read(c.name));
        EXPECT_EQ(look.digest, store.digest(c.name));
    }
    // Arms the next open made by this store. The file put there afterwards does not pass through
    // the store, so the fault is still waiting when look() opens it.
    store.faults().fail_nth(File_Op::open, 1, EACCES);
    put(work / "Locked.ini", "x");
    const Data_Store::Look locked = store.look("Locked.ini");
    EXPECT_TRUE(locked.found);
    EXPECT_FALSE(locked.bytes.has_value());
    EXPECT_FALSE(locked.digest.has_value()) << "there but unreadable: no digest, not the missing one";
}

// The digest of a write is known without another look, and only until the store deals with the name otherwise.
TEST_F(Store_Data_Store, TheDigestAsWrittenLastsUntilTheNameIsReadMovedOrRemoved) {
    // The flag "kept" says whether the digest is still known after the action. It stays known
    // after a change by another hand because digest_as_written() does not look at the disk: it
    // tells what was written, not what is there now.
    const struct {
        const char* after;
        std::function<void()> act;
        bool kept;
    } cases[] = {
        {"nothing", [] {}, true},
        {"a change by another hand", [&] { put(work / "Tally.ini", "CASH=2\n"); }, true},
        {"a read", [&] { (void)store.read("Tally.ini"); }, false},
        {"a rename", [&] { ASSERT_TRUE(store.rename("Tally.ini", "Tally.bak")); }, false},
        {"a removal", [&] { ASSERT_TRUE(store.remove("Tally.ini")); }, false},
        {"a failed write", [&] { store.faults().fail_nth(File_Op::fsync, 1); ASSERT_FALSE(store.write("Tally.ini", "x")); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        ASSERT_TRUE(store.write("Tally.ini", "CASH=1\n"));
        // An assertion that fails inside an action leaves only that lambda, and the digest check
        // below still runs.
        c.act();
        EXPECT_EQ(store.digest_as_written("Tally.ini"),
                  c.kept ? std::optional<std::string>(sha1_hex("CASH=1\n")) : std::nullopt);
    }
    EXPECT_EQ(store.digest_as_written("Quotes.txt"), std::nullopt) << "never written";
}

// A file written straight holds its bytes, reads back at once, and never goes through a link or onto a folder.
TEST_F(Store_Data_Store, AWriteInPlaceHoldsItsBytesAndReachesOnlyAPlainFile) {
    // The first text is 29 bytes and the second 4, so an in-place write that failed to cut the
    // file would leave 25 old bytes at the end.
    ASSERT_TRUE(store.write_in_place("Tally.ini.sav.new", "old, and longer than the new\n"));
    ASSERT_TRUE(store.write_in_place("Tally.ini.sav.new", "new\n"));
    EXPECT_EQ(read_file(work / "Tally.ini.sav.new"), "new\n");
    EXPECT_EQ(store.digest_as_written("Tally.ini.sav.new"), sha1_hex("new\n"));
    EXPECT_EQ(store.read("Tally.ini.sav.new"), "new\n");

    // The link points outside both folders. Following it would overwrite "secret.txt", whose bytes
    // are checked after the loop.
    fs::create_symlink(root / "secret.txt", work / "Link.sav.new");
    fs::create_directories(work / "Folder.sav.new");
    for (const char* name : {"Link.sav.new", "Folder.sav.new", "../secret.txt"}) {
        SCOPED_TRACE(name);
        std::string err;
        EXPECT_FALSE(store.write_in_place(name, "x", &err));
        EXPECT_FALSE(err.empty());
    }
    EXPECT_EQ(read_file(root / "secret.txt"), "outside");
    EXPECT_TRUE(fs::is_directory(work / "Folder.sav.new"));

    for (File_Op op : {File_Op::open, File_Op::write, File_Op::fsync}) {
        SCOPED_TRACE(file_op_name(op));
        store.faults().fail_nth(op, 1);
        std::string err;
        EXPECT_FALSE(store.write_in_place("Tally.ini.sav.new", "other\n", &err));
        EXPECT_NE(err.find("Tally.ini.sav.new"), std::string::npos) << err;
        // After a failed write in place the file may hold old, new or partial bytes, so the
        // remembered digest has to be dropped.
        EXPECT_EQ(store.digest_as_written("Tally.ini.sav.new"), std::nullopt);
    }
}

// Writes and renames inside a group and out of it leave the same files; a group ends with nothing half done.
TEST_F(Store_Data_Store, WritesInASyncGroupLeaveTheSameFilesAsWritesOutsideOne) {
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "one by one");
        // Removes the folder itself as well, so the store must be built after this line to make it
        // again.
        fs::remove_all(work);
        Data_Store s(work, shipped);
        {
            // Optionals let one block run with or without groups. Two are opened on the same store
            // to cover nesting, and the inner one, declared last, ends first.
            std::optional<Data_Store::Sync_Group> outer, inner;
            if (grouped) outer.emplace(s), inner.emplace(s);
            ASSERT_TRUE(s.write("Tally.ini", "CASH=1\n"));
            ASSERT_TRUE(s.write("Products.ini", "[Dopes]\n"));
            ASSERT_TRUE(s.rename("Products.ini", "Products.ini.sav"));
            ASSERT_TRUE(s.remove("Tally.ini"));
            // Called in both rounds, so a folder sync must also be accepted while groups are still
            // open.
            s.sync_folder_now();
        }
        EXPECT_EQ(folder_entries(work), (std::vector<std::string>{"Products.ini.sav"}));
        EXPECT_EQ(s.read("Products.ini.sav"), "[Dopes]\n");
    }
}

// A folder where the file should be is refused by the rename itself, and nothing is left behind.
TEST_F(Store_Data_Store, AFolderInTheWayOfAWriteOrARenameIsSaidToBeOne) {
    fs::create_directories(work / "Tally.ini");
    ASSERT_TRUE(store.write("Tally.new", "CASH=1\n"));
    std::string err;
    EXPECT_FALSE(store.write("Tally.ini", "CASH=2\n", &err));
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
    err.clear();
    EXPECT_FALSE(store.rename("Tally.new", "Tally.ini", &err));
    EXPECT_NE(err.find("is a folder"), std::string::npos) << err;
    // The failed write must have cleared its temporary file, and the failed rename must have left
    // its source in place.
    EXPECT_EQ(folder_entries(work), (std::vector<std::string>{"Tally.ini", "Tally.new"}));
    EXPECT_TRUE(fs::is_directory(work / "Tally.ini"));
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// The switches tests use to make the disk fail: each failure changes nothing on disk and says what failed.
TEST_F(Store_Data_Store, AnInjectedFaultFailsThatOperationOnlyAndLeavesTheOldBytes) {
    ASSERT_TRUE(store.write("Tally.ini", "old\n"));
    const struct {
        File_Op op;
        int error;
        const char* said;
    } cases[] = {
        {File_Op::open, EACCES, "Permission denied"},
        {File_Op::write, EIO, "Input/output error"},
        {File_Op::fsync, EIO, "Input/output error"},
        {File_Op::rename, EROFS, "Read-only file system"},
    };
    for (const auto& c : cases) {
        // Starts the counts afresh, so failures() is 1 in each round instead of growing from 1 to
        // 4.
        store.faults().clear();
        store.faults().fail_nth(c.op, 1, c.error);
        std::string err;
        EXPECT_FALSE(store.write("Tally.ini", "new\n", &err)) << file_op_name(c.op);
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        EXPECT_EQ(store.read("Tally.ini"), "old\n");
        EXPECT_EQ(store.faults().failures(), 1);
        EXPECT_EQ(folder_entries(work), Lines{"Tally.ini"}) << "no temporary file is left";
        // The fault was used up by the write above. This write also sets the same old bytes for
        // the next round.
        EXPECT_TRUE(store.write("Tally.ini", "old\n")) << "only the nth fails";
    }
}

TEST_F(Store_Data_Store, AFullDiskFailsEveryWriteButNotReadsOrRenames) {
    ASSERT_TRUE(store.write("A.ini", "a\n"));
    // Unlike a fault on the nth operation, this lasts until it is switched off, so the write and
    // the append both fail.
    store.faults().disk_full();
    std::string err;
    EXPECT_FALSE(store.write("A.ini", "b\n", &err));
    EXPECT_NE(err.find("No space left on device"), std::string::npos) << err;
    EXPECT_FALSE(store.append_line("A.ini", "c"));
    EXPECT_EQ(store.read("A.ini"), "a\n");
    EXPECT_TRUE(store.rename("A.ini", "B.ini"));
    store.faults().disk_full(false);
    EXPECT_TRUE(store.write("B.ini", "b\n"));
}

TEST_F(Store_Data_Store, AFileThatCannotBeOpenedHasNoDigestRatherThanTheMissingOne) {
    // Left by an earlier run, so that this store has to open it.
    ASSERT_TRUE(Data_Store(work, shipped).write("A.ini", "a\n"));
    store.faults().fail_nth(File_Op::open, 1);
    EXPECT_EQ(store.digest("A.ini"), std::nullopt);
    // Counting starts at the arming: 1 means the next open, although this store has already made
    // one.
    store.faults().fail_nth(File_Op::open, 1);
    EXPECT_EQ(store.read("A.ini"), std::nullopt);
    EXPECT_EQ(store.digest("A.ini"), sha1_hex("a\n"));
    EXPECT_EQ(store.digest("Missing.ini"), std::string(Data_Store::missing_digest));
    // Two failed opens and the one that gave the digest make 3. The missing file added none, so
    // its digest was given without an open.
    EXPECT_EQ(store.faults().count(File_Op::open), 3);
}

TEST_F(Store_Data_Store, AProtectedMapThatCannotBeReadIsLeftWhereItIs) {
    // A separate store writes the map, so the store under test has not seen the bytes and must
    // open the file.
    Data_Store earlier(work, shipped);
    ASSERT_TRUE(save_protected_map(earlier, "Hiscore.dat", {{"0", std::string("Ann|1|2|3")}}));
    store.faults().fail_nth(File_Op::open, 1);
    Map_Load_Result r = load_protected_map(store, "Hiscore.dat");
    EXPECT_EQ(r.status, Map_Status::unreadable);
    // An empty kept_as means that nothing was set aside. An unreadable file may be sound, so only
    // the read is given up, and the second load below succeeds.
    EXPECT_TRUE(r.kept_as.empty());
    EXPECT_TRUE(store.has_working_copy("Hiscore.dat")) << "a passing read error does not set a good file aside";
    EXPECT_TRUE(load_protected_map(store, "Hiscore.dat").ok());
}

// What the store has read or written is given again only while the file on disk is the one it saw: every
// way a file can change behind its back is read afresh, at once and after the file has settled.
TEST_F(Store_Data_Store, AFileChangedBehindTheStoreIsReadAfresh) {
    const fs::path tally = work / "Tally.ini";
    const struct {
        const char* how;
        std::function<void()> change;
        const char* name;
        std::string now;
    } cases[] = {
        {"rewritten in place, same size",
         [&] {
             // Opening for both input and output does not cut the file. The same file keeps its
             // size of 6 bytes, so a size comparison alone would miss this change.
             std::fstream f(tally, std::ios::binary | std::ios::in | std::ios::out);
             f << "CASH=9";
         },
         "Tally.ini", "CASH=9"},
        {"grown in place", [&] { std::ofstream(tally, std::ios::binary | std::ios::app) << "0"; }, "Tally.ini", "CASH=10"},
        {"replaced by another writer", [&] { put(tally, "CASH=7"); }, "Tally.ini", "CASH=7"},
        {"written by another store", [&] { ASSERT_TRUE(Data_Store(work, shipped).write("Tally.ini", "CASH=6")); },
         "Tally.ini", "CASH=6"},
        {"touched, same bytes", [&] { fs::last_write_time(tally, fs::file_time_type::clock::now()); }, "Tally.ini",
         "CASH=1"},
        {"its working copy removed", [&] { fs::remove(work / "Quotes.txt"); }, "Quotes.txt", "shipped quote\n"},
        {"the shipped copy changed", [&] { put(shipped / "Help.txt", "new help\n"); }, "Help.txt", "new help\n"},
    };
    // Seven changes run in two settings, 14 rounds in all. A change right after a write may fall
    // within the same clock step of the file time, while the wait lets the time grow old first.
    for (const bool settled : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.how) + (settled ? ", settled" : ", at once"));
            fs::remove(tally);
            put(shipped / "Help.txt", "old help\n");
            // Learnt both ways: written by the store, and read by it.
            ASSERT_TRUE(store.write("Tally.ini", "CASH=1"));
            // Gives the removal case a working copy to delete. Without it the shipped text would
            // be visible from the start and the case would prove nothing.
            ASSERT_TRUE(store.write("Quotes.txt", "working quote\n"));
            ASSERT_EQ(store.read("Help.txt"), "old help\n");
            if (settled) std::this_thread::sleep_for(std::chrono::milliseconds(60));
            // Known now with the stamp it has (and, after the wait, one that has settled).
            ASSERT_TRUE(store.read(c.name).has_value());
            // Both bytes and digest are asked for before the change, so that a stale copy of
            // either would show in the checks after it.
            ASSERT_TRUE(store.digest(c.name).has_value());
            c.change();
            EXPECT_EQ(store.read(c.name), c.now);
            EXPECT_EQ(store.digest(c.name), sha1_hex(c.now));
        }
    }
}

}  // namespace
}  // namespace zv
