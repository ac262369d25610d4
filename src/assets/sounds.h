#pragma once
// The game's sounds, looked up by what they are for: effects synthesized in the background from start-up
// (or when first played, if that comes sooner), and music rendered by the build, loaded when first played
// (or ahead of that, in the background). Nothing is made or read for a device that plays nothing.
#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/audio/sound_device.h"

namespace zv {

class Audio;

// One role per sound the game plays. A new sound is a new role here and a new row in the table in
// sounds.cpp, in the same order.
enum class Sound_Role : std::size_t {
    splash_bong,
    three_shots,
    pistol_volley,
    siren_chirp,
    taser_buzz,
    whip_crack,
    tiger_chuff,
    tiger_purr,
    tiger_attack,
    siren,
    beating,
    police_dog,
    cell_door,
    gavel,
    heartbeat,
    punch,
    kick,
    slap,
    pain,
    bullet_wound,
    fireworks_1,
    fireworks_2,
    fireworks_3,
    funeral_music,
    game_music,
    atm_music,
    diner_music,
    danger_music,
    courtroom_music,
    funeral_march_timpani,
    count_,
};

// A row with no `make` is a rendered track of that name, in the music folder. An effect's length is
// written in its row, so that a game nobody hears can time it without making it; a test holds the row to
// what `make` gives.
struct Sound_Recipe {
    Sound_Role role;
    std::string_view name;
    Sound_Buffer (*make)();
    std::size_t frames = 0;  // mono, at effect_rate
};

inline constexpr int effect_rate = 44100;

inline constexpr std::size_t sound_role_count = static_cast<std::size_t>(Sound_Role::count_);

// The recipes, indexed by role.
const std::array<Sound_Recipe, sound_role_count>& sound_recipes();

class Sound_Table {
  public:
    // Starts making the effects in the background; music comes from `music_folder`. For a device that wants
    // no samples, only the lengths are added and nothing is made or read.
    explicit Sound_Table(Audio& audio, std::filesystem::path music_folder = {});
    ~Sound_Table();
    Sound_Table(const Sound_Table&) = delete;
    Sound_Table& operator=(const Sound_Table&) = delete;

    // -1 for a sound not loaded yet.
    int id(Sound_Role role) const { return ids_[static_cast<std::size_t>(role)]; }
    // Starts reading every track in the background, so that the first play has nothing to wait for (when
    // the device wants samples and cannot play them from the files).
    void prefetch_music();
    // Loads a sound now, if it is not loaded: an effect is made here unless the background has begun it (then
    // it is waited for); a missing or broken track is silent, of length 0.
    void load(Sound_Role role);
    // Seconds into the sound of its first voice; -1 when it does not play.
    double position(Sound_Role role) const;
    double length(Sound_Role role) const;

    // Every sound the game plays goes out at the same priority.
    static constexpr int priority = 10;
    void play(Sound_Role role, bool loop = false);
    void stop(Sound_Role role);
    void pause(Sound_Role role);
    void resume(Sound_Role role);
    bool playing(Sound_Role role) const;
    bool paused(Sound_Role role) const;
    // Nothing if it plays; resumed if paused; otherwise started.
    void resume_or_play(Sound_Role role, bool loop);

  private:
    void make_effects();

    Audio& audio_;
    std::filesystem::path music_folder_;
    std::array<int, sound_role_count> ids_{};
    std::array<std::future<std::optional<Sound_Buffer>>, sound_role_count> pending_;
    // An effect is made by whichever comes to it first, the background thread or a play.
    std::array<std::atomic<bool>, sound_role_count> taken_{};
    std::array<std::promise<std::optional<Sound_Buffer>>, sound_role_count> made_;
    std::atomic<bool> stopping_{false};
    std::thread maker_;
};

// Reads a rendered track; nothing, with a line on stderr, when it is missing or broken.
std::optional<Sound_Buffer> read_track(const std::filesystem::path& file);
// Where a rendered track's samples are and how long it is, from the start of the file alone.
std::optional<Sound_Stream> read_track_head(const std::filesystem::path& file);

}  // namespace zv
