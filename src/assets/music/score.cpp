/*
 * Turns short text phrases into notes, and notes into a time-ordered list of synthesizer events.
 * Part's play, bars and hits parse text and append notes measured in beats, with swing already
 * applied, and return the beat where they stopped so that calls can be chained. Malformed text
 * throws std::invalid_argument at that stage, while the score is being built. Once the parts are
 * filled, events converts beats to seconds, repeats the music for the requested passes and sorts
 * the result, which describe can print as text.
 */
#include "assets/music/score.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/audio/synth.h"

namespace zv::music {

namespace {

constexpr double eps = 1e-6;
constexpr double slide_beats = 0.2;
constexpr int slide_steps = 8;
constexpr int bend_centre = 8192;
constexpr double bend_range = 2;  // semitones, the synthesizers' default

double number_of(std::string_view text, std::string_view token) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number, so "0.5x" fails. Writing the test as !(v >= 0) rejects NaN
    // along with negative values.
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0))
        throw std::invalid_argument("bad number in \"" + std::string(token) + "\"");
    return v;
}

bool near(double a, double b) { return std::abs(a - b) < eps; }

int bend_value(double semitones) {
    // Two semitones down gives 0 and no bend gives 8192. Two up would give 16384, one more than
    // fourteen bits hold, hence the clamp.
    return std::clamp(static_cast<int>(std::lround(bend_centre + semitones / bend_range * bend_centre)), 0, 16383);
}

}  // namespace

// Moves just the off-beat positions: with an eighth swing of 1/6, beat 3.5 becomes 3.6667, while
// notes on the beat or on triplets stay put.
double Part::swung(double beat) const {
    const double in_beat = beat - std::floor(beat + eps);
    if (swing_8th > 0 && near(in_beat, 0.5)) return beat + swing_8th;
    if (swing_16th > 0 && (near(in_beat, 0.25) || near(in_beat, 0.75))) return beat + swing_16th;
    return beat;
}

double Part::play(double at, std::string_view phrase, int velocity, double gate) {
    std::size_t i = 0;
    while (i < phrase.size()) {
        while (i < phrase.size() && std::isspace(static_cast<unsigned char>(phrase[i]))) ++i;
        if (i >= phrase.size()) break;
        std::size_t j = i;
        while (j < phrase.size() && !std::isspace(static_cast<unsigned char>(phrase[j]))) ++j;
        std::string_view token = phrase.substr(i, j - i);
        i = j;

        std::string_view names = token;
        double beats = 1;
        int vel = velocity;
        bool slide = false;
        // The suffixes come off from the right, loudness before length, so a token has to be
        // written as ~names:beats@velocity.
        if (const auto v = names.find('@'); v != std::string_view::npos) {
            vel = static_cast<int>(number_of(names.substr(v + 1), token));
            names = names.substr(0, v);
        }
        if (const auto c = names.find(':'); c != std::string_view::npos) {
            beats = number_of(names.substr(c + 1), token);
            names = names.substr(0, c);
        }
        if (!names.empty() && names.front() == '~') {
            slide = true;
            names.remove_prefix(1);
        }
        if (names.empty() || beats <= 0) throw std::invalid_argument("bad token \"" + std::string(token) + "\"");
        if (names != "R") {
            std::size_t k = 0;
            while (k <= names.size()) {
                // With no plus sign left this is the end of the names, and k then steps past it
                // and ends the loop.
                const std::size_t plus = std::min(names.find('+', k), names.size());
                const auto key = note_number(names.substr(k, plus - k));
                if (!key) throw std::invalid_argument("bad note in \"" + std::string(token) + "\"");
                const double start = swung(at);
                // The end is counted from the unswung beat, so a swung note starts late but does
                // not run over. At 0.75, with a length of 0.25, a gate of 0.9 and a swing of
                // 0.045, it lasts 0.18 beats.
                notes.push_back({start, std::max(0.02, (at + beats * gate) - start), *key, std::clamp(vel, 1, 127),
                                 slide ? 2.0 : 0.0});
                k = plus + 1;
            }
        }
        at += beats;
    }
    return at;
}

