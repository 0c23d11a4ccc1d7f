/*
 * Software rasteriser over a plain pixel array. Fills and gradients go through paint(), which
 * visits the device pixels, maps each centre back to user space with the inverted transform, asks
 * a callback for a colour and hands it to blend(). Clips are worked out the same way but stored as
 * per-pixel coverage, which paint() multiplies in. Transform, fill colour, alpha and clip live in
 * one state that saveGState() and restoreGState() stack.
 */
#include "uikit/CGContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kit {

namespace {

CGFloat unit(CGFloat value) {
    return std::clamp(value, 0.0, 1.0);
}

std::uint8_t byte(CGFloat value) {
    // Rounds to the nearest step: 0.5 becomes 127.5 and is stored as 128.
    return static_cast<std::uint8_t>(std::lround(unit(value) * 255));
}

UIColor mix(const UIColor& from, const UIColor& to, CGFloat t) {
    auto lerp = [t](CGFloat a, CGFloat b) { return a + (b - a) * t; };
    return {lerp(from.redComponent(), to.redComponent()), lerp(from.greenComponent(), to.greenComponent()),
            lerp(from.blueComponent(), to.blueComponent()), lerp(from.alpha(), to.alpha())};
}

// Needs at least one colour. Finds the first stop at or beyond t and mixes from the stop before
// it. With three evenly spread colours the stops are 0, 0.5 and 1, so t = 0.75 gives an equal mix
// of the second and third. Two stops at the same location make a hard edge.
UIColor gradientColour(const std::vector<UIColor>& colors, const std::vector<CGFloat>& locations, CGFloat t) {
    std::size_t n = colors.size();
    auto at = [&](std::size_t i) {
        // A list of another length is ignored and the colours are spread evenly.
        if (locations.size() == n) return locations[i];
        return n > 1 ? static_cast<CGFloat>(i) / static_cast<CGFloat>(n - 1) : 0.0;
    };
    if (t <= at(0)) return colors.front();
    for (std::size_t i = 1; i < n; ++i) {
        if (t <= at(i)) {
            CGFloat span = at(i) - at(i - 1);
            return span > 0 ? mix(colors[i - 1], colors[i], (t - at(i - 1)) / span) : colors[i];
        }
    }
    return colors.back();
}

}  // namespace

// Negative sizes become 0 and a scale that is not positive becomes 1. The pixel array is sized
// from width_ and height_, which must stay declared before it.
CGContext::CGContext(int pixelWidth, int pixelHeight, CGFloat scale)
    : width_(std::max(0, pixelWidth)),
      height_(std::max(0, pixelHeight)),
      scale_(scale > 0 ? scale : 1),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    state_.ctm = CGAffineTransform::scale(scale_, scale_);
}

void CGContext::saveGState() {
    // Copies the whole state, including the clip's one float per pixel once a clip is set.
    saved_.push_back(state_);
}

void CGContext::restoreGState() {
    // A restore without a matching save does nothing.
    if (saved_.empty()) return;
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void CGContext::translateBy(CGFloat tx, CGFloat ty) {
    concatenate(CGAffineTransform::translation(tx, ty));
}

void CGContext::scaleBy(CGFloat sx, CGFloat sy) {
    concatenate(CGAffineTransform::scale(sx, sy));
}

void CGContext::concatenate(const CGAffineTransform& transform) {
    // The new transform goes in front, so it acts in current user space: at scale 2, a translation
    // by 10 moves drawing 20 pixels.
    state_.ctm = transform.concatenating(state_.ctm);
}

CGPoint CGContext::userPoint(int x, int y, const CGAffineTransform& inverse) const {
    // The half steps pick the pixel's centre; at scale 2, pixel 0 is sampled at 0.25 points.
    return inverse.apply(CGPoint{x + 0.5, y + 0.5});
}

void CGContext::clip(const CGRect& rect) {
    // An empty clip means no limit, so it has to be filled with full coverage before parts are cut
    // out.
    if (state_.clip.empty()) state_.clip.assign(pixels_.size(), 1.0f);
    CGAffineTransform inverse = state_.ctm.inverted();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Coverage is only ever cleared here, so successive clips intersect. The result is
            // tied to device pixels and does not follow later transform changes.
            if (!rect.contains(userPoint(x, y, inverse)))
                state_.clip[static_cast<std::size_t>(y) * width_ + x] = 0;
        }
    }
}

