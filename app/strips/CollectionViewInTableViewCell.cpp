/*
 * Shows a row of product tiles in a table, with a title, a show-all button and a countdown. After
 * buildNib and connectNib have made and linked the views, awakeFromNib sets the strip's direction
 * and makes the cell its data source and delegate. setData stores what to show, and BindInfo
 * styles the header from it. The tile size depends on the shared shop settings, which the options
 * reply fills. Show-all hands the list page either the category or customUrl, and a tapped tile
 * goes through StripNavigation.
 */
#include "strips/CollectionViewInTableViewCell.h"

#include "catalogue/ActivityViewController.h"
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "strips/ListProductCollectionViewCell.h"
#include "strips/StripNavigation.h"
#include "strips/StripOutlets.h"
#include "strips/StripStyle.h"
#include "ui/UIColorExt.h"
#include "ui/UILabelExt.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINib.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kNib = "CollectionViewInTableViewCell";
constexpr const char* kTile = "ListProductCollectionViewCell";
constexpr const char* kShowAllAction = "btn_showAll:";
constexpr const char* kShowAll = "نمایش همه";
constexpr std::int64_t kLoadCountdown = 31183;
constexpr int kTitleTag = 111;
constexpr kit::CGFloat kRowHeight = 370;

using StripOutlets::find;
using StripOutlets::named;

kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto cell = kit::make<CollectionViewInTableViewCell>(kit::Coder{});
    cell->setFrame({0, 0, StripOutlets::kRowWidth, kRowHeight});
    const auto& content = cell->contentView();
    // Names and types here must agree with connectNib: it looks for "btn_showall" in exactly this
    // spelling and for the title as a PaddingLabel, which paddedTitle asks the layout for. No
    // caption is given, because awakeFromNib sets it.
    StripOutlets::layoutStripRow(*content,
                                 {.height = kRowHeight, .showAllOutlet = "btn_showall", .paddedTitle = true});
    // Added after the strip's own views, so it lies above them where they overlap. It spans 210 to
    // 322 across and 8 to 36 down.
    content->addSubview(named<SpecialOfferTimer>("specialOffer", {210, 8, 112, 28}));
    return {cell};
}

void connectNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell =
        objects.empty() ? nullptr : std::dynamic_pointer_cast<CollectionViewInTableViewCell>(objects[0]);
    if (!cell) return;
    cell->collectionView = find<kit::UICollectionView>(cell, "collectionView");
    cell->vw_topSeperator = find<kit::UIView>(cell, "vw_topSeperator");
    cell->vw_bottomSeperator = find<kit::UIView>(cell, "vw_bottomSeperator");
    cell->lbl_title = find<PaddingLabel>(cell, "lbl_title");
    cell->btn_title = find<kit::UIButton>(cell, "btn_title");
    cell->specialOffer = find<SpecialOfferTimer>(cell, "specialOffer");
    // One button behind both show-all outlets.
    auto showAll = find<kit::UIButton>(cell, "btn_showall");
    cell->btn_showall = showAll;
    cell->btn_showAll = showAll;
    if (showAll)
        showAll->addTarget(cell->sharedAs<kit::Object>(), kShowAllAction,
                           kit::UIControlEvents::touchUpInside);
}

}  // namespace

CollectionViewInTableViewCell::CollectionViewInTableViewCell(kit::UITableViewCellStyle style,
                                                             std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}

CollectionViewInTableViewCell::CollectionViewInTableViewCell(const kit::Coder& coder)
    : kit::UITableViewCell(coder) {}

void CollectionViewInTableViewCell::registerNib() {
    if (!kit::UINib::exists(kNib)) kit::UINib::registerNib(kNib, {buildNib, connectNib});
}

void CollectionViewInTableViewCell::postInit() {
    kit::UITableViewCell::postInit();
    registerAction(kShowAllAction, &CollectionViewInTableViewCell::btn_showAll_);
}

void CollectionViewInTableViewCell::awakeFromNib() {
    kit::UITableViewCell::awakeFromNib();
    if (auto countdown = specialOffer.lock()) countdown->calculateTimeInSecond(kLoadCountdown);
    if (auto strip = collectionView.lock()) {
        // Forced on the strip itself, so the tiles run from right to left whatever the interface
        // direction is.
        strip->setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
        auto self = sharedAs<CollectionViewInTableViewCell>();
        // Weak, so that the strip, which this cell keeps alive, does not keep the cell alive in
        // turn.
        strip->setDataSource(std::weak_ptr<kit::UICollectionViewDataSource>(self));
        strip->setDelegate(std::weak_ptr<kit::UICollectionViewDelegate>(self));
        strip->registerNib(kit::make<kit::UINib>(kTile), kTile);
    }
    // A flag can only hide here: with ShowTopSeperator true, the view's hidden state is left as
    // the nib made it.
    if (auto top = vw_topSeperator.lock(); top && !ShowTopSeperator) top->setHidden(true);
    if (auto bottom = vw_bottomSeperator.lock(); bottom && !ShowBottomSeperator) bottom->setHidden(true);
    if (auto showAll = btn_showall.lock())
        showAll->setTitle(kit::localized(kShowAll), kit::UIControlState::normal);
}

