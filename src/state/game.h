#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "assets/sounds.h"
#include "engine/engine.h"
#include "engine/store/data_store.h"
#include "engine/store/ini_file.h"
#include "state/game_state.h"
#include "state/ledger.h"

namespace zv {

// Where the game's files are: the shipped, read-only folder and the writable one above it.
struct Game_Paths {
    std::filesystem::path writable;
    std::filesystem::path shipped;
    // The rendered music; empty: find_music().
    std::filesystem::path music{};
};

// The shipped data folder beside the binary (the build tree), or in ../share/zorvane beside the binary's folder
// (installed), so that an installed tree runs wherever it is put.
std::filesystem::path find_shipped_data();
// The music the build rendered, found the same way.
std::filesystem::path find_music();

class Game;

// What the state's routines need from the subsystems above it. src/state includes none of them: the list of
// screens (add_game_screens, in src/app) fills every one of them in before a routine can call it.
struct State_Hooks {
    // The start-up pass's first market: the pounds, then the prices. False when the guard stopped it.
    bool (*roll_market)(Game& g) = nullptr;
    // A load has restored the fields: the title bar names the loaded player, level and length.
    void (*fields_restored)(Game& g) = nullptr;
    // The strains a difficulty shows.
    int (*product_count)(double difficulty) = nullptr;
    // Whether a text names one of the twelve places, and whether that place is up north.
    bool (*is_place)(std::string_view text) = nullptr;
    bool (*is_county)(std::string_view place) = nullptr;
};

// The one context of a running game: everything that changes is reached from here. Routines are free functions
// over Game&; game objects keep a reference to their Game.
class Game {
  public:
    Game(Engine& engine, const Game_Paths& paths);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Engine& engine;
    Data_Store store;
    Ini_Store ini{store};
    Game_State state;
    Ledger ledger;
    Sound_Table sounds;
    State_Hooks hooks;
    bool desktop = true;  // the kind of build: desktop, or phone
    // True from rm_init until its start-up pass has run: that pass is a program start, not a new game's.
    bool program_starting = true;
    // The saved fields as the last save or load left them (Unsaved_Play); taken at the end of the frame
    // of the save or load while `play_saved_pending`.
    std::optional<std::string> play_saved;
    bool play_saved_pending = false;

    Runtime& rt() { return engine.runtime; }
    Dialogs& dialogs() { return engine.dialogs; }
    Random& random() { return engine.random; }
    Audio& audio() { return engine.audio; }
    Canvas& canvas() { return engine.canvas; }

    // A game field as text, by its name, for scripts and tests; nullopt for an unknown name.
    std::optional<std::string> field(const std::string& name) const;
    // Sets a number or text field by name from text; false (nothing changed) when that cannot be done.
    bool set_field(const std::string& name, const std::string& text);
};

}  // namespace zv
