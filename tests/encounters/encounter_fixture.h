#pragma once
// A game standing on an encounter screen, with the memo read as a player reads it.
#include <string>

#include "market/location_fixture.h"
#include "state/game.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv::test {

class Encounter_Fixture {
  public:
    // The memo's lines joined as one text, the wrapping undone.
    std::string memo(const Instance_Ref& box) {
        auto* m = dynamic_cast<ui_listbox_ext_Diner*>(box.get(l.f.rt()));
        if (!m) return "<none>";
        std::string all;
        for (const auto& line : m->items) {
            if (!all.empty() && all.back() != ' ') all += ' ';
            all += line;
        }
        std::string out;
        for (char c : all)
            if (c != ' ' || out.empty() || out.back() != ' ') out += c;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    bool shown(const std::string& kind) { return l.f.rt().exists(kind); }
    void choose(const std::string& button) {
        if (!l.f.h().click(button)) throw std::runtime_error("no " + button + " on " + l.f.h().screen());
    }
    // "Continue", and the frames for the story to go on.
    void go_on(int frames = 4) {
        choose("But_Continue");
        l.f.h().frames(frames);
    }
    void frames(int n) { l.f.h().frames(n); }
    std::string screen() { return l.f.h().screen(); }
    Game_State& s() { return l.f.state(); }
    std::string tally(const std::string& key) { return l.ini("Tally.ini", "TALLY", key); }
    std::string file(const std::string& name) { return *l.f.g().store.read(name); }

    Location_Fixture l;
};

}  // namespace zv::test
