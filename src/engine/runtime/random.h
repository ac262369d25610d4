#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/clock.h"

namespace zv {

// A forced draw that falls outside the range asked for: the test's script is wrong.
struct Forced_Draw_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Uniform draws, both ends of a range included. Tests fix the seed (reseeding then does nothing) and may force the
// next whole-number draws.
class Random {
  public:
    explicit Random(const Clock& clock) : clock_(clock) { reseed(); }

    std::int64_t whole(std::int64_t lo, std::int64_t hi);
    double real(double lo, double hi);
    template <class T>
    const T& pick(const std::vector<T>& values) {
        if (values.empty()) throw std::invalid_argument("pick from an empty list");
        return values[static_cast<std::size_t>(whole(0, static_cast<std::int64_t>(values.size()) - 1))];
    }
    template <class T>
    void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(raw_below(i))]);
    }

    void reseed();  // from the clock, unless the seed is fixed
    void fix_seed(std::uint64_t seed);
    void unfix_seed() { fixed_ = false; }
    bool seed_fixed() const { return fixed_; }
    void force(const std::vector<std::int64_t>& values) { forced_.insert(forced_.end(), values.begin(), values.end()); }
    std::size_t forced_left() const { return forced_.size(); }
    void clear_forced() { forced_.clear(); }

  private:
    std::uint64_t raw_below(std::uint64_t n);  // uniform in [0, n), never forced
    const Clock& clock_;
    std::mt19937_64 gen_;
    bool fixed_ = false;
    std::deque<std::int64_t> forced_;
};

}  // namespace zv
