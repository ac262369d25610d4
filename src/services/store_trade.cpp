/*
 * Carries out the trades of the clothing, weapons and car lot counters, and holds the keypad door
 * and the shopkeepers' lines. A trade takes the item from the chosen row or the one in use, reads
 * it from stock_ini, and then writes two files: tally_ini for money, pockets and the item in use,
 * stock_ini for the owned mark. Both go through the one g.ini, each under a guard whose failure
 * ends the routine. A finished trade restarts the screen.
 */
#include "services/store_trade.h"

#include <cmath>

#include "engine/store/ini_file.h"
#include "services/counter_screen.h"
#include "market/money.h"
#include "state/cents.h"
#include "state/game.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "state/tally.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv {

namespace {

constexpr double holy_man = 4;

void tell(Game& g, std::string_view text) { g.dialogs().message(std::string(text)); }

// POCKETS less what the item gave, never a fraction of a pocket below one.
double pockets_after_loss(double pockets, double loss) {
    // From 5 pockets, a loss of 4.5 leaves 0.5, which becomes 0; a loss larger than the count also
    // gives 0, not a negative number.
    const double left = pockets - loss;
    return left < 1 ? 0 : left;
}

}  // namespace

std::optional<Store_Counter> counter_of_screen(std::string_view screen) {
    if (screen == rm_store_threads) return Store_Counter::threads;
    if (screen == rm_store_weapons) return Store_Counter::weapons;
    if (screen == rm_wheels) return Store_Counter::carlot;
    return std::nullopt;
}

Gear_Group group_of(Store_Counter counter) {
    switch (counter) {
        case Store_Counter::threads: return Gear_Group::threads;
        case Store_Counter::weapons: return Gear_Group::weapons;
        case Store_Counter::carlot: break;
    }
    return Gear_Group::transports;
}

std::string already_owned_message(std::string_view name) {
    return "Sorry, only one " + std::string(name) + " to a customer and you already have one.";
}

std::string buy_back_question(std::string_view name, double offer) {
    return "We'll buy your " + std::string(name) + " back for " + Money(offer) + ".  Now how'd that be?";
}

// A price of 19,000 gives 9,500 and a price of 25 gives 12.
double buy_back_offer(double price) { return std::floor(price / 2); }

bool Read_Counter_Tally(Game& g) {
    Game_State& s = g.state;
    // The guard stands until the function returns, so all the reads happen while it is held; when
    // it fails, no field has been touched.
    Guarded_Read tally(g, tally_ini);
    if (!tally) return false;
    const Ini_Store& ini = g.ini;
    // Each field's present value is handed in as the fallback, so a key the file lacks leaves that
    // field as it was.
    set_money(s.cash, ini.read_number(tally_section, "CASH", s.cash));
    s.pockets = ini.read_number(tally_section, "POCKETS", s.pockets);
    s.stash = ini.read_number(tally_section, "STASH", s.stash);
    set_money(s.banked, ini.read_number(tally_section, "BANK", s.banked));
    set_money(s.debt, ini.read_number(tally_section, "DEBT", s.debt));
    s.day = ini.read_number(tally_section, "DAY", s.day);
    s.length = ini.read_number(tally_section, "GAMELENGTH", s.length);
    s.weapon_id = ini.read_number(tally_section, "WEAPON", s.weapon_id);
    s.transport_id = ini.read_number(tally_section, "TRANSPORT", s.transport_id);
    s.threads_id = ini.read_number(tally_section, "THREADS", s.threads_id);
    return true;
}

void Store_Door(Game& g) {
    const auto answer = g.dialogs().text(std::string(store_text::keypad), "");
    // A box closed without an answer takes the same way as a wrong password. The answer may be
    // empty, so it is tested before it is compared.
    if (answer && *answer == store_password)
        g.rt().goto_screen(rm_tiger);
    else
        g.rt().restart_screen();
}

