/*
 * Plays short command scripts through run_script and judges them by exit status, output text and
 * error text. The helper run feeds a script from a string and captures both streams, so no script
 * file is needed. When the runner makes a data folder it reports the path on a data= line, which
 * data_folder cuts out so that a test can inspect the folder and then remove it. A script that
 * names its own folder gets no such line.
 */
#include "script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/store/temp_folder.h"

namespace zv {
namespace {

// The two streams stay apart because a script that fails partway still leaves its earlier output
// in out, while the reason goes to err.
struct Result {
    int status;
    std::string out, err;
};

// The name t.zvs is the prefix that error messages carry, so expectations such as "t.zvs:2:"
// depend on it. With keep left false, a folder made by the runner is already gone when this
// returns.
Result run(const std::string& text, bool keep = false) {
    std::istringstream in(text);
    std::ostringstream out, err;
    int status = run_script(in, "t.zvs", out, err, keep);
    return {status, out.str(), err.str()};
}

// Takes the text between "data=" and the end of that line: for "data=/tmp/a\n" p is 0 and the
// newline is at 11, so 11 - 0 - 5 = 6 characters are kept. Output without a data= line gives an
// empty string.
std::string data_folder(const Result& r) {
    auto p = r.out.find("data=");
    return p == std::string::npos ? "" : r.out.substr(p + 5, r.out.find('\n', p) - p - 5);
}

TEST(Script_Runner, TheFolderItMadeGoesWithTheRunUnlessKept) {
    // One script succeeds and the other fails at its second line, so the cleanup is checked on
    // both ways out.
    for (const char* script : {"frames 3\nprint screen\n", "frames 1\nexpect screen rm_nowhere\n"}) {
        Result r = run(script);
        std::string dir = data_folder(r);
        ASSERT_FALSE(dir.empty()) << r.out;
        EXPECT_FALSE(std::filesystem::exists(dir)) << script;
        Result kept = run(script, true);
        EXPECT_TRUE(std::filesystem::is_directory(data_folder(kept))) << script;
        std::filesystem::remove_all(data_folder(kept));
    }
}

TEST(Script_Runner, AGoodRunPrintsItsDataFolderAndExitsZero) {
    Result r = run("# a comment\n\nseed 7\nframes 3\nprint screen\n", true);
    EXPECT_EQ(r.status, 0) << r.err;
    // With 0 as the start position rfind can match only at the very beginning, so this demands
    // that data= opens the output. The substr(5, ...) below relies on that.
    EXPECT_EQ(r.out.rfind("data=", 0), 0u);
    EXPECT_NE(r.out.find("\nscreen="), std::string::npos);
    std::string dir = r.out.substr(5, r.out.find('\n') - 5);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir);
}

TEST(Script_Runner, TheFirstFailureNamesItsLineAndStopsTheRun) {
    struct Case {
        const char* script;
        const char* in_err;
    } cases[] = {
        {"frames 1\nexpect screen rm_nowhere\nprint screen\n", "t.zvs:2: expect screen rm_nowhere"},
        {"bogus\n", "unknown command bogus"},
        {"frames ten\n", "not a whole number: ten"},
        {"click No_Such_Button\n", "no active No_Such_Button"},
        {"key Hyper\n", "unknown key Hyper"},
        {"frames 1\ndata /tmp/x\n", "data must come before"},
        {"expect message Hello\n", "no message box was shown"},
        {"print field no_such_field\n", "no field named no_such_field"},
        {"print bogus\n", "unknown print bogus"},
        {"expect\n", "missing argument 1"},
        {"prin screen\n", "unknown command prin"},
        {"frames 1\nexpect field\n", "missing argument 2"},
        {"frames 1\nenter rm_no_such_room\nprint screen\n", "t.zvs:2: enter rm_no_such_room\n  there is no screen named \"rm_no_such_room\""},
    };
    for (const auto& c : cases) {
        Result r = run(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.in_err), std::string::npos) << c.script << " gave: " << r.err;
        // Only a case with a print screen after its bad line can trip this, as the first and last
        // do.
        EXPECT_EQ(r.out.find("screen="), std::string::npos) << "ran past the failure: " << c.script;
        auto p = r.out.find("data=");
        if (p != std::string::npos) std::filesystem::remove_all(r.out.substr(p + 5, r.out.find('\n', p) - p - 5));
    }
}

