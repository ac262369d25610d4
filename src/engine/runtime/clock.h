#pragma once
#include <cstdint>
#include <optional>

namespace zv {

struct Date {
    int year = 2000, month = 1, day = 1;
};

// A wall-clock moment, to the second, in local time.
struct Moment {
    Date date;
    int hour = 0, minute = 0, second = 0;
};

// The microsecond clock, today's date and the time of day; tests set them.
class Clock {
  public:
    std::uint64_t micros() const;
    Date today() const;
    // A date set for a test comes with midnight, unless a whole moment was set.
    Moment now() const;
    void set_micros(std::uint64_t us) { fixed_micros_ = us; }
    void advance_micros(std::uint64_t us);
    void set_today(Date d) {
        fixed_date_ = d;
        fixed_moment_.reset();
    }
    void set_now(Moment m) {
        fixed_date_ = m.date;
        fixed_moment_ = m;
    }
    void clear() {
        fixed_micros_.reset();
        fixed_date_.reset();
        fixed_moment_.reset();
    }
    bool fixed() const { return fixed_micros_.has_value(); }

  private:
    std::optional<std::uint64_t> fixed_micros_;
    std::optional<Date> fixed_date_;
    std::optional<Moment> fixed_moment_;
};

}  // namespace zv
