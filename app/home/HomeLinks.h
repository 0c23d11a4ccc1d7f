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
    std::shared_ptr<kit::UIStoryboard> storyboard{};
    std::shared_ptr<kit::UINavigationController> navigation{};
    // The search popup of the tapped screen (buttons only).
    std::function<void()> showSearch{};
    // The categories tab of the tab bar (buttons only).
    std::function<void()> categoriesTab{};
};

void follow(Tapped tapped, const Link& link, const Place& place);

// The steps the ways of tapping are made of, for other pages of rows that route their own link types.
// A screen that cannot be made, or a place without a navigation stack, shows nothing.
std::shared_ptr<kit::UIViewController> screenFrom(const Place& place, const std::string& identifier);
void push(const Place& place, const std::shared_ptr<kit::UIViewController>& screen);
void openProduct(const Link& link, const Place& place);
void openProductList(const Link& link, const Place& place);
void openPost(const Link& link, const Place& place);
// The category list, pushed.
void openCategories(const Place& place);
enum class Site { instagram, telegram };
// The site's address from the settings followed by the link text as it stands.
void openSite(Site site, const std::string& link);

// Hands an address from the shop to the system's opener when it is http(s) with a host; anything else is
// dropped without a word.
void openOutside(const std::string& address);

}  // namespace HomeLinks

}  // namespace app
