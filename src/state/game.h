#pragma once
#include <filesystem>
#include <optional>
#include <string>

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
