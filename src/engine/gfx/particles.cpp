#include "engine/gfx/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zv {

namespace {

constexpr double degrees = std::numbers::pi / 180.0;

// Where a particle of `age` out of `life` is on the way through its three colours.
Color life_color(const Color (&c)[3], double t) {
    return t < 0.5 ? mix_color(c[0], c[1], t * 2) : mix_color(c[1], c[2], (t - 0.5) * 2);
}

// The same for a burst's particle: its colour for the first half of its life, then towards its darker
// self. Colour mixes round, which is slow done for every particle of every frame; a mix of a colour with
// itself is that colour.
Color burst_life_color(Color c, Color dark, double t) {
    if (t >= 0.5) return mix_color(c, dark, (t - 0.5) * 2);
    const double s = t * 2;
    return s > 0 && s < 1 ? make_color(color_r(c), color_g(c), color_b(c)) : c;
}

}  // namespace

int Particle_System::add_type(const Particle_Type& type) {
    types_.push_back(type);
    return static_cast<int>(types_.size()) - 1;
}

int Particle_System::add_emitter(const Rect& region, int type, int per_frame) {
    emitters_.push_back({region, type, std::max(0, per_frame), true});
    return static_cast<int>(emitters_.size()) - 1;
}

void Particle_System::stop_emitter(int emitter) {
    if (emitter >= 0 && emitter < static_cast<int>(emitters_.size())) emitters_[static_cast<std::size_t>(emitter)].on = false;
}

bool Particle_System::emitting(int emitter) const {
    return emitter >= 0 && emitter < static_cast<int>(emitters_.size()) && emitters_[static_cast<std::size_t>(emitter)].on;
}

double Particle_System::uniform(double lo, double hi) {
    // xorshift32: the look of the particles needs no better, and the game's own draws stay untouched.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return lo + (hi - lo) * (static_cast<double>(rng_) / 4294967295.0);
}

void Particle_System::spawn(int type, double x, double y, Color color) {
    if (type < 0 || type >= static_cast<int>(types_.size())) return;
    const Particle_Type& t = types_[static_cast<std::size_t>(type)];
    if (live_.size() >= max_particles) return;
    const double dir = uniform(t.dir_min, t.dir_max) * degrees;
    const double speed = uniform(t.speed_min, t.speed_max);
    const int life = static_cast<int>(std::lround(uniform(t.life_min, t.life_max)));
    live_.push_back({type, x, y, std::cos(dir) * speed, -std::sin(dir) * speed, uniform(t.size_min, t.size_max), 0,
                     std::max(1, life), color, t.burst_colored ? mix_color(color, c_black, 0.6) : color});
}

void Particle_System::burst(int type, double x, double y, int count, Color color) {
    for (int k = 0; k < count; ++k) spawn(type, x, y, color);
}

void Particle_System::firework(double x, double y, double size, Color color) {
    if (firework_sparks_ < 0) {
        Particle_Type sparks;
        sparks.shape = Particle_Shape::flare;
        sparks.size_min = 0.3;
        sparks.size_max = 0.5;
        sparks.size_grow = -0.004;
        sparks.alpha_start = 1;
        sparks.alpha_end = 0;
        sparks.speed_min = 2;
        sparks.speed_max = 8;
        sparks.gravity = 0.07;
        sparks.friction = 0.04;
        sparks.life_min = 30;
        sparks.life_max = 55;
        sparks.additive = true;
        sparks.burst_colored = true;
        firework_sparks_ = add_type(sparks);
        Particle_Type flash;
        flash.shape = Particle_Shape::flare;
        flash.size_min = flash.size_max = 2.5;
        flash.size_grow = -0.25;
        flash.alpha_start = 0.9;
        flash.alpha_end = 0;
        flash.life_min = flash.life_max = 8;
        flash.additive = true;
        flash.burst_colored = true;
        firework_flash_ = add_type(flash);
    }
    size = std::clamp(std::isfinite(size) ? size : 0.0, 0.0, 10.0);
    const int sparks = 30 + static_cast<int>(size * 8);
    const double reach = 0.6 + size * 0.08;
    const std::size_t first = live_.size();
    burst(firework_sparks_, x, y, sparks, color);
    // Bigger fireworks throw their sparks further.
    for (std::size_t k = first; k < live_.size(); ++k) {
        live_[k].vx *= reach;
        live_[k].vy *= reach;
    }
    burst(firework_flash_, x, y, 1, mix_color(color, c_white, 0.5));
}

