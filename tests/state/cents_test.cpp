#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <string>

#include "state/cents.h"

namespace zv {
namespace {

TEST(Cents, AmountsAreKeptToTheCent) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double amount, kept;
    } cases[] = {
        {0.00999999999839929, 0.01},
        {0.30000000000000004, 0.3},
        {34866.859500000006, 34866.86},
        {27500.000000000004, 27500},
        {7.000000000000364, 7},
        {12.555, 12.56},   // half a cent goes up
        {1.005, 1.01},     // though 1.005 is stored a hair below the half
        {-12.555, -12.56}, // and away from zero below it
        {0.004, 0},
        {-0.004, 0},
        {19999.99, 19999.99},
        {2.99, 2.99},
        {123456789012.345, 123456789012.35},
        {1e13 + 0.5, 1e13 + 0.5},  // past the cents a double holds: as it is
        {inf, inf},
        {-inf, -inf},
    };
    for (const auto& c : cases) EXPECT_EQ(to_cents(c.amount), c.kept) << std::to_string(c.amount);
    EXPECT_TRUE(std::isnan(to_cents(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Cents, ChangesAddUpWithoutCrumbs) {
    double cash = 20000, bank = 0;
    add_money(cash, -19999.99);
    add_money(bank, 19999.99);
    EXPECT_EQ(cash, 0.01);
    add_money(cash, -0.01);
    add_money(bank, 0.01);
    EXPECT_EQ(cash, 0);
    EXPECT_EQ(bank, 20000);
    double debt = 0;
    for (int i = 0; i < 10; ++i) add_money(debt, 0.1);
    EXPECT_EQ(debt, 1);
    set_money(debt, 34133 * 1.0215);
    EXPECT_EQ(debt, 34866.86);
}

// Cash, bank and debt change only through set_money and add_money: an assignment to one of them anywhere
// else would bring the crumbs back, so the source is read for one.
TEST(Cents, NoCodeChangesCashBankOrDebtBehindTheirBack) {
    namespace fs = std::filesystem;
    const std::regex direct(R"(\.(cash|banked|debt)\s*([-+*/]?=)[^=])");
    const std::regex alias(R"(double\s*&\s*\w+\s*=\s*[\w.]*\.(cash|banked|debt)\b)");
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ZORVANE_SOURCE_DIR) / "src")) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            EXPECT_FALSE(std::regex_search(line, direct)) << e.path().string() << ":" << n << ": " << line;
            EXPECT_FALSE(std::regex_search(line, alias)) << e.path().string() << ":" << n << ": " << line;
        }
    }
    EXPECT_GT(files, 100) << "the source folder was not found";
}

}  // namespace
}  // namespace zv
