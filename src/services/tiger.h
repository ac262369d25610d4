#pragma once
// rm_tiger: behind the store's keypad waits Thornbuckle. "Feed the Kitty" with the diner's take-away sushi
// and the weapons store opens; without it the tiger eats, and a life is lost.
#include <string>

#include "engine/runtime/sequence.h"

namespace zv {

class Game;

namespace tiger_text {
inline constexpr std::string_view no_treats =
    "You don't have any treats to feed Thornbuckle?  That's...really...unfortunate.";
std::string jaws();
}  // namespace tiger_text

// But_Feed_Tiger, on release.
void Feed_Tiger(Game& g);
const Sequence& tl_Tiger_Fed();
const Sequence& tl_Tiger_Kill();

void add_tiger_screen(Game& g);

}  // namespace zv