double Part::bars(double at, std::span<const std::string_view> per_bar, int velocity, double gate,
                  double beats_per_bar) {
    for (std::string_view bar : per_bar) {
        const double end = play(at, bar, velocity, gate);
        // The count uses written lengths, so the gate does not affect it. The tolerance absorbs
        // rounded thirds such as 0.666667.
        if (!near(end - at, beats_per_bar))
            throw std::invalid_argument("a bar of " + std::to_string(end - at) + " beats: \"" + std::string(bar) + "\"");
        at = end;
    }
    return at;
}

double Part::hits(double at, int key, std::string_view pattern, double step, int velocity) {
    for (char ch : pattern) {
        int vel = 0;
        if (ch == 'X') vel = std::min(127, velocity + 24);
        else if (ch == 'x') vel = velocity;
        else if (ch == 'o') vel = velocity / 2;
        else if (ch != '.') throw std::invalid_argument(std::string("bad hit '") + ch + "'");
        if (vel > 0) notes.push_back({swung(at), step * 0.9, key, vel, 0});
        at += step;
    }
    return at;
}

void Part::ramp(double from, double to, int number, int v0, int v1, double step) {
    // At least one step, so both end values are written even when the span is shorter than a step.
    const int n = std::max(1, static_cast<int>(std::lround((to - from) / step)));
    for (int k = 0; k <= n; ++k)
        control(from + (to - from) * k / n, number, static_cast<int>(std::lround(v0 + (v1 - v0) * double(k) / n)));
}

std::vector<Event> events(const Score& s, int passes) {
    const double spb = 60.0 / s.bpm;
    std::vector<Event> ev;
    for (const Part& p : s.parts) {
        const int ch = p.channel;
        ev.push_back({0, Event::program, ch, p.program, 0});
        ev.push_back({0, Event::control, ch, 7, p.volume});
        ev.push_back({0, Event::control, ch, 10, p.pan});
        ev.push_back({0, Event::control, ch, 91, p.reverb});
        ev.push_back({0, Event::control, ch, 93, p.chorus});
        for (int pass = 0; pass < passes; ++pass) {
            const double offset = pass * s.beats;
            for (const Control& c : p.controls)
                ev.push_back({(offset + c.beat) * spb, Event::control, ch, c.number, std::clamp(c.value, 0, 127)});
            for (const Note& n : p.notes) {
                const double on = (offset + n.beat) * spb;
                // Nine bends climb from two semitones below to the centre in a fifth of a beat.
                // The last one leaves the channel in tune for the notes that follow; a bend acts
                // on the whole channel, not on one note.
                if (n.slide > 0) {
                    for (int k = 0; k <= slide_steps; ++k)
                        ev.push_back({on + slide_beats * spb * k / slide_steps, Event::bend, ch,
                                      bend_value(-n.slide * (1.0 - double(k) / slide_steps)), 0});
                }
                const int key = std::clamp(n.key + p.transpose, 0, 127);
                ev.push_back({on, Event::note_on, ch, key, n.velocity});
                ev.push_back({on + n.beats * spb, Event::note_off, ch, key, 0});
            }
        }
    }
    // At one moment: set-up first, then bends, then releases, then new notes (a repeated key re-strikes).
    std::stable_sort(ev.begin(), ev.end(), [](const Event& x, const Event& y) {
        // Times are compared exactly, because a tolerance would break the consistent ordering the
        // sort requires.
        if (x.seconds != y.seconds) return x.seconds < y.seconds;
        // The order at one moment comes from the values of the Event kinds, so renumbering them
        // changes what is heard.
        return x.kind < y.kind;
    });
    return ev;
}

std::string describe(const std::vector<Event>& ev) {
    std::string out;
    char line[96];
    for (const Event& e : ev) {
        std::snprintf(line, sizeof line, "%.6f %d %d %d %d\n", e.seconds, static_cast<int>(e.kind), e.channel, e.a, e.b);
        out += line;
    }
    return out;
}

}  // namespace zv::music