TEST(Script_Runner, FieldsPrintAsTheDataFilesHoldNumbers) {
    // The title screen sets the rate of difficulty 2; two decimals would show 0.07.
    Result r = run("frames 3\nexpect screen rm_login\nprint field vigorish\nexpect field vigorish 0.075\n"
                   "print field cash\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The newlines on both sides pin the whole line, so 0.07 or 0.0750 would not match.
    EXPECT_NE(r.out.find("\nvigorish=0.075\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\ncash=20000\n"), std::string::npos) << r.out;
    auto p = r.out.find("data=");
    if (p != std::string::npos) std::filesystem::remove_all(r.out.substr(p + 5, r.out.find('\n', p) - p - 5));
}

// A game taken to a later day with a ride of its own, as the random player's steered games start, meets the
// gang when the trip's draw is forced; the keys are written so that the file guard still trusts the files.
TEST(Script_Runner, SetWritesThroughTheGuardAndEnterOpensTheScreen) {
    // The set lines change the files, and the day field is expected to be 5 only after enter and a
    // few frames. The force must come before the click that starts the trip, since it settles that
    // trip's draw.
    Result r = run("seed 7\nframes 5\nclick But_New_Game\nframes 170\nexpect screen rm_main_cities\n"
                   "set Tally.ini TALLY DAY 5\nset Tally.ini TALLY TRANSPORT 2\nset Stock.ini PlayerTransport 2 1\n"
                   "enter rm_main_cities\nframes 3\nexpect field day 5\nexpect ini Tally.ini TALLY DAY 5\n"
                   "force 5\nclick But_City3\nframes 2\nexpect screen rm_gangs\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::filesystem::remove_all(data_folder(r));
    // Money paid in at the bank's counter keeps the books; a field is set by its name.
    Result paid = run("seed 7\nframes 5\nclick But_New_Game\nframes 170\ndeposit 5000\nfield sushi_to_go 1\n"
                      "expect ini Tally.ini TALLY BANK 5000\nexpect ini Tally.ini TALLY CASH 15000\n"
                      "expect field sushi_to_go 1\nprint file Transactions.dat\nfield no_such_field 1\n");
    // The last command names an unknown field on purpose, so status 1 is right here. The expect
    // lines before it must have passed, or the run would have stopped there with another message.
    // Cash of 20000 less the 5000 paid in leaves 15000.
    EXPECT_EQ(paid.status, 1);
    EXPECT_NE(paid.out.find("|5000"), std::string::npos) << paid.out;
    EXPECT_NE(paid.err.find("cannot set the field no_such_field"), std::string::npos) << paid.err;
    std::filesystem::remove_all(data_folder(paid));
    // A set needs file, section, key and value; this one lacks the value.
    Result bad = run("set Tally.ini TALLY DAY\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("missing argument"), std::string::npos) << bad.err;
    std::filesystem::remove_all(data_folder(bad));
}

TEST(Script_Runner, DataFolderIsUsedAndShotWritesAPicture) {
    // A folder of its own, so that runs side by side never share it.
    test::Temp_Folder base;
    auto dir = base / "data";
    auto shot = dir / "shot.png";
    // The data line comes first because the runner refuses it once frames have run.
    Result r = run("data " + dir.string() + "\nframes 2\nshot " + shot.string() + "\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("data="), std::string::npos);
    // file_size throws when the file does not exist, so a shot that was never written fails here
    // too.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "a folder the script named is its owner's";
}

}  // namespace
}  // namespace zv
