/*
 * Shows one level of the category tree, with a carousel of products below it when the level
 * belongs to a category. The top screen fetches the whole tree once and shows the entries with
 * parent 0; deeper screens receive that list from openCategory and only filter it. Choosing a
 * category leads to a product list, to the v3 browser or to another of these screens. Section 0
 * holds the categories and section 1 the single carousel row, and replies fill the fields before
 * reloading the table.
 */
#include "catalogue/CategoriesTableViewController.h"

#include <string>

#include "catalogue/ActivityViewController.h"
#include "catalogue/CategoriesTableViewCell.h"
#include "catalogue/CategoriesV3ViewController.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "foundation/Timer.h"
#include "services/ImageLoader.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewControllerLoading.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "CategoriesTableViewController";
constexpr const char* kShowMyProducts = "showMyProducts";
constexpr const char* kCategoriesKey = "product_categories";
constexpr const char* kProductsKey = "products";
constexpr kit::CGFloat kCategoryRowHeight = 60;
constexpr kit::CGFloat kCarouselRowHeight = 300;
constexpr kit::CGFloat kHeaderHeight = 35;
constexpr int kMaxRetries = 3;
constexpr kit::TimeInterval kRetryStep = 2;

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::UIScreen::main().bounds());
    auto table = kit::make<kit::UITableView>(root->bounds(), kit::UITableViewStyle::plain);
    // The table builds its cells with makePrototype, so categoryCell can cast what it dequeues and
    // find the outlets filled.
    table->registerNib(CategoriesTableViewCell::makePrototype, CategoriesTableViewCell::kReuseIdentifier);
    root->addSubview(table);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<CategoriesTableViewController&>(owner);
    // Finds the table among the root's direct subviews, so wrapping it in another view would leave
    // the outlet empty and the table without a data source.
    for (const auto& view : root->subviews()) {
        if (auto table = std::dynamic_pointer_cast<kit::UITableView>(view)) screen.tableView = table;
    }
    auto table = screen.tableView.lock();
    if (!table) return;
    auto self = screen.sharedAs<CategoriesTableViewController>();
    // The table gets weak pointers, since the screen already owns the table through its view.
    table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
}

}  // namespace

CategoriesTableViewController::CategoriesTableViewController() = default;
CategoriesTableViewController::CategoriesTableViewController(const kit::Coder& coder)
    : MyUIViewController(coder) {}

void CategoriesTableViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<CategoriesTableViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        // The cast gives the lambda the base pointer type as its return type.
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

void CategoriesTableViewController::postInit() {
    MyUIViewController::postInit();
    // Wrapped in a lambda because showMyProducts takes no sender.
    registerAction(kShowMyProducts, [this](const kit::Object::Sender&) { showMyProducts(); });
}

// Returns direct children only, in list order, and drops null entries. With 5 under 0, 6 under 5
// and 7 under 6, asking for parent 5 gives just 6. Parent 0 stands for the top level.
CategoriesTableViewController::Categories CategoriesTableViewController::categoriesWithParent(
    const Categories& list, std::int64_t parent) {
    Categories children;
    for (const auto& category : list) {
        if (category && category->parent == parent) children.push_back(category);
    }
    return children;
}

// Only a top screen with no list asks for the categories. A screen with a parent works from the
// list it was given, even an empty one, so the opener must set both fields before the view loads.
void CategoriesTableViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    if (!ParentModel && CategoriesList.empty()) {
        LoadCategories();
    } else {
        VisibleCategories = categoriesWithParent(CategoriesList, ParentModel ? ParentModel->id : 0);
        if (auto table = tableView.lock()) table->reloadData();
    }
    LoadNewsProducts();
}

void CategoriesTableViewController::viewWillAppear(bool animated) {
    // Set ahead of the base call, so it already holds while the base class's viewWillAppear runs.
    ShowPin = true;
    MyUIViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (navigation) navigation->navigationBar()->setTintColor(kit::UIColor::white());
    // Below the top level the left bar item gives way to the back button, which returns to the
    // parent level.
    if (ParentModel) {
        navigationItem()->setLeftBarButtonItem(nullptr);
        navigationItem()->setHidesBackButton(false);
        navigationItem()->setTitle(ParentModel->name);
    } else {
        navigationItem()->setTitle(kit::localized("گروه بندی محصولات"));
    }
}

void CategoriesTableViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

// The callbacks hold the screen strongly, so it lives at least until the request ends. The loading
// view shown here is taken down by both categoriesArrived and categoriesFailed.
void CategoriesTableViewController::LoadCategories() {
    auto self = sharedAs<CategoriesTableViewController>();
    if (!self) return;
    UIViewControllerExt::loadingShow(*this, -20);
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::CategoriesURL), {},
        [self](const kit::JSON& reply) { self->categoriesArrived(reply); },
        [self](const std::string&) { self->categoriesFailed(); });
}

