/*
 * Supplies the words of the loan shark scenes and the rule that turns a number into the outcome of
 * a run. The functions build their text from their arguments alone and change no game state, so
 * the caller has to do the matching work on cash, debt, weapon and health. Where a sum or a weapon
 * is quoted, it is the value the caller passes at that moment, which makes the order of calls
 * matter.
 */
#include "encounters/shark_story.h"

#include "engine/runtime/number_text.h"
#include "market/money.h"

namespace zv {

// Splits the draw at 4 and 7: 0 to 3 is tasered, 4 to 6 is tripped, and 7 or more escapes. A 3
// therefore still meets the taser and a 4 the utility box. The tests run from low to high, so the
// second need not check the lower limit, and a negative number would count as tasered.
Shark_Run shark_run(int r) {
    if (r < 4) return Shark_Run::tasered;
    if (r < 7) return Shark_Run::tripped;
    return Shark_Run::escaped;
}

namespace shark_text {

namespace {
// Named once so that the beating on the street and the one at the diner call for the same man.
constexpr std::string_view enforcer = "Knuckles";
}

std::string greeting() {
    return "Where's my money?# #The loan shark rolls his cigar from one side of his mouth to the other. His "
           "two associates crack their knuckles, in harmony.";
}

// Tells of the extra charge but does not work it out; the caller raises the debt itself.
std::string pay_now_short(std::string_view money_word) {
    return "That's not all of it, kid. You're wasting my time, and my time costs money: another day's vig goes "
           "on the debt, right now. I want my " +
           std::string(money_word) + ", and I want it soon.# #Here's a little something for your trouble.";
}

std::string pay_now_paid() {
    return "Paid in full, and on time. Look at that. You saved me the chasing and the leg-breaking, and these "
           "are my good shoes.# #Go have some pie at the diner. It's only $8.50.";
}

std::string pay_later() {
    return "Later? Ha! Later, kid, you'll be trying to make a living from a wheelchair, and that's hard. Ask "
           "around.# #" +
           std::string(enforcer) + "! Give our friend here a beating and throw him out.";
}

// Only 0 selects the sucker punch; every other value gets the block and the gut punch, so the
// function always has a text to return.
std::string fight_opening(int coin) {
    if (coin == 0)
        return "You walk up smiling and throw a sucker punch under the shark's jaw. It is like punching a fire "
               "hydrant, a fire hydrant that smiles back.";
    return "You wait, block the shark's reach and hit him in the gut. It is like hitting a sofa, a sofa that "
           "hits back.";
}

std::string fight_punished() {
    return "The brawler twists your arm up your back, pushes your face into a brick wall and punishes your "
           "kidneys. \"I won't break your legs this time,\" he says, almost kindly.# #First aid: ice, 15 minutes "
           "on and 15 off, and some arnica gel for the bruises.";
}

// Four endings come from two facts, flush and armed, where armed means a weapon name that is not
// empty. The cash is quoted in one of them alone: with flush false, a "gun" and 40 in cash, he
// sneers at Money(40) and takes the gun. With neither, the text speaks of loose change and gives
// no figure.
std::string fight_robbed(bool flush, std::string_view weapon, double cash, double debt) {
    const bool armed = !weapon.empty();
    const std::string taken(weapon);
    std::string s;
    if (flush && armed)
        s = "He goes through your pockets and finds the cash and your " + taken + ". He keeps the " + taken +
            ", peels off a couple of hundred for his trouble, and goes to eat on your money.";
    else if (flush)
        s = "He goes through your pockets and finds the cash. He peels off a couple of hundred for his trouble "
            "and goes to eat on your money.";
    else if (armed)
        s = "He finds your " + Money(cash) +
            " and sneers at it. He takes your " + taken + ", to keep you healthy a while longer, and throws you "
            "to the ground.";
    else
        s = "He sneers at your loose change, finds nothing worth stealing, and throws you to the ground.";
    // Added to all four endings, so the debt is quoted whether or not anything was taken.
    return s + "# #\"Now get me my " + Money(debt) + ". Soon.\"";
}

std::string run_away() { return "You run like hell, and the loan sharks give chase."; }

std::string run_outcome(Shark_Run r) {
    switch (r) {
    case Shark_Run::tasered:
        return "You are pulling away when another shark steps out of a doorway and jabs you with something hard. "
               "Tasered.";
    case Shark_Run::tripped:
        return "You look back to see how far behind they are and trip over a utility box. The sharks dance on "
               "your forehead.";
    // Leaves the switch for the return below, which also gives the function a result should a
    // value match no case.
    case Shark_Run::escaped: break;
    }
    return "The sharks, full of pie and cigars, give up after half a block. You escape easily.";
}

// The sentence about the weapon appears only when a name is given, so an unarmed player is not
// told of a loss. The two money words are separate arguments and need not be the same.
std::string wake_up(std::string_view money_word, std::string_view weapon, std::string_view parting_word) {
    std::string s = "You come to amid garlic and cigar breath, and a screaming shark who wanted his " +
                    std::string(money_word) + " yesterday. \"You like having fingers? Do you LIKE having fingers?\"";
    if (!weapon.empty()) s += " He pockets your " + std::string(weapon) + ". \"Nice toy.\"";
    return s + "#On his way out: \"Hurry up with my " + std::string(parting_word) + ".\"";
}

std::string owe_nothing() { return "You don't owe me nothing, kid. Order something or get out."; }

std::string debt_not_brought(double debt) {
    return "You walk into MY diner without my " + Money(debt) + "? " + std::string(enforcer) +
           "! Give this one a small beating and throw him out.";
}

// The sum is quoted as passed, so a caller has to hand over the debt as it was before clearing it;
// after that the text would speak of nothing owed.
std::string debt_paid(double debt) {
    return Money(debt) + ", on time. You spared me the chasing, the threats, the fingers and the legs. Have some "
           "pie, kid. It's $8.50.";
}

}  // namespace shark_text

}  // namespace zv
