/*
 * Checks how the market is rolled, first as plain arithmetic and then on a real Products.ini. The
 * arithmetic tests pass the rolls in, so price, factor and pound rules are tested without
 * randomness or files. The Market fixture writes a strain list, runs the roll, shuffle and sort
 * passes on it and reads the result back from the file. Strain names, prices and pounds are
 * separate sections joined only by position, which is why several tests watch which section a pass
 * touches. The passes also compare the file with the hash held in the game state and refuse one
 * that changed in between.
 */
#include "market/market_roll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/store/ini_file.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

using test::Game_Fixture;

// The roll is multiplied by both factors and rounded up to ten, a chance above 5 adds 50, and a
// result below 800 becomes 825. The floor comes last: 1000 * 0.7 = 700, plus 50 is 750, still 825
// and not 875. OG at 1234 gives 1480.8, so 1490.
TEST(Market_Price, FollowsTheRollsThroughEveryStep) {
    struct Case {
        const char* what;
        std::int64_t roll;
        const char* strain;
        const char* place;
        double difficulty;
        std::int64_t chance;
        double price;
    } cases[] = {
        {"Humboldt cut below the floor", 1000, "Redwood Honey", "Humboldt Co.", 2, 1, 825},
        {"Humboldt cut below the floor even with the 50", 1000, "Redwood Honey", "Humboldt Co.", 2, 10, 825},
        {"premium in Beverly Hills at Lightweight", 1800, "Bubba Kush", "Beverly Hills", 1, 5, 4500},
        {"the even chance adds 50", 1800, "Bubba Kush", "Beverly Hills", 1, 6, 4550},
        {"rounded up to the next ten", 1001, "Marine Layer", "Downtown LA", 2, 3, 1010},
        {"rounded up, then 50 more", 1001, "Marine Layer", "Downtown LA", 2, 8, 1060},
        {"exactly 800 stays", 1000, "Marine Layer", "Nevada Co.", 2, 1, 800},
        {"nowhere in particular has factor 1", 1234, "OG", "", 4, 1, 1490},
        {"an unknown place has factor 1", 1000, "Sour Diesel", "Giggity", 3, 1, 1250},
        {"counties divide by the roll factor", 1000, "Marin Layer", "Marin Co.", 4, 1, 1190},
        {"GrandDaddy carries ten percent", 1000, "GrandDaddy Purp", "Hollywood", 3, 1, 990},
    };
    for (const Case& c : cases) {
        double p = price_from_rolls(c.roll, strain_factor(c.strain), location_factor(c.place, c.difficulty), c.chance);
        EXPECT_EQ(p, c.price) << c.what;
    }
}