void CGContext::clipToMask(const CGRect& rect, const CGImage& mask) {
    if (state_.clip.empty()) state_.clip.assign(pixels_.size(), 1.0f);
    CGAffineTransform inverse = state_.ctm.inverted();
    CGRect r = rect.standardized();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float& coverage = state_.clip[static_cast<std::size_t>(y) * width_ + x];
            CGPoint p = userPoint(x, y, inverse);
            if (!r.contains(p) || mask.width() == 0 || mask.height() == 0) {
                coverage = 0;
                continue;
            }
            int u = static_cast<int>(std::floor((p.x - r.minX()) / r.width() * mask.width()));
            // Row 0 of the mask lies at maxY, hence the distance is measured down from there. In a
            // rectangle 10 high with a 20-row mask, a point 0.25 below maxY falls in row 0.
            int v = static_cast<int>(std::floor((r.maxY() - p.y) / r.height() * mask.height()));
            u = std::clamp(u, 0, mask.width() - 1);
            // A point exactly on minY is inside the rectangle but computes to mask.height(), one
            // row too far.
            v = std::clamp(v, 0, mask.height() - 1);
            // Multiplied, not assigned, so that the mask combines with the clips already in force.
            coverage *= mask.pixel(u, v).a / 255.0f;
        }
    }
}

template <class Paint>
void CGContext::paint(Paint&& colourAt) {
    CGAffineTransform inverse = state_.ctm.inverted();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            CGFloat coverage =
                state_.clip.empty() ? 1.0 : state_.clip[static_cast<std::size_t>(y) * width_ + x];
            if (coverage <= 0) continue;
            // An empty result leaves the pixel as it was.
            std::optional<UIColor> colour = colourAt(userPoint(x, y, inverse));
            if (colour) blend(x, y, *colour, coverage);
        }
    }
}

// Source-over for colours that are not premultiplied: channels are weighted by alpha, then divided
// by the resulting alpha. Black at alpha 0.5 over opaque white gives outA = 1 and channels of 0.5,
// stored as 128.
void CGContext::blend(int x, int y, const UIColor& colour, CGFloat coverage) {
    Pixel& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    CGFloat sa = unit(colour.alpha()) * unit(state_.alpha) * coverage;
    CGFloat da = dst.a / 255.0;
    CGFloat outA = sa + da * (1 - sa);
    // Two fully transparent colours would otherwise divide by zero below.
    if (outA <= 0) {
        dst = {};
        return;
    }
    auto channel = [&](CGFloat src, std::uint8_t d) {
        return (unit(src) * sa + d / 255.0 * da * (1 - sa)) / outA;
    };
    dst = {byte(channel(colour.redComponent(), dst.r)), byte(channel(colour.greenComponent(), dst.g)),
           byte(channel(colour.blueComponent(), dst.b)), byte(outA)};
}

void CGContext::fill(const CGRect& rect) {
    CGRect r = rect.standardized();
    UIColor colour = state_.fill;
    paint([&](CGPoint p) { return r.contains(p) ? std::optional(colour) : std::nullopt; });
}

void CGContext::fill(const UIBezierPath& path) {
    UIColor colour = state_.fill;
    paint([&](CGPoint p) { return path.contains(p) ? std::optional(colour) : std::nullopt; });
}

void CGContext::drawLinearGradient(const std::vector<UIColor>& colors, const std::vector<CGFloat>& locations,
                                   CGPoint start, CGPoint end) {
    if (colors.empty()) return;
    CGFloat dx = end.x - start.x;
    CGFloat dy = end.y - start.y;
    CGFloat length2 = dx * dx + dy * dy;
    paint([&](CGPoint p) {
        // Projects the point onto the line from start to end. From (0, 0) to (0, 10), a point at y
        // = 2.5 gives 25 / 100 = 0.25, whatever its x. When both ends coincide, t is 0 everywhere.
        CGFloat t = length2 > 0 ? ((p.x - start.x) * dx + (p.y - start.y) * dy) / length2 : 0;
        return std::optional(gradientColour(colors, locations, unit(t)));
    });
}

Pixel CGContext::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

std::shared_ptr<CGImage> CGContext::makeImage() const {
    // The image receives a copy of the pixels, so later drawing does not alter it.
    return std::make_shared<CGImage>(width_, height_, pixels_);
}

}  // namespace kit