void Store_Buy(Game& g, Store_Counter counter) {
    Game_State& s = g.state;
    if (s.difficulty == holy_man && counter == Store_Counter::threads) return tell(g, store_text::holy_no_clothes);
    if (s.difficulty == holy_man && counter == Store_Counter::weapons) return tell(g, store_text::holy_no_violence);

    // Only a line seen chosen on this counter: nothing chosen here buys nothing.
    const auto n = item_number(chosen_row(g.rt(), counter == Store_Counter::carlot ? carlot_routine : counter_routine));
    if (!n) return;
    const Gear_Group group = group_of(counter);
    Guarded_Read catalogue(g, stock_ini);
    if (!catalogue) return;
    // Both tests look into the stock file, so they are made while the catalogue is open; the
    // refusals that use them wait until the item is known.
    const bool dressed = counter == Store_Counter::threads && threads_worn(g.ini) >= fully_dressed_count;
    const bool driving = counter == Store_Counter::carlot && has_vehicle(g.ini);
    const Stock_Item item = read_stock_item(g.ini, group, *n);
    // Closed here because the message boxes and the tally guard come next, and both files are
    // opened on the same g.ini.
    catalogue.close();
    if (!item.listed) return;
    // Item 0 is what everybody has; it is not for sale even when, like the fists, it is not marked owned.
    if (*n == 0 && item.owned != 1) return;

    // The owned test comes first, so picking something already worn gets that answer even when the
    // player is fully dressed.
    if (item.owned == 1) return tell(g, already_owned_message(item.name));
    if (dressed) return tell(g, store_text::fully_dressed);
    if (driving) return tell(g, store_text::one_vehicle);

    // Cash equal to the price is enough: 500 in hand buys an item at 500 and leaves 0.
    if (s.cash >= item.price) {
        Guarded_Write tally(g, tally_ini);
        if (!tally) return;
        add_money(s.cash, -item.price);
        Ledger_Note(g, Ledger_Kind::purchase, item.name, item.price);
        s.trans_value += item.price;
        g.ini.write_number(tally_section, "CASH", s.cash);
        // Clothing and vehicles bring pockets, weapons none. The count is taken afresh from the
        // file: 10 stored and an item of 4 make 14.
        if (group != Gear_Group::weapons) {
            s.pockets = g.ini.read_number(tally_section, "POCKETS", 0) + item.pockets;
            g.ini.write_number(tally_section, "POCKETS", s.pockets);
        }
        if (group == Gear_Group::weapons) {
            s.weapon_id = *n;
            g.ini.write_number(tally_section, "WEAPON", s.weapon_id);
        }
        if (group == Gear_Group::transports) {
            s.transport_id = *n;
            g.ini.write_number(tally_section, "TRANSPORT", s.transport_id);
        }
        // The payment is committed before the stock file is opened, so the item is marked owned
        // only once it has been paid for.
        if (!tally.commit()) return;
        Guarded_Write stock(g, stock_ini);
        if (!stock) return;
        set_owned(g.ini, group, *n, true);
        if (!stock.commit()) return;
    } else {
        tell(g, store_text::no_cash);
    }
    // Reached after a purchase and after the no-cash message; the refusals further up return with
    // the screen as it stands.
    g.rt().restart_screen();
}

void Store_Return(Game& g, Store_Counter counter) {
    Game_State& s = g.state;
    // Clothing ends here, which is why the rest can treat anything that is not a weapon as the
    // vehicle.
    if (counter == Store_Counter::threads) return tell(g, store_text::smells);
    const bool weapons = counter == Store_Counter::weapons;
    const double held = weapons ? s.weapon_id : s.transport_id;
    // Nothing in use, nothing to give back: selling the fists again and again would print money.
    if (held == 0) return;
    const auto n = item_number(held);
    if (!n) return;
    const Gear_Group group = group_of(counter);

    Guarded_Read catalogue(g, stock_ini);
    if (!catalogue) return;
    const Stock_Item item = read_stock_item(g.ini, group, *n);
    catalogue.close();
    const double offer = buy_back_offer(item.price);

    // Escape counts as a refusal, so leaving the box that way does not sell the item.
    if (g.dialogs().question(buy_back_question(item.name, offer), Escape_Means::no)) {
        if (weapons)
            s.weapon_id = 0;
        else
            s.transport_id = 0;
        // Store_Buy writes the tally first and the stock second; here the order is reversed. The
        // owned mark is taken off and committed before any cash is paid out, so an item that was
        // paid for cannot still be marked as owned.
        Guarded_Write stock(g, stock_ini);
        if (!stock) return;
        set_owned(g.ini, group, *n, false);
        if (!stock.commit()) return;
        Guarded_Write tally(g, tally_ini);
        if (!tally) return;
        // The file's number goes to 0, the value that the test on held above reads as nothing in
        // use.
        g.ini.write_number(tally_section, weapons ? "WEAPON" : "TRANSPORT", 0);
        add_money(s.cash, offer);
        Ledger_Note(g, Ledger_Kind::property_sold, item.name, offer);
        // Twice the offer stands for the price that Store_Buy added: 19,000 sold at 9,500 takes
        // off 19,000, and 25 sold at 12 takes off 24.
        s.trans_value -= 2 * offer;
        g.ini.write_number(tally_section, "CASH", s.cash);
        s.pockets = pockets_after_loss(g.ini.read_number(tally_section, "POCKETS", 0), item.pockets);
        g.ini.write_number(tally_section, "POCKETS", s.pockets);
        if (!tally.commit()) return;
    } else {
        tell(g, store_text::return_cancelled);
    }
    g.rt().restart_screen();
}

