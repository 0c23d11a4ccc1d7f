#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "uikit/UIColor.h"
#include "uikit/UIView.h"

// What the app adds to every view: shadows, rounded corners, borders and pinning to the superview.
namespace app::UIViewExt {

// A shadow over the top-left 72 % by 68 % of the bounds; a view that already has a shadow outline keeps it.
void AddShadow(kit::UIView& view, const kit::UIColor& color, float shadowOpacity, kit::CGFloat radius);
// Masks the view to its current bounds with only the given corners rounded.
void roundCorners(kit::UIView& view, std::uint32_t corners, kit::CGFloat radius);
// Rounds the layer with a 1-point border that cannot be seen (the palette's white at alpha "00").
void roundCorners(kit::UIView& view, kit::CGFloat radius = 5);
// Rounds the layer with a 1-point border of the colour.
void roundCorners(kit::UIView& view, kit::CGFloat radius, const kit::UIColor& color);

// Pins the view to its superview's edges with the insets (left, right, top, bottom) as visual-format
// constraints. Without a superview it only writes the console line that says so.
void bindFrameToSuperviewBounds(kit::UIView& view, int left = 0, int HR = 0, int VT = 0, int VB = 0);
// The nib's first top-level object when it is a view; none otherwise or for an unknown nib.
std::shared_ptr<kit::UIView> loadFromNibNamed(const std::string& nibNamed);
// A border view of the colour along each edge asked for (UIRectEdge bits), in the order top, left, right,
// bottom, each pinned by constraints.
void addBorderWithEdges(kit::UIView& view, std::uint32_t edges, const kit::UIColor& colour,
                        kit::CGFloat thickness = 1);

}  // namespace app::UIViewExt
