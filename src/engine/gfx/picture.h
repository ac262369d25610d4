#pragma once
#include <memory>

#include "engine/gfx/canvas.h"

namespace zv {

// Where a backend keeps the pixels of an image or a surface (a texture, a page canvas). The canvas that
// made it knows its real kind.
class Pixel_Store {
  public:
    virtual ~Pixel_Store() = default;
};

// Frames sit in a grid: side by side, wrapping only where one row would pass the backend's widest picture.
struct Image::Impl {
    std::shared_ptr<Pixel_Store> store;
    int w = 0, h = 0, frames = 1, columns = 1;
    double ox = 0, oy = 0;
    bool opaque = false;  // every pixel of the whole strip, as found when it was made
    struct Cell {
        int x = 0, y = 0;
    };
    // Top-left corner of a frame; frame numbers wrap around the strip.
    Cell cell(int frame) const;
};

struct Surface::Impl {
    std::shared_ptr<Pixel_Store> store;
    int w = 0, h = 0;
};

}  // namespace zv
