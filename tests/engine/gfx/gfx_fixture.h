/*
 * Lets a test draw on a headless canvas and then read the pixels back. Gfx_Fixture keeps a
 * snapshot of the screen, which grab() refreshes and at() reads, while ink() takes a new snapshot
 * and reduces the pixels that stand out from a background to a bounding Box. Temp_Dir stands apart
 * from the drawing: it makes a folder on construction and removes it on destruction.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/sound_device.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/mute_sound_device.h"

namespace zv::gfx_test {

using Stub_Sound = Mute_Sound_Device;

struct Rgb {
    int r, g, b;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb rgb(Color c) { return {color_r(c), color_g(c), color_b(c)}; }

inline bool near(Rgb a, Rgb b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// The defaults form an inside-out box, so the first pixel found by ink() replaces both corners,
// and a box that took no pixel stays empty(). With x1 = 10 and x2 = 19 the width is 10 and cx() is
// 15.0.
struct Box {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;  // inclusive
    bool empty() const { return x2 < x1; }
    int width() const { return empty() ? 0 : x2 - x1 + 1; }
    int height() const { return empty() ? 0 : y2 - y1 + 1; }
    double cx() const { return (x1 + x2 + 1) / 2.0; }
    double cy() const { return (y1 + y2 + 1) / 2.0; }
};

// A fresh 960 x 640 headless screen, cleared to black, with pixel probes.
class Gfx_Fixture : public ::testing::Test {
  protected:
    Gfx_Fixture() : backend(std::make_unique<Stub_Sound>()), canvas(backend.canvas()) { canvas.clear(c_black); }

    void grab() { screen = canvas.read_screen(); }

    Rgb at(int x, int y) {
        // Only an empty snapshot is filled here; after drawing again, call grab() first or the old
        // pixels are returned.
        if (screen.empty()) grab();
        const RGBA_Pixel& p = screen[static_cast<std::size_t>(y) * screen_width + x];
        return {p.r, p.g, p.b};
    }

    // Pixels that differ from the background, inside a region.
    Box ink(Color background = c_black, int x1 = 0, int y1 = 0, int x2 = screen_width, int y2 = screen_height) {
        grab();
        Box b;
        Rgb bg = rgb(background);
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (!near(at(x, y), bg, 8)) {
                    b.x1 = std::min(b.x1, x);
                    b.y1 = std::min(b.y1, y);
                    b.x2 = std::max(b.x2, x);
                    b.y2 = std::max(b.y2, y);
                }
        return b;
    }

    // Must stay declared before canvas, which the constructor binds to backend.canvas().
    Headless_Backend backend;
    Canvas& canvas;
    std::vector<RGBA_Pixel> screen;
};

// A folder of its own under the system's temp folder, removed afterwards.
class Temp_Dir {
  public:
    Temp_Dir() {
        std::random_device rd;
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0; i < 100 && path_.empty(); ++i) {
            auto p = base / ("zorvane-gfx-" + std::to_string(rd()));
            // create_directory returns false for a folder that already exists, so the loop draws
            // another number instead of sharing it.
            if (std::filesystem::create_directory(p)) path_ = p.string();
        }
    }
    ~Temp_Dir() {
        // The error code keeps remove_all from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    Temp_Dir(const Temp_Dir&) = delete;
    Temp_Dir& operator=(const Temp_Dir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace zv::gfx_test