void Store_Toss(Game& g) {
    Game_State& s = g.state;
    const auto n = item_number(chosen_row(g.rt(), counter_routine));
    // Row 0 and no row both end here, before a file is opened.
    if (!n || *n == 0) return;
    Guarded_Write stock(g, stock_ini);
    if (!stock) return;
    // Nothing is written for an item that is not there; the scope's end closes the file.
    if (!read_stock_item(g.ini, Gear_Group::threads, *n).listed) return;
    set_owned(g.ini, Gear_Group::threads, *n, false);
    // The stock file is committed before the tally guard opens, because both work through the one
    // g.ini.
    if (!stock.commit()) return;
    // The pockets the item gave stay: only a count below one pocket is tidied to none.
    Guarded_Write tally(g, tally_ini);
    if (!tally) return;
    // The state takes the file's count whatever it is; the file is written only for a count below
    // 1, such as 0.5, which becomes 0 in both.
    s.pockets = g.ini.read_number(tally_section, "POCKETS", 0);
    if (s.pockets < 1) {
        s.pockets = 0;
        g.ini.write_number(tally_section, "POCKETS", 0);
    }
    if (!tally.commit()) return;
    g.rt().restart_screen();
}

std::string granny_chatter() {
    return "Well, hello again, sugar!  Have you two been introduced?  That big orange fellow is my kitty, "
           "Thornbuckle.  I named him after my favourite comedian, rest his soul, the man never got any "
           "respect.  Neither does my kitty, bless him.";
}

std::string granny_threads_welcome() {
    return "Come in, come in, don't let the sandbags scare you off! I'm Granny Vossel and this is my "
           "shop. Have a good look around: everything here has pockets, and a body in your line of work "
           "can never have enough pockets.##There's hot tea and fresh cookies back by the flash bangs and "
           "smoke grenades, help yourself.##Just mind where you put your feet, sweetie. My orange cat "
           "naps wherever he pleases and he does not care to have his tail stepped on. He's a dear, "
           "though. Loves his treats.";
}

std::string granny_weapons_welcome() {
    return "Well, look who made it past the door in one piece! If Thornbuckle likes you, you must be all "
           "right.##A few of these pieces carry modifications the law would frown on, and a few are "
           "honest antiques. Discretion is what this store is famous for, and the prices reflect it, "
           "dear.##Every piece goes out the door with two full magazines or two quick-load cylinders, "
           "on the house.##Oh, and if you're ever passing the fish market, Thornbuckle is awfully fond of "
           "fresh fish.";
}

std::string salesman_pitch() {
    return "Welcome to New Deal, friend! Look all you like, but mind the paint: you scratch it, you "
           "bought it, that's the rule on this lot.##Now listen, because I like your face I'm going to do "
           "something I never do. One time only, a discount my manager would fire me for, and it's good "
           "this afternoon and not one minute longer.##So what do you say? Are you ready to drive her "
           "home right now?";
}

std::string salesman_greeting() { return "Howdy, friend! I'm Dwayne."; }

std::string salesman_answer(double banked) {
    // Exactly 999,999 still gets the sour answer; 1,000,000 gets the fawning one.
    if (banked > 999999)
        return "Well, well, come right in, sir!  Can I get you a coffee, a cold drink, a foot rub?  For a "
               "customer of your standing only my very finest automobiles will do.  My, don't you look rich "
               "today!";
    return "Have we run your credit yet?  Are you pre-approved?  No?  Then let's you and me stick to the "
           "pre-owned vehicles, pal.  Take your time.  I'll be watching you from my office.  Closely.";
}

}  // namespace zv