// Every base roll, strain, place and difficulty, against the same rule worked in whole numbers: factors in
// hundredths, the round-up to ten by integer division.
TEST(Market_Price, AgreesWithExactArithmeticEverywhere) {
    // Guards against floating-point error at the round-up: a product a hair above a multiple of
    // ten would come out ten too high. Whole numbers have no such error.
    const struct {
        const char* name;
        std::int64_t hundredths;
        bool la;
    } places[] = {{"Downtown LA", 100, true},   {"Beverly Hills", 160, true}, {"Hollywood", 100, true},
                  {"Manhattan Bch", 150, true}, {"Pasadena", 120, true},      {"Santa Monica", 130, true},
                  {"Humboldt Co.", 70, false},  {"Lake Co.", 90, false},      {"Marin Co.", 95, false},
                  {"Mendocino Co.", 70, false}, {"Nevada Co.", 80, false},    {"Trinity Co.", 75, false}};
    const struct {
        const char* name;
        std::int64_t hundredths;
    } strains[] = {{"Bubba Kush", 125}, {"GrandDaddy Purp", 110}, {"Jack Herrer", 125}, {"OG", 120},
                   {"Sour Diesel", 125}, {"Trainwreck", 125}, {"Marine Layer", 100}};
    // The difficulty factor in hundredths, for difficulties 1 to 4. Los Angeles places are
    // multiplied by it, counties divided.
    const std::int64_t roll_hundredths[] = {125, 100, 90, 80};
    int wrong = 0;
    for (int d = 1; d <= 4; ++d)
        for (const auto& p : places)
            for (const auto& st : strains)
                for (std::int64_t base = 1000; base <= 1800; ++base) {
                    const std::int64_t r = roll_hundredths[d - 1];
                    // price = num / den exactly
                    const std::int64_t num = base * st.hundredths * p.hundredths * (p.la ? r : 100);
                    const std::int64_t den = p.la ? 1000000 : 10000 * r;
                    // Adding one less than the divisor rounds up without moving exact multiples.
                    // Marin Co., Marine Layer, difficulty 4, base 1000: num is 950,000,000 and den
                    // 800,000, which is 1187.5; the division gives 119, so 1190.
                    std::int64_t exact = (num + 10 * den - 1) / (10 * den) * 10;
                    if (exact < 800) exact = 825;
                    const double got = price_from_rolls(base, strain_factor(st.name), location_factor(p.name, d), 1);
                    // All mismatches are counted but only the first five are printed, since one
                    // broken factor could fail for thousands of the combinations.
                    if (got != static_cast<double>(exact) && ++wrong <= 5)
                        ADD_FAILURE() << p.name << ", " << st.name << ", difficulty " << d << ", base " << base
                                      << ": " << got << " against " << exact;
                }
    EXPECT_EQ(wrong, 0);
}

// Los Angeles factors are multiplied by the difficulty factor (1.6 * 1.25 = 2.0) and county
// factors divided by it. Names need an exact match, case included, and an unknown one gives 1.
TEST(Market_Factors, PlacesAndStrainsByTable) {
    EXPECT_DOUBLE_EQ(location_factor("Beverly Hills", 1), 2.0);
    EXPECT_DOUBLE_EQ(location_factor("Santa Monica", 4), 1.3 * 0.8);
    EXPECT_DOUBLE_EQ(location_factor("Trinity Co.", 3), 0.75 / 0.9);
    EXPECT_DOUBLE_EQ(location_factor("Humboldt Co.", 1), 0.7 / 1.25);
    EXPECT_EQ(location_factor("downtown la", 2), 1) << "names match exactly";
    EXPECT_EQ(strain_factor("Jack Herrer"), 1.25);
    EXPECT_EQ(strain_factor("OG Kush"), 1);
    EXPECT_EQ(strain_factor("og"), 1);
    struct Row {
        double difficulty;
        int count;
        double sale;
    } rows[] = {{1, 16, 1.5}, {2, 12, 1}, {3, 8, 0.9}, {4, 6, 0.75}, {0, 12, 1}, {7, 12, 1}};
    for (const Row& r : rows) {
        EXPECT_EQ(market_row(r.difficulty).product_count, r.count) << r.difficulty;
        EXPECT_EQ(market_row(r.difficulty).la_sale_factor, r.sale) << r.difficulty;
    }
}

// Five pounds come off when the quantity is above 5 and the second roll above 10. So 6 can drop to
// 1, while 5 stays 5, and the result cannot reach zero.
TEST(Market_Pounds, AreCutByFiveOnlyAboveFiveAndOnTheHighHalf) {
    struct Case {
        std::int64_t q, r;
        double pounds;
    } cases[] = {{50, 11, 45}, {50, 10, 50}, {6, 20, 1}, {5, 20, 5}, {1, 1, 1}, {1, 20, 1}, {30, 1, 30}};
    for (const Case& c : cases) EXPECT_EQ(pounds_from_rolls(c.q, c.r), c.pounds) << c.q << " " << c.r;
}

