/*
 * Builds the texts told in jail and in court as plain strings. Nothing here reads or changes the
 * game state: the caller passes in the case, the verdict or the amount, and the function sets it
 * into fixed wording. Money formats the sums that are passed in, while num_text formats pounds. A
 * "##" stands between the passages of one text. The charge texts take their closing lines from
 * justice_rules, so a change to a charge there shows here too.
 */
#include "encounters/justice_words.h"

#include "engine/runtime/number_text.h"
#include "market/money.h"

namespace zv {

// The amount has to be the one the player will really be charged, since this text is all that
// states it; nothing is drawn or kept here.
std::string bail_question(double bail) {
    return "Your bail is set at " + Money(bail) + ".  Do you want to pay your bail now?";
}

std::string jail_opening() {
    return "The cops throw you in the slammer. The door rolls shut, the lock goes clunk, and your new neighbours "
           "look you over like a menu.##Now would be a good time to watch your back.";
}

// Only the running_with_weed and stash cases read `stash`; for the others its value makes no
// difference. A case that charges something fills `s` and breaks, so that the closing lines are
// added in one place after the switch.
std::string charge_story(Charge_Case c, double stash) {
    std::string s;
    switch (c) {
        case Charge_Case::running_with_cash:
            s = "You ran from the police, and the fat bundle of cash under your seat ran nowhere. Had you simply "
                "refused the search, you would still have it. Now it is Exhibit A.";
            break;
        case Charge_Case::running_with_weed:
            s = "You ran from the police with " + num_text(stash) + " pounds of weed in the car. Running was "
                "the one thing that made them look, and the dog did the rest. Your public defender advises "
                "pleading guilty and hoping for probation in 6 or 8 months.";
            break;
        case Charge_Case::running_empty:
            s = "You ran from the police with no weed and no cash. Why? Nobody knows, least of all your public "
                "defender, who advises pleading guilty and hoping for probation in 6 or 8 months.";
            break;
        case Charge_Case::stash:
            s = "You had " + num_text(stash) + " pounds of weed in the car, and you let them search it without a "
                "warrant or probable cause. The district attorney is sending you a thank-you card.";
            break;
        // Returns at once instead of breaking: this case has an empty charge, and the shared
        // ending would add charge lines to a text that says the player walks. The 15% is written
        // into the wording, so it has to be changed together with the share in cash_after_lawyer.
        case Charge_Case::lawyer:
            return "Your lawyer points out that the search would likely have been thrown out of court. He got your "
                   "money back, less his 15% fee, and the prosecutor had to let you walk for insufficient "
                   "evidence.##Try not to spend it all on the way out.";
        case Charge_Case::fight:
            s = "You attacked armed police officers with your bare hands. You are lucky to be alive, and the judge "
                "will be sure to mention it.";
            break;
        case Charge_Case::shooting:
            s = "One of your shots went into a police cruiser's fuel tank. A vice cop dropped his cigarette in the "
                "puddle, the cruiser went up like the Fourth of July, and somehow that is your fault too.";
            break;
    }
    // For a stash case this gives the story, then "##", then the lines for that charge. A new case
    // gets the same ending by filling `s` and breaking.
    return s + "##" + charge_lines(charge_of(c));
}

// The switch has no default label, so a compiler that checks enum switches can point out a new
// Charge_Case that has no remark yet.
std::string inmate_remark(Charge_Case c) {
    switch (c) {
        case Charge_Case::stash:
            return "Your cellmate asks whether you brought any of that weed with you. You didn't. He takes it "
                   "personally.";
        case Charge_Case::running_with_cash:
            return "Word gets around that you had a pile of cash. Suddenly everybody on the block wants to be "
                   "your friend.";
        case Charge_Case::running_with_weed:
            return "Word gets around that you ran from the cops with a car full of weed. Your cellmate wants to "
                   "know where you buy it, and whether you deliver.";
        case Charge_Case::running_empty:
            return "The block heard you ran from the cops with nothing on you. They call you Speedy, and not "
                   "kindly.";
        case Charge_Case::fight:
            return "The guys on the block take one look at your black eyes and can't decide whether you're tough "
                   "or stupid. They're leaning toward stupid.";
        case Charge_Case::shooting:
            return "Word is out that you shot it out with the cops. The other inmates give you mad respect, and "
                   "the bottom bunk.";
        // A case won by the lawyer has no remark, so it falls through to the empty string below.
        case Charge_Case::lawyer: break;
    }
    return "";
}

// For a reading where Charge_Reading::lawyer is set while `last` still names a charge. The lawyer
// text of charge_story would not fit there, because it says the prosecutor had to let the player
// walk.
std::string lawyer_beside_charge_story() {
    return "Your lawyer gets the cash thrown out: a search like that would never hold up in court over the "
           "money. He hands it back, less his 15% fee.##The weed is another story. That charge stands.";
}

std::string court_opening() {
    return "All rise! All persons having business before the Superior Court of the State of California, draw near "
           "and give your attention. Court is now in session.";
}

std::string judge_takes_story(double bribe) {
    return "The judge weighs the envelope with " + Money(bribe) +
           " in it, and slides it under his robe with a tiny smile. Justice is blind, but it can count.";
}

// The $500 is spelled out in the text and not taken from contempt_fine, which holds the same
// figure; change the two together.
std::string judge_contempt_story() {
    return "The judge is not happy. He bangs his gavel, finds you in contempt of court and fines you $500 on the "
           "spot. The bailiff makes change.";
}

std::string jury_takes_story(double bribe) {
    return "During a bathroom break the jury foreman pockets the " + Money(bribe) +
           " and promises you a NOT GUILTY verdict. He winks. The other eleven will come around.";
}

std::string jury_refuses_story() {
    return "The jury foreman says he cannot in good conscience take such a bribe. Twelve jurors must find the "
           "truth, he says, and besides, that is not nearly enough for everybody.";
}

// Each known verdict returns the shared entrance followed by its own ruling, so the judge comes in
// the same way whatever the outcome.
std::string verdict_story(Verdict v) {
    const std::string entrance = "The judge enters, everybody rises, and he clears his throat.##";
    switch (v) {
        // The sum is fixed wording and does not follow the player's cash: somebody holding $12,000
        // still reads $20,000. It matches guilty_fine and must be kept in step with it.
        case Verdict::guilty:
            return entrance + "A jury of your peers finds you GUILTY. You are sentenced to a prison term of no less "
                              "than 3 years. The law confiscates your wheels, your weapons and $20,000 for fines and "
                              "fees. Your stash has vanished from the evidence room, as stashes do. In essence, "
                              "you are dead to the world.";
        case Verdict::affluenza:
            return entrance + "The judge declares the defendant a victim of circumstance: NOT GUILTY, by reason of "
                              "affluenza. You are free to go.";
        case Verdict::jury_rigged:
            return entrance + "At a loss as to how or why, the judge announces that a jury of your peers finds you "
                              "NOT GUILTY. You are free to go.";
    }
    // Reached only by a value outside the three enumerators. Without a return here such a value
    // would run off the end of the function, which is undefined behaviour.
    return entrance;
}

}  // namespace zv
