/*
 * Turns an encounter's table into a live screen and carries the player's clicks to the sequences
 * that tell the story. Opening lays the background layers, corner controls and memo first, then
 * the trigger objects, then the buttons. A choice button wakes its trigger by name, while Continue
 * looks up the sequence named in `tl` and resumes the matching object. Button strips and picture
 * slots sit in one persistent object that the encounter screens share.
 */
#include "encounters/encounter_screen.h"

#include <array>
#include <map>

#include "encounters/effects.h"
#include "encounters/encounter_sequence.h"
#include "frontend/corner_controls.h"
#include "market/location_screens.h"
#include "market/money.h"
#include "state/boot.h"
#include "state/game.h"
#include "ui/picture_slot.h"
#include "ui/ui_images.h"
#include "ui/ui_label.h"
#include "ui/ui_listbox_ext_diner.h"
#include "state/screen_names.h"

namespace zv {

namespace {

constexpr Color memo_navy = make_color(0, 0, 128);

// Pictures kept across screens in a hidden persistent object.
class Encounter_Art : public Instance {
  public:
    explicit Encounter_Art(Canvas& c) : Instance("Encounter_Art") {
        persistent = true;
        visible = false;
        using namespace encounter_layout;
        choice = make_plate_strip(c, choice_w, choice_h, ui_palette::purple);
        go_on = make_plate_strip(c, static_cast<int>(continue_button.w), static_cast<int>(continue_button.h),
                                 make_color(20, 90, 60));
        vibration = make_plate_strip(c, static_cast<int>(vibration_button.w), static_cast<int>(vibration_button.h),
                                     make_color(40, 40, 110));
    }
    void on_draw(Canvas&) override {}
    Image choice, go_on, vibration;
    // The scenes, each painted for the screen showing it and kept while shown.
    std::map<std::string, Picture_Slot, std::less<>> scenes;
};

// The first call creates the keeper and later calls find it. It is inactive, so the lookup passes
// true to reach it; otherwise each opening would create and paint another.
Encounter_Art& art(Game& g) {
    if (auto* a = dynamic_cast<Encounter_Art*>(g.rt().first_of("Encounter_Art", true))) return *a;
    auto& a = g.rt().create<Encounter_Art>(0, 0, g.canvas());
    a.set_active(false);
    return a;
}

// The memo's frame: a navy band with a yellow rim, drawn behind the box.
class Memo_Frame : public Instance {
  public:
    // For the standard memo rectangle the band spans (32, 284) to (928, 526), which leaves 4
    // pixels above Continue at y 530.
    explicit Memo_Frame(const Rect& r) : Instance("Memo_Frame"), r_(r) { set_depth(1); }
    void on_draw(Canvas& c) override {
        constexpr double band = 8;
        c.round_rect(r_.x - band, r_.y - band, r_.x + r_.w + band, r_.y + r_.h + band, 12, 12, memo_navy);
        c.round_rect(r_.x - band, r_.y - band, r_.x + r_.w + band, r_.y + r_.h + band, 12, 12, c_yellow, true);
        c.round_rect(r_.x - band + 2, r_.y - band + 2, r_.x + r_.w + band - 2, r_.y + r_.h + band - 2, 10, 10,
                     mix_color(c_yellow, memo_navy, 0.6), true);
    }

  private:
    Rect r_;
};

class Choice_Button : public Screen_Button {
  public:
    Choice_Button(Game& g, const Image& strip, const Encounter_Choice& c)
        : Screen_Button(encounter_choice_kind, strip, std::string(c.caption)), g_(g), choice_(c) {
        add_kind(c.button);
        // Out of jail or court, "Street" is the way back.
        if (c.button == "But_Street") focus_role = Focus_Role::back;
    }
    // `on_press` in the table picks which of the two events calls choose(), so one click acts
    // once.
    void on_press() override {
        Screen_Button::on_press();
        if (choice_.on_press) choose();
    }

  protected:
    void released() override {
        if (!choice_.on_press) choose();
    }

