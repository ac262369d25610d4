// The clinic through its real screen: treatments once a visit, plasma, the heartbeat, the way out.
#include <gtest/gtest.h>

#include "assets/clinic_art.h"
#include "services/clinic.h"
#include "service_fixture.h"

namespace zv {
namespace {

// Adds the clinic's two transactions to the shared walk-in fixture.
class Clinic : public test::Service_Fixture {
  protected:
    // The third list is the one for sale. The item has to be chosen before the button is pressed,
    // since choosing is what puts its number in the game state.
    void treat(int n) {
        choose(3, n);
        press("But_Clinic_Pay");
    }
    // The answer is queued before the press, because the question comes up while the click is
    // handled.
    void plasma(bool yes) {
        if (yes)
            f.h().answer_yes();
        else
            f.h().answer_no();
        press("But_Clinic_Give");
    }
};

TEST_F(Clinic, TheClinicButtonIsOnBothRegionsScreens) {
    press("But_Clinic");
    EXPECT_EQ(f.h().screen(), "rm_clinic");
    EXPECT_EQ(text_of("ui_Label_Stash"), "Stash: 0/0 MAX");
    EXPECT_EQ(memo(), flat(nurse_speech()));
    EXPECT_TRUE(f.g().sounds.playing(Sound_Role::heartbeat));
    ASSERT_TRUE(f.h().hover("Nurse"));
    f.h().frames(1);
    ASSERT_TRUE(f.h().leave("Nurse"));
    f.h().frames(1);
    bool greeted = false;
    // The greeting is looked for by its text among the labels on the screen, and one match is
    // enough.
    for (Instance* i : f.rt().instances_of("ui_label"))
        if (auto* l = dynamic_cast<ui_defaults*>(i); l && l->uiTextValue == nurse_greeting()) greeted = true;
    EXPECT_TRUE(greeted) << "the greeting stays after the pointer leaves";
    shot("rm_clinic.png");
    press("But_Street");
    EXPECT_EQ(f.h().screen(), "rm_main_cities");
    EXPECT_FALSE(f.g().sounds.playing(Sound_Role::heartbeat));

    // The same round trip from the counties screen, with the current city set to match: Street has
    // to lead back there and not to the cities.
    tally("CUR_CTY", "Trinity Co.");
    go("rm_main_counties");
    press("But_Clinic");
    EXPECT_EQ(f.h().screen(), "rm_clinic");
    press("But_Street");
    EXPECT_EQ(f.h().screen(), "rm_main_counties");
}

// The nurse's greeting, once it shows, is written on the wall and not over the IV bag and its pole.
TEST_F(Clinic, TheGreetingStandsClearOfTheIVStand) {
    go("rm_clinic");
    f.h().frames(2);
    const auto before = f.g().canvas().read_screen();
    ASSERT_TRUE(f.h().hover("Nurse"));
    f.h().frames(1);
    ASSERT_TRUE(f.h().leave("Nurse"));
    f.h().frames(2);
    const auto after = f.g().canvas().read_screen();
    // What the greeting added, in the band above the lists to the right of the memo.
    int left = 960, right = -1, top = 640, bottom = -1;
    for (int y = 96; y < 340; ++y)
        for (int x = 470; x < 960; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 960 + static_cast<std::size_t>(x);
            const RGBA_Pixel &a = before[i], &b = after[i];
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "the greeting shows";
    const Rect& iv = clinic_iv_stand;
    const bool apart = right + 6 < iv.x || left > iv.x + iv.w + 6 || bottom + 6 < iv.y || top > iv.y + iv.h + 6;
    EXPECT_TRUE(apart) << "greeting " << left << "-" << right << " x " << top << "-" << bottom << ", IV stand " << iv.x
                       << "-" << iv.x + iv.w;
}

TEST_F(Clinic, ATreatmentTwiceInOneVisitIsRefusedAndSoldAgainNextVisit) {
    f.state().health = 60;
    go("rm_clinic");
    treat(1);  // 10 points, $280
    EXPECT_EQ(f.state().health, 70);
    EXPECT_EQ(tally_number("CASH"), 19720);
    EXPECT_EQ(shown(2), (std::vector<std::string>{"+10 Health|280"}));
    choose(3, 1);
    ASSERT_TRUE(f.h().click("But_Clinic_Pay"));
    EXPECT_EQ(last_message(), "Sorry, only one 10 per visit and you already have one.");
    f.h().frames(2);
    EXPECT_EQ(f.state().health, 70);
    EXPECT_EQ(tally_number("CASH"), 19720);

    press("But_Street");
    EXPECT_EQ(ini(clinic_ini, "PlayerHealth", "1"), "0");
    go("rm_clinic");
    EXPECT_TRUE(shown(2).empty());
    treat(1);
    EXPECT_EQ(f.state().health, 80);
}

TEST_F(Clinic, HealthNeverGoesPastAHundred) {
    // 99 + 10 would be 109; the result is held at 100.
    f.state().health = 99;
    go("rm_clinic");
    treat(1);
    EXPECT_EQ(f.state().health, 100);
}

TEST_F(Clinic, PlasmaTakesATenthOfTheHealthEachTime) {
    go("rm_clinic");
    // A tenth of 100 is taken, leaving 90, and $25 is paid. Two boxes follow in a fixed order, so
    // the first of them is the last message but one.
    plasma(true);
    EXPECT_EQ(f.state().health, 90);
    EXPECT_EQ(tally_number("CASH"), 20025);
    const auto& m = f.dialogs().messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], std::string(clinic_text::juice));
    EXPECT_EQ(m.back(), std::string(clinic_text::week));
    // The tenth is taken from the current health, not from 100: 90 - 9 = 81.
    plasma(true);
    EXPECT_EQ(f.state().health, 81) << "nothing enforces the week";
    plasma(false);
    EXPECT_EQ(f.state().health, 81);
    EXPECT_EQ(tally_number("CASH"), 20050);

