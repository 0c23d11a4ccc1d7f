#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/PostModel.h"
#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"

namespace app {

class BannerModel;
class GridButton;

// Where a home element's link leads, for the three ways of tapping one. Each way knows its own link types
// (exact and case-sensitive); what it does not know it ignores, except a button, which falls back to the
// categories tab.
namespace HomeLinks {

enum class Tapped { image, button, slide };

struct Link {
    std::string link_type;
    std::string link;
    std::shared_ptr<ProductCategoriesModel> category;
    std::shared_ptr<ProductsModel> product;
    std::shared_ptr<PostModel> post;
};
Link of(const BannerModel& banner);
Link of(const GridButton& button);

struct Place {
    // Screens are made from this storyboard and pushed on this stack; without either nothing is pushed.
    std::shared_ptr<kit::UIStoryboard> storyboard;
    std::shared_ptr<kit::UINavigationController> navigation;
    // The search popup of the tapped screen (buttons only).
    std::function<void()> showSearch;
    // The categories tab of the tab bar (buttons only).
    std::function<void()> categoriesTab;
};

void follow(Tapped tapped, const Link& link, const Place& place);

// Hands an address from the shop to the system's opener when it is http(s) with a host; anything else is
// dropped without a word.
void openOutside(const std::string& address);

}  // namespace HomeLinks

}  // namespace app
