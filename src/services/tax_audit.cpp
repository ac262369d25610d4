#include "services/tax_audit.h"

#include <cmath>

#include "assets/irs_art.h"
#include "engine/runtime/number_text.h"
#include "state/difficulty.h"

namespace zv {

double levy_rate(double difficulty) {
    const double d = known_difficulty(difficulty);
    if (d == 1) return 0.10;
    if (d == 3) return 0.28;
    if (d == 4) return 0.34;
    return 0.19;
}

double levy_fine(double banked, double difficulty) { return std::ceil(banked * levy_rate(difficulty)); }

bool levy_due(int r, double banked) { return r > 89 && banked >= levy_floor; }

std::string tax_agent_introduction() {
    return "Agent " + std::string(tax_agent_name) +
           ", Federal Tax Authority, audit division. Please, sit down. I'm here to ruin your day, and I am "
           "very good at my job.";
}

std::string tax_agent_speech(double fined, std::string_view player_name) {
    const std::string who = player_name.empty() ? "yours" : std::string(player_name);
    return "I'm Agent " + std::string(tax_agent_name) +
           " of the Federal Tax Authority, and I'm here to ruin your day.# #The name " + who +
           " was flagged by our computer for a random audit of income. Very random. It only picks people with "
           "large cash deposits. Your federal tax payments on those deposits are overdue, and you have no "
           "visible means of support: no trust fund, no job, no business income. Not even a lemonade stand.# #"
           "Confiscation for back taxes and penalties has been approved. A fine in the amount of $" +
           num_text(std::round(fined)) +
           ".00 has been seized from your bank account.# #Your government thanks you for your cooperation. "
           "Have a nice day.";
}

}  // namespace zv
