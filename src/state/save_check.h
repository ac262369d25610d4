#pragma once
// What a load takes from a save is checked against what the game itself can leave there, before any of it
// is used: a save whose digests match may still come from a faulty writer or a careful hand. Each check
// names the file it read, so the refusal names the file that failed.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/protected_map.h"

namespace zv {

// The screens a game can be saved on: those that show the Save button when they open. A save names one of
// them in CUR_ROOM.
std::span<const std::string_view> save_rooms();
bool is_save_room(std::string_view screen);

struct Save_Fault {
    std::string_view file;  // the game file (or Glob.dat) whose content no game could have left
    std::string what;       // for the developer: which value, and what it held
};

// `globals` is the saved map; `files` holds the restored bytes of the save's files by name (a file the save
// has no copy of is absent); `is_place` tells the names of the twelve places. nullopt when every value is one
// the game can produce.
std::optional<Save_Fault> Check_Saved_Game(const Value_Map& globals,
                                           const std::vector<std::pair<std::string_view, std::string>>& files,
                                           bool (*is_place)(std::string_view));

}  // namespace zv