void CategoriesTableViewController::categoriesArrived(const kit::JSON& reply) {
    auto list = ProductCategoriesModel::parse(reply[kCategoriesKey]);
    // A reply without a readable list leaves the current categories alone and is not retried; only
    // a failed request is.
    if (!list) {
        UIViewControllerExt::loadingDismis(*this);
        return;
    }
    // The parsed list is moved from, so the filtering below must read CategoriesList.
    CategoriesList = std::move(*list);
    VisibleCategories = categoriesWithParent(CategoriesList, ParentModel ? ParentModel->id : 0);
    if (auto table = tableView.lock()) table->reloadData();
    UIViewControllerExt::loadingDismis(*this);
}

// The timer holds the screen, so a screen already left still asks again when it fires.
void CategoriesTableViewController::categoriesFailed() {
    UIViewControllerExt::loadingDismis(*this);
    // The counter goes up before the wait is worked out. A failure with retry at 1 makes it 2 and
    // waits 2 * 2 = 4 seconds, at 3 it becomes 4 and waits 8, and at 4 no further request is made.
    if (retry > kMaxRetries) return;
    ++retry;
    auto self = sharedAs<CategoriesTableViewController>();
    kit::Timer::scheduledTimer(retry * kRetryStep, false, [self](kit::Timer&) { self->LoadCategories(); });
}

// Fetches up to 15 products of this category for the carousel. The top level has no category and
// so asks for nothing. A failure is only printed, and the row then stays away.
void CategoriesTableViewController::LoadNewsProducts() {
    if (!ParentModel) return;
    auto self = sharedAs<CategoriesTableViewController>();
    if (!self) return;
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::ProductsURL),
        {{"count", "15"},
         {"fields", "id,title,images,price,sale_price,in_stock"},
         {"category_id", std::to_string(ParentModel->id)}},
        [self](const kit::JSON& reply) { self->productsArrived(reply); },
        [](const std::string& error) { kit::Console::print(error); });
}

void CategoriesTableViewController::productsArrived(const kit::JSON& reply) {
    auto products = ProductsModel::parse(reply[kProductsKey]);
    // An empty or unreadable reply keeps whatever CategoryProducts held.
    if (!products || products->empty()) return;
    CategoryProducts = std::move(products);
    if (auto table = tableView.lock()) {
        table->reloadData();
        // As in UIKit, an empty update block makes the table work out its row heights again, now
        // with the carousel row counted.
        table->beginUpdates();
        table->endUpdates();
    }
}

// The second section depends only on the category's product count, so it can exist before any
// products arrive; numberOfRows keeps it empty until then.
int CategoriesTableViewController::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    return ParentModel && ParentModel->count > 0 ? 2 : 1;
}

// The carousel row needs both loaded products and the shop setting that allows it; otherwise
// section 1 has no rows.
int CategoriesTableViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int section) {
    if (section == 0) return static_cast<int>(VisibleCategories.size());
    const bool shown = CategoryProducts && !CategoryProducts->empty() &&
                       GlobalVariables::shared().ShopSetting.zephlon_bestseller_product_is_visible;
    return shown ? 1 : 0;
}

std::shared_ptr<kit::UITableViewCell> CategoriesTableViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    if (indexPath.section == 0) return categoryCell(table, indexPath);
    return carouselCell();
}

std::shared_ptr<kit::UITableViewCell> CategoriesTableViewController::categoryCell(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCell(CategoriesTableViewCell::kReuseIdentifier, indexPath);
    auto row = std::dynamic_pointer_cast<CategoriesTableViewCell>(cell);
    if (!row || indexPath.row < 0 || indexPath.row >= static_cast<int>(VisibleCategories.size())) return cell;
    // Needs no null check, because VisibleCategories is filled by categoriesWithParent, which
    // skips null entries.
    const auto& category = VisibleCategories[static_cast<std::size_t>(indexPath.row)];
    // Both values are set each time because cells are reused; otherwise a row that once showed a
    // disabled category would stay dim.
    row->contentView()->setAlpha(category->is_enabled ? 1 : 0.3);
    if (auto banner = row->img_banner.lock()) {
        kit::ImageLoader::shared().setImage(banner, category->image, UIImageExt::PlaceHolder());
        banner->setContentMode(kit::UIViewContentMode::scaleAspectFill);
        banner->setClipsToBounds(true);
    }
    if (auto title = row->lbl_title.lock()) title->setText(category->name);
    if (auto container = row->vw_container.lock()) {
        container->layer()->setBorderWidth(1);
        container->layer()->setBorderColor(UIColorExt::color(UIColorExt::my::black, "00"));
        container->layer()->setCornerRadius(5);
    }
    return cell;
}

