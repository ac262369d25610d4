#include "state/game_state.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/runtime/instance.h"
#include "engine/runtime/number_text.h"
#include "engine/runtime/runtime.h"
#include "engine/store/ini_file.h"

namespace zv {

void Instance_Ref::set(const Instance* i) { serial = i ? i->serial() : 0; }

Instance* Instance_Ref::get(const Runtime& rt) const {
    if (serial == 0) return nullptr;
    for (Instance* i : rt.all_instances())
        if (i->serial() == serial) return i;
    return nullptr;
}

void Reset_Game_State(Game_State& s) {
    Game_State fresh;
    fresh.player_name = std::move(s.player_name);
    fresh.length = s.length;
    fresh.vigorish = s.vigorish;
    s = std::move(fresh);
}

namespace {

#define ZV_FIELD(name) Game_Field{#name, &Game_State::name}

constexpr auto field_table = std::to_array<Game_Field>({
    ZV_FIELD(cash), ZV_FIELD(debt), ZV_FIELD(banked), ZV_FIELD(vigorish), ZV_FIELD(loan_due_date),
    ZV_FIELD(stash), ZV_FIELD(pockets), ZV_FIELD(weapon_id), ZV_FIELD(threads_id), ZV_FIELD(transport_id),
    ZV_FIELD(weapon), ZV_FIELD(threads), ZV_FIELD(transport), ZV_FIELD(real_value), ZV_FIELD(trans_value),
    ZV_FIELD(total_price), ZV_FIELD(low_price), ZV_FIELD(high_price), ZV_FIELD(price_gas), ZV_FIELD(fined),
    ZV_FIELD(bail), ZV_FIELD(taxed), ZV_FIELD(trip_arrival),

    ZV_FIELD(cur_cty), ZV_FIELD(prv_cty), ZV_FIELD(nxt_loc), ZV_FIELD(inbetween), ZV_FIELD(samelist),
    ZV_FIELD(day), ZV_FIELD(length), ZV_FIELD(hours_driven), ZV_FIELD(odometer), ZV_FIELD(trip_miles),
    ZV_FIELD(travel_time), ZV_FIELD(fuel_cost_per_trip), ZV_FIELD(cur_room), ZV_FIELD(prv_room),
    ZV_FIELD(atm_return_room),

    ZV_FIELD(player_name), ZV_FIELD(difficulty), ZV_FIELD(level), ZV_FIELD(lives), ZV_FIELD(health),
    ZV_FIELD(score), ZV_FIELD(gamename), ZV_FIELD(music_on), ZV_FIELD(vibration),

    ZV_FIELD(itemIndex), ZV_FIELD(game_ended), ZV_FIELD(msg_ok), ZV_FIELD(new_high_score), ZV_FIELD(picked),
    ZV_FIELD(wiggle), ZV_FIELD(mouseover_quit), ZV_FIELD(mouseover_save), ZV_FIELD(mouseover_help),
    ZV_FIELD(mouseover_music), ZV_FIELD(help_from), ZV_FIELD(money), ZV_FIELD(tl), ZV_FIELD(cash_label), ZV_FIELD(titlebar_label),
    ZV_FIELD(bank_memo), ZV_FIELD(cops_memo), ZV_FIELD(court_memo), ZV_FIELD(diners_memo), ZV_FIELD(gangs_memo),
    ZV_FIELD(irs_memo), ZV_FIELD(jail_memo), ZV_FIELD(loansharks_memo),

    ZV_FIELD(cooperate), ZV_FIELD(bribe_cops), ZV_FIELD(punched), ZV_FIELD(search), ZV_FIELD(run_from_cops),
    ZV_FIELD(run_and_toss), ZV_FIELD(fight_cops), ZV_FIELD(gunfight_cops), ZV_FIELD(shot_by_cops),
    ZV_FIELD(shot_dead), ZV_FIELD(bitten_by_police_dog), ZV_FIELD(freedom_bribe), ZV_FIELD(freedom_coop),
    ZV_FIELD(freedom_rat),
    ZV_FIELD(busted_cash), ZV_FIELD(busted_stash), ZV_FIELD(busted_fight), ZV_FIELD(busted_shooting),
    ZV_FIELD(busted_running), ZV_FIELD(jail), ZV_FIELD(judge_rigged), ZV_FIELD(jury_rigged),
    ZV_FIELD(no_bribe_judge), ZV_FIELD(read_verdict), ZV_FIELD(notguilty), ZV_FIELD(jolt),
    ZV_FIELD(fight_gangs), ZV_FIELD(gunfight_gangs), ZV_FIELD(run_from_gangs), ZV_FIELD(fight_finished),
    ZV_FIELD(fire_3), ZV_FIELD(shot_by_gangs), ZV_FIELD(stabbed_by_gangs),
    ZV_FIELD(fight_sharks), ZV_FIELD(run_from_sharks), ZV_FIELD(pay_debt), ZV_FIELD(pay_later),
    ZV_FIELD(pay_now), ZV_FIELD(tasered), ZV_FIELD(beaten_by_sharks), ZV_FIELD(beaten_by_bigal),
    ZV_FIELD(sushi_to_go), ZV_FIELD(tiger_fed), ZV_FIELD(tiger_kill),

    ZV_FIELD(init_hash), ZV_FIELD(tally_hash), ZV_FIELD(products_hash), ZV_FIELD(stock_hash),
    ZV_FIELD(city_hash), ZV_FIELD(county_hash), ZV_FIELD(real_hash), ZV_FIELD(diner_hash), ZV_FIELD(club_hash),
    ZV_FIELD(clinic_hash), ZV_FIELD(trans_hash),
});

#undef ZV_FIELD

const std::unordered_map<std::string_view, const Game_Field*>& field_index() {
    static const auto index = [] {
        std::unordered_map<std::string_view, const Game_Field*> m;
        for (const Game_Field& f : field_table) m.emplace(f.name, &f);
        return m;
    }();
    return index;
}

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

std::span<const Game_Field> game_fields() { return field_table; }

const Game_Field* find_game_field(std::string_view name) {
    const auto& index = field_index();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

std::optional<std::string> game_field_text(const Game_State& s, std::string_view name) {
    const Game_Field* f = find_game_field(name);
    if (!f) return std::nullopt;
    return std::visit(Overload{
                          // As the data files hold numbers: 0.075 stays 0.075, not the two-decimal 0.07.
                          [&](double Game_State::*m) { return ini_number_text(s.*m); },
                          [&](std::string Game_State::*m) { return s.*m; },
                          [&](Instance_Ref Game_State::*m) {
                              return (s.*m).serial ? std::to_string((s.*m).serial) : std::string();
                          },
                          [&](std::vector<std::string> Game_State::*m) {
                              std::string out;
                              for (const std::string& w : s.*m) out += (out.empty() ? "" : ",") + w;
                              return out;
                          },
                      },
                      f->member);
}

bool set_game_field(Game_State& s, std::string_view name, std::string_view text) {
    const Game_Field* f = find_game_field(name);
    if (!f) return false;
    if (auto* num = std::get_if<double Game_State::*>(&f->member)) {
        double v = 0;
        if (!parse_number(std::string(text), v)) return false;
        s.**num = v;
        return true;
    }
    if (auto* str = std::get_if<std::string Game_State::*>(&f->member)) {
        s.**str = std::string(text);
        return true;
    }
    return false;
}

}  // namespace zv
