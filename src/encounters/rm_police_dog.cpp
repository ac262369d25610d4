// rm_police_dog: a caught runner meets the dog. No words, only bites, until the cops call it off and take
// the player to jail.
#include "assets/police_art.h"
#include "encounters/effects.h"
#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "encounters/police_rules.h"
#include "encounters/police_stop.h"
#include "market/travel.h"
#include "state/game.h"
#include "state/screen_names.h"

namespace zv {

namespace {

void show_flash(Game& g, Flash f) {
    switch (f) {
        case Flash::scene: Turn_BG_to_Background(g); break;
        case Flash::red: Turn_BG_Red(g); break;
        case Flash::yellow: Turn_BG_Yellow(g); break;
        case Flash::blue: Turn_BG_Blue(g); break;
        case Flash::black: Turn_BG_Black(g); break;
    }
}

// A random pick and the round decide the bite. dog_bite turns both into a flash and a cost, and
// the cost is negated because Check_Health takes a signed change: a cost of 3 is passed on as -3.
void bite(Game& g, bool last_round) {
    // Copied into a vector once, on the first bite, because the picker is handed a vector and the
    // table does not change between bites.
    static const std::vector<int> picks(std::begin(dog_bite_picks), std::end(dog_bite_picks));
    const Dog_Bite b = dog_bite(g.random().pick(picks), last_round);
    show_flash(g, b.flash);
    View_Jolt(g);
    Check_Health(g, -b.cost);
}

void bite_step(Game& g, Sequence_Owner&) { bite(g, false); }

}  // namespace

// Step 0 only jolts the view, steps 1 to 20 bite once each, and step 21 adds two bites with
// last_round set, so a full run makes 22 bites.
const Sequence& tl_Police_Dog() {
    static const Sequence s = encounter_sequence("tl_Police_Dog", {
        {0, [](Game& g, Sequence_Owner&) { View_Jolt(g); }},
        {1, bite_step},   {2, bite_step},   {3, bite_step},   {4, bite_step},   {5, bite_step},
        {6, bite_step},   {7, bite_step},   {8, bite_step},   {9, bite_step},   {10, bite_step},
        {11, bite_step}, {12, bite_step}, {13, bite_step}, {14, bite_step}, {15, bite_step},
        {16, bite_step}, {17, bite_step}, {18, bite_step}, {19, bite_step}, {20, bite_step},
        {21, [](Game& g, Sequence_Owner&) {
             View_Jolt(g);
             Turn_BG_to_Background(g);
             if (g.state.busted_running) {
                 // The chase flag is cleared along with the change of screen, so the jail does not
                 // start with the player still marked as running.
                 g.state.run_from_cops = 0;
                 g.rt().goto_screen(rm_jail);
             }
             bite(g, true);
             bite(g, true);
         }},
    });
    return s;
}

void add_police_dog_screen(Game& g) {
    add_encounter_screen(g, {
        .name = rm_police_dog,
        .scene = make_police_dog_scene,
        .memo_box = false,
        .triggers = {{tl_Police_Dog, false}},
        // Nobody saves a game with a dog on his leg.
        .corner_buttons = false,
        .corner_labels = false,
    });
}

}  // namespace zv
