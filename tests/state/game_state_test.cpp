/*
 * Checks Game_State through the table from game_fields(), which lets a field be found, read and
 * set by its name, with text as the common form. A default-built state gives the expected start
 * values, and it is also the yardstick for a reset after each number and text field has been
 * overwritten. Those tests need no running game; the last one boots one, because a control
 * reference can only be resolved against live screen objects.
 */
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "state/save_load.h"
#include "support/game_fixture.h"

namespace zv {
namespace {

// The expected values are texts: a list is joined with commas, and a control reference that is not
// set reads as empty.
TEST(Game_State, StartValuesAreTheRecordsOwn) {
    const Game_State s;
    struct Case {
        const char* field;
        const char* text;
    } cases[] = {
        {"cash", "0"},           {"debt", "0"},          {"loan_due_date", "10"},  {"low_price", "1000"},
        {"high_price", "1800"},  {"price_gas", "2.99"},  {"length", "30"},         {"day", "0"},
        {"difficulty", "2"},     {"level", "Midnight Toker"}, {"lives", "3"},      {"health", "100"},
        {"gamename", "Zorvane"}, {"music_on", "1"},      {"msg_ok", "1"},          {"itemIndex", "0"},
        {"cur_cty", ""},         {"prv_cty", ""},        {"cur_room", ""},         {"tally_hash", ""},
        {"money", "cabbage,chalupas,cheddar,gouda,paperwork,scratch,bread,dough,moolah"},
        {"cash_label", ""},      {"tl", ""},             {"fire_3", "0"},          {"beaten_by_bigal", "0"},
    };
    for (const Case& c : cases) {
        auto got = game_field_text(s, c.field);
        ASSERT_TRUE(got) << c.field;
        EXPECT_EQ(*got, c.text) << c.field;
    }
}

TEST(Game_State, EveryFieldHasOneNameAndAnUnknownNameHasNone) {
    std::set<std::string_view> names;
    for (const Game_Field& f : game_fields()) {
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
        // Compares addresses, so the lookup must return the table's own entry and not a copy.
        EXPECT_EQ(find_game_field(f.name), &f);
    }
    // Names match by case: "cash" is a field, "Cash" is not.
    EXPECT_EQ(game_field_text(Game_State{}, "Cash"), std::nullopt);
    EXPECT_EQ(game_field_text(Game_State{}, ""), std::nullopt);
}

TEST(Game_State, EveryFieldOfTheSavedGameCanBeReachedByName) {
    const auto saved = saved_fields();
    // Adding or dropping a saved field fails here until this number is changed too.
    EXPECT_EQ(saved.size(), 85u);
    Game_State s;
    for (std::string_view name : saved) {
        ASSERT_NE(find_game_field(name), nullptr) << name;
        // What a load writes back by name must take.
        EXPECT_TRUE(set_game_field(s, name, "1")) << name;
    }
}

// Sets every number field to 7 and every text field to "x" by name, so that a reset that misses a field shows.
void scribble(Game_State& s) {
    for (const Game_Field& f : game_fields()) {
        if (std::holds_alternative<double Game_State::*>(f.member)) {
            EXPECT_TRUE(set_game_field(s, f.name, "7")) << f.name;
        }
        if (std::holds_alternative<std::string Game_State::*>(f.member)) {
            EXPECT_TRUE(set_game_field(s, f.name, "x")) << f.name;
        }
    }
    // These two refuse to be set by name, so they are changed directly.
    s.money = {"only"};
    s.cash_label.serial = 42;
}

TEST(Game_State, ResetBringsBackEveryStartValueButNameLengthAndInterest) {
    Game_State s;
    scribble(s);
    Reset_Game_State(s);
    const Game_State fresh;
    for (const Game_Field& f : game_fields()) {
        std::string name(f.name);
        if (name == "player_name") {
            EXPECT_EQ(s.player_name, "x");
        } else if (name == "length" || name == "vigorish") {
            EXPECT_EQ(game_field_text(s, name), "7") << name;
        } else {
            // Comparing as text covers the list too: "only" must have given way to the nine
            // starting words.
            EXPECT_EQ(game_field_text(s, name), game_field_text(fresh, name)) << name;
        }
    }
}

TEST(Game_State, FieldsAreSetByNameOnlyFromFittingText) {
    Game_State s;
    EXPECT_TRUE(set_game_field(s, "cash", "2.5"));
    EXPECT_EQ(s.cash, 2.5);
    EXPECT_EQ(game_field_text(s, "cash"), "2.5") << "as the data files hold it";
    EXPECT_TRUE(set_game_field(s, "cur_cty", "Lake Co."));
    EXPECT_EQ(s.cur_cty, "Lake Co.");

    // 1e999 is beyond the range of a double. The last two fields can be read as text but not set
    // from it.
    struct Refused {
        const char* field;
        const char* text;
    } refused[] = {
        {"cash", "lots"}, {"cash", ""}, {"cash", "1e999"}, {"cash", "nan"}, {"cash", "0x10"},
        {"no_such_field", "1"}, {"cash_label", "3"}, {"money", "a,b"},
    };
    for (const Refused& r : refused) {
        // Copied afresh for each case, so a refusal that still changes something is charged to the
        // right input.
        Game_State before = s;
        EXPECT_FALSE(set_game_field(s, r.field, r.text)) << r.field << " " << r.text;
        EXPECT_EQ(s.cash, before.cash);
        EXPECT_EQ(s.money, before.money);
        EXPECT_EQ(s.cash_label.serial, before.cash_label.serial);
    }
}

TEST(Game_State, AControlReferenceFindsNothingOnceItsScreenHasGone) {
    test::Game_Fixture f;
    f.boot();
    Instance& label = f.rt().create<Instance>(0, 0, "ui_Label_Cash");
    f.state().cash_label.set(&label);
    EXPECT_EQ(f.state().cash_label.get(f.rt()), &label);
    EXPECT_EQ(f.g().field("cash_label"), std::to_string(label.serial()));
    f.rt().restart_screen();
    f.h().frames(1);
    // The reference is resolved through the runtime, so it gives null here; label itself must not
    // be used after the restart.
    EXPECT_EQ(f.state().cash_label.get(f.rt()), nullptr);
}

}  // namespace
}  // namespace zv
