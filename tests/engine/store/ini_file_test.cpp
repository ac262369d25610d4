/*
 * Tests INI handling in layers: the text form of numbers, parsing, edits to a parsed document, and
 * the store that loads and saves such documents by file name. The document tests compare
 * serialize() byte for byte, so spacing, line ends, comments and junk lines are part of what must
 * survive. The store tests each get their own temporary folder holding a shipped part and a work
 * part. They follow one cycle: open a file, read or edit it in memory, then close. Edits stay in
 * memory until the close, which is why the results on disk are checked after it.
 */
#include "engine/store/ini_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/store/atomic_file.h"
#include "engine/store/data_store.h"
#include "engine/store/temp_folder.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// ---- numbers ----

TEST(Store_Ini_Number, WrittenInShortestExactForm) {
    // The text is the shortest one that still reads back to the same double, so 2.5 stays short
    // while 0.1 + 0.2 needs all 17 digits. The switch to an exponent is pinned on both sides: 1e20
    // is written out in full and 1e21 is not, 0.000001 is plain and 1e-7 is not. NaN, the
    // infinities and minus zero become "0", so a file gets no number text that the parser would
    // refuse.
    const std::pair<double, const char*> cases[] = {
        {20000, "20000"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {-3, "-3"},
        {26875.000000000004, "26875.000000000004"},
        {100000, "100000"},
        {1e20, "100000000000000000000"},
        {123456.789, "123456.789"},
        {-0.5, "-0.5"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.5e-10, "1.5e-10"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-0.0, "0"},
        {std::nan(""), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ini_number_text(value), text) << text;
}

TEST(Store_Ini_Number, EveryFiniteValueReadsBackExactly) {
    // Random bit patterns, unlike random values, spread over the whole exponent range, subnormals
    // and huge numbers included. The fixed seed makes a failure repeatable.
    std::mt19937_64 rng(99);
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const std::uint64_t bits = rng();
        std::memcpy(&value, &bits, sizeof value);
        // NaN and the infinities are written as "0" and cannot come back, so they are left out
        // here.
        if (!std::isfinite(value) || value == 0) continue;
        const auto back = ini_parse_number(ini_number_text(value));
        ASSERT_TRUE(back.has_value()) << ini_number_text(value);
        // Compared without a tolerance on purpose: one lost bit is a failure.
        ASSERT_EQ(*back, value) << ini_number_text(value);
    }
}

TEST(Store_Ini_Number, ParsesOnlyWholeFiniteNumbers) {
    // Blanks around the number and a single sign are accepted, but the whole text must be used up:
    // "12abc" gives nothing rather than 12. A value too large for a double, such as 1e400, is
    // refused instead of turning into infinity. An empty optional differs from 0.0, which is what
    // "0" gives.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"20000", 20000.0}, {" 2.5 ", 2.5},   {"+5", 5.0},        {"-3", -3.0},       {"1e3", 1000.0},
        {"1e+21", 1e21},    {".5", 0.5},      {"0", 0.0},         {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"", std::nullopt}, {"   ", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"1e400", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt},
        {"++1", std::nullopt}, {"1,000", std::nullopt}, {"20000 5", std::nullopt}, {"$20", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ini_parse_number(text), expected) << "'" << text << "'";
}

// ---- parsing text ----

struct Lookup_Case {
    std::string text;
    std::string section;
    std::string key;
    // Empty optional means the key was not found; an empty string means it is there with nothing
    // after the "=".
    std::optional<std::string> value;
};

TEST(Store_Ini_Doc_Parse, IsForgiving) {
    // The rules that later edits rely on: the first "=" splits the line, so "k=a=b==c" has the
    // value "a=b==c"; the first of two equal keys wins; blocks with the same header count as one
    // section; names are case sensitive. The two cases with an explicit length hold a NUL byte, at
    // which a plain C string would end.
    const Lookup_Case cases[] = {
        {"[TALLY]\nCASH=20000\n", "TALLY", "CASH", "20000"},
        {"[TALLY]\nCASH=20000", "TALLY", "CASH", "20000"},
        {"[TALLY]\r\nCASH=20000\r\n", "TALLY", "CASH", "20000"},
        {"  [ TALLY ]  \n  CASH  =  20000  \n", "TALLY", "CASH", "20000"},
        {"[TALLY]\nCASH\t=\t20000\t\n", "TALLY", "CASH", "20000"},
        {"[TALLY] ; trailing note\nCASH=1\n", "TALLY", "CASH", "1"},
        {"[S]\nk=a=b==c\n", "S", "k", "a=b==c"},
        {"[S]\nk=\n", "S", "k", ""},
        {"[S]\nk= two words \n", "S", "k", "two words"},
        {"[S]\nk=first\nk=second\n", "S", "k", "first"},
        {"[S]\nk=1\n[T]\nx=2\n[S]\nj=3\n", "S", "j", "3"},
        {"[S]\n; k=1\n", "S", "k", std::nullopt},
        {"[S]\n# k=1\n", "S", "k", std::nullopt},
        {"[S]\n=nokey\n", "S", "", std::nullopt},
        {"[S]\nno equals here\nk=v\n", "S", "k", "v"},
        {"k=top\n[S]\n", "", "k", "top"},
        {"[S\nk=v\n", "", "k", "v"},  // a broken header is junk; the key stays in the top part
        {"[S]\nk=v\n", "s", "k", std::nullopt},
        {"[S]\nk=v\n", "S", "K", std::nullopt},
        {"[S]\nk=v\n", "Missing", "k", std::nullopt},
        {std::string("[S]\n\0\xff\xfe junk\nk=v\n", 17), "S", "k", "v"},
        {std::string("[S]\nk=a\0b\n", 10), "S", "k", std::string("a\0b", 3)},
        {"[S]\nk=v\r", "S", "k", "v"},  // a lone "\r" at the very end is trimmed away
        {"", "S", "k", std::nullopt},
    };
    for (const auto& c : cases) {
        const Ini_Doc doc = Ini_Doc::parse(c.text);
        // A key that stands before the first header is looked up with an empty section name.
        const auto found = doc.find(c.section, c.key);
        EXPECT_EQ(found ? std::optional<std::string>(std::string(*found)) : std::nullopt, c.value) << c.text;
    }
}

TEST(Store_Ini_Doc_Parse, SectionsAndKeysComeInFileOrderOnce) {
    const Ini_Doc doc = Ini_Doc::parse("top=1\n[Zeta]\nb=1\na=2\nb=3\n[Alpha]\n[Zeta]\nc=4\n[Mid]\nx=0\n");
    // Zeta has two blocks but is listed once, at its first place, and its keys are joined across
    // both: b and a from the first, c from the second. The empty name stands for the part above
    // the first header and is listed because "top=1" is there. The last check below has no such
    // key, so only "Only" comes back.
    EXPECT_EQ(doc.sections(), (Names{"", "Zeta", "Alpha", "Mid"}));
    EXPECT_EQ(doc.keys("Zeta"), (Names{"b", "a", "c"}));
    EXPECT_TRUE(doc.keys("Alpha").empty());
    EXPECT_TRUE(doc.has_section("Alpha"));
    EXPECT_FALSE(doc.has_section("Nope"));
    EXPECT_EQ(Ini_Doc::parse("[Only]\n").sections(), Names{"Only"});
}

// Whatever the bytes, a document that was not edited gives them back unchanged.
TEST(Store_Ini_Doc_Parse, UneditedDocumentSerializesToTheSameBytes) {
    // Hand-picked trouble: mixed line ends, a last line without an end, broken headers, and text
    // after a closing bracket.
    std::vector<std::string> texts = {
        "",
        "\n\n\n",
        "; comment only",
        "[A]\r\nk = v \r\n\r\n; note\r\n[B]\nj=2",
        "junk\n[broken\n=x\n[A]x\n  k=v  \r\n\r",
    };
    // Texts with an odd index use any byte value. Those with an even index draw from the
    // characters that mean something to the parser, so headers, comments and key lines turn up far
    // more often than in pure noise.
    std::mt19937 rng(7);
    const std::string alphabet = "[]=;#ab \r\n\t";
    for (int i = 0; i < 200; ++i) {
        std::string text;
        const int length = static_cast<int>(rng() % 200);
        for (int j = 0; j < length; ++j) {
            text.push_back(i % 2 ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()]);
        }
        texts.push_back(text);
    }
    for (const auto& text : texts) ASSERT_EQ(Ini_Doc::parse(text).serialize(), text);
}

