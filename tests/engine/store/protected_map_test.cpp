/*
 * Tests a map of strings and numbers that is saved as readable lines with a digest line at the
 * end, and whose load tells a good file, a missing one and a tampered one apart. The round trips
 * use a stricter comparison than ==, so that NaN and minus zero count as well. The damage tests
 * alter a good text, store it and load it: no values may come back, and the damaged working file
 * must be moved to a ".bad" name with its bytes intact. A damaged shipped file stays where it is.
 */
#include "engine/store/protected_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/store/atomic_file.h"
#include "engine/store/data_store.h"
#include "engine/store/sha1.h"
#include "engine/store/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

bool same_value(const Map_Value& a, const Map_Value& b) {
    // Once the kinds match, the std::get calls below cannot throw. It also keeps the number 20000
    // apart from the text "20000".
    if (a.index() != b.index()) return false;
    if (const auto* s = std::get_if<std::string>(&a)) return *s == std::get<std::string>(b);
    const double x = std::get<double>(a), y = std::get<double>(b);
    // NaN is not equal to itself, so two of them have to be matched this way.
    if (std::isnan(x)) return std::isnan(y);
    // 0.0 == -0.0 holds, so a lost minus sign shows only in the sign bit.
    return x == y && std::signbit(x) == std::signbit(y);
}

void expect_same_map(const Value_Map& got, const Value_Map& want) {
    // Equal sizes plus every wanted key being found means there are no extra keys either. A failed
    // ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [key, value] : want) {
        const auto it = got.find(key);
        ASSERT_NE(it, got.end()) << "missing key '" << key << "'";
        EXPECT_TRUE(same_value(it->second, value)) << "key '" << key << "'";
    }
}

Value_Map awkward_map() {
    // Many of these imitate the file format itself: "=" in keys, real line breaks, a backslash
    // followed by "n", and text that looks like an entry or a digest line. Unless the backslash is
    // escaped too, the text "\n" would come back as a line break. Unlike the INI numbers, minus
    // zero, NaN and the infinities must survive here. The explicit lengths keep the embedded NUL
    // bytes.
    return {
        {"", std::string("empty key")},
        {"=", std::string("=")},
        {"a=b", std::string("c=d=e")},
        {"line\nbreak", std::string("two\nlines\r\nand crlf")},
        {"back\\slash", std::string("\\n is not a line break")},
        {"\\=", std::string("\\")},
        {"t x=1", std::string("looks like an entry")},
        {"sha1 0000", std::string("sha1 0000")},
        {"ünïcødé ✓", std::string("日本語 — ok")},
        {std::string("nul\0inside", 10), std::string("\0\x01\x1f\x7f\t", 5)},
        {"empty text", std::string()},
        {"long", std::string(100000, 'x')},
        {"cash", 20000.0},
        {"cents", 12.5},
        {"sum", 0.1 + 0.2},
        {"odd", 26875.000000000004},
        {"negative", -3.0},
        {"minus zero", -0.0},
        {"tiny", 5e-324},
        {"huge", std::numeric_limits<double>::max()},
        {"inf", std::numeric_limits<double>::infinity()},
        {"-inf", -std::numeric_limits<double>::infinity()},
        {"nan", std::nan("")},
        {"number as text", std::string("20000")},
    };
}

class Store_Protected_Map : public ::testing::Test {
  protected:
    Store_Protected_Map() { fs::create_directories(shipped); }
    test::Temp_Folder root;
    fs::path shipped = root / "shipped";
    Data_Store store{root / "work", shipped};
};

TEST_F(Store_Protected_Map, AwkwardKeysAndValuesRoundTrip) {
    const Value_Map map = awkward_map();
    std::string err;
    ASSERT_TRUE(save_protected_map(store, "Glob.dat", map, &err)) << err;
    const Map_Load_Result loaded = load_protected_map(store, "Glob.dat");
    ASSERT_EQ(loaded.status, Map_Status::ok) << loaded.error;
    expect_same_map(loaded.values, map);
}

TEST_F(Store_Protected_Map, EmptyMapRoundTrips) {
    ASSERT_TRUE(save_protected_map(store, "Hiscore.dat", {}));
    const auto loaded = load_protected_map(store, "Hiscore.dat");
    // A saved empty map is ok, not missing, so a caller can tell "nothing stored yet" from "stored
    // with no entries".
    EXPECT_EQ(loaded.status, Map_Status::ok);
    EXPECT_TRUE(loaded.values.empty());
}

