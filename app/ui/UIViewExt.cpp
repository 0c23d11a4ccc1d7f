/*
 * Changes a view by two routes: shadows, masks and rounded borders go straight onto its layer,
 * while pinning and edge lines use layout constraints. The shadow and mask paths are built from
 * the bounds at the time of the call and do not follow a later resize, whereas the constraints do.
 * Asking for edge lines a second time adds another set of line views beside the first.
 */
#include "ui/UIViewExt.h"

#include <array>
#include <string>

#include "foundation/Console.h"
#include "ui/UIColorExt.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/Object.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UINib.h"

namespace app::UIViewExt {

namespace {
constexpr kit::CGFloat kShadowWidthPercent = 72;
constexpr kit::CGFloat kShadowHeightPercent = 68;
constexpr const char* kNoSuperview =
    "Error! `superview` was nil – call `addSubview(view: UIView)` before calling "
    "`bindFrameToSuperviewBounds()` to fix this.";

// The name is the key in the views map and also the word in brackets in both formats, so all three
// must be spelt alike.
struct Border {
    std::uint32_t edge;
    const char* name;
    const char* sized;    // with the thickness metric
    const char* stretch;  // along the edge
};

constexpr std::array<Border, 4> kBorders = {{
    {kit::UIRectEdge::top, "top", "V:|-(0)-[top(==thickness)]", "H:|-(0)-[top]-(0)-|"},
    {kit::UIRectEdge::left, "left", "H:|-(0)-[left(==thickness)]", "V:|-(0)-[left]-(0)-|"},
    {kit::UIRectEdge::right, "right", "H:[right(==thickness)]-(0)-|", "V:|-(0)-[right]-(0)-|"},
    {kit::UIRectEdge::bottom, "bottom", "V:[bottom(==thickness)]-(0)-|", "H:|-(0)-[bottom]-(0)-|"},
}};

}  // namespace

void AddShadow(kit::UIView& view, const kit::UIColor& color, float shadowOpacity, kit::CGFloat radius) {
    kit::CALayer& layer = *view.layer();
    // The path doubles as the mark that a shadow was set, so a second call changes neither colour
    // nor size, even after the view has grown.
    if (layer.shadowPath()) return;
    layer.setShadowColor(color);
    layer.setShadowOpacity(shadowOpacity);
    layer.setShadowOffset({0, 0});
    layer.setShadowRadius(radius);
    const kit::CGRect bounds = view.bounds();
    // For bounds of 200 by 100 the outline is 144 by 68, from the same origin.
    const kit::CGRect covered{bounds.origin.x, bounds.origin.y, kShadowWidthPercent * bounds.size.width / 100,
                              kShadowHeightPercent * bounds.size.height / 100};
    layer.setShadowPath(kit::UIBezierPath::roundedRect(covered, radius));
}

void roundCorners(kit::UIView& view, std::uint32_t corners, kit::CGFloat radius) {
    auto mask = kit::make<kit::CAShapeLayer>();
    mask->setPath(kit::UIBezierPath::roundedRect(view.bounds(), corners, {radius, radius}));
    view.layer()->setMask(std::move(mask));
}

void roundCorners(kit::UIView& view, kit::CGFloat radius) {
    roundCorners(view, radius, UIColorExt::color(UIColorExt::my::white, "00"));
}

void roundCorners(kit::UIView& view, kit::CGFloat radius, const kit::UIColor& color) {
    kit::CALayer& layer = *view.layer();
    layer.setCornerRadius(radius);
    layer.setBorderWidth(1);
    layer.setBorderColor(color);
}

void bindFrameToSuperviewBounds(kit::UIView& view, int left, int HR, int VT, int VB) {
    const auto superview = view.superview();
    const auto self = view.sharedAs<kit::UIView>();
    if (!superview || !self) {
        kit::Console::print(kNoSuperview);
        return;
    }
    // Left on, the autoresizing mask would be turned into constraints of its own, which can clash
    // with the ones below.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    const std::map<std::string, std::shared_ptr<kit::UIView>> views{{"subview", self}};
    // With left 10 and HR 20 the format reads H:|-10-[subview]-20-|.
    superview->addConstraints(kit::NSLayoutConstraint::constraints(
        "H:|-" + std::to_string(left) + "-[subview]-" + std::to_string(HR) + "-|", 0, {}, views));
    superview->addConstraints(kit::NSLayoutConstraint::constraints(
        "V:|-" + std::to_string(VT) + "-[subview]-" + std::to_string(VB) + "-|", 0, {}, views));
}

std::shared_ptr<kit::UIView> loadFromNibNamed(const std::string& nibNamed) {
    if (!kit::UINib::exists(nibNamed)) return nullptr;
    const auto objects = kit::UINib(nibNamed).instantiate();
    if (objects.empty()) return nullptr;
    return std::dynamic_pointer_cast<kit::UIView>(objects.front());
}

void addBorderWithEdges(kit::UIView& view, std::uint32_t edges, const kit::UIColor& colour,
                        kit::CGFloat thickness) {
    for (const Border& border : kBorders) {
        // Edges are bits, so top and bottom combined give two lines and 0 gives none.
        if ((edges & border.edge) == 0) continue;
        auto line = kit::make<kit::UIView>(kit::CGRect::zero());
        line->setBackgroundColor(colour);
        line->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The bar in the formats stands for the superview, so the line has to be a subview before
        // its constraints are built.
        view.addSubview(line);
        const std::map<std::string, std::shared_ptr<kit::UIView>> views{{border.name, line}};
        view.addConstraints(
            kit::NSLayoutConstraint::constraints(border.sized, 0, {{"thickness", thickness}}, views));
        view.addConstraints(kit::NSLayoutConstraint::constraints(border.stretch, 0, {}, views));
    }
}

}  // namespace app::UIViewExt
