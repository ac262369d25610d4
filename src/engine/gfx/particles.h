#pragma once
// Particles: small shapes that live a few frames, move, change colour and fade, drawn above a screen's
// objects. A system holds particle types and emitters: a burst places particles at once, an emitter streams
// them over a region every frame until it is stopped; a stopped emitter's particles live out their lives.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/gfx/canvas.h"

namespace zv {

enum class Particle_Shape { spark, flare, disk };

struct Particle_Type {
    Particle_Shape shape = Particle_Shape::flare;
    double size_min = 1, size_max = 1;  // times the 32-pixel shape
    double size_grow = 0;               // added to the size every frame
    // Over its life the colour goes from the first through the second to the third.
    Color colors[3] = {c_white, c_white, c_white};
    double alpha_start = 1, alpha_end = 1;
    double speed_min = 0, speed_max = 0;  // pixels a frame
    double dir_min = 0, dir_max = 359;    // degrees, counter-clockwise from the right
    double gravity = 0;                   // pixels a frame, each frame, downwards
    double friction = 0;                  // speed lost each frame
    int life_min = 30, life_max = 30;     // frames
    bool additive = false;
    // The burst's colour replaces the first two colours and, darkened, the third.
    bool burst_colored = false;
};

class Particle_System {
  public:
    static constexpr int shape_size = 32;
    // No more than this many at once: a runaway emitter cannot eat the memory.
    static constexpr std::size_t max_particles = 20000;

    int add_type(const Particle_Type& type);
    // Streams `per_frame` particles of `type` spread evenly over `region` every frame.
    int add_emitter(const Rect& region, int type, int per_frame);
    void stop_emitter(int emitter);
    bool emitting(int emitter) const;
    // `count` particles of `type` at a point; `color` is used by a type that takes its burst's colour.
    void burst(int type, double x, double y, int count, Color color = c_white);
    // A firework: sparks flying out from a point in `color`, falling and fading; `size` 0 (small) to 10.
    void firework(double x, double y, double size, Color color);

    // One frame: the emitters stream, every particle moves, ages and the dead ones go.
    void step();
    void draw(Canvas& c);
    // Everything goes: particles, emitters and types.
    void clear();

    std::size_t count() const { return live_.size(); }
    bool idle() const;

  private:
    struct Particle {
        int type;
        double x, y, vx, vy, size;
        int age, life;
        Color color;
        Color dark;  // a burst's colour darkened, for the end of its life
    };
    struct Emitter {
        Rect region;
        int type;
        int per_frame;
        bool on;
    };
    double uniform(double lo, double hi);
    void spawn(int type, double x, double y, Color color);
    void make_shapes(Canvas& c);
    int firework_sparks_ = -1, firework_flash_ = -1;

    std::vector<Particle_Type> types_;
    std::vector<Emitter> emitters_;
    std::vector<Particle> live_;
    std::uint32_t rng_ = 0x2545f491u;
    Image shapes_;
    std::vector<Sprite> batch_;  // kept between frames for its room
};

}  // namespace zv