  private:
    // An empty name starts nothing and leaves the choices up, since only a sequence's step 0 hides
    // them. Waking the trigger is enough to start it: its sequence was attached at step 0,
    // running, when it was created.
    void choose() {
        const std::string_view trigger = choice_.chosen(g_);
        if (trigger.empty()) return;
        if (Instance* t = g_.rt().first_of(trigger, true)) t->set_active(true);
    }
    Game& g_;
    Encounter_Choice choice_;
};

void open_encounter_screen(Game& g, const Encounter_Screen& def) {
    using namespace encounter_layout;
    Runtime& rt = g.rt();
    // The ledger's encounters: who was met, told with how it ended back on the street.
    static const std::map<std::string_view, std::string_view> met = {
        {rm_cops, "police"}, {rm_gangs, "gang"}, {rm_sharks, "collectors"}};
    if (auto who = met.find(def.name); who != met.end()) Ledger_Encounter_Begins(g, who->second);
    if (def.name == rm_jail) Ledger_Jailed(g);
    Encounter_Art& a = art(g);
    auto scene = a.scenes.find(def.name);
    if (scene == a.scenes.end())
        scene = a.scenes.emplace(std::string(def.name), def.scene ? Picture_Slot(g.canvas(), def.scene) : Picture_Slot{})
                    .first;
    Lay_Encounter_Layers(g, scene->second.get());
    auto& layers = rt.backgrounds();
    // The loop stops before layer 4, so a fourth picture is ignored rather than laid over the red
    // flash. Each picture has its own slot, keyed by the screen's name plus "#1" to "#3". The
    // layers must already be laid, because this only swaps their images.
    for (std::size_t k = 0; k < def.pictures.size() && k + 1 < layer_red; ++k) {
        const std::string key = std::string(def.name) + "#" + std::to_string(k + 1);
        auto picture = a.scenes.find(key);
        if (picture == a.scenes.end()) picture = a.scenes.emplace(key, Picture_Slot(g.canvas(), def.pictures[k])).first;
        layers[k + 1].image = picture->second.get();
    }

    Ensure_Corner_Controls(g);
    if (def.corner_buttons)
        Show_Corner_Controls(g);
    else
        Deactivate_Game_Objects(g);
    // A false result ends the opening here, with no memo, triggers or buttons made.
    if (!Refresh_Corner_Labels(g)) return;
    Show_Corner_Labels(g, def.corner_labels);

    if (def.memo_box) {
        auto& memo = make_encounter_memo(g, encounter_layout::memo, def.memo_text);
        // The first text goes in before the reference is handed out. A table without `memo` still
        // shows its box, but stores no reference to it in the state.
        if (def.opening) memo.uiMemo = def.opening(g);
        if (def.memo) (g.state.*def.memo).set(&memo);
    }

    // Creation leaves each sequence running at step 0, so being inactive is all that holds a
    // waiting trigger back. It must be switched off here, before the next frame fires that step.
    for (const Encounter_Trigger& t : def.triggers) {
        auto& owner = rt.create<Sequence_Owner>(0, 0, g, t.sequence());
        if (t.waits) owner.set_active(false);
    }
    const int n = static_cast<int>(def.choices.size());
    // Four choices take 4 * 168 + 3 * 12 = 708, so they start at x 126, 306, 486 and 666. Five
    // still fit from x 36; six would start at -54.
    for (int k = 0; k < n; ++k)
        rt.create<Choice_Button>(choice_x(k, n), choice_y, g, a.choice, def.choices[static_cast<std::size_t>(k)]);
    // Made now though inactive, because Offer_Continue wakes an existing button and creates none.
    rt.create<But_Continue>(continue_button.x, continue_button.y, g, a.go_on).set_active(false);
    if (vibration_works(g)) rt.create<But_Toggle_Vibrations>(vibration_button.x, vibration_button.y, g, a.vibration);
    // Runs last, so it finds the memo, triggers and buttons in place.
    if (def.opened) def.opened(g);
}

// Which trigger "Continue" resumes for each sequence that waits for it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> continue_table{{
    {"tl_Bribe_Cops", "Bribe_Cops"},
    {"tl_Charges", "Charges"},
    {"tl_Cooperate", "Cooperate"},
    {"tl_Fight_Cops", "Fight_Cops"},
    {"tl_Gunfight_Cops", "Gunfight_Cops"},
    {"tl_Fight_Gangs", "Fight_Gangs"},
    {"tl_Gunfight_Gangs", "Gunfight_Gangs"},
    {"tl_Fight_Sharks", "Fight_Sharks"},
    {"tl_Pay_Debt", "Pay_Debt"},
    {"tl_Pay_Now", "Pay_Now"},
    {"tl_Pay_Later", "Pay_Later"},
    {"tl_Run_from_Cops", "Run_from_Cops"},
    {"tl_Run_from_Gangs", "Run_from_Gangs"},
    {"tl_Run_from_Sharks", "Run_from_Sharks"},
    {"tl_Run_and_Toss", "Run_and_Toss"},
    {"tl_Tax_Man", "Tax_Man"},
    {"tl_Verdict", "Verdict"},
}};

}  // namespace

