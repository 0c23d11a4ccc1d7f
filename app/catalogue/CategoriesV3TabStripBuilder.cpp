/*
 * Turns a list of categories into the segments and the look of a segmented control. buildTabStrip
 * is the way in: it hands the control the items from tabStripContent and the options from
 * tabStripOptions in one setup call, and passes the same style to both the control and the
 * options. Nothing is kept between calls.
 */
#include "catalogue/CategoriesV3TabStripBuilder.h"

#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"

namespace app {

std::vector<kit::SegmentItem> CategoriesV3TabStripBuilder::tabStripContent(
    const std::vector<std::shared_ptr<ProductCategoriesModel>>& categories) {
    std::vector<kit::SegmentItem> items;
    // A null category still gets an item, with an empty title, so segment i stays category i.
    // CategoriesV3ViewController relies on this when it turns a segment's index into a page
    // offset.
    for (const auto& category : categories)
        items.push_back({category ? category->name : std::string(), nullptr});
    return items;
}

kit::SegmentedControlOptions CategoriesV3TabStripBuilder::tabStripOptions(kit::SegmentStyle style) {
    using UIColorExt::color;
    using UIColorExt::my;
    kit::SegmentedControlOptions options;
    options.background = kit::UIColor::white();
    options.visibleItems = 3;
    options.scrolling = kit::SegmentScrolling::on;
    options.indicatorPlacement = kit::SegmentIndicatorPlacement::below;
    options.indicatorWidthRatio = 1;
    options.indicatorHeight = 3;
    options.indicatorColor = color(my::accent);
    options.horizontalSeparator = kit::SegmentSeparatorKind::top;
    options.horizontalSeparatorHeight = 2;
    options.horizontalSeparatorColor = color(my::whitedark);
    options.verticalSeparatorHeightRatio = 1;
    options.verticalSeparatorColor = color(my::whitedark);
    // Only the two styles that put the image beside the text scale it to fit; the others centre
    // it.
    const bool imageBeside =
        style == kit::SegmentStyle::imageBeforeText || style == kit::SegmentStyle::imageAfterText;
    options.imageContentMode =
        imageBeside ? kit::UIViewContentMode::scaleAspectFit : kit::UIViewContentMode::center;
    options.labelAlignment = kit::NSTextAlignment::center;
    options.numberOfLines = 2;
    const kit::UIFont font = UIFontExt::smallFont();
    // The three states share the font and the white, and differ only in their last colour.
    options.normal = {kit::UIColor::white(), font, color(my::blacklight, "99")};
    options.selected = {kit::UIColor::white(), font, color(my::navigtionbar)};
    options.highlighted = {kit::UIColor::white(), font, kit::UIColor::gray()};
    options.animationDuration = 0.3;
    return options;
}

void CategoriesV3TabStripBuilder::buildTabStrip(
    kit::ScrollableSegmentedControl& view, kit::SegmentStyle style,
    const std::vector<std::shared_ptr<ProductCategoriesModel>>& categories) {
    view.setup(tabStripContent(categories), style, tabStripOptions(style));
}

}  // namespace app
