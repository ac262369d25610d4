#pragma once
// The 24 Hour Emergency Clinic: health for money, money for plasma. Clinic.ini keeps the treatments and what
// was bought on this visit; the visit is closed by "Street".
#include <optional>
#include <string>
#include <string_view>

#include "services/counter_screen.h"
#include "state/screen_names.h"

namespace zv {

class Game;

inline constexpr double plasma_price = 25;

namespace clinic_text {
inline constexpr std::string_view plasma_question = "Are you sure you want to sell a pint of plasma for $25?";
inline constexpr std::string_view juice = "Be sure to drink some juice or a saline drink before you leave.";
inline constexpr std::string_view week = "Wait at least a week before donating plasma again.  Thank-you.";
}  // namespace clinic_text

// "Hospital Bill" (bought this visit) and "Health Care" (every treatment), one row per treatment number;
// nullopt when the guard stopped it.
struct Clinic_Lists {
    Counter_Rows bill, care;
};
std::optional<Clinic_Lists> Read_Clinic_Lists(Game& g);
// How a treatment of `points` reads in the lists.
std::string treatment_label(double points);

// But_Clinic_Pay: treatment itemIndex, once per visit.
void Clinic_Pay(Game& g);
// But_Clinic_Give: a pint for $25 and a tenth of the health.
void Sell_Plasma(Game& g);
// "Street" from the clinic: the bill is cleared and the heartbeat stops. False when the guard stopped it.
bool Settle_Clinic(Game& g);

std::string nurse_speech();
std::string nurse_greeting();
std::string nurse_joke(Game& g);

}  // namespace zv
