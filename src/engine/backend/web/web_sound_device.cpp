#include "engine/backend/web/web_sound_device.h"

extern "C" {
int zv_audio_available();
void zv_sound_load(int id, int rate, int channels, const std::int16_t* samples, int count);
double zv_sound_load_track(int id, const char* name);
int zv_sound_play(int id, int loop);
void zv_sound_stop(int voice);
void zv_sound_pause(int voice);
void zv_sound_resume(int voice);
int zv_sound_playing(int voice);
int zv_sound_paused(int voice);
}

namespace zv {

Web_Sound_Device::Web_Sound_Device() : available_(zv_audio_available() != 0) {}

void Web_Sound_Device::load(int sound, const Sound_Buffer& buf) {
    // A sound the page cannot play stays unloaded, so playing it gives no voice.
    if (!available_ || sound < 0 || !buf.playable()) return;
    zv_sound_load(sound, buf.rate, buf.channels, buf.samples.data(), static_cast<int>(buf.samples.size()));
}

double Web_Sound_Device::load_file(int sound, const std::filesystem::path& file) {
    // Known from the page's music list even when the page cannot play it.
    if (sound < 0) return -1;
    return zv_sound_load_track(sound, file.stem().string().c_str());
}

// Web Audio has no channel limit, so priority never has to pick a voice to drop.
int Web_Sound_Device::play(int sound, bool loop, int /*priority*/) {
    return available_ && sound >= 0 ? zv_sound_play(sound, loop ? 1 : 0) : -1;
}

void Web_Sound_Device::stop(int voice) {
    if (voice >= 0) zv_sound_stop(voice);
}
void Web_Sound_Device::pause(int voice) {
    if (voice >= 0) zv_sound_pause(voice);
}
void Web_Sound_Device::resume(int voice) {
    if (voice >= 0) zv_sound_resume(voice);
}
bool Web_Sound_Device::playing(int voice) const { return voice >= 0 && zv_sound_playing(voice) != 0; }
bool Web_Sound_Device::paused(int voice) const { return voice >= 0 && zv_sound_paused(voice) != 0; }

}  // namespace zv
