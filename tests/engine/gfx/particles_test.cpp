/*
 * Steps a Particle_System frame by frame and checks its particle count after bursts, emitters and
 * fireworks. Most of the arithmetic rests on sixty_frames(), whose equal minimum and maximum life
 * removes the randomness from when a particle dies.
 */
#include "engine/gfx/particles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv {
namespace {

Particle_Type sixty_frames() {
    Particle_Type t;
    t.shape = Particle_Shape::spark;
    t.life_min = t.life_max = 60;
    return t;
}

TEST(Particles, ABurstLivesItsLifeAndGoes) {
    Particle_System p;
    const int t = p.add_type(sixty_frames());
    p.burst(t, 10, 10, 25);
    EXPECT_EQ(p.count(), 25u);
    // A particle is still there after 59 steps and goes on the 60th.
    for (int f = 0; f < 59; ++f) p.step();
    EXPECT_EQ(p.count(), 25u);
    p.step();
    EXPECT_EQ(p.count(), 0u);
    EXPECT_TRUE(p.idle());
}

TEST(Particles, AnEmitterStreamsUntilStoppedAndItsParticlesFadeOut) {
    Particle_System p;
    const int e = p.add_emitter({0, 0, 960, 640}, p.add_type(sixty_frames()), 5);
    for (int f = 0; f < 100; ++f) p.step();
    EXPECT_EQ(p.count(), 5u * 60) << "five a frame, each living sixty frames";
    p.stop_emitter(e);
    EXPECT_FALSE(p.emitting(e));
    p.step();
    // The oldest five die in this step and no new ones replace them, so 300 drops to 295.
    EXPECT_EQ(p.count(), 5u * 59);
    for (int f = 0; f < 59; ++f) p.step();
    EXPECT_TRUE(p.idle());
}

TEST(Particles, FireworksOfAnySizeBurstAndAHugeOrBrokenSizeIsHeldToTheRange) {
    Particle_System p;
    p.firework(100, 100, 0, c_blue);
    const std::size_t small = p.count();
    p.clear();
    p.firework(100, 100, 10, c_red);
    const std::size_t big = p.count();
    EXPECT_GT(big, small);
    p.clear();
    p.firework(100, 100, 1e9, c_red);
    EXPECT_EQ(p.count(), big);
    p.clear();
    // A size that is not a number must act like size 0, just as 1e9 acts like size 10.
    p.firework(100, 100, std::nan(""), c_red);
    EXPECT_EQ(p.count(), small);
    for (int f = 0; f < 200; ++f) p.step();
    EXPECT_TRUE(p.idle()) << "every spark burns out";
}

TEST(Particles, ARunawayEmitterIsCappedAndUnknownTypesMakeNothing) {
    Particle_System p;
    Particle_Type forever = sixty_frames();
    // Lives far longer than the test, so only the cap can hold the count down: ten steps ask for
    // 50000 particles.
    forever.life_min = forever.life_max = 1000000;
    p.add_emitter({0, 0, 10, 10}, p.add_type(forever), 5000);
    for (int f = 0; f < 10; ++f) p.step();
    EXPECT_EQ(p.count(), Particle_System::max_particles);
    p.clear();
    p.burst(7, 0, 0, 10);
    p.add_emitter({0, 0, 1, 1}, -1, 3);
    // The zero count after this step also shows that clear() dropped the runaway emitter, which
    // would otherwise add particles again.
    p.step();
    EXPECT_EQ(p.count(), 0u);
}

}  // namespace
}  // namespace zv