TEST_F(Store_Protected_Map, FileIsReadableTextWithOneLinePerEntry) {
    // Entries come out in key order by byte value, not in the order given: capitals precede small
    // letters, so "Player" comes before "k=1". The leading letter is n for a number and t for
    // text. Only the key has its "=" escaped, since the first bare "=" ends the key and later ones
    // belong to the value.
    const std::string text = serialize_protected_map(
        {{"CASH", 20000.0}, {"Player", std::string("Straw\nberry")}, {"sum", 0.1 + 0.2}, {"k=1", std::string("v=2")}});
    EXPECT_EQ(text.substr(0, text.rfind("sha1 ")),
              "zorvane-map 1\nn CASH=20000\nt Player=Straw\\nberry\nt k\\=1=v=2\nn sum=0.30000000000000004\n");
    // The last line is "sha1 " with five characters, 40 hex digits and the line end.
    EXPECT_EQ(text.size() - text.rfind("sha1 "), 5u + 40u + 1u);
}

TEST_F(Store_Protected_Map, MissingFileIsMissing) {
    const auto loaded = load_protected_map(store, "Hiscore.dat");
    EXPECT_EQ(loaded.status, Map_Status::missing);
    EXPECT_FALSE(store.exists("Hiscore.dat.bad"));
}

std::string replace_once(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // Changes the first match only. If there is none, the text comes back as it was, which the
    // ASSERT_NE in the test below turns into a failure.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(Store_Protected_Map, HandEditsAreCaughtAndMovedAside) {
    const std::string good = serialize_protected_map({{"CASH", 20000.0}, {"Player", std::string("Strawberry")}});
    // Everything above the digest line. One edit below appends a plain SHA-1 of this part, and
    // that must be refused as well.
    const std::string body = good.substr(0, good.rfind("sha1 "));
    std::string crlf;
    for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::pair<const char*, std::string> edits[] = {
        {"changed value", replace_once(good, "20000", "90000")},
        {"changed key", replace_once(good, "CASH", "CASS")},
        {"type switched", replace_once(good, "n CASH", "t CASH")},
        {"line removed", replace_once(good, "t Player=Strawberry\n", "")},
        {"line added", replace_once(good, "n CASH", "n BANK=1\nn CASH")},
        {"text after the digest", good + "n BANK=1\n"},
        {"cut short", good.substr(0, good.size() - 10)},
        {"no final line end", good.substr(0, good.size() - 1)},
        {"digest of the plain content", body + "sha1 " + sha1_hex(body) + "\n"},
        {"digest in capitals", replace_once(good, good.substr(good.rfind("sha1 ") + 5, 6),
                                            std::string("ABCDEF"))},
        {"other header", replace_once(good, "zorvane-map 1", "zorvane-map 2")},
        {"crlf line ends", crlf},
        {"empty file", ""},
        {"binary junk", std::string("\0\xff\x01junk\n", 9)},
    };
    int n = 0;
    for (const auto& [what, bytes] : edits) {
        SCOPED_TRACE(what);
        ASSERT_NE(bytes, good);
        // Has to be written anew in each round, because the load before it moved the file away.
        ASSERT_TRUE(store.write("Hiscore.dat", bytes));
        const auto loaded = load_protected_map(store, "Hiscore.dat");
        EXPECT_EQ(loaded.status, Map_Status::tampered);
        EXPECT_TRUE(loaded.values.empty());
        EXPECT_FALSE(loaded.error.empty());
        EXPECT_FALSE(store.exists("Hiscore.dat"));
        // Every damaged copy is kept: none replaces another.
        const std::string kept = ++n == 1 ? "Hiscore.dat.bad" : "Hiscore.dat.bad." + std::to_string(n);
        EXPECT_EQ(loaded.kept_as, kept);
        EXPECT_EQ(store.read(kept), bytes);
    }
    EXPECT_EQ(store.read("Hiscore.dat.bad"), edits[0].second) << "the first one is still there";
}

TEST_F(Store_Protected_Map, TamperedShippedFileStaysInPlace) {
    // Written past the store, so that no working copy exists and the load falls back to this file.
    ASSERT_TRUE(write_file_atomic(shipped / "Hiscore.dat", "zorvane-map 1\nn x=1\nsha1 nope\n"));
    const auto loaded = load_protected_map(store, "Hiscore.dat");
    EXPECT_EQ(loaded.status, Map_Status::tampered);
    EXPECT_TRUE(fs::exists(shipped / "Hiscore.dat"));
    EXPECT_FALSE(store.exists("Hiscore.dat.bad"));
}

TEST_F(Store_Protected_Map, SaveWithBadNameFails) {
    std::string err;
    EXPECT_FALSE(save_protected_map(store, "../Glob.dat", {{"x", 1.0}}, &err));
    EXPECT_FALSE(err.empty());
    // This is where "../Glob.dat" would have ended up, one level above the work folder.
    EXPECT_FALSE(fs::exists(root / "Glob.dat"));
}

}  // namespace
}  // namespace zv
