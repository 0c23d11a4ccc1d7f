#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "uikit/Geometry.h"

namespace kit {

// One pixel: 8-bit red, green, blue and alpha, not premultiplied.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// An immutable bitmap, rows from the top. Held by shared pointer, so images share it.
class CGImage {
  public:
    // Pixels must hold width × height entries; missing ones are transparent, extra ones are dropped.
    CGImage(int width, int height, std::vector<Pixel> pixels);
    // Each pixel from a function of its column and row; tests build their fixtures this way.
    static std::shared_ptr<CGImage> generate(int width, int height,
                                             const std::function<Pixel(int x, int y)>& fill);

    int width() const { return width_; }
    int height() const { return height_; }
    // Transparent outside the bitmap.
    Pixel pixel(int x, int y) const;
    const std::vector<Pixel>& pixels() const { return pixels_; }

    // The part inside the rectangle (in pixels, widened to whole pixels and cut to the bitmap); none when
    // nothing is left.
    std::shared_ptr<CGImage> cropping(const CGRect& rect) const;

  private:
    int width_;
    int height_;
    std::vector<Pixel> pixels_;
};

}  // namespace kit
