/*
 * Computes how far an animation has come at frame t of d, as a value that starts near 0 and moves
 * by c; a caller adds its own starting point. ease() splits curve numbers 1 to 36 into a row of
 * the families table and one of four shapes, and handles the bounce, approach and linear curves
 * itself. The functions keep no state, so frames may be asked for in any order. Some curves leave
 * the range 0 to c on the way.
 */
#include "ui/ease.h"

#include <cmath>
#include <numbers>

namespace zv {

namespace {

constexpr double pi = std::numbers::pi;

// Each family as in, out and in-out over (t, c, d), starting at 0.
struct Family {
    double (*in)(double t, double c, double d);
    double (*out)(double t, double c, double d);
    double (*in_out)(double t, double c, double d);
};

double power_in(double t, double c, double d, int n) { return c * std::pow(t / d, n); }
// u runs from -1 to 0, and its power is negative for an odd n but positive for an even one, so the
// two cases need opposite signs. Half way, n = 2 gives -c * (0.25 - 1) = 0.75c and n = 3 gives c *
// (-0.125 + 1) = 0.875c.
double power_out(double t, double c, double d, int n) {
    double u = t / d - 1;
    return n % 2 ? c * (std::pow(u, n) + 1) : -c * (std::pow(u, n) - 1);
}
double power_in_out(double t, double c, double d, int n) {
    // u runs from 0 to 2, so 1 is the middle; the second half is shifted to run from -1 to 0, as
    // in power_out.
    double u = t / (d / 2);
    if (u < 1) return c / 2 * std::pow(u, n);
    u -= 2;
    return n % 2 ? c / 2 * (std::pow(u, n) + 2) : -c / 2 * (std::pow(u, n) - 2);
}

// The exponent is a template argument so that each power becomes a plain function with the
// signature the Family pointers take.
template <int N>
double pw_in(double t, double c, double d) { return power_in(t, c, d, N); }
template <int N>
double pw_out(double t, double c, double d) { return power_out(t, c, d, N); }
template <int N>
double pw_in_out(double t, double c, double d) { return power_in_out(t, c, d, N); }

double sine_in(double t, double c, double d) { return c - c * std::cos(t / d * (pi / 2)); }
double sine_out(double t, double c, double d) { return c * std::sin(t / d * (pi / 2)); }
double sine_in_out(double t, double c, double d) { return -c / 2 * (std::cos(pi * t / d) - 1); }

// The exponential curves never quite reach their ends on their own; the small corrections put them there.
double expo_in(double t, double c, double d) {
    return t == 0 ? 0 : c * std::pow(2, 10 * (t / d - 1)) - c * 0.001;
}
double expo_out(double t, double c, double d) {
    // At t = d the formula gives about 1.00002c, so the end is returned exactly.
    return t == d ? c : c * 1.001 * (1 - std::pow(2, -10 * t / d));
}
double expo_in_out(double t, double c, double d) {
    if (t == 0) return 0;
    if (t == d) return c;
    double u = t / (d / 2);
    if (u < 1) return c / 2 * std::pow(2, 10 * (u - 1)) - c * 0.0005;
    return c / 2 * 1.0005 * (2 - std::pow(2, -10 * (u - 1)));
}

double circ_in(double t, double c, double d) {
    double u = t / d;
    // The max keeps the root real when rounding, or a t outside 0 to d, takes u * u above 1.
    return -c * (std::sqrt(std::max(0.0, 1 - u * u)) - 1);
}
double circ_out(double t, double c, double d) {
    double u = t / d - 1;
    return c * std::sqrt(std::max(0.0, 1 - u * u));
}
double circ_in_out(double t, double c, double d) {
    double u = t / (d / 2);
    if (u < 1) return -c / 2 * (std::sqrt(std::max(0.0, 1 - u * u)) - 1);
    u -= 2;
    return c / 2 * (std::sqrt(std::max(0.0, 1 - u * u)) + 1);
}

// Amplitude c, a period of 0.3 d (0.45 d in-out) and a quarter period of phase.
double elastic_in(double t, double c, double d) {
    if (t == 0) return 0;
    double u = t / d;
    if (u == 1) return c;
    // With this phase the sine is -1 where u is 0, so the curve arrives at c exactly when its
    // swing is largest.
    double p = d * 0.3, s = p / 4;
    u -= 1;
    return -(c * std::pow(2, 10 * u) * std::sin((u * d - s) * (2 * pi) / p));
}
double elastic_out(double t, double c, double d) {
    if (t == 0) return 0;
    double u = t / d;
    if (u == 1) return c;
    double p = d * 0.3, s = p / 4;
    return c * std::pow(2, -10 * u) * std::sin((u * d - s) * (2 * pi) / p) + c;
}
double elastic_in_out(double t, double c, double d) {
    if (t == 0) return 0;
    double u = t / (d / 2);
    if (u == 2) return c;
    double p = d * 0.45, s = p / 4;
    u -= 1;
    if (u < 0) return -0.5 * (c * std::pow(2, 10 * u) * std::sin((u * d - s) * (2 * pi) / p));
    return c * std::pow(2, -10 * u) * std::sin((u * d - s) * (2 * pi) / p) * 0.5 + c;
}

// How strongly the back curves first run the wrong way or past the end: half way, back_in gives
// 0.25 * (1.35079 - 1.70158) = about -0.088c.
constexpr double overshoot = 1.70158;
double back_in(double t, double c, double d) {
    double u = t / d;
    return c * u * u * ((overshoot + 1) * u - overshoot);
}
double back_out(double t, double c, double d) {
    double u = t / d - 1;
    return c * (u * u * ((overshoot + 1) * u + overshoot) + 1);
}
double back_in_out(double t, double c, double d) {
    double s = overshoot * 1.525;
    double u = t / (d / 2);
    if (u < 1) return c / 2 * (u * u * ((s + 1) * u - s));
    u -= 2;
    return c / 2 * (u * u * ((s + 1) * u + s) + 2);
}

double bounce_out(double t, double c, double d) {
    double u = t / d;
    // Four parabolas that meet at c: at u = 1 / 2.75 the first gives k * u * u = 1, and the second
    // starts from 0.25 + 0.75 = 1.
    constexpr double k = 7.5625;
    if (u < 1 / 2.75) return c * (k * u * u);
    if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        return c * (k * u * u + 0.75);
    }
    if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        return c * (k * u * u + 0.9375);
    }
    u -= 2.625 / 2.75;
    return c * (k * u * u + 0.984375);
}
// The out curve run backwards in time and turned upside down.
double bounce_in(double t, double c, double d) { return c - bounce_out(d - t, c, d); }
double bounce_in_out(double t, double c, double d) {
    if (t < d / 2) return bounce_in(t * 2, c, d) * 0.5;
    return bounce_out(t * 2 - d, c, d) * 0.5 + c / 2;
}

