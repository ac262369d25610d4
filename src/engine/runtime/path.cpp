/*
 * Measures a route of straight legs and finds the place and heading at a fraction of it, by
 * walking the legs in order and using up the distance.
 */
#include "engine/runtime/path.h"

#include <cmath>
#include <numbers>

namespace zv {

namespace {

double leg_length(const Path::Point& a, const Path::Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// From (0, 0) to (0, -10), straight up on the screen, atan2(10, 0) gives 90 degrees.
double heading(const Path::Point& a, const Path::Point& b) {
    // The screen's y grows downward; a turn is counted the way the player sees it.
    return std::atan2(a.y - b.y, b.x - a.x) * 180 / std::numbers::pi;
}

}  // namespace

double Path::length() const {
    if (empty()) return 0;
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += leg_length(points[i - 1], points[i]);
    if (closed) total += leg_length(points.back(), points.front());
    return total;
}

Path::Place Path::at(double fraction) const {
    if (points.empty()) return {};
    if (empty()) return {points[0].x, points[0].y, 0};
    const double total = length();
    if (!std::isfinite(fraction)) fraction = 0;
    // On a closed path 1.25 becomes 0.25 and -0.25 becomes 0.75, while exactly 1 becomes 0, the
    // start.
    if (closed)
        fraction -= std::floor(fraction);
    else
        fraction = fraction < 0 ? 0 : fraction > 1 ? 1 : fraction;
    double left = fraction * total;
    const std::size_t legs = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < legs; ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        double len = leg_length(a, b);
        // The last leg is taken even if rounding leaves slightly more than its length.
        if (left <= len || i + 1 == legs) {
            double t = len > 0 ? std::fmin(left / len, 1.0) : 0;
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, heading(a, b)};
        }
        left -= len;
    }
    return {points[0].x, points[0].y, 0};
}

}  // namespace zv
