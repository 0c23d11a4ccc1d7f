#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "models/ProductsModel.h"
#include "uikit/UIViewController.h"

// What the strips do with a tapped row: read it safely, and push the screen it names.
namespace app::StripNavigation {

// The entry at the row; none for a row outside the list or no list.
template <class Record>
std::shared_ptr<Record> at(const std::optional<std::vector<std::shared_ptr<Record>>>& list, int row) {
    if (!list || row < 0 || static_cast<std::size_t>(row) >= list->size()) return nullptr;
    return (*list)[static_cast<std::size_t>(row)];
}

enum class BarColour { keep, navigationBar };

// Makes the product page from the screen's storyboard and pushes it on the screen's navigation
// controller; nothing without a screen, a storyboard, a navigation controller or a product.
void openProductPage(const std::shared_ptr<kit::UIViewController>& screen,
                     const std::shared_ptr<ProductsModel>& product, BarColour colour);

}  // namespace app::StripNavigation
