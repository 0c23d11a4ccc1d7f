/*
 * Registers the factories from which the storyboard makes its screens, and builds the splash
 * screen's views in code. A splash made by its factory is given two functions: one builds the view
 * tree and tags views and constraints with identifiers, the other looks those identifiers up and
 * fills the controller's outlets. The initial navigation controller in turn creates its splash
 * through the storyboard. The remaining screens come from the register functions of their own
 * modules, which are called from here.
 */
#include "shell/ShellScenes.h"

#include <memory>
#include <string>

#include "account/AccountScenes.h"
#include "account/OrdersScenes.h"
#include "catalogue/CatalogueScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/BuilderScenes.h"
#include "content/ContentScenes.h"
#include "forms/FormsScenes.h"
#include "forms/MapScenes.h"
#include "home/HomeScenes.h"
#include "product/CartPopupScenes.h"
#include "product/ProductScenes.h"
#include "shell/SplashViewController.h"
#include "strips/StripScenes.h"
#include "ui/MainStoryboard.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/SceneViews.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kSplash = "SplashViewController";
constexpr const char* kInitialNavigation = "SplashNavigationController";
constexpr const char* kLauncherImage = "LauncherBackground";
// These identifiers tie buildSplashViews to connectSplashOutlets. If the two used different ones,
// the lookup would give null and the outlet would stay empty without any error.
constexpr const char* kImageId = "lbl_subSplash";
constexpr const char* kTopId = "lbl_subSplash_con_top";
constexpr const char* kBottomId = "lbl_subSplash_con_bottom";
constexpr const char* kAppNameId = "lbl_appname";
constexpr const char* kSloganId = "lbl_slogan";
constexpr const char* kSubSloganId = "lbl_subSlogan";

std::shared_ptr<kit::UILabel> splashLabel(const char* id, kit::CGRect frame, kit::CGFloat size) {
    auto label = kit::make<kit::UILabel>(kit::Coder{});
    label->setFrame(frame);
    label->setAccessibilityIdentifier(id);
    label->setTextAlignment(kit::NSTextAlignment::center);
    label->setFont(kit::UIFont::defaultFont(size));
    return label;
}

// first.edge = second.edge + constant, installed on the root.
std::shared_ptr<kit::NSLayoutConstraint> pin(const std::shared_ptr<kit::UIView>& first,
                                             const std::shared_ptr<kit::UIView>& second,
                                             kit::NSLayoutAttribute edge, const char* id) {
    // With multiplier 1 and constant 0 the two edges coincide until someone changes the constant.
    // The identifier is what lets the constraint be found again later.
    auto rule =
        kit::NSLayoutConstraint::constraint(first, edge, kit::NSLayoutRelation::equal, second, edge, 1, 0);
    rule->setIdentifier(id);
    rule->setActive(true);
    return rule;
}

// The launcher image fills the screen; the name and slogans sit in the middle, the name faded out until
// the intro shows it.
std::shared_ptr<kit::UIView> buildSplashViews(kit::UIViewController&) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    const kit::CGFloat width = screen.width();
    // On a screen 640 high, middle is 320: the name spans 260 to 300, the slogan 310 to 338 and
    // the second slogan 342 to 366. The labels keep 16 points free on either side.
    const kit::CGFloat middle = screen.height() / 2;
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame(screen);
    auto image = kit::make<kit::UIImageView>(kit::Coder{});
    image->setFrame({0, 0, width, screen.height()});
    image->setAccessibilityIdentifier(kImageId);
    image->setImage(kit::UIImage::named(kLauncherImage));
    root->addSubview(image);
    auto name = splashLabel(kAppNameId, {16, middle - 60, width - 32, 40}, 24);
    name->setAlpha(0);
    root->addSubview(name);
    root->addSubview(splashLabel(kSloganId, {16, middle - 10, width - 32, 28}, 15));
    root->addSubview(splashLabel(kSubSloganId, {16, middle + 22, width - 32, 24}, 13));
    // Both pins come after the image has joined the root, because a constraint can be activated
    // only between views with a common ancestor.
    pin(image, root, kit::NSLayoutAttribute::top, kTopId);
    // root.bottom = image.bottom + constant, so the splash's negative constant puts the image below its
    // place.
    pin(root, image, kit::NSLayoutAttribute::bottom, kBottomId);
    return root;
}

// Searches the direct children only and stops at the first match. The result is null when no child
// has the identifier, or when the one that has it is not a T.
template <class T>
std::shared_ptr<T> subview(const std::shared_ptr<kit::UIView>& root, const char* id) {
    for (const auto& view : root->subviews()) {
        if (view->accessibilityIdentifier() == id) return std::dynamic_pointer_cast<T>(view);
    }
    return nullptr;
}

// Looks just at the constraints held by the root itself, which is where pin puts them; one held by
// a subview would not be found.
std::shared_ptr<kit::NSLayoutConstraint> constraint(const std::shared_ptr<kit::UIView>& root,
                                                    const char* id) {
    for (const auto& rule : root->constraints()) {
        if (rule->identifier() == id) return rule;
    }
    return nullptr;
}

void connectSplashOutlets(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // The cast is unchecked. It holds because registerSplashScenes pairs this function with a
    // SplashViewController; using it for another controller would be undefined behaviour.
    auto& splash = static_cast<SplashViewController&>(owner);
    // The outlets are weak, so the view tree stays the owner, and an outlet empties once its view
    // or constraint is released.
    splash.lbl_subSplash = subview<kit::UIImageView>(root, kImageId);
    splash.lbl_subSplash_con_bottom = constraint(root, kBottomId);
    splash.lbl_subSplash_con_top = constraint(root, kTopId);
    splash.lbl_subSlogan = subview<kit::UILabel>(root, kSubSloganId);
    splash.lbl_slogan = subview<kit::UILabel>(root, kSloganId);
    splash.lbl_appname = subview<kit::UILabel>(root, kAppNameId);
}

}  // namespace

// Each scene is checked separately, so a repeated call leaves registered ones as they are and adds
// what is missing.
void registerSplashScenes() {
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kSplash)) {
        kit::UIStoryboard::registerScene(kMainStoryboard, kSplash, [] {
            auto splash = kit::make<SplashViewController>(kit::Coder{});
            kit::setSceneViews(*splash, {buildSplashViews, connectSplashOutlets});
            return splash;
        });
    }
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kInitialNavigation)) {
        kit::UIStoryboard::registerScene(kMainStoryboard, kInitialNavigation, [] {
            auto navigation = kit::make<kit::UINavigationController>(kit::Coder{});
            // The splash is looked up when the navigation controller is made, not when it is
            // registered. Its scene must exist by then, which the block above sees to.
            navigation->setViewControllers(
                {kit::UIStoryboard(kMainStoryboard).instantiateViewController(kSplash)});
            return navigation;
        });
        // Set together with the registration, so a call that finds the scene already there does
        // not touch the initial scene.
        kit::UIStoryboard::setInitialScene(kMainStoryboard, kInitialNavigation);
    }
}

void registerAppScenes() {
    registerSplashScenes();
    registerTabBarScenes();
    registerMenuScenes();
    registerScreenScenes();
}

// A module whose function is not called here has no scenes unless something else registers them,
// and asking the storyboard for its screens would then fail.
void registerScreenScenes() {
    registerStripScenes();
    registerHomeScenes();
    registerCartPopupScenes();
    registerCatalogueScenes();
    registerProductScenes();
    registerMapScenes();
    registerFormsScenes();
    registerAccountScenes();
    registerCheckoutScenes();
    registerBuilderScenes();
    registerOrdersScenes();
    registerContentScenes();
}

}  // namespace app
