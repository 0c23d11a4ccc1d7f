/*
 * Holds a path together with its fill and stroke settings, on top of what a plain layer carries.
 * The setters only store values, with no redraw request and no check of the strings. When the
 * inherited render() runs, it calls drawContent() after the background and before the sublayers,
 * and that override reads just the path and the fill colour.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "uikit/CALayer.h"

namespace kit {

// A layer that draws a path. Rendering fills it; the stroke and its style are recorded.
class CAShapeLayer : public CALayer {
  public:
    const std::optional<UIBezierPath>& path() const { return path_; }
    // None leaves the layer with no content of its own; its background and sublayers still draw.
    void setPath(std::optional<UIBezierPath> path) { path_ = std::move(path); }
    const std::optional<UIColor>& fillColor() const { return fillColor_; }
    void setFillColor(std::optional<UIColor> color) { fillColor_ = color; }
    const std::optional<UIColor>& strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<UIColor> color) { strokeColor_ = color; }
    CGFloat lineWidth() const { return lineWidth_; }
    void setLineWidth(CGFloat width) { lineWidth_ = width; }

    // Stroke style, as the platform names it: fill rule "non-zero" or "even-odd", caps "butt", "round" or
    // "square", joins "miter", "round" or "bevel".
    const std::string& fillRule() const { return fillRule_; }
    void setFillRule(std::string rule) { fillRule_ = std::move(rule); }
    const std::string& lineCap() const { return lineCap_; }
    void setLineCap(std::string cap) { lineCap_ = std::move(cap); }
    const std::string& lineJoin() const { return lineJoin_; }
    void setLineJoin(std::string join) { lineJoin_ = std::move(join); }
    CGFloat miterLimit() const { return miterLimit_; }
    void setMiterLimit(CGFloat limit) { miterLimit_ = limit; }
    const std::vector<CGFloat>& lineDashPattern() const { return lineDashPattern_; }
    void setLineDashPattern(std::vector<CGFloat> pattern) { lineDashPattern_ = std::move(pattern); }
    CGFloat lineDashPhase() const { return lineDashPhase_; }
    void setLineDashPhase(CGFloat phase) { lineDashPhase_ = phase; }

  protected:
    // Path coordinates are taken in this layer's bounds space, because render() has already set up
    // the context for it.
    void drawContent(CGContext& context) const override;

  private:
    std::optional<UIBezierPath> path_;
    // Black by default, so setting a path is enough to see it; none turns the fill off.
    std::optional<UIColor> fillColor_ = UIColor::black();
    // Unlike the fill colour, this starts as none.
    std::optional<UIColor> strokeColor_;
    CGFloat lineWidth_ = 1;
    std::string fillRule_ = "non-zero";
    std::string lineCap_ = "butt";
    std::string lineJoin_ = "miter";
    CGFloat miterLimit_ = 10;
    std::vector<CGFloat> lineDashPattern_;
    CGFloat lineDashPhase_ = 0;
};

}  // namespace kit