void Particle_System::step() {
    for (Particle& p : live_) {
        const Particle_Type& t = types_[static_cast<std::size_t>(p.type)];
        p.x += p.vx;
        p.y += p.vy;
        p.vy += t.gravity;
        if (t.friction > 0) {
            const double keep = std::max(0.0, 1.0 - t.friction);
            p.vx *= keep;
            p.vy = p.vy * keep + t.gravity * (1 - keep);
        }
        p.size = std::max(0.0, p.size + t.size_grow);
        ++p.age;
    }
    std::erase_if(live_, [](const Particle& p) { return p.age >= p.life; });
    // New ones come after the ageing, so each is drawn in the frame it is born.
    for (const Emitter& e : emitters_) {
        if (!e.on || e.per_frame <= 0) continue;
        // Evenly spread: each particle of the stream lands anywhere in the region with the same chance.
        for (int k = 0; k < e.per_frame; ++k)
            spawn(e.type, uniform(e.region.x, e.region.x + e.region.w), uniform(e.region.y, e.region.y + e.region.h),
                  c_white);
    }
}

void Particle_System::make_shapes(Canvas& c) {
    shapes_ = c.make_image(shape_size, shape_size, 3, [](Canvas& k, int f) {
        const double m = shape_size / 2.0;
        if (f == static_cast<int>(Particle_Shape::spark)) {
            // A four-pointed glint with a bright core.
            k.set_alpha(0.35);
            k.circle(m, m, m * 0.55, c_white, c_white);
            k.set_alpha(1);
            k.line(m, 1, m, shape_size - 1, c_white, 2);
            k.line(1, m, shape_size - 1, m, c_white, 2);
            k.line(m - 6, m - 6, m + 6, m + 6, c_white, 1);
            k.line(m + 6, m - 6, m - 6, m + 6, c_white, 1);
            k.circle(m, m, 3, c_white, c_white);
        } else if (f == static_cast<int>(Particle_Shape::flare)) {
            // Soft light: rings that grow fainter outwards.
            for (int r = static_cast<int>(m); r > 0; r -= 2) {
                const double t = static_cast<double>(r) / m;
                k.set_alpha(0.12 + 0.5 * (1 - t) * (1 - t));
                k.circle(m, m, r, c_white, c_white);
            }
            k.set_alpha(1);
        } else {
            k.circle(m, m, m - 1, c_white, c_white);
        }
    });
    shapes_.set_origin(shape_size / 2.0, shape_size / 2.0);
}

void Particle_System::draw(Canvas& c) {
    if (live_.empty()) return;
    if (!shapes_.valid()) make_shapes(c);
    if (!shapes_.valid()) return;
    const Blend was_blend = c.blend();
    const double was_alpha = c.alpha();
    // Particles go to the canvas in batches, one for each run of particles drawn with the same blend.
    Blend blend = was_blend;
    batch_.clear();
    auto send = [&] {
        if (batch_.empty()) return;
        c.set_blend(blend);
        c.sprites(shapes_, batch_);
        batch_.clear();
    };
    for (const Particle& p : live_) {
        const Particle_Type& t = types_[static_cast<std::size_t>(p.type)];
        const double age = static_cast<double>(p.age) / p.life;
        const double alpha = t.alpha_start + (t.alpha_end - t.alpha_start) * age;
        if (alpha <= 0 || p.size <= 0) continue;
        const Color color = t.burst_colored ? burst_life_color(p.color, p.dark, age) : life_color(t.colors, age);
        const Blend b = t.additive ? Blend::add : Blend::normal;
        if (b != blend) send();
        blend = b;
        batch_.push_back(Sprite{static_cast<int>(t.shape), p.x, p.y, p.size, p.size, 0, color, alpha * was_alpha});
    }
    send();
    c.set_blend(was_blend);
}

void Particle_System::clear() {
    types_.clear();
    emitters_.clear();
    live_.clear();
    firework_sparks_ = firework_flash_ = -1;
}

bool Particle_System::idle() const {
    if (!live_.empty()) return false;
    return std::none_of(emitters_.begin(), emitters_.end(), [](const Emitter& e) { return e.on && e.per_frame > 0; });
}

}  // namespace zv