// A game whose Products.ini holds the given strains, and nothing of the start-up pass.
class Market : public ::testing::Test {
  protected:
    Market() : f(Game_Fixture::Options{.start = false}) {}
    // Writes the strains under keys counted from 0, as the passes expect them. Further sections
    // can be appended through extra.
    void products(const std::vector<std::string>& names, const std::string& extra = "") {
        std::string text = "[Dopes]\n";
        for (std::size_t i = 0; i < names.size(); ++i) text += std::to_string(i) + "=" + names[i] + "\n";
        f.put_working("Products.ini", text + extra);
        f.state().products_hash.clear();  // a new file, not a changed one
    }
    // Reads up to the first missing key, so a gap in the numbering ends the list.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            auto v = f.ini("Products.ini", "Dopes", std::to_string(i));
            if (!v) return out;
            out.push_back(*v);
        }
    }
    // An absent key comes back as nullopt, which the tests use to show that nothing was written
    // past the last strain.
    std::optional<std::string> at(const char* section, int p) { return f.ini("Products.ini", section, std::to_string(p)); }
    Game_Fixture f;
};

TEST_F(Market, PricesArePricedByTheNameAtEachPosition) {
    products({"Bubba Kush", "Plain Jane", "Trainwreck"});
    f.state().cur_cty = "Beverly Hills";
    f.state().difficulty = 1;
    // Two rolls per strain, base then chance. With the place factor at 2: 1800 * 1.25 * 2 = 4500,
    // 1800 * 2 = 3600, and 1000 * 1.25 * 2 = 2500 plus 50 for the chance of 6.
    f.h().force({1800, 1, 1800, 1, 1000, 6});
    ASSERT_TRUE(Randomize_Prices(f.g()));
    EXPECT_EQ(at("DopesCurLocPrices", 0), "4500");
    EXPECT_EQ(at("DopesCurLocPrices", 1), "3600") << "the strain after a premium one has no premium";
    EXPECT_EQ(at("DopesCurLocPrices", 2), "2550");
    EXPECT_EQ(at("DopesCurLocPrices", 3), std::nullopt);
    // No forced roll is left over, so the pass drew no fewer than two per strain.
    EXPECT_EQ(f.g().random().forced_left(), 0u);
}

// Uses real random rolls, 25 rounds of 40 strains, and checks the bounds of 1000 amounts instead
// of exact values.
TEST_F(Market, PoundsOnOfferAreNeverZeroNorAboveFifty) {
    products(std::vector<std::string>(40, "Plain Jane"));
    for (int round = 0; round < 25; ++round) {
        ASSERT_TRUE(Randomize_Pounds(f.g()));
        for (int p = 0; p < 40; ++p) {
            double v = std::stod(*at("DopesCurLocPounds", p));
            EXPECT_GE(v, 1);
            EXPECT_LE(v, 50);
        }
    }
    EXPECT_EQ(at("DopesCurLocPounds", 40), std::nullopt);
}

TEST_F(Market, ShuffleMovesOnlyTheNames) {
    std::vector<std::string> start;
    // Numbering from 100 keeps all names equally long, so text order is number order and the
    // starting list is already sorted. Sorting the shuffled names must then give it back, which
    // shows that none was lost or doubled.
    for (int i = 0; i < 20; ++i) start.push_back("Strain " + std::to_string(100 + i));
    std::string extra = "[DopesCurLocPrices]\n";
    for (int i = 0; i < 20; ++i) extra += std::to_string(i) + "=" + std::to_string(1000 + i) + "\n";
    products(start, extra);
    ASSERT_TRUE(Shuffle_Products(f.g()));
    std::vector<std::string> after = names();
    EXPECT_NE(after, start);
    std::vector<std::string> sorted = after;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, start);
    // Prices stay at their positions while the names move, so after a shuffle a price no longer
    // belongs to the strain it was rolled for.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(at("DopesCurLocPrices", i), std::to_string(1000 + i));
}

