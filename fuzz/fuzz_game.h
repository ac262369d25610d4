#pragma once
// One headless game for the fuzz targets that need the store and the screens. It is made once per process
// and set back before every input: fresh fields, an empty writable folder (a scratch folder, in memory where
// the system has one, so that a million writes cost no disk), no boxes remembered.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/game.h"

namespace zv::fuzz {

Game& fresh_game();

// The input cut at every line that is exactly "--" into at most `parts` pieces (the last takes the rest).
std::vector<std::string> split_parts(std::string_view data, std::size_t parts);

}  // namespace zv::fuzz
