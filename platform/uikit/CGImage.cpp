/*
 * Stores a bitmap as one row-after-row array and derives new bitmaps from it. Cropping goes
 * through generate(), which reads the source by way of pixel(), so the result has its own pixels.
 */
#include "uikit/CGImage.h"

#include <algorithm>
#include <cmath>

namespace kit {

CGImage::CGImage(int width, int height, std::vector<Pixel> pixels)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(pixels)) {
    // Makes the array match the size, which the indexing in pixel() relies on.
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

std::shared_ptr<CGImage> CGImage::generate(int width, int height,
                                           const std::function<Pixel(int, int)>& fill) {
    // Clamped before the casts below, where a negative size would turn into a huge one.
    width = std::max(0, width);
    height = std::max(0, height);
    std::vector<Pixel> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(fill(x, y));
    }
    return std::make_shared<CGImage>(width, height, std::move(pixels));
}

Pixel CGImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

std::shared_ptr<CGImage> CGImage::cropping(const CGRect& rect) const {
    CGRect area = rect.standardized().intersection(CGRect(0, 0, width_, height_));
    if (area.isEmpty()) return nullptr;
    // Edges are widened outwards: an area from x = 1.2 to 2.5 gives x0 = 1 and x1 = 3, two
    // columns.
    int x0 = static_cast<int>(std::floor(area.minX()));
    int y0 = static_cast<int>(std::floor(area.minY()));
    int x1 = std::min(width_, static_cast<int>(std::ceil(area.maxX())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(area.maxY())));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    return generate(x1 - x0, y1 - y0, [&](int x, int y) { return pixel(x0 + x, y0 + y); });
}

}  // namespace kit