// The lambda copies the table but holds the game by reference, so `g` must outlive the runtime's
// screens.
void add_encounter_screen(Game& g, const Encounter_Screen& screen) {
    g.rt().add_screen(screen.name, [&g, screen](Runtime&) { open_encounter_screen(g, screen); });
}

ui_listbox_ext_Diner& make_encounter_memo(Game& g, const Rect& r, Color text) {
    g.rt().create<Memo_Frame>(0, 0, r);
    auto& m = g.rt().create<ui_listbox_ext_Diner>(r.x, r.y, g.engine);
    m.set_size(r.w, r.h);
    m.uiFont = encounter_layout::memo_font;
    m.uiTextColor = text;
    m.uiBackColor = c_black;
    m.uiDrawBackColor = 1;
    m.uiBorderBackColor = memo_navy;
    m.uiBorderColor = c_yellow;
    m.uiDrawHeader = 0;
    m.uiTextLabel.clear();
    m.uiDrawLines = 0;
    m.uiDrawHilite = 0;
    m.uiScrollArrows = 1;
    m.canfocus = 0;
    return m;
}

void Memo_Say(Game& g, const Instance_Ref& memo, std::string text) {
    if (auto* m = dynamic_cast<ui_listbox_ext_Diner*>(memo.get(g.rt()))) m->uiMemo = std::move(text);
}

void Offer_Continue(Game& g) {
    for (Instance* i : g.rt().instances_of("But_Continue", true)) i->set_active(true);
}

void Show_Cash(Game& g) {
    if (auto* l = dynamic_cast<ui_label*>(g.state.cash_label.get(g.rt()))) l->uiTextValue = cash_label_text(g.state.cash);
}

void Show_Stash(Game& g) {
    if (auto* l = dynamic_cast<ui_label*>(g.rt().first_of(stash_label_kind, true)))
        l->uiTextValue = stash_label_text(g.state.stash, g.state.pockets);
}

But_Continue::But_Continue(Game& g, const Image& strip) : Screen_Button("But_Continue", strip, "Continue"), g_(g) {
    focus_role = Focus_Role::next;
}

// The names are matched whole against the table: "tl_Verdict" gives "Verdict", and a sequence with
// no row gives "". A new sequence that waits for Continue therefore needs a row of its own, or the
// button will not resume it.
std::string_view But_Continue::trigger_for(std::string_view sequence_name) {
    for (const auto& [name, trigger] : continue_table)
        if (name == sequence_name) return trigger;
    return "";
}

// Hiding comes before the lookup, so on those two screens the button goes away even when `tl`
// names nothing to resume. Elsewhere it stays up after a release.
void But_Continue::released() {
    const std::string& screen = runtime().screen();
    if (screen == rm_sharks || screen == rm_diner) set_active(false);
    const std::string_view trigger = trigger_for(g_.state.tl);
    if (trigger.empty()) return;
    for (Instance* t : g_.rt().instances_of(trigger, true))
        if (auto* owner = dynamic_cast<Sequence_Owner*>(t)) Resume_On_Continue(*owner);
}

}  // namespace zv
