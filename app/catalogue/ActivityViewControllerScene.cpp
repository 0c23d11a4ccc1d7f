/*
 * Builds the product list's views in code and registers them as a storyboard scene. registerScene
 * stores makeScreen as the factory; each screen it makes carries buildViews, which creates the
 * views and fills the outlets, and connectViews, which adjusts the layout to the screen's inputs.
 */
#include "catalogue/ActivityViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "ui/MainStoryboard.h"
#include "uikit/SceneViews.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "ActivityViewController";
constexpr kit::CGFloat kBarHeight = 56;
constexpr kit::CGFloat kLoadingHeight = 40;

struct ListViews {
    std::shared_ptr<kit::UISearchBar> bar;
    std::shared_ptr<kit::UICollectionView> collection;
    std::shared_ptr<kit::UIView> loading;
};

// On a 375 by 667 screen the bar takes the top 56 points, the list the 611 below it, and the
// loading strip starts at 627, over the list's last 40 points.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController& owner) {
    auto size = kit::UIScreen::main().bounds().size;
    auto root = kit::make<kit::UIView>(kit::CGRect{0, 0, size.width, size.height});
    auto bar = kit::make<kit::UISearchBar>(kit::CGRect{0, 0, size.width, kBarHeight});
    // Known by its outlet: the bar shows no placeholder to name it by.
    bar->setAccessibilityIdentifier(std::string("searchController"));
    auto layout = kit::make<kit::UICollectionViewFlowLayout>();
    layout->setFooterReferenceSize({size.width, 30});
    auto collection = kit::make<kit::UICollectionView>(
        kit::CGRect{0, kBarHeight, size.width, size.height - kBarHeight}, layout);
    auto loading =
        kit::make<kit::UIView>(kit::CGRect{0, size.height - kLoadingHeight, size.width, kLoadingHeight});
    loading->addSubview(kit::make<kit::UIActivityIndicatorView>(kit::CGRect{size.width / 2 - 20, 0, 40, 40}));
    loading->setHidden(true);
    loading->setAlpha(0);
    root->addSubview(bar);
    root->addSubview(collection);
    // Added last so that it is drawn above the list it overlaps.
    root->addSubview(loading);
    // The reference cast throws std::bad_cast if these views are ever attached to another kind of
    // controller.
    auto& list = dynamic_cast<ActivityViewController&>(owner);
    list.searchController = bar;
    list.collectionView = collection;
    list.activityindicatorContainer = loading;
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& list = dynamic_cast<ActivityViewController&>(owner);
    // With no search bar the list takes its place.
    if (!list.ShowSearchbar) {
        // The full bounds start at 0 instead of 56, so no gap is left where the bar was.
        if (auto collection = list.collectionView.lock()) collection->setFrame(root->bounds());
    }
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    // Done before the screen exists, because its viewDidLoad asks for a cell nib by name.
    ListProductCollectionViewCell::registerNibs();
    auto screen = kit::make<ActivityViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

}  // namespace

// The check lets this run repeatedly without registering the scene twice.
void ActivityViewController::registerScene() {
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

}  // namespace app
