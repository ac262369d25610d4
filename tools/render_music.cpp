// zorvane-render-music OUT_DIR SOUNDFONT: plays every track of the game through FluidSynth and writes it
// to OUT_DIR/<track>.wav, at build time, so the game only loads finished samples. A track whose notes, font
// and rendering have not changed since its last run is left as it is.
#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "assets/music/score.h"
#include "assets/music/tracks.h"
#include "engine/audio/wav.h"
#include "engine/store/atomic_file.h"
#include "engine/store/sha1.h"

namespace {

using namespace zv;
using namespace zv::music;

constexpr int rate = 44100;
// FluidSynth takes events between blocks of this many samples; a loop of whole blocks keeps every pass of
// it timed alike, so the passes sound alike to the sample.
constexpr long block = 64;
// The loop's start is faded in from what follows its end over this many samples.
constexpr long join_samples = 2048;
constexpr double loudness = 0.11;  // RMS every track is brought to, before its own level
constexpr double ceiling = 0.94;   // no sample louder
// Bump when the rendering changes in a way the notes do not show.
constexpr const char* render_version = "render 1";

struct Stereo {
    std::vector<float> l, r;
    long size() const { return static_cast<long>(l.size()); }
};

struct Timed {
    long sample;
    Event e;
};

void send(fluid_synth_t* syn, const Event& e) {
    switch (e.kind) {
        case Event::program: fluid_synth_program_change(syn, e.channel, e.a); break;
        case Event::control: fluid_synth_cc(syn, e.channel, e.a, e.b); break;
        case Event::bend: fluid_synth_pitch_bend(syn, e.channel, e.a); break;
        case Event::note_off: fluid_synth_noteoff(syn, e.channel, e.a); break;
        case Event::note_on: fluid_synth_noteon(syn, e.channel, e.a, e.b); break;
    }
}

// Plays the events, each at its sample, into `total` samples of stereo.
bool synthesize(const std::string& font, const std::vector<Timed>& timed, long total, Stereo& out, std::string& why) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    // The chorus's sweep runs on its own clock and would make each pass of a loop differ.
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.polyphony", 384);
    fluid_settings_setnum(settings, "synth.gain", 0.5);
    fluid_settings_setint(settings, "synth.cpu-cores", 1);
    fluid_synth_t* syn = new_fluid_synth(settings);
    bool ok = syn && fluid_synth_sfload(syn, font.c_str(), 1) != FLUID_FAILED;
    if (!ok) why = "cannot load the SoundFont " + font;
    if (ok) {
        fluid_synth_set_reverb_group_roomsize(syn, -1, 0.55);
        fluid_synth_set_reverb_group_damp(syn, -1, 0.4);
        fluid_synth_set_reverb_group_width(syn, -1, 0.9);
        fluid_synth_set_reverb_group_level(syn, -1, 0.6);
        out.l.assign(static_cast<std::size_t>(total), 0.f);
        out.r.assign(static_cast<std::size_t>(total), 0.f);
        long at = 0;
        std::size_t next = 0;
        while (at < total) {
            while (next < timed.size() && timed[next].sample <= at) send(syn, timed[next++].e);
            long until = total;
            if (next < timed.size()) until = std::min(until, std::max(at + 1, timed[next].sample));
            const long n = until - at;
            fluid_synth_write_float(syn, static_cast<int>(n), out.l.data() + at, 0, 1, out.r.data() + at, 0, 1);
            at = until;
        }
    }
    if (syn) delete_fluid_synth(syn);
    delete_fluid_settings(settings);
    return ok;
}

Sound_Buffer finish(const Score& s, const Stereo& mix) {
    double peak = 0, sum = 0;
    for (long i = 0; i < mix.size(); ++i) {
        peak = std::max({peak, double(std::abs(mix.l[i])), double(std::abs(mix.r[i]))});
        sum += double(mix.l[i]) * mix.l[i] + double(mix.r[i]) * mix.r[i];
    }
    const double rms = std::sqrt(sum / std::max(1.0, 2.0 * mix.size()));
    double gain = rms > 0 ? loudness * s.level / rms : 1;
    if (peak * gain > ceiling) gain = peak > 0 ? ceiling / peak : 1;
    Sound_Buffer b;
    b.rate = rate;
    b.channels = 2;
    b.samples.resize(static_cast<std::size_t>(mix.size()) * 2);
    for (long i = 0; i < mix.size(); ++i) {
        const auto q = [gain](float v) {
            return static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0));
        };
        b.samples[static_cast<std::size_t>(2 * i)] = q(mix.l[i]);
        b.samples[static_cast<std::size_t>(2 * i + 1)] = q(mix.r[i]);
    }
    return b;
}

