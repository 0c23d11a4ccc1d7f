#pragma once

#include <memory>
#include <vector>

#include "models/ProductCategoriesModel.h"
#include "services/ScrollableSegmentedControl.h"
#include "services/SegmentedControlOptions.h"

namespace app {

// The segment strip of the category browser: one titled segment per child category.
struct CategoriesV3TabStripBuilder {
    static std::vector<kit::SegmentItem> tabStripContent(
        const std::vector<std::shared_ptr<ProductCategoriesModel>>& categories);
    static kit::SegmentedControlOptions tabStripOptions(kit::SegmentStyle style);
    static void buildTabStrip(kit::ScrollableSegmentedControl& view, kit::SegmentStyle style,
                              const std::vector<std::shared_ptr<ProductCategoriesModel>>& categories);
};

}  // namespace app
