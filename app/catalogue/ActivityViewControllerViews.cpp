/*
 * Runs the product list's life on screen: setting up the views, serving cells and sizes, and
 * opening a product. viewDidLoad connects the collection view and search bar and calls
 * createProducts, after which the collection view pulls its items from ProductContainer. Serving
 * the cell a few places before the end asks for more products. Row positions and button tags are
 * both indexes into ProductContainer, so each is checked against its size before use.
 */
#include "catalogue/ActivityViewController.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "ui/UIApplicationExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UICollectionReusableView.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kGridCell = "ListProductCollectionViewCell";
constexpr const char* kRowCell = "ListProductSingleColCollectionViewCell";
constexpr const char* kFooter = "ActivityFooter";
constexpr const char* kProductAction = "productBtnTapped:";
constexpr const char* kCartAction = "showCart:";
constexpr const char* kSortAction = "btn_sortAction:";
// How many places before the end of the list the next load starts.
constexpr int kTriggerFromEnd = 4;

kit::CGFloat screenWidth() {
    return kit::UIScreen::main().bounds().size.width;
}

}  // namespace

ActivityViewController::ActivityViewController() : ActivityViewController(kit::Coder{}) {}
// Two tiles share a row: on a 375 point screen each is 375 / 2 - 13 = 174.5 wide, which leaves 26
// points for margins and the gap. The width is taken once and does not follow a later change of
// the screen's bounds.
ActivityViewController::ActivityViewController(const kit::Coder& coder)
    : MyUIViewController(coder),
      ShowSearchbar(GlobalVariables::shared().ShopSetting.zephlon_search_is_visible),
      rowHeight(screenWidth() / 2 - 13) {}

// Ties action names to methods. Controls refer to these names as text, so a renamed constant must
// change wherever the name is used as a target's action.
void ActivityViewController::postInit() {
    MyUIViewController::postInit();
    registerAction(kProductAction, &ActivityViewController::productBtnTapped_);
    registerAction(kCartAction, &ActivityViewController::showCart_);
    registerAction(kSortAction, &ActivityViewController::btn_sortAction_);
}

void ActivityViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    UIViewExt::showActivityIndicatory(view());
    auto collection = collectionView.lock();
    auto self = sharedAs<ActivityViewController>();
    if (collection) {
        // Passed as weak pointers, so the collection view does not own the controller that shows
        // it.
        collection->setDataSource(std::weak_ptr<kit::UICollectionViewDataSource>(self));
        collection->setDelegate(std::weak_ptr<kit::UICollectionViewDelegate>(self));
        collection->setContentInset({0, 0, 30, 0});
        // viewForSupplementaryElement dequeues under this identifier, so the class must be
        // registered before the first layout.
        collection->registerSupplementaryClass<kit::UICollectionReusableView>(
            kit::UICollectionView::elementKindSectionFooter, kFooter);
    }
    auto bar = searchController.lock();
    SetFilterButton();
    // Only the cell for the current display type is registered. cellForItem picks its identifier
    // from displayType again, so changing that after loading would ask for a cell that was not
    // registered.
    auto cellName = displayType == DisplayType::TwoCol ? kGridCell : kRowCell;
    if (collection) collection->registerNib(kit::make<kit::UINib>(cellName), cellName);
    // Parsed before createProducts, so that the sort choice is in place when the first request is
    // put together.
    SortOptions = SortModel::parse(kit::JSON::parse(kSortList));
    if (bar) {
        bar->setDelegate(std::weak_ptr<kit::UISearchBarDelegate>(self));
        // As in UIKit, this keeps the search key usable on an empty bar, which is how a blank
        // search can clear the current one.
        bar->setEnablesReturnKeyAutomatically(false);
    }
    createProducts(false);
    view()->setTintColor(kit::UIColor::white());
    if (bar) bar->setSemanticContentAttribute(UIApplicationExt::MySemantic());
    if (bar && !ShowSearchbar) {
        // The height is set to zero both as a constraint and in the frame, so the bar collapses
        // whether or not constraints are applied to it.
        kit::NSLayoutConstraint::activate({bar->heightAnchor().constraintEqualToConstant(0)});
        auto frame = bar->frame();
        frame.size.height = 0;
        bar->setFrame(frame);
        bar->setHidden(true);
    }
}

void ActivityViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    if (auto bar = searchController.lock()) {
        bar->setCancelButtonText(kit::localized("لغو"));
        bar->setTintColor(kit::UIColor::black());
    }
    // The wish list is tested first, so its title wins even if a category is also set. The title
    // is set here and not in viewDidLoad because viewWillDisappear clears it each time.
    if (showWishList) {
        navigationItem()->setTitle(kit::localized("لیست علاقه مندی ها"));
    } else if (CategoryModel) {
        navigationItem()->setTitle(CategoryModel->name);
        navigationItem()->setLeftBarButtonItems({});
        navigationItem()->setHidesBackButton(false);
    } else {
        navigationItem()->setTitle(kit::localized("کاتالوگ محصولات"));
    }
}

void ActivityViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

int ActivityViewController::numberOfItems(const std::shared_ptr<kit::UICollectionView>&, int) {
    return ProductContainer ? static_cast<int>(ProductContainer->size()) : 0;
}

// Fills a tile from its product and, close to the end, asks for more. A row outside the list still
// returns a dequeued cell, only without data.
std::shared_ptr<kit::UICollectionViewCell> ActivityViewController::cellForItem(
    const std::shared_ptr<kit::UICollectionView>& view, const kit::IndexPath& indexPath) {
    bool single = displayType == DisplayType::SingleCol;
    auto cell = view->dequeueReusableCell(single ? kRowCell : kGridCell, indexPath);
    auto tile = std::dynamic_pointer_cast<ListProductCollectionViewCell>(cell);
    auto count = ProductContainer ? static_cast<int>(ProductContainer->size()) : 0;
    if (tile && indexPath.row >= 0 && indexPath.row < count) {
        auto product = (*ProductContainer)[static_cast<std::size_t>(indexPath.row)];
        // Written to the shared product object, not to a copy, and before setData so that the tile
        // is filled with the flag in place.
        product->is_creditItem = creditsList;
        auto navigation = parentVC.lock();
        tile->setData(product, indexPath, navigation ? navigation : navigationController());
        // Comes after setData, so the single-column fit is the last content mode applied here.
        if (auto image = tile->img_product.lock(); image && single)
            image->setContentMode(kit::UIViewContentMode::scaleAspectFit);
    }
    // With 20 products the cell at row 16 triggers the load. A list of fewer than 4 gives a
    // negative number, which matches no row. The wallet-credit list never loads more from here.
    if (indexPath.row == count - kTriggerFromEnd && !creditsList) {
        // The loading-more view shows only for a request that really goes out; its reply hides it.
        if (pageCanGoOut()) showMoreLoading(true);
        createProducts(false);
    }
    return cell;
}

std::shared_ptr<kit::UICollectionReusableView> ActivityViewController::viewForSupplementaryElement(
    const std::shared_ptr<kit::UICollectionView>& view, const std::string& kind,
    const kit::IndexPath& indexPath) {
    auto footer = view->dequeueReusableSupplementaryView(kind, kFooter, indexPath);
    if (kind == kit::UICollectionView::elementKindSectionFooter) {
        // The 30 points match the footer size that the scene gives the flow layout.
        footer->setFrame({0, 0, view->bounds().size.width, 30});
        UIViewExt::showActivityIndicatory(footer);
    }
    return footer;
}

// On a 375 point screen, with the default extra height of 120, a single-column cell is 359 by 495
// and a two-column tile is 174.5 by 294.5.
std::optional<kit::CGSize> ActivityViewController::sizeForItem(
    const std::shared_ptr<kit::UICollectionView>&, const std::shared_ptr<kit::UICollectionViewLayout>&,
    const kit::IndexPath&) {
    if (displayType == DisplayType::SingleCol)
        return kit::CGSize{screenWidth() - 16, screenWidth() + exteraHeight};
    return kit::CGSize{rowHeight, rowHeight + exteraHeight};
}

// Does nothing if the product, storyboard or navigation is missing, so callers may pass a null
// navigation controller.
void ActivityViewController::openProduct(const std::shared_ptr<ProductsModel>& product,
                                         const std::shared_ptr<kit::UINavigationController>& navigation) {
    auto shown = storyboard();
    if (!product || !shown || !navigation) return;
    auto page =
        shown->instantiateViewController<NewProductDetailsViewController>("NewProductDetailsViewController");
    if (!page) return;
    // Set before the push, so the page has its product by the time it is shown.
    page->product = product;
    navigation->pushViewController(page, true);
}

void ActivityViewController::didSelectItem(const std::shared_ptr<kit::UICollectionView>&,
                                           const kit::IndexPath& indexPath) {
    // A tap can name a row that the current list no longer has, so the range is checked again.
    if (!ProductContainer || indexPath.row < 0 || indexPath.row >= static_cast<int>(ProductContainer->size()))
        return;
    auto navigation = parentVC.lock();
    openProduct((*ProductContainer)[static_cast<std::size_t>(indexPath.row)],
                navigation ? navigation : navigationController());
}

// The sender's tag is the product's index. A sender that is not a view, or a tag outside the list,
// is ignored.
void ActivityViewController::productBtnTapped_(const kit::Object::Sender& sender) {
    auto view = std::dynamic_pointer_cast<kit::UIView>(sender);
    if (!view || !ProductContainer) return;
    auto tag = view->tag();
    if (tag < 0 || tag >= static_cast<int>(ProductContainer->size())) return;
    openProduct((*ProductContainer)[static_cast<std::size_t>(tag)], navigationController());
}

}  // namespace app
