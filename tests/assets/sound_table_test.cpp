// The game's sounds: each effect's written length is the length it is made to, and a game nobody hears
// makes no sound at all yet times every voice as if it did.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets/music/tracks.h"
#include "assets/sounds.h"
#include "engine/audio/audio.h"
#include "engine/backend/headless/null_sound_device.h"
#include "state/game.h"

namespace zv {
namespace {

TEST(Sound_Table, EachEffectIsMadeToTheLengthItsRowSays) {
    for (const Sound_Recipe& r : sound_recipes()) {
        if (!r.make) continue;
        SCOPED_TRACE(std::string(r.name));
        const Sound_Buffer b = r.make();
        EXPECT_EQ(b.rate, effect_rate);
        EXPECT_EQ(b.channels, 1);
        EXPECT_EQ(b.samples.size(), r.frames);
    }
}

// A device nobody hears that fails the test if it is handed samples.
class Unheard_Device : public Null_Sound_Device {
  public:
    using Null_Sound_Device::Null_Sound_Device;
    int samples_handed = 0;
    void load(int sound, const Sound_Buffer& buf) override {
        ++samples_handed;
        Null_Sound_Device::load(sound, buf);
    }
};

TEST(Sound_Table, WithoutADeviceNothingIsMadeOrReadYetEveryVoiceLastsItsLength) {
    Clock clock;
    clock.set_micros(1'000'000);
    Unheard_Device device(clock);
    Audio audio(device);
    Sound_Table table(audio, find_music());
    table.prefetch_music();
    for (const Sound_Recipe& r : sound_recipes()) {
        SCOPED_TRACE(std::string(r.name));
        table.play(r.role);
        ASSERT_TRUE(table.playing(r.role));
        const double seconds = r.make ? static_cast<double>(r.frames) / effect_rate
                                      : read_track(find_music() / music::track_file(r.name))->span().seconds();
        EXPECT_DOUBLE_EQ(table.length(r.role), seconds);
        clock.set_micros(clock.micros() + static_cast<std::uint64_t>(seconds * 1e6) - 1000);
        EXPECT_TRUE(table.playing(r.role)) << "a millisecond before its end";
        clock.set_micros(clock.micros() + 2000);
        EXPECT_FALSE(table.playing(r.role)) << "a millisecond after";
    }
    EXPECT_EQ(device.samples_handed, 0);
}

// A device someone hears: it keeps what it is handed.
class Heard_Device : public Null_Sound_Device {
  public:
    using Null_Sound_Device::Null_Sound_Device;
    bool wants_samples() const override { return true; }
    bool background = true;
    bool background_work() const override { return background; }
    std::map<int, Sound_Buffer> loaded;
    void load(int sound, const Sound_Buffer& buf) override {
        loaded[sound] = buf;
        Null_Sound_Device::load(sound, buf);
    }
};

// The effects are made in the background, where there is one; a play that comes first makes its own, and
// either way the device gets the same samples.
TEST(Sound_Table, AHeardGameGetsEachEffectWhoeverMakesIt) {
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "made in the background" : "no background work (the web page)");
        Clock clock;
        Heard_Device device(clock);
        device.background = background;
        Audio audio(device);
        Sound_Table table(audio, find_music());
        const auto& recipes = sound_recipes();
        // The last effect first, before the background can have come to it, then the rest in order.
        std::vector<const Sound_Recipe*> order;
        for (auto it = recipes.rbegin(); it != recipes.rend(); ++it)
            if (it->make && order.empty()) order.push_back(&*it);
        for (const Sound_Recipe& r : recipes)
            if (r.make && &r != order.front()) order.push_back(&r);
        for (const Sound_Recipe* r : order) {
            SCOPED_TRACE(std::string(r->name));
            table.play(r->role);
            EXPECT_TRUE(table.playing(r->role));
            ASSERT_GE(table.id(r->role), 0);
            EXPECT_EQ(device.loaded[table.id(r->role)].samples, r->make().samples);
        }
        EXPECT_EQ(device.loaded.size(), order.size()) << "each made once";
    }
}

TEST(Sound_Table, AMissingTrackIsSilentWhereverItIsPlayed) {
    const auto nowhere = std::filesystem::temp_directory_path() / "zv_no_music_here";
    Clock clock;
    Null_Sound_Device device(clock);
    Audio audio(device);
    Sound_Table table(audio, nowhere);
    table.play(Sound_Role::game_music, true);
    EXPECT_FALSE(table.playing(Sound_Role::game_music));
    EXPECT_EQ(table.length(Sound_Role::game_music), 0.0);
    EXPECT_FALSE(read_track_head(nowhere / "game_music.wav"));
}

}  // namespace
}  // namespace zv
