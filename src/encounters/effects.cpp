/*
 * Plays the blows of an encounter: a coloured flash, a jolt of the view, rumble and loss of
 * health. Attack picks a sequence and Make_Effect creates an owner to run it; the sequence's first
 * step calls Randomize_Attack, which draws a pain level, shows its colour and, if damage is left,
 * applies the rest. Flashes work by making one background layer visible and hiding the others. The
 * layers and the view offset belong to the runtime, so effects running together write to the same
 * ones and the last write wins.
 */
#include "encounters/effects.h"

#include <array>

#include "encounters/encounter_screen.h"
#include "encounters/encounter_sequence.h"
#include "market/travel.h"
#include "state/game.h"

namespace zv {

namespace {

// Level, layer, damage. A higher level hurts less, and the last row doubles as the fallback for
// unknown levels.
constexpr std::array<Pain_Row, 3> pain_table{{
    {1, layer_red, 3},
    {2, layer_yellow, 2},
    {3, layer_blue, 1},
}};

// Indexed by layer minus layer_red, so the order must match the layer numbers from layer_red to
// layer_black.
constexpr Color flash_colors[] = {c_red, c_yellow, c_blue, c_black};

// The shake: an owner of tl_Buzz that stops it when its timer runs out.
class Buzz : public Sequence_Owner {
  public:
    explicit Buzz(Game& g) : Sequence_Owner(g, tl_Buzz(), true) {}
    void on_create() override {
        Sequence_Owner::on_create();
        set_timer(0, buzz_frames);
        // Frames turned into milliseconds. Multiplying first keeps whole-number division from
        // losing the fraction: 45 frames at 60 a second would give 750, not 0.
        Vibrate(game(), 0.5, buzz_frames * 1000 / frames_per_second);
    }
    void on_timer(int n) override {
        if (n != 0) return;
        seq.stop();
        Vibrate(game(), 0, 1);
        // Stopped between two steps the view could stay off centre.
        runtime().view_x = runtime().view_y = 0;
    }
};

// Sets the offset outright instead of adding to it, so repeated shakes cannot drift and 0, 0 is
// always the centre.
void set_view(Game& g, double x, double y) {
    g.rt().view_x = x;
    g.rt().view_y = y;
}

void jolt_view(Game& g) { set_view(g, g.random().real(-75, 75), g.random().real(-25, 25)); }

}  // namespace

// Returns a reference into the fixed table, so it stays valid. A level outside 1 to 3 gets the
// blue row with damage 1.
const Pain_Row& pain_row(int level) {
    for (const Pain_Row& r : pain_table)
        if (r.level == level) return r;
    return pain_table.back();
}

// Added to the damage of the pain row: a level 1 kick does 3 + 1 = 4, a level 3 slap 1 - 1 = 0.
double blow_adjustment(std::string_view kind) {
    if (kind == "Slap") return -1;
    if (kind == "Kick") return 1;
    if (kind == "Bullet") return -12;
    return 0;
}

// Replaces the whole layer list, dropping what an earlier screen left. The flash colours are set
// now, so that a flash later only has to switch visibility. The view is centred too, in case a
// shake was cut short.
void Lay_Encounter_Layers(Game& g, const Image& scene) {
    auto& layers = g.rt().backgrounds();
    layers.assign(encounter_layer_count, Background_Layer{});
    layers[layer_scene].image = scene;
    for (int k = 1; k < encounter_layer_count; ++k) layers[static_cast<std::size_t>(k)].visible = false;
    for (int k = layer_red; k <= layer_black; ++k) {
        auto& l = layers[static_cast<std::size_t>(k)];
        l.use_color = true;
        l.color = flash_colors[k - layer_red];
    }
    set_view(g, 0, 0);
}

// Leaves just the layer with this index visible. An index that matches none, such as -1, hides
// them all.
void Show_Layer(Game& g, int layer) {
    auto& layers = g.rt().backgrounds();
    if (layers.size() < encounter_layer_count) {
        // A screen of another kind (the store's tiger) gets the flashes on top of what it has.
        const std::size_t had = layers.size();
        layers.resize(encounter_layer_count);
        // Only the added layers are touched, so the screen's own keep their pictures. The list is
        // then long enough, and later flashes skip this block.
        for (std::size_t k = had; k < layers.size(); ++k) layers[k].visible = false;
        for (int k = layer_red; k <= layer_black; ++k) {
            auto& l = layers[static_cast<std::size_t>(k)];
            l.use_color = true;
            l.color = flash_colors[k - layer_red];
        }
    }
    for (std::size_t k = 0; k < layers.size(); ++k) layers[k].visible = static_cast<int>(k) == layer;
}

void Turn_BG_to_Background(Game& g) { Show_Layer(g, layer_scene); }
void Turn_BG_Red(Game& g) { Show_Layer(g, layer_red); }
void Turn_BG_Yellow(Game& g) { Show_Layer(g, layer_yellow); }
void Turn_BG_Blue(Game& g) { Show_Layer(g, layer_blue); }
void Turn_BG_Black(Game& g) { Show_Layer(g, layer_black); }

// The lowest visible index, or -1 when nothing is shown. Passing the result back to Show_Layer
// restores that state.
int shown_layer(Game& g) {
    const auto& layers = g.rt().backgrounds();
    for (std::size_t k = 0; k < layers.size(); ++k)
        if (layers[k].visible) return static_cast<int>(k);
    return -1;
}

// Returns the damage done. A bullet is always level 1 and a kick 1 or 2 with equal chance. Other
// kinds draw from a weighted list of eight: level 1 twice, levels 2 and 3 three times each. A
// punch therefore does 3, 2 or 1.
double Randomize_Attack(Game& g, std::string_view kind) {
    g.random().reseed();
    int level = 1;
    if (kind == "Bullet")
        level = 1;
    else if (kind == "Kick")
        level = static_cast<int>(g.random().whole(1, 2));
    else
        level = std::array{1, 1, 2, 2, 2, 3, 3, 3}[static_cast<std::size_t>(g.random().whole(0, 7))];
    const Pain_Row& row = pain_row(level);
    // The flash comes before the damage test, so a blow that does no harm still shows its colour.
    Show_Layer(g, row.layer);
    const double damage = row.damage + blow_adjustment(kind);
    // A level 3 slap ends here with 0: no jolt, no rumble and no change to health.
    if (damage <= 0) return 0;
    View_Jolt(g);
    // The hardest blow, a level 1 kick with 4, gives full strength 1; a punch of 1 gives 0.25.
    Vibrate(g, damage / 4, 250);
    // Check_Health is given a change, not an amount, hence the minus sign.
    Check_Health(g, -damage);
    return damage;
}

void Attack(Game& g) {
    g.random().reseed();
    // Holds functions, not sequences: the call at the end of the next line fetches just the one
    // that was drawn.
    static const std::array<const Sequence& (*)(), 3> blows{tl_Punch, tl_Kick, tl_Slap};
    Make_Effect(g, blows[static_cast<std::size_t>(g.random().whole(0, 2))]());
}

// The immediate form: sound and blow at once, with no sequence or owner. tl_Punch spreads them
// over several steps.
void Punch(Game& g) {
    g.sounds.play(Sound_Role::punch);
    Randomize_Attack(g, "Punch");
}

// The screen stays black until some other layer is shown; nothing here turns it back.
void Pain(Game& g) {
    Turn_BG_Black(g);
    g.sounds.play(Sound_Role::pain);
}

void View_Jolt(Game& g) { Make_Effect(g, tl_Jolt()); }

// Away from the desktop, vibration counts as working without asking the backend.
bool vibration_works(Game& g) { return !g.desktop || g.engine.backend.can_rumble(); }

// The player's setting is tested here, so callers needn't check it. Strength 0 is how Buzz ends
// its rumble.
void Vibrate(Game& g, double strength, int ms) {
    if (g.state.vibration == 1) g.engine.backend.rumble(strength, ms);
}

But_Toggle_Vibrations::But_Toggle_Vibrations(Game& g, const Image& strip)
    : Screen_Button("But_Toggle_Vibrations", strip), g_(g) {
    caption_font = 14;
}

void But_Toggle_Vibrations::on_step() {
    // Worked out afresh at each step, so the caption and the highlight follow the setting even
    // when it is changed elsewhere.
    caption_text = g_.state.vibration == 1 ? "Disable Vibration Effects" : "Enable Vibration Effects";
    // The pressed frame is left alone, or the highlight would replace it while the button is held.
    if (frame != pressed_frame) set_selected(g_.state.vibration == 1);
}

void But_Toggle_Vibrations::on_draw(Canvas& c) {
    draw_self(c);
    const Rect b = bounds();
    c.text(b.x + b.w / 2, b.y + b.h / 2, caption_text, centred_caption(caption_font, selected() ? c_black : c_white));
}

void But_Toggle_Vibrations::released() {
    // A desktop without a controller that rumbles has nothing to drive; the setting stays as it is.
    if (!vibration_works(g_)) return;
    g_.state.vibration = g_.state.vibration == 1 ? 0 : 1;
    set_selected(g_.state.vibration == 1);
    // Must follow the change of setting, which Vibrate reads: switching on gives a sample rumble,
    // switching off gives none.
    Vibrate(g_, 0.6, 200);
}

// Sparks fly in all directions over a 960 by 640 area. The owner has room for one emitter number,
// so stop the effect before starting it again on the same owner, or the first emitter can no
// longer be reached.
void Taser_Effect_Visual(Game& g, Sequence_Owner& self) {
    Particle_Type spark;
    spark.shape = Particle_Shape::spark;
    spark.size_min = spark.size_max = 0.2;
    spark.colors[0] = make_color(255, 128, 255);
    spark.colors[1] = make_color(0, 128, 255);
    spark.colors[2] = c_white;
    spark.dir_min = 0;
    spark.dir_max = 359;
    spark.life_min = spark.life_max = 60;
    spark.additive = true;
    Particle_System& p = g.rt().particles();
    self.emitter = p.add_emitter({0, 0, 960, 640}, p.add_type(spark), 5);
}

void Stop_Taser_Effect(Game& g, Sequence_Owner& self) {
    g.rt().particles().stop_emitter(self.emitter);
    self.emitter = -1;
}

// Compares addresses, not contents. That works because tl_Buzz returns the same static object at
// each call; a copy of it would get a plain owner without the timer that ends the shake.
Instance& Make_Effect(Game& g, const Sequence& effect) {
    if (&effect == &tl_Buzz()) return g.rt().create<Buzz>(0, 0, g);
    return g.rt().create<Sequence_Owner>(0, 0, g, effect);
}

// The blow lands at step 0 and the sounds follow. The last step destroys the owner, so one
// instance serves one punch.
const Sequence& tl_Punch() {
    static const Sequence s = encounter_sequence("tl_Punch", {
        {0, [](Game& g, Sequence_Owner&) { Randomize_Attack(g, "Punch"); }},
        {1, [](Game& g, Sequence_Owner&) { g.sounds.play(Sound_Role::punch); }},
        {3, [](Game& g, Sequence_Owner&) { g.sounds.play(Sound_Role::pain); }},
        {4, [](Game&, Sequence_Owner& self) { self.destroy(); }},
    });
    return s;
}

// The pain colour lasts only from step 0 to step 1, where Pain covers it with black.
const Sequence& tl_Kick() {
    static const Sequence s = encounter_sequence("tl_Kick", {
        {0, [](Game& g, Sequence_Owner&) {
             g.random().reseed();
             g.sounds.play(Sound_Role::kick);
             Randomize_Attack(g, "Kick");
         }},
        {1, [](Game& g, Sequence_Owner&) { Pain(g); }},
        {2, [](Game&, Sequence_Owner& self) { self.destroy(); }},
    });
    return s;
}

const Sequence& tl_Slap() {
    static const Sequence s = encounter_sequence("tl_Slap", {
        {0, [](Game& g, Sequence_Owner&) {
             g.random().reseed();
             g.sounds.play(Sound_Role::slap);
             Randomize_Attack(g, "Slap");
         }},
        {1, [](Game& g, Sequence_Owner&) { Pain(g); }},
        {2, [](Game&, Sequence_Owner& self) { self.destroy(); }},
    });
    return s;
}

// Unlike the kick and the slap, this goes from the red flash straight back to the scene, not to
// black.
const Sequence& tl_Bullet_Wound() {
    static const Sequence s = encounter_sequence("tl_Bullet_Wound", {
        {0, [](Game& g, Sequence_Owner&) {
             g.sounds.play(Sound_Role::bullet_wound);
             Randomize_Attack(g, "Bullet");
         }},
        {1, [](Game& g, Sequence_Owner&) {
             Turn_BG_to_Background(g);
             g.sounds.play(Sound_Role::pain);
         }},
        {2, [](Game&, Sequence_Owner& self) { self.destroy(); }},
    });
    return s;
}

// Three random offsets, each replacing the one before. The final step has to centre the view
// before the owner goes, or the picture would stay shifted.
const Sequence& tl_Jolt() {
    static const Sequence s = encounter_sequence("tl_Jolt", {
        {0, [](Game& g, Sequence_Owner&) { jolt_view(g); }},
        {1, [](Game& g, Sequence_Owner&) { jolt_view(g); }},
        {2, [](Game& g, Sequence_Owner&) { jolt_view(g); }},
        {3, [](Game& g, Sequence_Owner& self) {
             set_view(g, 0, 0);
             self.destroy();
         }},
    });
    return s;
}

// Shakes by up to 5 pixels, far less than a jolt, and centres the view at each second step. No
// step destroys the owner: the timer in Buzz ends it.
const Sequence& tl_Buzz() {
    constexpr Encounter_Step shake = [](Game& g, Sequence_Owner&) {
        set_view(g, g.random().real(-5, 5), g.random().real(-5, 5));
    };
    constexpr Encounter_Step centre = [](Game& g, Sequence_Owner&) { set_view(g, 0, 0); };
    static const Sequence s = encounter_sequence("tl_Buzz", {
        {0, shake}, {1, centre}, {2, shake},  {3, centre},  {4, shake},  {5, centre},  {6, shake},  {7, centre},
        {8, shake}, {9, centre}, {10, shake}, {11, centre}, {12, shake}, {13, centre}, {14, shake}, {15, centre},
    });
    return s;
}

}  // namespace zv
