/*
 * Builds the texts of a police stop: the greeting, the search, the deal, the bribe, the fight and
 * the run. The functions only turn answers, flags and draws into words; drawing numbers and
 * changing health, cash or charges is left to the sequences. Several texts therefore state an
 * outcome that the calling step has to bring about itself, and the two must be changed together.
 * Some return a whole memo, others a part that the caller joins to the next with "##".
 */
#include "encounters/police_words.h"

#include "encounters/police_rules.h"
#include "engine/runtime/number_text.h"
#include "market/money.h"

namespace zv {

namespace {

std::string dollars(double cash) { return Money(cash); }
// The word follows the amount: 1 pound takes "lb", while 2 and above take "lbs".
std::string pounds(double stash) { return num_text(stash) + " " + std::string(pound_word(stash)); }

}  // namespace

std::string toss_prompt(double stash) { return "How many of your " + num_text(stash) + "lbs do you want to toss?"; }

std::string cops_greeting() {
    return "Red and blue in the mirror. You pull onto the shoulder, and an officer strolls up with a flashlight "
           "the size of a baguette.##'Evening. License, registration and proof of insurance.'##He shines the "
           "light across your back seat and waits. He has all night. You, on the other hand, have a trunk.";
}

// Two of the answers lead into a search, while `declined` tells the whole end of the stop, with
// the police driving off. After that one no story of a find would fit.
std::string search_story(Search_Answer a) {
    switch (a) {
        case Search_Answer::let_them:
            return "'Go right ahead, officers,' you say. They look at each other like it's Christmas morning. "
                   "In your line of work, inviting the police to rummage through your car is what is known as a "
                   "bold career move.";
        case Search_Answer::declined:
            return "You politely decline the search. You decline to answer questions. You decline to say where "
                   "you're headed, where you've been, or whether you've ever been to Humboldt. After ten minutes "
                   "of being declined, the cops give up and let you go with a stern admonishment.##They follow "
                   "you for miles before they finally peel off toward a doughnut shop.";
        case Search_Answer::searched_anyway:
            return "You politely decline the search. The officer sniffs the air, then sniffs it again, and "
                   "announces that he smells marijuana. That, he explains, is probable cause. They search "
                   "anyway.";
    }
    // Each enumerator returns above; this covers a value outside them, which would otherwise run
    // off the end of the function.
    return "";
}

// The flags decide what is told, not the amounts. With 8,000 in cash and cash_found false, the
// text must not mention the money, and the player reads that nothing but a parking ticket turned
// up.
std::string found_story(double stash, double cash, bool stash_found, bool cash_found) {
    // The test for both has to come first, since either single test would also match and leave
    // half of the find untold.
    if (stash_found && cash_found)
        return "They find " + pounds(stash) + " of weed in the trunk, which makes them happy, and " + dollars(cash) +
               " in cash under the seat, which makes them VERY happy. They huddle by the cruiser, whisper, and "
               "come back with a choice for you.";
    if (stash_found)
        return "They find " + pounds(stash) + " of weed in the trunk. This makes them happy. One of them "
               "calls it in with a little too much joy in his voice, then they huddle and come back with a choice "
               "for you.";
    if (cash_found)
        return "No weed, but they find " + dollars(cash) + " in cash under the seat. This makes them VERY "
               "happy. They count it twice, huddle by the cruiser and come back with a choice for you.";
    // The only ending in which the police let the player go, so no deal should be offered after
    // it.
    return "They take your car apart down to the floor mats and find nothing but a parking ticket and a "
           "fossilized french fry. They leave the mess where it lies and let you go.";
}

// Follows the same order of tests as found_story and needs the same flags, or the offer would not
// match the find just told. The terms are wording only: half of the cash, and all of the weed
// where there is any.
std::string deal_question(double stash, double cash, bool stash_found, bool cash_found) {
    if (stash_found && cash_found)
        return "'Here's how it goes,' says the sergeant. 'We take you in and you go to jail. Or we keep all "
               "the weed and half of the cash, call it a donation to the policemen's ball, and you drive away.'"
               "##Will you take their deal?";
    if (cash_found)
        return "'That's a lot of cash for a guy with no visible job,' says the sergeant. 'Hand over half of it "
               "and you go on your way. Or we take you in for possession of profits from an illegal drug "
               "enterprise.'##Will you take their deal?";
    // Reached whenever cash_found is false, without testing stash_found. The question speaks of
    // the weed, so it is meant to be asked only after something was found.
    return "'You can go to jail,' says the sergeant, 'where you lose the weed anyway, and whatever you've got "
           "in the bank goes to a lawyer and bail. Or we take all of the stash and escort you out of town.'"
           "##Will you take their deal?";
}

// `bribe` is printed as passed, so it has to be the sum the player offered, not the smallest one
// the cop would have taken.
std::string bribe_taken_story(double bribe) {
    return "The cop glances up and down the road, folds the " + dollars(bribe) +
           " into his ticket book and decides he must have stopped the wrong car. By the time you look up, he is "
           "gone.";
}

std::string bribe_refused_story() {
    return "The cop laughs so hard he has to lean on your car. Then he hauls you out of it and puts his "
           "nightstick into your kidney.##'That wouldn't buy doughnuts for the night shift,' he scoffs.";
}

std::string fist_fight_story(double stash) {
    // Left without its full stop, so that the clause about the weed can still be added. With an
    // empty stash the sentence simply ends after "a police officer".
    std::string s = "You take a swing at the nearest officer. It goes about as well as you'd think. Four cops take "
                    "you down, cuff you and put you in the back of the cruiser for resisting arrest and assault on "
                    "a police officer";
    if (stash > 0) s += ", and for possession for sale of the " + pounds(stash) + " of weed in your trunk";
    return s + ".";
}

std::string gunfight_opening() {
    return "You pull your piece and squeeze off three shots at the officers. Their body armor takes it "
           "personally.";
}

std::string gunfight_return_fire() {
    return "The cops shoot back with homicidal intent. Every cruiser in the county seems to be emptying its "
           "magazines in your direction.";
}

// The lines for 0, 1 and 2 tell the complete outcome, death or arrest, because the gunfight adds
// no outcome line to them. From 3 up they describe the wound alone and leave open whether the
// player gets away. If the draws that count as a torso hit change, these texts have to move with
// them.
std::string gunfight_wound_line(std::int64_t severity) {
    switch (severity) {
        case 0:
            return "You are hit, and you bleed out on the shoulder of the road before the ambulance arrives. "
                   "The law won.";
        case 1:
            return "A bullet takes you in the torso. That should have killed you. You cannot move; they cuff you "
                   "where you lie and call an ambulance.";
        case 2:
            return "A bullet takes you in the torso. That should have killed you. You are badly wounded, mobile "
                   "but bleeding, and a trail like yours is easy work: they track you down and arrest you.";
        case 3: return "You are wounded and bleeding slightly. You keep the bullet as a souvenir.";
        case 4: return "You are wounded and still mobile, but it hurts.";
        case 5: return "A bullet goes through your arm. There is a hole in it now.";
        case 6: return "It is only a flesh wound.";
        // The top of the draw depends on the difficulty, so everything from 7 up shares this line.
        default: return "It's just a scratch.";
    }
}

// Joined after a wound line of 3 or more, never told alone. It takes the finished decision and not
// the draw, so the text and the charge come from the same result.
std::string gunfight_outcome_line(bool arrested) {
    return arrested ? "Backup arrives before you can get far, and they cuff you face down in the gravel."
                    : "You limp off into the dark and get away before any backup arrives.";
}

std::string run_opening() { return "You run like hell."; }

std::string run_chase() { return "The cops give chase, shooting as they come."; }

std::string run_wound_line(std::int64_t severity) {
    std::string s;
    switch (severity) {
        case 0: s = "A bullet grazes you. A scratch."; break;
        case 1: s = "A bullet leaves a big scratch along your ribs."; break;
        case 2: s = "A bullet leaves a big bleeding hole in you."; break;
        // The caller draws 0 to 9, so 3 to 9 all end here, seven draws in ten.
        default: s = "You are hit, but you can still walk."; break;
    }
    // Every wound ends in a getaway, because a runner who is hit is not tested for capture.
    return s + " You keep going, and you get away. This time.";
}

// Told only when the runner was neither hit nor caught; a wounded one has already read of his
// escape in run_wound_line.
std::string run_escaped_story() { return "The cops missed, and you got away. This time."; }

// Both openings end with the dog, so the bite that follows fits a rider and a walker alike. The
// caller counts a transport_id above 1 as riding.
std::string run_caught_story(bool riding, bool cash_found, double cash) {
    std::string s = riding ? "The cops lay a spike strip across the road. Your tyres go flat, you go on foot, and "
                             "a police dog comes at you from behind."
                           : "Nobody outruns a four-legged cop. The police dog comes out of the dark behind you.";
    s += " You are bitten and busted.";
    // Added last and only on the flag; without it the value of `cash` is never shown.
    if (cash_found) s += " Back at your car, the cops find the " + dollars(cash) + " under the seat.";
    return s;
}

// `toss` is the amount thrown away, not what the player carries, and it also picks between "lb"
// and "lbs".
std::string toss_story(double toss, bool from_gang) {
    // Ends in a space, so that either ending can be joined to it directly.
    const std::string thrown = "You toss " + pounds(toss) + " of weed out behind you as you run. ";
    if (from_gang)
        return thrown + "The gang-bangers dive on it and fight each other for the biggest share, and that gives "
                        "you time to get away. This time.";
    return thrown + "The cops go for the weed, in order to take it off the street, and that gives you time to get "
                    "away. This time.";
}

}  // namespace zv
