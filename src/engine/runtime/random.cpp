/*
 * Draws numbers from one 64-bit Mersenne Twister, except that whole serves queued forced values
 * first.
 */
#include "engine/runtime/random.h"

#include <cmath>

namespace zv {

std::int64_t Random::whole(std::int64_t lo, std::int64_t hi) {
    if (hi < lo) std::swap(lo, hi);
    if (!forced_.empty()) {
        std::int64_t v = forced_.front();
        // The value leaves the queue before the check, so one that throws is used up too.
        forced_.pop_front();
        if (v < lo || v > hi)
            throw Forced_Draw_Error("forced draw " + std::to_string(v) + " is outside " + std::to_string(lo) +
                                    ".." + std::to_string(hi));
        return v;
    }
    // Unsigned subtraction cannot overflow: -5 to 5 gives 10, hence 11 values.
    auto span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
    // The full range holds 2^64 values, so span + 1 would wrap to 0 and raw_below would return 0
    // each time.
    if (span == UINT64_MAX) return static_cast<std::int64_t>(gen_());
    return lo + static_cast<std::int64_t>(raw_below(span + 1));
}

double Random::real(double lo, double hi) {
    // Written negated so that a NaN end also enters the swap; the next line then returns without
    // drawing.
    if (!(lo <= hi)) std::swap(lo, hi);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return lo;
    // 53 random bits over [0, 1], so both ends can come up.
    double u = static_cast<double>(gen_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return lo + (hi - lo) * u;
}

std::uint64_t Random::raw_below(std::uint64_t n) {
    if (n <= 1) return 0;
    std::uniform_int_distribution<std::uint64_t> d(0, n - 1);
    return d(gen_);
}

void Random::reseed() {
    if (fixed_) return;
    std::random_device rd;
    std::uint64_t s = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ clock_.micros();
    gen_.seed(s);
}

void Random::fix_seed(std::uint64_t seed) {
    fixed_ = true;
    gen_.seed(seed);
}

}  // namespace zv