// A loop is played three times over (the third only just begun) and the middle pass kept: it starts with
// the tails of the pass before it, as it will every time it comes round, and its start is faded in from
// the third pass's, so the sample after its last is the one the music itself would have played.
Stereo cut_loop(const Stereo& all, long length) {
    Stereo out;
    out.l.assign(all.l.begin() + length, all.l.begin() + 2 * length);
    out.r.assign(all.r.begin() + length, all.r.begin() + 2 * length);
    for (long j = 0; j < join_samples; ++j) {
        const float w = static_cast<float>(j) / join_samples;
        const auto k = static_cast<std::size_t>(j);
        const auto after = static_cast<std::size_t>(2 * length + j);
        out.l[k] = all.l[after] * (1 - w) + out.l[k] * w;
        out.r[k] = all.r[after] * (1 - w) + out.r[k] * w;
    }
    return out;
}

// A piece played once ends in silence: the tail fades to nothing over its last second.
void fade_out(Stereo& s) {
    const long n = std::min<long>(s.size(), rate);
    for (long j = 0; j < n; ++j) {
        const auto k = static_cast<std::size_t>(s.size() - n + j);
        const float w = 1.f - static_cast<float>(j + 1) / n;
        s.l[k] *= w * w;
        s.r[k] *= w * w;
    }
}

struct Outcome {
    std::string name;
    bool ok = false, rendered = false;
    double seconds = 0, cpu = 0;
    std::string why;
};

Outcome render(const Track& t, const std::filesystem::path& dir, const std::string& font) {
    Outcome o;
    o.name = std::string(t.name);
    Score s;
    try {
        s = t.write();
    } catch (const std::exception& e) {
        o.why = e.what();
        return o;
    }
    const std::vector<Event> ev = events(s, 1);
    std::error_code ec;
    const auto font_size = std::filesystem::file_size(font, ec);
    const std::string key = sha1_hex(std::string(render_version) + "\n" + font + " " + std::to_string(font_size) +
                                     "\n" + std::to_string(s.loop) + " " + std::to_string(s.tail_seconds) + " " +
                                     std::to_string(s.level) + " " + std::to_string(s.seconds()) + "\n" + describe(ev));
    const auto wav = dir / (o.name + ".wav");
    const auto stamp = dir / (o.name + ".key");
    if (std::filesystem::exists(wav) && read_file(stamp).value_or("") == key) {
        o.ok = true;
        o.seconds = s.seconds();
        return o;
    }

    const auto started = std::chrono::steady_clock::now();
    const long length = s.loop ? std::max(block, std::lround(s.seconds() * rate / block) * block)
                               : std::lround((s.seconds() + s.tail_seconds) * rate);
    std::vector<Timed> timed;
    const int passes = s.loop ? 3 : 1;
    for (int p = 0; p < passes; ++p)
        for (const Event& e : ev) {
            const long at = std::lround(e.seconds * rate) + p * length;
            if (p > 0 && e.kind == Event::program) continue;
            timed.push_back({at, e});
        }
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.sample < b.sample; });
    Stereo all;
    if (!synthesize(font, timed, s.loop ? 2 * length + join_samples : length, all, o.why)) return o;
    Stereo out = s.loop ? cut_loop(all, length) : std::move(all);
    if (!s.loop) fade_out(out);
    const Sound_Buffer b = finish(s, out);
    std::string err;
    if (!write_file_atomic(wav, wav_bytes(b), &err) || !write_file_atomic(stamp, key, &err)) {
        o.why = err;
        return o;
    }
    o.cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    o.seconds = b.seconds();
    o.ok = o.rendered = true;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorvane-render-music OUT_DIR SOUNDFONT\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::string font = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_regular_file(font)) {
        std::fprintf(stderr, "zorvane-render-music: no SoundFont at %s (scripts/install-deps installs it)\n",
                     font.c_str());
        return 1;
    }
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);

    const auto& list = music::tracks();
    std::vector<Outcome> outcomes(list.size());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < list.size(); ++i)
        workers.emplace_back([&, i] { outcomes[i] = render(list[i], dir, font); });
    for (auto& w : workers) w.join();

    int status = 0;
    for (const Outcome& o : outcomes) {
        if (!o.ok) {
            std::fprintf(stderr, "zorvane-render-music: %s: %s\n", o.name.c_str(), o.why.c_str());
            status = 1;
        } else if (o.rendered) {
            std::printf("%-24s %6.1f s of music, rendered in %5.2f s\n", o.name.c_str(), o.seconds, o.cpu);
        }
    }
    return status;
}
