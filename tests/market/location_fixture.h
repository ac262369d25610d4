#pragma once
// A new game standing on a location screen, with ways to prepare its files through the guard.
#include <string>

#include "engine/runtime/number_text.h"
#include "state/game_files.h"
#include "state/guarded_ini.h"
#include "support/game_fixture.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv::test {

class Location_Fixture {
  public:
    Location_Fixture() : f(options()) {
        f.put_working(std::string(newgame_dat), "\n");
        f.start();
        f.boot();
        // The opening thought is tested on its own: the first location screen would think it at once.
        f.state().msg_ok = 0;
        f.h().frames(2);
    }

    // Writes one key the way the game does, so the guard's digests stay true.
    void set(std::string_view file, const std::string& section, const std::string& key, const std::string& value) {
        if (!Guarded_Ini_Open(f.g(), file)) throw std::runtime_error("guard refused " + std::string(file));
        f.g().ini.write_string(section, key, value);
        if (!Guarded_Ini_Close(f.g(), file)) throw std::runtime_error("cannot write " + std::string(file));
    }
    void set(std::string_view file, const std::string& section, const std::string& key, double value) {
        set(file, section, key, num_text(value));
    }
    void tally(const std::string& key, double v) { set(tally_ini, "TALLY", key, v); }
    void tally(const std::string& key, const std::string& v) { set(tally_ini, "TALLY", key, v); }
    // A stash slot: strain, pounds and the average paid.
    void slot(int k, const std::string& strain, double pounds, double paid) {
        const std::string key = std::to_string(k);
        set(products_ini, "DopesStash", key, strain);
        set(products_ini, "DopesStashPounds", key, pounds);
        set(products_ini, "DopesStashPaids", key, paid);
    }

    // Chooses row n of the screen's list drawn by `routine`, as a click on it does, and lets it draw.
    void choose_row(std::string_view routine, int n) {
        for (Instance* i : f.rt().instances_of("ui_listbox_ext_Diner")) {
            auto* l = static_cast<ui_listbox_ext_Diner*>(i);
            if (l->uiCustomDrawScript != routine) continue;
            l->itemindex = n;
            f.h().frames(1);
            return;
        }
        throw std::runtime_error("no list drawn by " + std::string(routine) + " on " + f.rt().screen());
    }
    // Reopens the screen on its stored lists, as a trade does, so that it shows files changed behind it.
    void reopen() {
        f.state().samelist = 1;
        f.rt().restart_screen();
        f.h().frames(2);
    }

    // Opens a screen as the player would arrive at it, and lets it draw once.
    void open(const std::string& screen) {
        f.rt().goto_screen(screen);
        f.h().frames(2);
    }
    std::string ini(std::string_view file, const std::string& section, const std::string& key) {
        return f.ini(std::string(file), section, key).value_or("<missing>");
    }
    std::string last_message() { return f.dialogs().last_message(); }
    std::string last_box() {
        const auto& log = f.dialogs().log();
        return log.empty() ? "" : log.back();
    }

    Game_Fixture f;

  private:
    static Game_Fixture::Options options() {
        Game_Fixture::Options o;
        o.start = false;
        return o;
    }
};

}  // namespace zv::test
