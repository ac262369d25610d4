/*
 * Answers questions about images and surfaces from their Impl records, giving zero, false, null or
 * an empty image where a handle has none. Pixels stay in the backend's store, which this code only
 * shares or points to.
 */
#include "engine/gfx/picture.h"

#include <algorithm>
#include <cmath>

namespace zv {

Image::Impl::Cell Image::Impl::cell(int frame) const {
    int n = std::max(frames, 1);
    // The second modulo brings negative frames into range: frame -1 of 4 gives (-1 + 4) % 4 = 3.
    int f = ((frame % n) + n) % n;
    int cols = std::max(columns, 1);
    return Cell{(f % cols) * w, (f / cols) * h};
}

int Image::width() const { return impl_ ? impl_->w : 0; }
int Image::height() const { return impl_ ? impl_->h : 0; }
int Image::frames() const { return impl_ ? impl_->frames : 0; }
double Image::origin_x() const { return impl_ ? impl_->ox : 0; }
double Image::origin_y() const { return impl_ ? impl_->oy : 0; }
void Image::set_origin(double x, double y) {
    if (!impl_ || !std::isfinite(x) || !std::isfinite(y)) return;
    impl_->ox = x;
    impl_->oy = y;
}

int Surface::width() const { return impl_ ? impl_->w : 0; }
int Surface::height() const { return impl_ ? impl_->h : 0; }
Image Surface::image() const {
    if (!impl_) return {};
    auto im = std::make_shared<Image::Impl>();
    // The image shares the store and copies no pixels, so the store outlives the surface while the
    // image is held.
    im->store = impl_->store;
    im->w = impl_->w;
    im->h = impl_->h;
    return Image(std::move(im));
}

bool Canvas::opaque(const Image& img) const { return img.impl() && img.impl()->opaque; }
const void* Canvas::picture_of(const Image& img) const { return img.impl() ? img.impl()->store.get() : nullptr; }
const void* Canvas::picture_of(const Surface& s) const { return s.impl() ? s.impl()->store.get() : nullptr; }

}  // namespace zv
