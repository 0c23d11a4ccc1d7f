// The option sheet's scene: its views and outlets, as the main storyboard lays them out.
#include "product/AddToCartViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "AddToCartViewController";
constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kHeight = 334;
constexpr kit::CGFloat kPanelHeight = 56;

using StripOutlets::find;
using StripOutlets::named;

// Gives each view an outlet name, by which connectViews finds it later. The scrolling holder fills
// what the top bar and the price panel leave: 334 - 44 - 56 = 234 points.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, kHeight});
    root->setBackgroundColor(kit::UIColor::white());
    root->addSubview(named<kit::UIView>("pn_topbar", {0, 0, kWidth, 44}));
    root->addSubview(
        named<kit::UIScrollView>("scr_variationsHolder", {0, 44, kWidth, kHeight - 44 - kPanelHeight}));
    auto panel = named<kit::UIView>("pn_pricePanel", {0, kHeight - kPanelHeight, kWidth, kPanelHeight});
    // Across the 375 points the button spans 8 to 167, the price 175 to 311 and its title 311 to
    // 367, which leaves a margin of 8 on both sides.
    panel->addSubview(named<kit::UILabel>("lbl_priceTitle", {kWidth - 64, 8, 56, 40}));
    panel->addSubview(named<kit::UILabel>("lbl_price", {kWidth - 200, 8, 136, 40}));
    auto add = named<MyLocalizeButton>("btn_addToCart", {8, 8, kWidth - 216, 40});
    add->setTitle(std::string("افزودن به سبد خرید"), kit::UIControlState::normal);
    panel->addSubview(add);
    root->addSubview(panel);
    return root;
}

// The cast is to a reference, so an owner of another class throws std::bad_cast. The names must
// equal those in buildViews, or the outlet is not found.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& sheet = dynamic_cast<AddToCartViewController&>(owner);
    sheet.pn_topbar = find<kit::UIView>(root, "pn_topbar");
    sheet.scr_variationsHolder = find<kit::UIScrollView>(root, "scr_variationsHolder");
    sheet.pn_pricePanel = find<kit::UIView>(root, "pn_pricePanel");
    sheet.lbl_priceTitle = find<kit::UILabel>(root, "lbl_priceTitle");
    sheet.lbl_price = find<kit::UILabel>(root, "lbl_price");
    StripOutlets::connectButton(owner, root, sheet.btn_addToCart, "btn_addToCart", "btn_addToCart:");
}

// The two functions are attached before the sheet is returned, so whoever receives it can load its
// view.
std::shared_ptr<kit::UIViewController> makeScreen() {
    auto sheet = kit::make<AddToCartViewController>(kit::Coder{});
    kit::setSceneViews(*sheet, {buildViews, connectViews});
    return sheet;
}

}  // namespace

// The check lets this be called repeatedly: once the scene is known, a further call does nothing.
void AddToCartViewController::registerScene() {
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

}  // namespace app
