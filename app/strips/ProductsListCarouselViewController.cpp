/*
 * Shows a list of products as a horizontal strip and opens either one product or the full list.
 * The scene factory attaches a view builder and a connector to the screen, and the connector fills
 * the weak outlets. viewDidLoad then makes the screen the strip's data source and delegate and, if
 * products were given, binds the header and tiles. Selecting a tile opens its product page, while
 * the show-all button pushes an activity screen that receives the category.
 */
#include "strips/ProductsListCarouselViewController.h"

#include "catalogue/ActivityViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "strips/StripNavigation.h"
#include "strips/StripOutlets.h"
#include "strips/StripStyle.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UINib.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "ProductsListCarouselViewController";
constexpr const char* kTile = "ListProductCollectionViewCell";
constexpr const char* kShowAllAction = "btn_showAll:";
constexpr kit::CGFloat kHeight = 370;

using StripOutlets::find;

// The strip is laid out by the shared row helper; the 310-point tiles fit within the 370-point row
// and leave 60 points of its height for the rest.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, StripOutlets::kRowWidth, kHeight});
    StripOutlets::layoutStripRow(
        *root, {.height = kHeight, .showAllCaption = "نمایش همه", .itemSize = kit::CGSize{180, 310}});
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // The reference cast throws if these views are ever attached to another kind of controller, so
    // the connector belongs to this scene alone.
    auto& screen = dynamic_cast<ProductsListCarouselViewController&>(owner);
    screen.collectionView = find<kit::UICollectionView>(root, "collectionView");
    screen.vw_topSeperator = find<kit::UIView>(root, "vw_topSeperator");
    screen.vw_bottomSeperator = find<kit::UIView>(root, "vw_bottomSeperator");
    screen.lbl_title = find<kit::UILabel>(root, "lbl_title");
    screen.btn_title = find<kit::UIButton>(root, "btn_title");
    // Fills the outlet and wires the button to the action name that postInit registers; the two
    // must use the same string or the tap finds no method.
    StripOutlets::connectButton(owner, root, screen.btn_showAll, "btn_showAll", kShowAllAction);
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<ProductsListCarouselViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

}  // namespace

ProductsListCarouselViewController::ProductsListCarouselViewController() = default;
ProductsListCarouselViewController::ProductsListCarouselViewController(const kit::Coder& coder)
    : kit::UIViewController(coder) {}

void ProductsListCarouselViewController::registerScene() {
    // Repeated calls keep the first registration of the scene.
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

void ProductsListCarouselViewController::postInit() {
    kit::UIViewController::postInit();
    registerAction(kShowAllAction, &ProductsListCarouselViewController::btn_showAll_);
}

void ProductsListCarouselViewController::viewDidLoad() {
    kit::UIViewController::viewDidLoad();
    if (auto strip = collectionView.lock()) {
        // The strip gets weak references to the screen, so the view tree does not keep its own
        // controller alive.
        auto self = sharedAs<ProductsListCarouselViewController>();
        strip->setDataSource(std::weak_ptr<kit::UICollectionViewDataSource>(self));
        strip->setDelegate(std::weak_ptr<kit::UICollectionViewDelegate>(self));
        // The tile is registered under the same identifier that cellForItem dequeues; changing one
        // without the other breaks the lookup.
        strip->registerNib(kit::make<kit::UINib>(kTile), kTile);
    }
    // Without a value the header, background and separators stay as built. An empty list does have
    // a value, so it still gets a header, over a strip with no tiles.
    if (!Products) return;
    BindInfo();
    // Separators are only ever hidden here, never shown again, so both flags have to be set before
    // the view loads. Both start as false, which hides both lines by default.
    if (auto top = vw_topSeperator.lock(); top && !ShowTopSeperator) top->setHidden(true);
    if (auto bottom = vw_bottomSeperator.lock(); bottom && !ShowBottomSeperator) bottom->setHidden(true);
}

void ProductsListCarouselViewController::viewWillAppear(bool animated) {
    kit::UIViewController::viewWillAppear(animated);
    if (auto strip = collectionView.lock())
        strip->setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
}

void ProductsListCarouselViewController::viewWillDisappear(bool animated) {
    kit::UIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

void ProductsListCarouselViewController::didMove(const std::shared_ptr<kit::UIViewController>& parent) {
    kit::UIViewController::didMove(parent);
    auto strip = collectionView.lock();
    // The reload makes cellForItem run again and hand each tile the navigation controller. It is
    // skipped on removal, when the parent is null, and before products or the strip exist.
    if (strip && parent && Products) strip->reloadData();
}

void ProductsListCarouselViewController::BindInfo() {
    if (auto button = btn_title.lock()) {
        StripStyle::styleTitleButton(*button, UIColorExt::my::navigtionbarTitle);
    }
    auto strip = collectionView.lock();
    // The background and the title are read at this moment, so changing either field later needs
    // another call to BindInfo.
    if (strip) strip->setBackgroundColor(collectionViewBackground);
    if (auto title = lbl_title.lock()) title->setText(HeaderTitle);
    if (strip) strip->reloadData();
}

int ProductsListCarouselViewController::numberOfItems(const std::shared_ptr<kit::UICollectionView>&, int) {
    return Products ? static_cast<int>(Products->size()) : 0;
}

std::shared_ptr<kit::UICollectionViewCell> ProductsListCarouselViewController::cellForItem(
    const std::shared_ptr<kit::UICollectionView>& view, const kit::IndexPath& indexPath) {
    auto cell = view->dequeueReusableCell(kTile, indexPath);
    auto tile = std::dynamic_pointer_cast<ListProductCollectionViewCell>(cell);
    // The tile is filled only if the cell has the expected type and the row has a product;
    // otherwise the dequeued cell is returned as it is, since the strip needs a cell for the row.
    if (auto product = StripNavigation::at(Products, indexPath.row); tile && product)
        tile->setData(product, indexPath, navigationController());
    return cell;
}

void ProductsListCarouselViewController::btn_showAll_(const kit::Object::Sender&) {
    auto shown = storyboard();
    // The screen is made from the same storyboard this one came from, so one made without a
    // storyboard, or not yet inside a navigation controller, ignores the tap.
    auto navigation = navigationController();
    if (!shown || !navigation) return;
    auto list = shown->instantiateViewController<ActivityViewController>("ActivityViewController");
    if (!list) return;
    // With no category the list keeps its own default and is still pushed.
    if (category) list->CategoryModel = category;
    navigation->pushViewController(list, true);
}

void ProductsListCarouselViewController::didSelectItem(const std::shared_ptr<kit::UICollectionView>&,
                                                       const kit::IndexPath& indexPath) {
    // Passes this screen as the starting point and asks for the bar colour to be kept.
    StripNavigation::openProductPage(sharedAs<kit::UIViewController>(),
                                     StripNavigation::at(Products, indexPath.row),
                                     StripNavigation::BarColour::keep);
}

}  // namespace app
