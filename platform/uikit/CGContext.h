#pragma once

#include <memory>
#include <vector>

#include "uikit/CGImage.h"
#include "uikit/Geometry.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIColor.h"

namespace kit {

enum class CGBlendMode { normal = 0 };

// A bitmap to draw into. User space starts as points with the origin at the top left (the device pixels
// scaled by `scale`); translate and scale change it. Pixels are painted when their centre falls inside what
// is drawn, so results are exact and easy to test. Masks follow the graphics convention: an image's first
// row lies at the top of its rectangle in a space whose y grows upwards, which is why callers flip the
// context (translate by the height, scale y by -1) before clipping to a mask.
class CGContext {
  public:
    CGContext(int pixelWidth, int pixelHeight, CGFloat scale);
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    CGFloat scale() const { return scale_; }

    void saveGState();
    void restoreGState();

    void translateBy(CGFloat tx, CGFloat ty);
    void scaleBy(CGFloat sx, CGFloat sy);
    // `transform` acts first, then the current one.
    void concatenate(const CGAffineTransform& transform);
    const CGAffineTransform& ctm() const { return state_.ctm; }

    void setFillColor(const UIColor& color) { state_.fill = color; }
    // Multiplies everything drawn afterwards.
    void setAlpha(CGFloat alpha) { state_.alpha = alpha; }
    CGFloat alpha() const { return state_.alpha; }
    void setBlendMode(CGBlendMode mode) { state_.blend = mode; }
    CGBlendMode blendMode() const { return state_.blend; }

    void clip(const CGRect& rect);
    // Limits drawing to where the image's alpha is, scaled over the rectangle; outside it nothing shows.
    void clipToMask(const CGRect& rect, const CGImage& mask);

    void fill(const CGRect& rect);
    void fill(const UIBezierPath& path);
    // Fills the clip with the gradient between two user-space points; beyond either end the end colour
    // continues. Locations run from 0 to 1; empty spreads the colours evenly.
    void drawLinearGradient(const std::vector<UIColor>& colors, const std::vector<CGFloat>& locations,
                            CGPoint start, CGPoint end);

    Pixel pixel(int x, int y) const;
    std::shared_ptr<CGImage> makeImage() const;

  private:
    struct GState {
        CGAffineTransform ctm;
        UIColor fill = UIColor::black();
        CGFloat alpha = 1;
        CGBlendMode blend = CGBlendMode::normal;
        std::vector<float> clip;  // coverage per pixel; empty means everything
    };

    template <class Paint>
    void paint(Paint&& colourAt);
    CGPoint userPoint(int x, int y, const CGAffineTransform& inverse) const;
    void blend(int x, int y, const UIColor& colour, CGFloat coverage);

    int width_;
    int height_;
    CGFloat scale_;
    std::vector<Pixel> pixels_;
    GState state_;
    std::vector<GState> saved_;
};

}  // namespace kit
