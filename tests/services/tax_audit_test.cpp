// The levy's arithmetic and the agent's words.
#include <gtest/gtest.h>

#include "services/tax_audit.h"

namespace zv {
namespace {

// The fine is the banked sum times a rate set by the difficulty, rounded up to a whole dollar:
// 12,345.67 at difficulty 1 gives 1,234.567 and so 1,235. The comparison is exact, so a stray cent
// fails it.
TEST(Tax_Levy_Rules, TheFineIsTheProductRoundedUpToAWholeDollar) {
    const struct {
        double banked, difficulty, fine;
    } cases[] = {
        {10000, 1, 1000},     {10000, 2, 1900},  {10000, 3, 2801},  // 10,000 x 0.28 is a hair above 2,800
        {10000, 4, 3401},     {12345.67, 1, 1235}, {50000, 3, 14001}, {50000, 4, 17000},
        {10000, 0, 1900},     {10000, 9, 1900},  // an unknown difficulty counts as 2
    };
    for (const auto& c : cases) EXPECT_EQ(levy_fine(c.banked, c.difficulty), c.fine) << c.banked << " at " << c.difficulty;
}

// Both conditions must hold: a roll r of 90 or more and at least 10,000 banked. The pairs sit
// right at the edges, 89 against 90 and 9,999.99 against 10,000, so rounding the balance before
// the test would show.
TEST(Tax_Levy_Rules, OnlyTheTopTenDrawsAuditAndOnlyFromTenThousand) {
    const struct {
        int r;
        double banked;
        bool due;
    } cases[] = {{90, 10000, true}, {99, 1e9, true}, {89, 1e9, false}, {0, 1e9, false}, {99, 9999, false},
                 {99, 9999.99, false}};
    for (const auto& c : cases) EXPECT_EQ(levy_due(c.r, c.banked), c.due) << c.r << " " << c.banked;
}

TEST(Tax_Levy_Rules, TheAgentNamesHimselfAndTheFineAsMoney) {
    EXPECT_NE(tax_agent_introduction().find("ruin your day"), std::string::npos);
    const std::string speech = tax_agent_speech(12801, "Ezra");
    EXPECT_NE(speech.find("A fine in the amount of $12,801 has been seized from your bank account."), std::string::npos);
    EXPECT_NE(speech.find("Ezra"), std::string::npos);
    EXPECT_NE(speech.find("Federal Tax Authority"), std::string::npos);
}

}  // namespace
}  // namespace zv
