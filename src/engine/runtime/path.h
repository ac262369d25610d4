#pragma once
#include <vector>

namespace zv {

// A route of straight legs through its points, walked by the fraction of its length (0 the start, 1 the
// end). A closed path also runs from its last point back to its first, and its fractions wrap around.
struct Path {
    struct Point {
        double x = 0, y = 0;
    };
    // Where a fraction lands, and the way the path heads there in degrees, counter-clockwise on the screen.
    struct Place {
        double x = 0, y = 0, direction = 0;
    };

    std::vector<Point> points;
    bool closed = false;

    // Fewer than two points make no path.
    bool empty() const { return points.size() < 2; }
    double length() const;
    // An open path holds its ends for fractions outside 0 ... 1.
    Place at(double fraction) const;
};

}  // namespace zv
