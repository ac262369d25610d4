#pragma once
// What an encounter takes from the player before a death or after a verdict: each routine changes the
// data files at once, through the guard, and stops at the first file the guard refuses.
namespace zv {

class Game;

// Half the cash on rm_cops (not rounded), all of it on rm_gangs, nothing elsewhere; CASH is written.
void Strip_Cash(Game& g);
// Only the basic clothes are kept; the pockets stay as they were.
void Strip_Threads(Game& g);
// Every weapon but the fists; WEAPON = 0.
void Strip_Weapons(Game& g);
// The current vehicle, and the pockets it gave; TRANSPORT = 0.
void Strip_Wheels(Game& g);
// Every stash slot becomes "Empty" with nothing paid and no pounds; STASH = 0.
void Strip_Weed(Game& g);

}  // namespace zv