// The out curve to half the change over the first half, then the in curve from there.
double out_in(const Family& f, double t, double c, double d) {
    if (t < d / 2) return f.out(t * 2, c / 2, d);
    return c / 2 + f.in(t * 2 - d, c / 2, d);
}

// The order of the rows is part of the numbering, since ease() finds a row by dividing the number.
const Family families[] = {
    {pw_in<2>, pw_out<2>, pw_in_out<2>},       // 1 - 4
    {pw_in<3>, pw_out<3>, pw_in_out<3>},       // 5 - 8
    {pw_in<4>, pw_out<4>, pw_in_out<4>},       // 9 - 12
    {pw_in<5>, pw_out<5>, pw_in_out<5>},       // 13 - 16
    {sine_in, sine_out, sine_in_out},          // 17 - 20
    {expo_in, expo_out, expo_in_out},          // 21 - 24
    {circ_in, circ_out, circ_in_out},          // 25 - 28
    {elastic_in, elastic_out, elastic_in_out}, // 29 - 32
    {back_in, back_out, back_in_out},          // 33 - 36
};

}  // namespace

double ease(int type, double t, double c, double d) {
    // Written as a negation so that a length that is not a number also ends here, before any
    // division by d.
    if (!(d > 0)) return c;
    if (type >= 1 && type <= 36) {
        // Number 25, for instance, gives row 24 / 4 = 6, the circular family, and shape 24 % 4 =
        // 0, its in curve.
        const Family& f = families[(type - 1) / 4];
        switch ((type - 1) % 4) {
        case 0: return f.in(t, c, d);
        case 1: return f.out(t, c, d);
        case 2: return f.in_out(t, c, d);
        default: return out_in(f, t, c, d);
        }
    }
    switch (type) {
    case 37: return bounce_out(t, c, d);
    case 38: return bounce_in(t, c, d);
    case 39: return bounce_in_out(t, c, d);
    // Not proportional to c, which has to be positive for the fractional power: c = 100 gives 0 at
    // the start and 100 - 10 = 90 half way.
    case 40: return c - std::pow(c, (d - t) / d);
    default: return c * t / d;
    }
}

}  // namespace zv