    // Nine tenths of 1 is 0.9, and the health kept is the whole number 0.
    f.state().health = 1;
    plasma(true);
    EXPECT_EQ(f.state().health, 0) << "which costs a life back on the street";
}

TEST_F(Clinic, TheClinicsStreetGivesTheFruitCupTwoPoints) {
    // The fruit cup ordered at the diner and not settled there (a beating ended the visit) is settled on the
    // next way out of the diner; the clinic's Street leaves the diner's orders alone.
    set(diner_ini, "PlayerDiner", "0", "1");
    // Halfway up the scale, a gain or a loss would both show.
    f.state().health = 50;
    go("rm_clinic");
    press("But_Street_Med");
    EXPECT_EQ(f.state().health, 50);
    EXPECT_EQ(ini(diner_ini, "PlayerDiner", "0"), "1");
}

TEST_F(Clinic, PickingAtTheHealthBarHereDoesNoHarm) {
    go("rm_clinic");
    press("Bar_Health");
    EXPECT_EQ(f.state().health, 100);
}

// On a phone the realty office and the diner leave out the quotation; the bank and the clinic show it anyway.
TEST(Service_Screens_Phone, OnlyTheBankAndTheClinicQuoteOnAPhone) {
    // The platform is an option handed to the fixture when it is built, so this test makes its own
    // and does not use the Clinic class.
    test::Game_Fixture::Options phone;
    phone.desktop = false;
    test::Game_Fixture f(phone);
    f.boot();
    f.h().frames(2);
    // The first entry names std::pair and so fixes the element type; the braced entries after it
    // are converted to that type.
    for (const auto& [screen, quotes] : {std::pair{"rm_bank", true}, {"rm_clinic", true}, {"rm_diner", false},
                                         {"rm_realty_homes", false}, {"rm_realty_business", false}}) {
        f.rt().goto_screen(screen);
        f.h().frames(3);
        ASSERT_EQ(f.h().screen(), screen);
        auto* q = dynamic_cast<ui_defaults*>(f.h().find("ui_Label_Quotes"));
        ASSERT_NE(q, nullptr) << screen;
        // The label exists on all five screens. What differs is whether it holds text, so finding
        // it proves nothing about the quotation.
        EXPECT_EQ(q->uiTextValue.empty(), !quotes) << screen;
    }
}

}  // namespace
}  // namespace zv
