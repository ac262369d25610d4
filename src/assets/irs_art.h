#pragma once
// rm_irs' scene: the audit division working late, its agent behind a desk of other people's money.
#include <string_view>

#include "engine/gfx/canvas.h"

namespace zv {

// The agent's name, as his desk plate and his speech give it.
inline constexpr std::string_view tax_agent_name = "Dwight Pettibone";

Image make_tax_office(Canvas& c);

}  // namespace zv
