/*
 * Holds the odds, wounds, costs and memo texts of the gang encounter as plain functions without
 * state. Nothing here draws a random number or changes health or cash: the caller makes the draws,
 * passes them in, and applies the results. The same severity or escape value has to go to both the
 * rule and its text, so that what the player reads matches what is charged.
 */
#include "encounters/gang_story.h"

#include <array>

#include "state/difficulty.h"

namespace zv {

// Since draws of 1 to 9 keep the fight going, the chance of that is 9 in 100 at difficulty 1, 9 in
// 15 at 2 and 9 in 12 at 3. A larger range is therefore kinder to the player.
int fist_fight_range(double difficulty) {
    const double d = known_difficulty(difficulty);
    if (d == 1) return 100;
    if (d == 3) return 12;
    return 15;
}

// Here a larger range is harsher, because only draws above 5 hit: none of 5 at difficulty 1, 5 of
// 10 at 2, and 10 of 15 at 3.
int gang_gunfight_range(double difficulty) {
    const double d = known_difficulty(difficulty);
    if (d == 1) return 5;
    if (d == 3) return 15;
    return 10;
}

const Gang_Wound& gang_wound(int s) {
    static const std::array<Gang_Wound, 7> wounds{{
        {"The bullet found something you needed. You bleed out on the asphalt before the ambulance arrives.", 0,
         true},
        {"You are too badly hurt to move. The gang-bangers stroll over and shoot you twice more, to be thorough.",
         0, true},
        {"It is a big, deep, hemorrhaging wound. You can still move and you get away, but you are bleeding badly.",
         -50, false},
        {"You are wounded and bleeding slightly, the bullet lodged in your shoulder like a souvenir, but you can "
         "move and you get away.",
         -15, false},
        {"You are wounded, and it hurts like nothing has ever hurt, but you can move and you get away.", -10, false},
        {"Just a flesh wound. You get away.", -5, false},
        {"A scratch. You have cut yourself worse shaving. You get away.", -1, false},
    }};
    // Severities 0 to 5 pick their own row; 6 and up, and negatives, all share the scratch in row
    // 6. Of the ten draws 0 to 9, two kill, four wound more or less badly and four only scratch.
    // The clamp also keeps the index inside the table.
    return wounds[static_cast<std::size_t>(s < 0 ? 6 : s > 5 ? 6 : s)];
}

// A first draw of 4 settles it and the second is ignored. For example (4, 3) loses the stereo, (1,
// 3) the wheels and (1, 2) pays for protection.
Car_Escape car_escape(int first, int second) {
    if (first == 4) return Car_Escape::stereo;
    return second > 2 ? Car_Escape::wheels : Car_Escape::protection;
}

// The amounts for the stereo and the wheels are also written out in gang_text::car_escape, the
// wheels as $500 plus $50, so change both together.
double car_escape_cost(Car_Escape e) {
    switch (e) {
    case Car_Escape::stereo: return 350;
    case Car_Escape::wheels: return 550;
    case Car_Escape::protection: break;
    }
    return 100;
}

namespace gang_text {

// In these texts "#" breaks the line, so "# #" leaves a blank line between two paragraphs.
std::string demand() {
    return "A kid with a red bandana and very large trousers steps out in front of you, his friends behind "
           "him.# #\"This is our street, homes. Toll's five dollars. Five. We're not greedy, we're organized.\"";
}

std::string fight_goes_on() {
    return "The gang converges on you, grim-faced and smiling at the same time, which takes practice. They "
           "dare you to swing first.";
}

std::string police_chirp() {
    return "A police car rolls by and chirps its siren. The gang scatters, hampered by trousers worn somewhere "
           "around the knees, and the cops give chase at a leisurely jog.# #You stroll away easily. This time.";
}

std::string beaten_and_stripped() {
    return "The gang-bangers knock you out cold and take everything: the money, the dope, even the clothes off "
           "your back.# #You come to bruised and bleeding on the asphalt, wearing what they didn't want.";
}

std::string three_shots() { return "You fire three shots into the crowd and run like hell."; }

std::string they_shoot_back() {
    return "The gang scatters, then turns and shoots back with lots of style and very little accuracy. Pistols "
           "held sideways, mostly.";
}

// Gives only the words; the health loss and the death flag must be taken from gang_wound with the
// same `s`.
std::string wounded(int s) {
    return "A burning sensation spreads through you. You've been shot.# #" + std::string(gang_wound(s).line);
}

std::string all_missed() { return "All 8 gang-bangers with guns missed you. You got away unscathed."; }

std::string all_missed_this_time() { return "All of them missed, and you got away unscathed. This time."; }

std::string lottery_luck() {
    return "Every last one of them missed. Unscathed, this time. With luck like this you should buy a lottery "
           "ticket right away.";
}

std::string run_like_hell() { return "You run like hell."; }

std::string give_chase() { return "The gang-bangers give chase, and they are closing in."; }

std::string caught_on_foot() {
    return "They catch you before the end of the block. Fast wheels would have helped: nobody walks in LA.";
}

std::string lost_on_foot() {
    return "About thirty seconds in, the gang remembers it is fonder of barbecue than of running, and loses "
           "you. You get away.";
}

std::string away_on_bike(std::string_view bike) {
    return "You reach your " + std::string(bike) + ", it starts at the first try, and you are gone.";
}

std::string caught_at_the_starter(std::string_view bike) {
    return "They catch you cranking the starter of your " + std::string(bike) +
           " and haul you off it. It is their " + std::string(bike) + " now.";
}

// The vehicle's name is copied to a string first so that it can be joined into whichever text is
// returned.
std::string car_escape(Car_Escape e, std::string_view car) {
    const std::string name(car);
    switch (e) {
    case Car_Escape::stereo:
        return "You make it to your " + name + " and away, but the stereo is gone. A new one costs you $350.";
    case Car_Escape::wheels:
        return "You lose them in a dumpster, then find your " + name +
               " up on blocks. A kid sells you back some wheels that look a lot like your own for $500, plus $50 "
               "to put them on.";
    case Car_Escape::protection: break;
    }
    return "You lose them through the back door of a liquor store. The kid you paid to watch your " + name +
           " is still there and gets the other half of his $100 bill. Protection is protection.";
}

std::string beaten_senseless() {
    return "The gang-bangers beat you senseless, take everything you have, money, weed, clothes and weapons, and "
           "leave you for dead.";
}

}  // namespace gang_text

}  // namespace zv
