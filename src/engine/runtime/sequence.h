#pragma once
#include <functional>
#include <map>
#include <string>

namespace zv {

class Instance;

// A named, immutable script of numbered steps; the step number is the frame, counted from the start, in which
// the step fires. Steps run in the context of the owner that plays the sequence.
struct Sequence {
    std::string name;
    std::map<int, std::function<void(Instance& owner)>> steps;
    int last_step() const { return steps.empty() ? -1 : steps.rbegin()->first; }
};

// What an owner keeps of the sequence it plays.
struct Sequence_Runner {
    const Sequence* sequence = nullptr;
    int counter = 0;
    bool running = false;
    bool loop = false;

    void attach(const Sequence& s, int start_step, bool run, bool looping = false) {
        sequence = &s;
        counter = start_step;
        running = run;
        loop = looping;
    }
    void pause() { running = false; }
    void stop() {
        running = false;
        counter = 0;
    }
    void detach() {
        sequence = nullptr;
        stop();
    }
    bool attached_to(const std::string& name) const { return sequence && sequence->name == name; }
};

}  // namespace zv
