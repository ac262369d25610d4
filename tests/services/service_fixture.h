#pragma once
// A new game in Downtown LA with ways to walk into the money services and read what their screens show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "market/location_fixture.h"
#include "support/shots.h"
#include "ui/ui_defaults.h"
#include "ui/ui_listbox_ext_diner.h"

namespace zv::test {

class Service_Fixture : public ::testing::Test, public Location_Fixture {
  protected:
    // Goes to a screen and checks it is the one shown.
    void go(const std::string& screen) {
        open(screen);
        ASSERT_EQ(f.h().screen(), screen);
    }
    // Presses a button and lets the screen it asks for open.
    void press(const std::string& button) {
        ASSERT_TRUE(f.h().click(button)) << "no " << button << " on " << f.h().screen();
        f.h().frames(3);
    }
    // The k-th list of a counter (from 1): the memo, the player's list, then the other.
    ui_listbox_ext_Diner& list(int k) {
        auto* l = dynamic_cast<ui_listbox_ext_Diner*>(f.h().find("ui_listbox_ext_Diner", k));
        if (!l) throw std::runtime_error("no list " + std::to_string(k) + " on " + f.h().screen());
        return *l;
    }
    // The rows of a list that show something, as "name|price".
    std::vector<std::string> shown(int k) {
        std::vector<std::string> out;
        for (const auto& row : list(k).table)
            if (!row.empty() && !row[0].empty()) out.push_back(row[0] + "|" + (row.size() > 2 ? row[2] : ""));
        return out;
    }
    // The memo's text as wrapped, lines joined by blanks.
    std::string memo() {
        f.h().frames(1);
        std::string text;
        for (std::string line : list(1).items) {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!line.empty()) text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }
    // A speech as the memo shows it: its line breaks become blanks.
    static std::string flat(std::string text) {
        for (char& c : text)
            if (c == '#') c = ' ';
        std::string out;
        for (char c : text)
            if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
        return out;
    }
    // Clicks the line of item n of list k, as the player would.
    void choose(int k, int n) {
        ui_listbox_ext_Diner& l = list(k);
        f.h().frames(1);
        const double top = n == 0 ? 0 : l.itemspos.at(static_cast<std::size_t>(n - 1));
        const double bottom = l.itemspos.at(static_cast<std::size_t>(n));
        ASSERT_GT(bottom, top) << "item " << n << " takes no room";
        // A row below the fold is scrolled up first, as the player would drag it.
        if (bottom + l.scroll_offset() > l.height()) {
            l.set_scroll_offset(std::max(l.bottom_limit(), -top));
            f.h().frames(1);
        }
        f.h().click_at(l.x + 40, l.y + l.scroll_offset() + (top + bottom) / 2);
        f.h().frames(4);
        ASSERT_EQ(f.state().itemIndex, n);
    }
    std::string text_of(const std::string& kind) {
        auto* l = dynamic_cast<ui_defaults*>(f.h().find(kind));
        return l ? l->uiTextValue : "<none>";
    }
    double tally_number(const std::string& key) { return std::stod(ini(tally_ini, "TALLY", key)); }
    void shot(const std::string& name) { EXPECT_TRUE(f.h().screenshot(shot_path(name).string())); }
};

}  // namespace zv::test