// ---- editing text ----

struct Edit_Case {
    // Shown when a case fails, since the texts alone are hard to tell apart.
    const char* name;
    std::string before;
    std::string section, key, value;
    std::string after;
};

TEST(Store_Ini_Doc_Edit, SetPlacesKeysWhereTheyBelong) {
    // A replaced value keeps the text before it but loses trailing blanks: "a = 1 " becomes "a =
    // 2". A new key goes behind the last key of its section, not at the end of the block, so a
    // blank line and a comment ahead of the next header stay with that header. Added lines take
    // the line end the file already uses. In a value, "\r" and "\n" each become one space, so
    // "\r\n" gives two; left alone, they would split the entry into two lines.
    const Edit_Case cases[] = {
        {"empty file", "", "TALLY", "CASH", "20000", "[TALLY]\nCASH=20000\n"},
        {"replace keeps order", "[S]\na=1\nb=2\nc=3\n", "S", "b", "9", "[S]\na=1\nb=9\nc=3\n"},
        {"replace keeps spacing", "[S]\na = 1 \n", "S", "a", "2", "[S]\na = 2\n"},
        {"new key after the last key", "[S]\na=1\n\n; next\n[T]\nx=1\n", "S", "b", "2",
         "[S]\na=1\nb=2\n\n; next\n[T]\nx=1\n"},
        {"new key in a later block", "[S]\na=1\n[T]\n[S]\nc=3\n", "S", "d", "4", "[S]\na=1\n[T]\n[S]\nc=3\nd=4\n"},
        {"new key under a bare header", "[S]\n[T]\n", "S", "a", "1", "[S]\na=1\n[T]\n"},
        {"new section at the end", "[S]\na=1\n", "T", "x", "y", "[S]\na=1\n[T]\nx=y\n"},
        {"no final line end", "[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n"},
        {"no final line end, new section", "[S]\n; c", "T", "b", "2", "[S]\n; c\n[T]\nb=2\n"},
        {"crlf file stays crlf", "[S]\r\na=1\r\n", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},
        {"top key after top comments", "; head\n[S]\n", "", "k", "v", "; head\nk=v\n[S]\n"},
        {"top key in empty file", "", "", "k", "v", "k=v\n"},
        {"line breaks become spaces", "", "S", "k", "a\nb\r\nc", "[S]\nk=a b  c\n"},
        {"value with =", "", "S", "k", "a=b", "[S]\nk=a=b\n"},
        {"only the first duplicate changes", "[S]\nk=1\nk=2\n", "S", "k", "3", "[S]\nk=3\nk=2\n"},
    };
    for (const auto& c : cases) {
        Ini_Doc doc = Ini_Doc::parse(c.before);
        EXPECT_TRUE(doc.set(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(doc.serialize(), c.after) << c.name;
    }
}

TEST(Store_Ini_Doc_Edit, SettingTheSameValueChangesNothing) {
    const std::string text = "[S]\nk =  same  \n";
    Ini_Doc doc = Ini_Doc::parse(text);
    // set reports whether the document changed, so an equal value gives false, just as a refused
    // name does. The comparison is made on the trimmed value, and the odd spacing around it is
    // left alone.
    EXPECT_FALSE(doc.set("S", "k", "same"));
    EXPECT_EQ(doc.serialize(), text);
}

TEST(Store_Ini_Doc_Edit, BadNamesAreRefused) {
    // Each of these names would not survive being written and parsed again. A key "a=b" would come
    // back as "a" with the value "b=v", blanks at the edges would be trimmed, a leading ";", "#"
    // or "[" would change the kind of line, and "]" would end the header early.
    const std::pair<std::string, std::string> cases[] = {
        {"S", ""}, {"S", "a=b"}, {"S", " a"}, {"S", "a "}, {"S", ";a"}, {"S", "#a"}, {"S", "[a"},
        {"S", "a\nb"}, {"S", "a\rb"}, {"a]", "k"}, {"a\nb", "k"}, {" S", "k"}, {"S ", "k"},
    };
    for (const auto& [section, key] : cases) {
        Ini_Doc doc = Ini_Doc::parse("[S]\n");
        EXPECT_FALSE(doc.set(section, key, "v")) << section << "/" << key;
        EXPECT_EQ(doc.serialize(), "[S]\n");
    }
}

TEST(Store_Ini_Doc_Edit, EraseKeyAndSection) {
    Ini_Doc doc = Ini_Doc::parse("[S]\nk=1\nj=2\nk=3\n[T]\n; about T\nx=1\n[S]\nm=4\n");
    // Every copy of the key goes, not just the first. If "k=3" stayed behind, it would become the
    // first match and the erased key would seem to come back with another value.
    EXPECT_TRUE(doc.erase_key("S", "k"));
    EXPECT_EQ(doc.serialize(), "[S]\nj=2\n[T]\n; about T\nx=1\n[S]\nm=4\n");
    EXPECT_FALSE(doc.erase_key("S", "k"));
    EXPECT_FALSE(doc.erase_key("Nope", "k"));
    // Both [S] blocks are removed along with their headers, while the comment inside [T] stays.
    // Setting a key afterwards starts a new section at the end, not at the old place.
    EXPECT_TRUE(doc.erase_section("S"));
    EXPECT_EQ(doc.serialize(), "[T]\n; about T\nx=1\n");
    EXPECT_FALSE(doc.erase_section("S"));
    EXPECT_FALSE(doc.has_section("S"));
    EXPECT_TRUE(doc.set("S", "again", "1"));
    EXPECT_EQ(doc.serialize(), "[T]\n; about T\nx=1\n[S]\nagain=1\n");
}

// ---- the store ----

class Store_Ini_Store : public ::testing::Test {
  protected:
    Store_Ini_Store() { fs::create_directories(shipped); }
    // Writes straight into the shipped folder, because store.write would make a working copy
    // instead. A failed ASSERT leaves only this helper, not the test that called it.
    void ship(const std::string& name, std::string_view bytes) { ASSERT_TRUE(write_file_atomic(shipped / name, bytes)); }

    // The order of these members matters: each one is built from those above it, and they are
    // destroyed in reverse.
    test::Temp_Folder root;
    fs::path shipped = root / "shipped";
    Data_Store store{root / "work", shipped};
    Ini_Store ini{store};
};

TEST_F(Store_Ini_Store, ReadOnlyOpenAndCloseLeavesBytesAsTheyWere) {
    const std::string messy = "; shipped by hand\r\n[Dopes]\r\n0 = Kush \r\n1=Haze\r\n\r\n[junk\r\n\x01\x02=\r\n[Prices]\r\n0=12.50";
    ship("Products.ini", messy);
    ASSERT_TRUE(store.write("Tally.ini", messy));
    // The first file exists only as shipped and the second only as a working copy. Neither may
    // change, even after several rounds.
    for (const char* name : {"Products.ini", "Tally.ini"}) {
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(ini.open(name));
            EXPECT_EQ(ini.read_string("Dopes", "0", "Giggity"), "Kush");
            // The number is parsed from "12.50", but the file keeps that spelling because reading
            // does not rewrite the value.
            EXPECT_EQ(ini.read_number("Prices", "0", 0), 12.5);
            EXPECT_TRUE(ini.write_string("Dopes", "1", "Haze"));  // the value it already has
            EXPECT_FALSE(ini.delete_key("Dopes", "missing"));
            EXPECT_FALSE(ini.changed());
            ASSERT_TRUE(ini.close());
        }
        EXPECT_EQ(store.read(name), messy) << name;
    }
    EXPECT_FALSE(store.has_working_copy("Products.ini"));  // reading a shipped file made no copy
}

TEST_F(Store_Ini_Store, WritingGoesToTheWorkingCopyOnClose) {
    ship("Stock.ini", "[PlayerTransport]\n0=1\n1=0\n");
    ASSERT_TRUE(ini.open("Stock.ini"));
    EXPECT_TRUE(ini.write_string("PlayerTransport", "1", "1"));
    EXPECT_TRUE(ini.changed());
    EXPECT_FALSE(store.has_working_copy("Stock.ini"));  // nothing reaches disk before the close
    ASSERT_TRUE(ini.close());
    // The working copy holds the whole document, not just the changed key, and from then on it is
    // read in place of the shipped file.
    EXPECT_EQ(store.read("Stock.ini"), "[PlayerTransport]\n0=1\n1=1\n");
    EXPECT_EQ(read_file(shipped / "Stock.ini"), "[PlayerTransport]\n0=1\n1=0\n");
}

TEST_F(Store_Ini_Store, MissingFileOpensEmptyAndIsCreatedOnlyByAWrite) {
    // Opening a file that does not exist succeeds with an empty document. The defaults given to
    // the reads are returned but not stored, so the first close has nothing to write.
    ASSERT_TRUE(ini.open("Start.ini"));
    EXPECT_EQ(ini.read_string("START", "Player", "Strawberry"), "Strawberry");
    EXPECT_EQ(ini.read_number("START", "Difficulty", 2), 2);
    EXPECT_FALSE(ini.key_exists("START", "Player"));
    EXPECT_FALSE(ini.section_exists("START"));
    ASSERT_TRUE(ini.close());
    EXPECT_FALSE(store.exists("Start.ini"));

    ASSERT_TRUE(ini.open("Start.ini"));
    // These values equal the defaults read above, yet they count as changes because the keys were
    // absent.
    EXPECT_TRUE(ini.write_number("START", "Difficulty", 2));
    EXPECT_TRUE(ini.write_string("START", "Player", "Strawberry"));
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(store.read("Start.ini"), "[START]\nDifficulty=2\nPlayer=Strawberry\n");
}

TEST_F(Store_Ini_Store, OrderIsKeptAndNewNamesAreAppended) {
    ASSERT_TRUE(store.write("Tally.ini", "[TALLY]\nGAMELENGTH=30\nDAY=1\nCASH=20000\n[Other]\nx=1\n"));
    ASSERT_TRUE(ini.open("Tally.ini"));
    ini.write_number("TALLY", "CASH", 19500.25);
    ini.write_string("TALLY", "CUR_CTY", "Pasadena");
    ini.write_string("Last", "k", "v");
    // The edited document answers at once, before anything is saved.
    EXPECT_EQ(ini.sections(), (Names{"TALLY", "Other", "Last"}));
    EXPECT_EQ(ini.keys("TALLY"), (Names{"GAMELENGTH", "DAY", "CASH", "CUR_CTY"}));
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(store.read("Tally.ini"),
              "[TALLY]\nGAMELENGTH=30\nDAY=1\nCASH=19500.25\nCUR_CTY=Pasadena\n[Other]\nx=1\n[Last]\nk=v\n");
}

TEST_F(Store_Ini_Store, NumbersGoThroughTheFileExactly) {
    const double values[] = {20000, 2.5, 0.1 + 0.2, 1e21, -3, 26875.000000000004, 1e-7, 123456789.125};
    ASSERT_TRUE(ini.open("County.ini"));
    for (std::size_t i = 0; i < std::size(values); ++i) ini.write_number("N", std::to_string(i), values[i]);
    ASSERT_TRUE(ini.close());
    // A failed read turns into empty text, so the searches below fail with a message instead of
    // touching an empty optional.
    const std::string text = store.read("County.ini").value_or("");
    // The line breaks on both sides make the search match a whole line. The keys are indexes into
    // the array above, so 5 is the sixth value.
    EXPECT_NE(text.find("\n5=26875.000000000004\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n3=1e+21\n"), std::string::npos) << text;
    ASSERT_TRUE(ini.open("County.ini"));
    for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(ini.read_number("N", std::to_string(i), -1), values[i]);
    ASSERT_TRUE(ini.close());
}

TEST_F(Store_Ini_Store, ValuesThatAreNotNumbersGiveTheDefault) {
    ASSERT_TRUE(store.write("Tally.ini", "[T]\na=abc\nb=12abc\nc=\nd=inf\ne=1e999\nf= 7 \ng=$20,000\n"));
    ASSERT_TRUE(ini.open("Tally.ini"));
    // The default covers a missing key and a key whose text is no number alike; -42 appears
    // nowhere in the file, so it can only be the default. The text itself can still be read as a
    // string.
    for (const char* key : {"a", "b", "c", "d", "e", "g", "missing"}) EXPECT_EQ(ini.read_number("T", key, -42), -42) << key;
    EXPECT_EQ(ini.read_number("T", "f", -42), 7);
    EXPECT_EQ(ini.read_string("T", "a", "Giggity"), "abc");
    ASSERT_TRUE(ini.close());
}

TEST_F(Store_Ini_Store, DeletesAreWrittenOnClose) {
    ASSERT_TRUE(store.write("Real.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n"));
    ASSERT_TRUE(ini.open("Real.ini"));
    EXPECT_TRUE(ini.delete_key("A", "x"));
    EXPECT_TRUE(ini.delete_section("B"));
    EXPECT_FALSE(ini.key_exists("A", "x"));
    EXPECT_FALSE(ini.section_exists("B"));
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(store.read("Real.ini"), "[A]\ny=2\n");
}

TEST_F(Store_Ini_Store, OneFileAtATime) {
    ASSERT_TRUE(ini.open("Tally.ini"));
    ini.write_number("TALLY", "CASH", 1);
    // A second open is refused rather than closing the first file on its own. The unsaved CASH
    // value survives and is written by the later close.
    EXPECT_FALSE(ini.open("Stock.ini"));
    EXPECT_NE(ini.error().find("Tally.ini"), std::string::npos) << ini.error();
    EXPECT_EQ(ini.open_name(), "Tally.ini");  // the open file is untouched
    EXPECT_TRUE(ini.changed());
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(store.read("Tally.ini"), "[TALLY]\nCASH=1\n");
    EXPECT_FALSE(store.exists("Stock.ini"));
}

TEST_F(Store_Ini_Store, NothingHappensWithoutAnOpenFile) {
    EXPECT_FALSE(ini.is_open());
    EXPECT_FALSE(ini.close());
    EXPECT_FALSE(ini.write_string("S", "k", "v"));
    EXPECT_FALSE(ini.write_number("S", "k", 1));
    EXPECT_FALSE(ini.delete_key("S", "k"));
    EXPECT_FALSE(ini.delete_section("S"));
    EXPECT_EQ(ini.read_string("S", "k", "dflt"), "dflt");
    EXPECT_EQ(ini.read_number("S", "k", 5), 5);
    EXPECT_TRUE(ini.sections().empty());
    // A name that leads out of the folder and an empty name both fail, and the store stays closed.
    EXPECT_FALSE(ini.open("../Tally.ini"));
    EXPECT_FALSE(ini.open(""));
    EXPECT_FALSE(ini.is_open());
}

TEST_F(Store_Ini_Store, BadKeyWritesAreRefusedAndDoNotDirty) {
    ASSERT_TRUE(store.write("Tally.ini", "[T]\n"));
    ASSERT_TRUE(ini.open("Tally.ini"));
    // Here false does mean a refusal: writing a value the key already has returns true, unlike
    // Ini_Doc::set.
    EXPECT_FALSE(ini.write_string("T", "a=b", "v"));
    EXPECT_FALSE(ini.write_string("T]", "k", "v"));
    EXPECT_FALSE(ini.changed());
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(store.read("Tally.ini"), "[T]\n");
}

TEST_F(Store_Ini_Store, FailedWriteOnCloseIsReportedAndClosesTheFile) {
    fs::create_directories(store.working_path("Club.ini"));  // a folder blocks the file's place
    ASSERT_TRUE(ini.open("Club.ini"));
    ini.write_string("S", "k", "v");
    // The failed save still ends the session, so the edit is gone and the caller cannot simply
    // close again. The reason stays available in error().
    EXPECT_FALSE(ini.close());
    EXPECT_FALSE(ini.error().empty());
    EXPECT_FALSE(ini.is_open());
    EXPECT_TRUE(fs::is_directory(store.working_path("Club.ini")));
}

TEST_F(Store_Ini_Store, BinaryJunkFileNeverCrashes) {
    std::mt19937 rng(3);
    std::string junk;
    for (int i = 0; i < 200000; ++i) junk.push_back(static_cast<char>(rng() % 256));
    ASSERT_TRUE(store.write("Diner.ini", junk));
    ASSERT_TRUE(ini.open("Diner.ini"));
    (void)ini.sections();
    // In random bytes no usable [Menu] section is expected, so the default must come back. The
    // close then leaves every byte as it was.
    EXPECT_EQ(ini.read_string("Menu", "0", "Giggity"), "Giggity");
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(store.read("Diner.ini"), junk);
}

// Ten megabytes shaped like an INI file gone wrong: many short lines, headers, "=" and binary bytes.
TEST_F(Store_Ini_Store, HugeJunkFileOpensReadsAndWrites) {
    std::mt19937 rng(11);
    const std::string pieces[] = {"[S]\n", "[T]\r\n", "k=v\n", "=\n", "\n", "; c\n", "[\n", "a=b=c\n"};
    std::string junk;
    // The loop may overshoot the target by part of one piece, at most five bytes, so the extra
    // room avoids a reallocation.
    junk.reserve(10 * 1024 * 1024 + 64);
    while (junk.size() < 10 * 1024 * 1024) {
        // About one step in four adds a well-formed piece and the rest add a single random byte.
        // With a fixed seed the text is the same on each run, which is what lets the reads below
        // expect exact values.
        if (rng() % 4 == 0) {
            junk += pieces[rng() % std::size(pieces)];
        } else {
            junk.push_back(static_cast<char>(rng() % 256));
        }
    }
    ASSERT_TRUE(store.write("Clinic.ini", junk));
    ASSERT_TRUE(ini.open("Clinic.ini"));
    EXPECT_EQ(ini.read_string("S", "k", "x"), "v");
    EXPECT_TRUE(ini.write_number("S", "new_key", 42));
    EXPECT_TRUE(ini.write_number("Fresh", "n", 1));
    ASSERT_TRUE(ini.close());
    // Opening again parses the saved bytes, which shows that the new lines landed under the right
    // headers in spite of the junk around them.
    ASSERT_TRUE(ini.open("Clinic.ini"));
    EXPECT_EQ(ini.read_number("S", "new_key", 0), 42);
    EXPECT_EQ(ini.read_number("Fresh", "n", 0), 1);
    ASSERT_TRUE(ini.close());
}

}  // namespace
}  // namespace zv
