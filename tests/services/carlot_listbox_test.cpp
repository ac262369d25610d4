/*
 * Calls the helpers behind the car lot's lists directly, with no screen running. The price helper
 * has one end column for lengths 1 to 12 and no value outside that range. The row helpers blank an
 * item that must not show instead of dropping it, so a row's index stays equal to its item number.
 */
#include "services/carlot_listbox.h"

#include <gtest/gtest.h>

#include "services/counter_screen.h"

namespace zv {
namespace {

TEST(Carlot_Listbox, PricesUpToTwelveCharactersEndInOneColumn) {
    for (std::size_t n = 1; n <= 12; ++n) EXPECT_EQ(carlot_price_end(n), carlot_price_end(1)) << n;
    for (std::size_t n : {0, 13, 40}) EXPECT_EQ(carlot_price_end(n), std::nullopt) << n << " characters";
}

TEST(Counter_Rows, OwnedAndForSaleRowsKeepOneRowPerItemNumber) {
    const std::vector<Stock_Item> items = {
        {"Thumb", 0, 0, 1, true},
        {"Boots", 2, 15, 1, true},
        {"Rusty Moped", 6, 900, 0, true},
        {"Lowrider", 35, 19000, 0.5, true},  // any number above 0 lists it
    };
    // Boots has an amount of 1 and is still blanked, because it is named here; the last check
    // passes no names and the row returns.
    const Counter_Rows owned = owned_rows(items, {"Boots"});
    const Counter_Rows sale = for_sale_rows(items, {"Thumb", "Rusty Moped"});
    ASSERT_EQ(owned.size(), items.size());
    ASSERT_EQ(sale.size(), items.size());
    EXPECT_EQ(owned[0], (std::vector<std::string>{"Thumb - 0P", "", "0"}));
    EXPECT_EQ(owned[1][0], "") << "boots are not shown as a vehicle";
    EXPECT_EQ(owned[2][0], "") << "not owned";
    EXPECT_EQ(owned[3], (std::vector<std::string>{"Lowrider - 35P", "", "19000"}));
    EXPECT_EQ(sale[0][0], "");
    EXPECT_EQ(sale[1], (std::vector<std::string>{"Boots - 2pkts", "", "15"}));
    EXPECT_EQ(sale[2][0], "") << "every name given is left out";
    EXPECT_EQ(sale[3][0], "Lowrider - 35pkts");
    // With nothing hidden, an owned item shows whatever its name.
    EXPECT_EQ(owned_rows(items, {})[1][0], "Boots - 2P");
}

}  // namespace
}  // namespace zv
