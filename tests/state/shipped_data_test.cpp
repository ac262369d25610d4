// The files the game ships with, read as the game reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/store/atomic_file.h"
#include "engine/store/data_store.h"
#include "engine/store/ini_file.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

using test::Game_Fixture;

// Reads go through a Data_Store whose working folder is a fresh temporary one and whose shipped
// folder is the repository's data. These tests put nothing in the working folder, so what they see
// is what a new player gets.
class Shipped : public ::testing::Test {
  protected:
    Shipped() : store(root.root() / "work", Game_Fixture::repo_data()) {}
    // A missing file is recorded as a failure but the test goes on with an empty document, so the
    // checks that follow fail too instead of reading an absent value.
    Ini_Doc doc(const char* file) {
        auto text = store.read(file);
        EXPECT_TRUE(text) << file;
        return Ini_Doc::parse(text.value_or(""));
    }
    // Values of a section from "0" up to the first missing key, as the game walks them.
    static std::vector<std::string> walk(const Ini_Doc& d, const char* section) {
        // Keys 0, 1 and 3 give two values: the walk stops at the missing 2 and never sees 3. A
        // value that is present but empty doesn't stop it.
        std::vector<std::string> out;
        for (int k = 0;; ++k) {
            auto v = d.find(section, std::to_string(k));
            if (!v) return out;
            out.emplace_back(*v);
        }
    }
    static bool digits(const std::string& s) {
        if (s.empty()) return false;
        // The cast matters because isdigit is undefined for a negative char, which a byte above
        // 127 is where char is signed.
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        return true;
    }
    // Every section of a group has the same keys, with no gaps and nothing past the end.
    void group(const Ini_Doc& d, std::initializer_list<const char*> sections, std::size_t n) {
        // Two counts are needed. With keys 0, 1 and 3 and n = 2 the walk finds 2 and is content,
        // while the plain key count finds 3 and fails. Together they prove the keys are exactly 0
        // to n - 1.
        for (const char* s : sections) {
            EXPECT_EQ(walk(d, s).size(), n) << s;
            EXPECT_EQ(d.keys(s).size(), n) << s << " has keys past a gap";
        }
    }
    // Values past a gap are not looked at here, so a section needs group() as well to be covered
    // whole.
    void digits_only(const Ini_Doc& d, const char* section) {
        for (const std::string& v : walk(d, section)) EXPECT_TRUE(digits(v)) << section << ": " << v;
    }
    // owned_first is how many leading entries must be flagged "1": with 1 only entry 0 is owned,
    // with 0 nothing is. The rest must be exactly "0".
    void owned_flags(const Ini_Doc& d, const char* section, std::size_t owned_first) {
        auto v = walk(d, section);
        for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], i < owned_first ? "1" : "0") << section << i;
    }
    // Only the folder is wanted from the fixture, so no screen is entered. It must stay declared
    // before the store: members are built in declaration order and the store's path comes from it.
    Game_Fixture root{Game_Fixture::Options{.start = false}};
    Data_Store store;
};

TEST_F(Shipped, ProductsHoldTheStrainsAndAnEmptyStash) {
    Ini_Doc d = doc("Products.ini");
    auto strains = walk(d, "Dopes");
    EXPECT_GE(strains.size(), 16u);
    // A set drops repeats, so a size below the list's own means that some strain is named twice.
    std::set<std::string> unique(strains.begin(), strains.end());
    EXPECT_EQ(unique.size(), strains.size()) << "a strain twice would share one stash slot";
    for (const char* premium : {"Bubba Kush", "GrandDaddy Purp", "Jack Herrer", "OG", "Sour Diesel", "Trainwreck"})
        EXPECT_TRUE(unique.count(premium)) << premium;
    for (const std::string& s : strains) EXPECT_FALSE(s.empty() || s == "Empty");
    // The count comes from the names themselves, so strains can be added freely as long as the
    // price and pound sections grow with them. Dopes is in the list again to catch keys past a
    // gap.
    group(d, {"Dopes", "DopesCurLocPrices", "DopesCurLocPounds"}, strains.size());
    auto slots = walk(d, "DopesStash");
    EXPECT_GE(slots.size(), 12u);
    group(d, {"DopesStash", "DopesStashPounds", "DopesStashPaids"}, slots.size());
    for (const std::string& s : slots) EXPECT_EQ(s, "Empty");
    for (const char* s : {"DopesStashPounds", "DopesStashPaids"})
        for (const std::string& v : walk(d, s)) EXPECT_EQ(v, "0") << s;
}

