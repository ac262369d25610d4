#pragma once
#include <cstdint>
#include <optional>

namespace zv {

struct Date {
    int year = 2000, month = 1, day = 1;
};

// The microsecond clock and today's date; tests set them.
class Clock {
  public:
    std::uint64_t micros() const;
    Date today() const;
    void set_micros(std::uint64_t us) { fixed_micros_ = us; }
    void advance_micros(std::uint64_t us);
    void set_today(Date d) { fixed_date_ = d; }
    void clear() {
        fixed_micros_.reset();
        fixed_date_.reset();
    }
    bool fixed() const { return fixed_micros_.has_value(); }

  private:
    std::optional<std::uint64_t> fixed_micros_;
    std::optional<Date> fixed_date_;
};

}  // namespace zv
