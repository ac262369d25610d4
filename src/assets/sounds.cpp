/*
 * Turns a sound role into an id in the audio device, loading the sound on first use. Effects are
 * synthesized by a background thread or by load, and taken_ settles which; tracks are read from
 * the music folder, streamed, or added as a bare length, as the device wants. Background work
 * comes back through the futures in pending_, and ids_ is written by the constructor and load.
 * Neither array has a lock, so the table's methods belong on one thread.
 */
#include "assets/sounds.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "assets/music/tracks.h"
#include "engine/audio/wav.h"
#include "engine/store/atomic_file.h"

#include "assets/police_sounds.h"
#include "assets/effect_sounds.h"
#include "assets/encounter_sounds.h"
#include "engine/audio/audio.h"
#include "assets/street_sounds.h"
#include "assets/tiger_sounds.h"
#include "engine/audio/synth_presets.h"

namespace zv {

namespace {

constexpr std::array<Sound_Recipe, sound_role_count> recipes = {{
    {Sound_Role::splash_bong, "splash_bong", &make_bong, 206829},
    {Sound_Role::three_shots, "three_shots", &make_three_shots, 64121},
    {Sound_Role::pistol_volley, "pistol_volley", &make_pistol_volley, 124419},
    {Sound_Role::siren_chirp, "siren_chirp", &make_siren_chirp, 54508},
    {Sound_Role::taser_buzz, "taser_buzz", &make_taser_buzz, 44100},
    {Sound_Role::whip_crack, "whip_crack", &make_whip_crack, 21168},
    {Sound_Role::tiger_chuff, "tiger_chuff", &make_tiger_chuff, 114660},
    {Sound_Role::tiger_purr, "tiger_purr", &make_tiger_purr, 95256},
    {Sound_Role::tiger_attack, "tiger_attack", &make_tiger_attack, 105840},
    {Sound_Role::siren, "siren", &make_siren, 262836},
    {Sound_Role::beating, "beating", &make_beating, 83790},
    {Sound_Role::police_dog, "police_dog", &make_police_dog, 275184},
    {Sound_Role::cell_door, "cell_door", &make_cell_door, 163170},
    {Sound_Role::gavel, "gavel", &make_gavel, 71442},
    {Sound_Role::heartbeat, "heartbeat", &make_heartbeat, 37800},
    {Sound_Role::punch, "punch", &make_punch, 11025},
    {Sound_Role::kick, "kick", &make_kick, 15435},
    {Sound_Role::slap, "slap", &make_slap, 31046},
    {Sound_Role::pain, "pain", &make_pain, 24255},
    {Sound_Role::bullet_wound, "bullet_wound", &make_bullet_wound, 14553},
    {Sound_Role::fireworks_1, "fireworks_1", &make_fireworks_1, 132300},
    {Sound_Role::fireworks_2, "fireworks_2", &make_fireworks_2, 132300},
    {Sound_Role::fireworks_3, "fireworks_3", &make_fireworks_3, 132300},
    {Sound_Role::funeral_music, "funeral_music", nullptr},
    {Sound_Role::game_music, "game_music", nullptr},
    {Sound_Role::atm_music, "atm_music", nullptr},
    {Sound_Role::diner_music, "diner_music", nullptr},
    {Sound_Role::danger_music, "danger_music", nullptr},
    {Sound_Role::courtroom_music, "courtroom_music", nullptr},
    {Sound_Role::funeral_march_timpani, "funeral_march_timpani", nullptr},
}};

// Lookups use the role as an index, so a row out of place would play the wrong sound. A forgotten
// row fails as well: the array's tail would be zero-filled, and role 0 does not match its index.
constexpr bool rows_in_role_order() {
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (static_cast<std::size_t>(recipes[i].role) != i) return false;
    return true;
}
static_assert(rows_in_role_order(), "one row per sound role, in the order of Sound_Role");

}  // namespace

const std::array<Sound_Recipe, sound_role_count>& sound_recipes() { return recipes; }

Sound_Table::Sound_Table(Audio& audio, std::filesystem::path music_folder)
    : audio_(audio), music_folder_(std::move(music_folder)) {
    // The array starts out as zeros, which load would take for loaded sounds, so it is set to -1
    // first.
    ids_.fill(-1);
    if (!audio_.wants_samples()) {
        for (const Sound_Recipe& r : recipes)
            if (r.make) ids_[static_cast<std::size_t>(r.role)] = audio_.add(Sound_Span{effect_rate, r.frames});
        return;
    }
    // A promise gives out its future just once, so each is taken here and kept until load needs
    // it. The thread starts last, when everything it uses is ready; without background work, load
    // makes each effect on first use.
    for (std::size_t k = 0; k < recipes.size(); ++k)
        if (recipes[k].make) pending_[k] = made_[k].get_future();
    if (audio_.background_work()) maker_ = std::thread([this] { make_effects(); });
}

Sound_Table::~Sound_Table() {
    // The flag is looked at between effects, so the join waits for at most the one being made. The
    // thread must end before the members it uses are destroyed.
    stopping_ = true;
    if (maker_.joinable()) maker_.join();
}

// Synthesis takes tens of milliseconds in all, so it is kept off the way to the first frame.
void Sound_Table::make_effects() {
    // The exchange returns the old value, so whichever thread gets false makes the effect. One
    // that load took first is skipped here and its promise stays unset, which is harmless because
    // load does not wait for it.
    for (std::size_t k = 0; k < recipes.size() && !stopping_; ++k)
        if (recipes[k].make && !taken_[k].exchange(true)) made_[k].set_value(recipes[k].make());
}

namespace {

void no_track(const std::filesystem::path& file, const std::string& why) {
    std::fprintf(stderr, "zorvane: no music from %s (%s); that track stays silent\n", file.string().c_str(),
                 why.c_str());
}

}  // namespace

// Keeps no shared state, so prefetch_music can run it on other threads. The reason printed comes
// from whichever step failed, reading or parsing.
std::optional<Sound_Buffer> read_track(const std::filesystem::path& file) {
    std::string why;
    auto bytes = read_file(file, &why);
    if (bytes) {
        if (auto buf = read_wav(*bytes, &why)) return buf;
    }
    no_track(file, why);
    return std::nullopt;
}

std::optional<Sound_Stream> read_track_head(const std::filesystem::path& file) {
    // Every chunk before the samples fits in this, as the renderer writes them.
    constexpr std::size_t head_bytes = 4096;
    std::string why = "cannot be read";
    std::error_code ec;
    // The layout is parsed from the head alone, so the full size is passed along with it. The
    // error code form reports a missing file without throwing.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (!ec && in) {
        std::string head(head_bytes, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // A file shorter than the head ends the read early; cutting to the count really read keeps
        // the padding zeros out of the parse.
        head.resize(static_cast<std::size_t>(in.gcount()));
        if (auto w = wav_layout(head, size, &why))
            return Sound_Stream{file.string(), w->data_at, w->rate, w->channels, w->span().frames};
    }
    no_track(file, why);
    return std::nullopt;
}

void Sound_Table::prefetch_music() {
    if (!audio_.wants_samples() || audio_.streams()) return;  // only the heads are read, when first played
    for (const Sound_Recipe& r : recipes) {
        const auto k = static_cast<std::size_t>(r.role);
        // Effects, loaded tracks and tracks already being read are skipped, so calling this twice
        // starts nothing twice.
        if (r.make || ids_[k] >= 0 || pending_[k].valid()) continue;
        pending_[k] = std::async(std::launch::async, read_track, music_folder_ / music::track_file(r.name));
    }
}

void Sound_Table::load(Sound_Role role) {
    const auto k = static_cast<std::size_t>(role);
    // Besides saving work, this return protects the futures below, since get may be called on each
    // just once.
    if (ids_[k] >= 0) return;
    if (recipes[k].make) {
        if (!taken_[k].exchange(true)) {
            ids_[k] = audio_.add(recipes[k].make());
        } else {
            // The background has begun this effect, so this waits until it is done. The synthesis
            // is not repeated.
            std::optional<Sound_Buffer> buf = pending_[k].get();
            ids_[k] = audio_.add(buf ? std::move(*buf) : Sound_Buffer{});
        }
        return;
    }
    const auto file = music_folder_ / music::track_file(recipes[k].name);
    ids_[k] = audio_.add_file(file);
    if (ids_[k] >= 0) return;
    // Here just the head of the file is read. A device that wants samples gets a stream to read
    // from, and one that does not gets the length; a failed read becomes an empty span.
    if (!audio_.wants_samples() || audio_.streams()) {
        const auto head = read_track_head(file);
        if (!head)
            ids_[k] = audio_.add(Sound_Span{});
        else
            ids_[k] = audio_.wants_samples() ? audio_.add(*head) : audio_.add(head->span());
        return;
    }
    // A prefetched track may still be loading, in which case this waits for it. Without a prefetch
    // the file is read here, on the caller's thread.
    std::optional<Sound_Buffer> buf = pending_[k].valid() ? pending_[k].get()
                                                          : read_track(file);
    // A track that cannot be had is still added, silent, so it is not looked for again at every play.
    ids_[k] = audio_.add(buf ? std::move(*buf) : Sound_Buffer{});
}

void Sound_Table::play(Sound_Role role, bool loop) {
    // Loading comes first because the id is -1 until then; a first play may therefore wait for
    // synthesis or a file.
    load(role);
    audio_.play(id(role), loop, priority);
}
double Sound_Table::position(Sound_Role role) const { return audio_.position(id(role)); }
double Sound_Table::length(Sound_Role role) const {
    const Sound_Recipe& r = recipes[static_cast<std::size_t>(role)];
    // An effect that is not loaded yet is timed from its row, so asking for a length does not make
    // the sound.
    return id(role) < 0 && r.make ? Sound_Span{effect_rate, r.frames}.seconds() : audio_.length(id(role));
}

void Sound_Table::stop(Sound_Role role) { audio_.stop(id(role)); }
void Sound_Table::pause(Sound_Role role) { audio_.pause(id(role)); }
void Sound_Table::resume(Sound_Role role) { audio_.resume(id(role)); }
bool Sound_Table::playing(Sound_Role role) const { return audio_.playing(id(role)); }
bool Sound_Table::paused(Sound_Role role) const { return audio_.paused(id(role)); }

// The loop flag counts just for a fresh start; a paused sound is resumed without it.
void Sound_Table::resume_or_play(Sound_Role role, bool loop) {
    if (paused(role)) {
        resume(role);
    } else if (!playing(role)) {
        play(role, loop);
    }
}

}  // namespace zv
