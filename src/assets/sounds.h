#pragma once
// The game's sounds, synthesized once at start-up and looked up by what they are for.
#include <array>
#include <cstddef>
#include <string_view>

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
    count_,
};

struct Sound_Recipe {
    Sound_Role role;
    std::string_view name;
    Sound_Buffer (*make)();
};

inline constexpr std::size_t sound_role_count = static_cast<std::size_t>(Sound_Role::count_);

// The recipes, indexed by role.
const std::array<Sound_Recipe, sound_role_count>& sound_recipes();

class Sound_Table {
  public:
    // Makes every sound of the table and adds it to `audio`.
    explicit Sound_Table(Audio& audio);
    Sound_Table(const Sound_Table&) = delete;
    Sound_Table& operator=(const Sound_Table&) = delete;

    int id(Sound_Role role) const { return ids_[static_cast<std::size_t>(role)]; }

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
    Audio& audio_;
    std::array<int, sound_role_count> ids_{};
};

}  // namespace zv