// Keeps one row and one carousel for the life of the screen instead of dequeuing them, so the
// child controller is added once and later calls only refresh it.
std::shared_ptr<kit::UITableViewCell> CategoriesTableViewController::carouselCell() {
    if (!carouselRow_) {
        carouselRow_ = kit::make<kit::UITableViewCell>(kit::UITableViewCellStyle::default_, std::nullopt);
        carouselRow_->setSelectionStyle(kit::UITableViewCellSelectionStyle::none);
    }
    const bool fresh = !carousel_;
    if (fresh) {
        auto board = storyboard();
        if (!board) board = std::make_shared<kit::UIStoryboard>(kMainStoryboard);
        carousel_ = board->instantiateViewController<ProductsListCarouselViewController>(
            "ProductsListCarouselViewController");
        // The row is returned empty, and since carousel_ is still null the next call tries again.
        if (!carousel_) return carouselRow_;
    }
    // On the first pass the data must be in place before view() below loads the carousel's view.
    // On later passes the view is already loaded, and BindInfo at the end shows the new values.
    carousel_->Products = CategoryProducts;
    carousel_->HeaderTitle = kit::localized("آخرین محصولات");
    carousel_->view()->setFrame(carouselRow_->bounds());
    if (auto showAll = carousel_->btn_showAll.lock()) {
        // This method runs whenever the row is asked for, so earlier targets are removed first.
        // Without that, one tap could call several handlers.
        showAll->removeTarget(nullptr, std::nullopt, kit::UIControlEvents::allEvents);
        showAll->addTarget(sharedAs<kit::Object>(), kShowMyProducts, kit::UIControlEvents::touchUpInside);
    }
    if (fresh) {
        auto self = sharedAs<kit::UIViewController>();
        // Follows UIKit's containment order: add the child, then its view, then tell it that the
        // move is complete.
        addChild(carousel_);
        carouselRow_->addSubview(carousel_->view());
        carousel_->didMove(self);
    } else {
        carousel_->BindInfo();
    }
    return carouselRow_;
}

std::optional<kit::CGFloat> CategoriesTableViewController::heightForRow(
    const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) {
    // Category rows get 60 points, the same height as the cell's prototype, and the carousel row
    // gets 300.
    return indexPath.section == 0 ? kCategoryRowHeight : kCarouselRowHeight;
}

std::optional<kit::CGFloat> CategoriesTableViewController::heightForHeader(
    const std::shared_ptr<kit::UITableView>&, int) {
    return kHeaderHeight;
}

std::shared_ptr<kit::UIView> CategoriesTableViewController::viewForHeader(
    const std::shared_ptr<kit::UITableView>& table, int section) {
    if (section != 0) return nullptr;
    const kit::CGFloat width = table->bounds().size.width;
    auto header = kit::make<kit::UIView>(kit::CGRect{0, 0, width, kHeaderHeight});
    header->setBackgroundColor(UIColorExt::color(UIColorExt::my::white));
    auto label = kit::make<kit::UILabel>(kit::CGRect{8, 0, width - 16, kHeaderHeight});
    label->setText(kit::localized("دسته بندی ها"));
    label->setFont(kit::UIFont::boldSystemFont(14));
    label->setTextAlignment(kit::NSTextAlignment::right);
    label->setTextColor(UIColorExt::color(UIColorExt::my::black));
    header->addSubview(label);
    return header;
}

void CategoriesTableViewController::didSelectRow(const std::shared_ptr<kit::UITableView>&,
                                                 const kit::IndexPath& indexPath) {
    // Taps on the carousel row itself open nothing; its show-all button has its own action.
    if (indexPath.section != 0) return;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(VisibleCategories.size())) return;
    openCategory(VisibleCategories[static_cast<std::size_t>(indexPath.row)]);
}

// A disabled category does not open. One without children opens its products whatever the display
// setting says; one with children opens the v3 browser if the setting asks for it, or else this
// same screen one level down.
void CategoriesTableViewController::openCategory(const std::shared_ptr<ProductCategoriesModel>& category) {
    if (!category->is_enabled) return;
    auto board = storyboard();
    if (!board) return;
    // Searches the full list, since VisibleCategories holds only the level now on screen.
    if (categoriesWithParent(CategoriesList, category->id).empty()) {
        auto list = board->instantiateViewController<ActivityViewController>("ActivityViewController");
        if (list) list->CategoryModel = category;
        return push(list);
    }
    if (GlobalVariables::shared().ShopSetting.categories_page_display_type == "v3") {
        auto browser = std::dynamic_pointer_cast<CategoriesV3ViewController>(
            MyUIViewController::storyboardInstance<CategoriesV3ViewController>());
        if (!browser) return;
        browser->category = category;
        return push(browser);
    }
    auto deeper = board->instantiateViewController<CategoriesTableViewController>(kScene);
    if (!deeper) return;
    deeper->ParentModel = category;
    // Handing over the full list spares the deeper screen a request and lets it find its own
    // children in turn.
    deeper->CategoriesList = CategoriesList;
    push(deeper);
}

// Opens all products of the category this screen stands for. The button that leads here sits in
// the carousel, which is shown only when ParentModel is set.
void CategoriesTableViewController::showMyProducts() {
    auto board = storyboard();
    if (!board) return;
    auto list = board->instantiateViewController<ActivityViewController>("ActivityViewController");
    if (list) list->CategoryModel = ParentModel;
    push(list);
}

// Accepts a null screen, so callers can pass on a failed instantiation without checking it.
void CategoriesTableViewController::push(const std::shared_ptr<kit::UIViewController>& screen) {
    auto navigation = navigationController();
    if (screen && navigation) navigation->pushViewController(screen, true);
}

}  // namespace app