// Difficulty 4 shows six strains, so the first six are sorted and Kush to the end keep their
// places. Order is by byte value, which puts capitals before small letters: Zed comes before
// apple.
TEST_F(Market, AlphabetizeSortsOnlyTheStrainsShown) {
    const std::vector<std::string> start = {"Zed", "Mint", "apple", "Apple", "Bubba Kush", "OG",
                                            "Kush", "Yam",  "Beta",  "Alpha", "\xc3\x89toile"};
    struct Case {
        double difficulty;
        std::vector<std::string> expected;
    } cases[] = {
        {4, {"Apple", "Bubba Kush", "Mint", "OG", "Zed", "apple", "Kush", "Yam", "Beta", "Alpha", "\xc3\x89toile"}},
        // Fewer strains than the count: all of them, with bytes above 127 after the plain letters.
        {1, {"Alpha", "Apple", "Beta", "Bubba Kush", "Kush", "Mint", "OG", "Yam", "Zed", "apple", "\xc3\x89toile"}},
    };
    for (const Case& c : cases) {
        products(start);
        f.state().difficulty = c.difficulty;
        ASSERT_TRUE(Alphabetize_Products(f.g()));
        EXPECT_EQ(names(), c.expected) << c.difficulty;
    }
}

TEST_F(Market, NonsenseInProductsIniRollsWhatItCanAndNeverBreaks) {
    struct Case {
        const char* what;
        std::string file;
        std::size_t rolled;
    } cases[] = {
        {"no Dopes section", "[Other]\n0=OG\n", 0},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\x01\x02=\xff\n", 13), 0},
        {"lines without =", "[Dopes]\nOG\nKush\n", 0},
        {"a gap stops the list", "[Dopes]\n0=OG\n1=Kush\n3=Late\n", 2},
        {"huge numbers are overwritten", "[Dopes]\n0=OG\n[DopesCurLocPrices]\n0=1e400\n", 1},
        {"an empty file", "", 0},
    };
    for (const Case& c : cases) {
        f.put_working("Products.ini", c.file);
        // Without this, the new content of each case would be taken for a change to the previous
        // file and refused.
        f.state().products_hash.clear();
        ASSERT_TRUE(Randomize_Pounds(f.g())) << c.what;
        ASSERT_TRUE(Randomize_Prices(f.g())) << c.what;
        ASSERT_TRUE(Shuffle_Products(f.g())) << c.what;
        ASSERT_TRUE(Alphabetize_Products(f.g())) << c.what;
        // Counts positions from 0 that have both a price and an amount. With keys 0, 1 and 3 the
        // passes stop at the missing 2, so two are rolled.
        std::size_t rolled = 0;
        while (at("DopesCurLocPrices", static_cast<int>(rolled)) && at("DopesCurLocPounds", static_cast<int>(rolled)))
            ++rolled;
        EXPECT_EQ(rolled, c.rolled) << c.what;
        if (c.rolled) {
            EXPECT_NE(at("DopesCurLocPrices", 0), "1e400") << c.what;
        }
    }
    EXPECT_TRUE(f.dialogs().messages().empty());
}

// The first roll leaves the game with a hash of the file. The edit then goes past the guard and,
// unlike in products(), the hash is not cleared, so the next roll must refuse.
TEST_F(Market, AChangedProductsIniStopsTheRollBeforeItWrites) {
    products({"OG", "Kush"});
    ASSERT_TRUE(Randomize_Pounds(f.g()));
    const std::string edited = *f.g().store.read("Products.ini") + "[DopesStash]\n0=OG\n";
    f.put_working("Products.ini", edited);
    EXPECT_FALSE(Randomize_Prices(f.g()));
    EXPECT_EQ(f.dialogs().last_message(), "This file is corrupt: Products.ini");
    // Compares the whole file, since a refusal that had already written some prices would leave a
    // half-rolled market.
    EXPECT_EQ(*f.g().store.read("Products.ini"), edited);
}

}  // namespace
}  // namespace zv