TEST_F(Shipped, StockHasTheDefaultsAndTwelveVehicles) {
    Ini_Doc d = doc("Stock.ini");
    auto threads = walk(d, "Threads"), weapons = walk(d, "Weapons"), vehicles = walk(d, "Transports");
    // Threads and weapons stop the test when short, because their first entries are read just
    // below.
    ASSERT_FALSE(threads.empty());
    ASSERT_GE(weapons.size(), 3u);
    EXPECT_EQ(threads[0], "T-Shirt & Jeans");
    EXPECT_EQ(weapons[0], "Fists");
    EXPECT_EQ(vehicles.size(), 12u) << "vehicles 0 to 11 have road figures";
    EXPECT_EQ(vehicles[0], "Boots") << "the lot hides it from the current vehicle";
    EXPECT_GE(threads.size(), 5u) << "three bought items at a time need choices beyond them";
    group(d, {"Threads", "ThreadsPockets", "ThreadsPrices", "PlayerThreads"}, threads.size());
    group(d, {"Weapons", "WeaponsPrices", "PlayerWeapons"}, weapons.size());
    group(d, {"Transports", "TransportsPockets", "TransportsPrices", "PlayerTransport"}, vehicles.size());
    for (const char* s : {"ThreadsPrices", "WeaponsPrices", "TransportsPrices", "ThreadsPockets", "TransportsPockets"})
        digits_only(d, s);
    owned_flags(d, "PlayerThreads", 1);
    owned_flags(d, "PlayerTransport", 1);
    // Unlike clothes and vehicles, no weapon is flagged as owned, not even entry 0, the fists.
    owned_flags(d, "PlayerWeapons", 0);
    // Pockets come only from what is bought: the defaults carry nothing.
    EXPECT_EQ(walk(d, "ThreadsPockets")[0], "0");
    EXPECT_EQ(walk(d, "TransportsPockets")[0], "0");
    // Starts at 1 because entry 0 is the default, just checked to carry nothing.
    for (std::size_t i = 1; i < threads.size(); ++i) EXPECT_NE(walk(d, "ThreadsPockets")[i], "0") << threads[i];
}

TEST_F(Shipped, RealEstateDinerAndClinicFitTheirScreens) {
    Ini_Doc real = doc("Real.ini");
    // Each tuple names the sections of one kind of property. The names section sets the count that
    // its prices and owned flags must match.
    for (auto [names, prices, owned] : {std::tuple{"Houses", "HousesPrices", "PlayerHouses"},
                                        std::tuple{"Businesses", "BusinessesPrices", "PlayerBusinesses"}}) {
        std::size_t n = walk(real, names).size();
        EXPECT_GE(n, 3u) << names;
        group(real, {names, prices, owned}, n);
        digits_only(real, prices);
        owned_flags(real, owned, 0);
    }

    Ini_Doc diner = doc("Diner.ini");
    // The counts here and for the clinic are exact, not minimums: items 0 to 13 for the diner and
    // 0 to 12 for the clinic.
    group(diner, {"Diner", "DinerPrices", "PlayerDiner"}, 14);
    digits_only(diner, "DinerPrices");
    owned_flags(diner, "PlayerDiner", 0);
    EXPECT_NE(walk(diner, "Diner")[12].find("Sushi"), std::string::npos) << "item 12 is the take-away sushi";

    Ini_Doc clinic = doc("Clinic.ini");
    group(clinic, {"Health", "HealthPrices", "PlayerHealth"}, 13);
    // In this file the Health section holds numbers rather than names, so it gets the same digits
    // check as its prices.
    digits_only(clinic, "Health");
    digits_only(clinic, "HealthPrices");
    owned_flags(clinic, "PlayerHealth", 0);

    EXPECT_TRUE(store.exists("Club.ini"));
}

TEST_F(Shipped, QuotationsAreOneLineEachWithTheirSpeaker) {
    auto lines = store.read_lines("Quotes.txt");
    ASSERT_TRUE(lines);
    EXPECT_GE(lines->size(), 40u);
    std::set<std::string> seen;
    for (const std::string& q : *lines) {
        // insert() reports false when the line is already in the set, which names the second copy
        // of a repeated quotation.
        EXPECT_TRUE(seen.insert(q).second) << "twice: " << q;
        // The search runs from the end, so a quotation may hold " - " itself and only the last one
        // parts it from the speaker.
        auto dash = q.rfind(" - ");
        // Has to stop the test: with no dash found, the subtraction below would wrap round to the
        // line's size plus one and could pass.
        ASSERT_NE(dash, std::string::npos) << q;
        // The separator takes three characters, so more than four leaves a name of at least two:
        // "Hi - Al" gives 7 - 2 = 5 and passes, "Hi - A" gives 4 and fails.
        EXPECT_GT(q.size() - dash, 4u) << "a speaker's name ends the line: " << q;
        // Counts bytes, so an accented letter in UTF-8 uses up more than one of the 120.
        EXPECT_LE(q.size(), 120u) << q;
        EXPECT_EQ(q.find('#'), std::string::npos) << "# would break the line on screen: " << q;
    }
}

// Whether each line fits the list is measured in the list's font on the help screen itself.
TEST_F(Shipped, HelpLinesAreOneRowEach) {
    auto lines = store.read_lines("Help.txt");
    ASSERT_TRUE(lines);
    EXPECT_GE(lines->size(), 40u);
    for (const std::string& l : *lines) {
        EXPECT_EQ(l.find('#'), std::string::npos) << l;
        EXPECT_EQ(l.find('\t'), std::string::npos) << l;
    }
}

TEST(Shipped_Build, TheBuildTreesBinariesFindTheData) {
    // This test program sits beside the game's binaries, so it finds the data as they do.
    const std::filesystem::path found = find_shipped_data();
    // The contents are compared, not the folders, so the data may be found under another path as
    // long as the bytes are the same.
    for (const char* name : {"Products.ini", "Stock.ini", "Real.ini", "Diner.ini", "Clinic.ini", "Club.ini",
                             "Quotes.txt", "Help.txt"})
        EXPECT_EQ(read_file(found / name), read_file(Game_Fixture::repo_data() / name)) << name << " in " << found;
}

}  // namespace
}  // namespace zv
