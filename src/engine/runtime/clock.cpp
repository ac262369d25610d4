/*
 * Each reading returns the value set for it, if there is one, and otherwise asks the system.
 */
#include "engine/runtime/clock.h"

#include <chrono>
#include <ctime>

namespace zv {

std::uint64_t Clock::micros() const {
    if (fixed_micros_) return *fixed_micros_;
    using namespace std::chrono;
    // The steady clock never runs backwards, but its epoch is arbitrary, so only differences
    // between readings mean anything.
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void Clock::advance_micros(std::uint64_t us) {
    // Real time cannot be pushed on: without set_micros first, this does nothing.
    if (fixed_micros_) *fixed_micros_ += us;
}

Date Clock::today() const {
    if (fixed_date_) return *fixed_date_;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace zv

namespace zv {

Moment Clock::now() const {
    if (fixed_moment_) return *fixed_moment_;
    // Moment's zero defaults supply midnight here.
    if (fixed_date_) return Moment{*fixed_date_};
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Moment{Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace zv
