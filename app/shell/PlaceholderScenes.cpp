#include "shell/PlaceholderScenes.h"

#include "shell/ShellScenes.h"
#include "shell/placeholders/ActivityViewController.h"
#include "shell/placeholders/AddToCartViewController.h"
#include "shell/placeholders/CartViewController.h"
#include "shell/placeholders/CategoriesTableViewController.h"
#include "shell/placeholders/ChooseCountViewController.h"
#include "shell/placeholders/ChooseShippingMethodTVC.h"
#include "shell/placeholders/ExploreViewController.h"
#include "shell/placeholders/IntroduceToFreindViewController.h"
#include "shell/placeholders/LoginViewController.h"
#include "shell/placeholders/LotteriesViewController.h"
#include "shell/placeholders/NewProductDetailsViewController.h"
#include "shell/placeholders/NewRegisterVC.h"
#include "shell/placeholders/NotificationsViewController.h"
#include "shell/placeholders/OrderHistoryViewController.h"
#include "shell/placeholders/PageviewController.h"
#include "shell/placeholders/PostRSSViewController.h"
#include "shell/placeholders/SingleRSSPostViewController.h"
#include "ui/MainStoryboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewController.h"

namespace app {

namespace {

constexpr const char* kNotifications = "NotificationsViewController";
constexpr const char* kChooseCount = "ChooseCountViewController";
constexpr kit::CGFloat kLabelHeight = 44;
constexpr kit::CGFloat kMargin = 16;

std::shared_ptr<kit::UILabel> classNameLabel(const kit::UIViewController& owner, kit::CGFloat top) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    auto label =
        kit::make<kit::UILabel>(kit::CGRect{kMargin, top, screen.width() - 2 * kMargin, kLabelHeight});
    label->setTextAlignment(kit::NSTextAlignment::center);
    label->setText(owner.className());
    return label;
}

std::shared_ptr<kit::UIView> buildPlaceholderRoot(kit::UIViewController& owner) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    if (dynamic_cast<kit::UITableViewController*>(&owner)) {
        auto table = kit::make<kit::UITableView>(screen, kit::UITableViewStyle::plain);
        table->setTableHeaderView(classNameLabel(owner, 0));
        return table;
    }
    auto root = kit::make<kit::UIView>(screen);
    root->setBackgroundColor(kit::UIColor::white());
    root->addSubview(classNameLabel(owner, (screen.height() - kLabelHeight) / 2));
    return root;
}

}  // namespace

kit::SceneViews placeholderSceneViews() {
    return {buildPlaceholderRoot, {}};
}

void registerPlaceholderScenes() {
    registerPlaceholderScene<NewProductDetailsViewController>(kMainStoryboard,
                                                              "NewProductDetailsViewController");
    registerPlaceholderScene<SingleRSSPostViewController>(kMainStoryboard, "SingleRSSPostViewController");
    registerPlaceholderScene<LoginViewController>(kMainStoryboard, "LoginViewController");
    registerPlaceholderScene<OrderHistoryViewController>(kMainStoryboard, "OrderHistoryViewController");
    registerPlaceholderScene<IntroduceToFreindViewController>(kMainStoryboard,
                                                              "IntroduceToFreindViewController");
    registerPlaceholderScene<PostRSSViewController>(kMainStoryboard, "PostRSSViewController");
    registerPlaceholderScene<LotteriesViewController>(kMainStoryboard, "LotteriesViewController");
    registerPlaceholderScene<PageviewController>(kMainStoryboard, "PageviewController");
    registerPlaceholderScene<ActivityViewController>(kMainStoryboard, "ActivityViewController");
    registerPlaceholderScene<CartViewController>(kMainStoryboard, "CartViewController");
    registerPlaceholderScene<CategoriesTableViewController>(kMainStoryboard, "CategoriesTableViewController");
    registerPlaceholderScene<ExploreViewController>(kMainStoryboard, "ExploreViewController");
    registerPlaceholderScene<AddToCartViewController>(kMainStoryboard, "AddToCartViewController");
    registerPlaceholderScene<NewRegisterVC>(kMainStoryboard, "NewRegisterVC");
    registerPlaceholderScene<ChooseShippingMethodTVC>(kMainStoryboard, "ChooseShippingMethodTVC");
    // The push-messages list is the initial scene of a storyboard of its own; a storyboard that already has
    // scenes keeps its own initial one.
    if (!kit::UIStoryboard(kNotifications).exists()) {
        registerPlaceholderScene<NotificationsViewController>(kNotifications, kNotifications);
        kit::UIStoryboard::setInitialScene(kNotifications, kNotifications);
    }
    // So is the quantity chooser.
    if (!kit::UIStoryboard(kChooseCount).exists()) {
        registerPlaceholderScene<ChooseCountViewController>(kChooseCount, kChooseCount);
        kit::UIStoryboard::setInitialScene(kChooseCount, kChooseCount);
    }
}

}  // namespace app