void CollectionViewInTableViewCell::setData(
    const std::shared_ptr<kit::UIViewController>& screen, const std::string& title,
    std::optional<std::vector<std::shared_ptr<ProductsModel>>> products,
    std::shared_ptr<ProductCategoriesModel> shown) {
    viewController = screen;
    HeaderTitle = title;
    Products = std::move(products);
    category = std::move(shown);
    // Comes after the assignments because BindInfo takes the title from HeaderTitle, not from the
    // argument.
    BindInfo();
}

void CollectionViewInTableViewCell::BindInfo() {
    if (auto button = btn_title.lock()) StripStyle::styleTitleButton(*button, UIColorExt::my::secondColor);
    if (auto strip = collectionView.lock()) strip->setBackgroundColor(collectionViewBackground);
    if (auto title = lbl_title.lock()) {
        title->setText(HeaderTitle);
        title->setFont(kit::UIFont::named("IRANSans-Bold", 18).value_or(kit::UIFont::defaultFont(18)));
        UILabelExt::setIsTitle(*title, true);
        title->setTag(kTitleTag);
    }
}

int CollectionViewInTableViewCell::numberOfItems(const std::shared_ptr<kit::UICollectionView>&, int) {
    return Products ? static_cast<int>(Products->size()) : 0;
}

std::shared_ptr<kit::UICollectionViewCell> CollectionViewInTableViewCell::cellForItem(
    const std::shared_ptr<kit::UICollectionView>& view, const kit::IndexPath& indexPath) {
    auto cell = view->dequeueReusableCell(kTile, indexPath);
    auto tile = std::dynamic_pointer_cast<ListProductCollectionViewCell>(cell);
    auto screen = viewController.lock();
    // Without a product for the row, or with a cell of another type, the cell goes back as
    // dequeued. A lost screen does not prevent filling the tile; it only makes the navigation
    // controller null.
    if (auto product = StripNavigation::at(Products, indexPath.row); tile && product)
        tile->setData(product, indexPath, screen ? screen->navigationController() : nullptr);
    return cell;
}

std::optional<kit::CGSize> CollectionViewInTableViewCell::sizeForItem(
    const std::shared_ptr<kit::UICollectionView>&, const std::shared_ptr<kit::UICollectionViewLayout>&,
    const kit::IndexPath&) {
    // The flag comes from catalog_mode in the options reply and is read at each query, so a
    // changed mode counts from the next one. Catalog mode gives 200 by 200 tiles, otherwise 180 by
    // 310, which still fits the row height of 370.
    if (GlobalVariables::shared().ShopSetting.plugins_catalog_mode) return kit::CGSize{200, 200};
    return kit::CGSize{180, 310};
}

void CollectionViewInTableViewCell::btn_showAll_(const kit::Object::Sender&) {
    auto screen = viewController.lock();
    auto storyboard = screen ? screen->storyboard() : nullptr;
    auto navigation = screen ? screen->navigationController() : nullptr;
    // Checked before the list page is created, so no page is built that could not be pushed.
    if (!storyboard || !navigation) return;
    auto list = storyboard->instantiateViewController<ActivityViewController>("ActivityViewController");
    if (!list) return;
    // An id of 0 counts as no category, just like null, and the list then gets customUrl. A
    // category with id 12 goes over as CategoryModel instead, and this method leaves the list's
    // customURL alone.
    if (!category || category->id == 0) {
        list->customURL = customUrl;
    } else {
        list->CategoryModel = category;
    }
    navigation->pushViewController(list, true);
}

void CollectionViewInTableViewCell::didSelectItem(const std::shared_ptr<kit::UICollectionView>&,
                                                  const kit::IndexPath& indexPath) {
    // The screen is locked only at the moment of the tap, so it can be null here if it has gone;
    // the product is looked up by row at the same moment, not taken from the tile.
    StripNavigation::openProductPage(viewController.lock(), StripNavigation::at(Products, indexPath.row),
                                     StripNavigation::BarColour::navigationBar);
}

}  // namespace app
