#include "content/SinglePostBuilderViewController.h"

#include "catalogue/CategoriesTableViewController.h"
#include "content/TextViewContentTableViewCell.h"
#include "content/VideoTableViewCell.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "home/BannerTableCell.h"
#include "home/ButtonTableCell.h"
#include "home/GridTableCell.h"
#include "home/LastOrderResult.h"
#include "home/ListRowRequests.h"
#include "home/SliderTableCell.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewControllerLoading.h"
#include "uikit/SceneViews.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UINib.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kTitleImage = "navigationbarimage.png";
const char* const kCellNibs[] = {"CollectionViewInTableViewCell", "LotteryHomePageLeaderBoardTableViewCell",
                                 "BlogPostCollectionInTableViewCell",
                                 TextViewContentTableViewCell::kIdentifier, VideoTableViewCell::kIdentifier};

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const auto screen = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, screen.size.width, screen.size.height});
    auto table = kit::make<kit::UITableView>(kit::Coder{});
    table->setFrame(root->bounds());
    table->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                               kit::UIViewAutoresizing::flexibleHeight);
    table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::none);
    table->setAccessibilityIdentifier(std::string("tableView"));
    root->addSubview(table);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<SinglePostBuilderViewController&>(owner);
    for (const auto& view : root->subviews()) {
        if (auto table = std::dynamic_pointer_cast<kit::UITableView>(view)) screen.tableView = table;
    }
    // The storyboard scene's prototype rows.
    if (auto table = screen.tableView.lock()) {
        table->registerNib(SliderTableCell::makePrototype, SliderTableCell::kIdentifier);
        table->registerNib(ButtonTableCell::makePrototype, ButtonTableCell::kIdentifier);
        table->registerNib(GridTableCell::makePrototype, GridTableCell::kIdentifier);
        table->registerNib(BannerTableCell::makePrototype, BannerTableCell::kIdentifier);
    }
}

bool hasBanners(const HomeBanners* banners) {
    return banners && !banners->empty();
}

}  // namespace

SinglePostBuilderViewController::SinglePostBuilderViewController()
    : gridHeight(kit::UIScreen::main().bounds().size.width / 3) {}
SinglePostBuilderViewController::SinglePostBuilderViewController(const kit::Coder& coder)
    : MyUIViewController(coder), gridHeight(kit::UIScreen::main().bounds().size.width / 3) {}

void SinglePostBuilderViewController::registerScene() {
    TextViewContentTableViewCell::registerNib();
    VideoTableViewCell::registerNib();
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kIdentifier)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kIdentifier, [] {
        auto screen = kit::make<SinglePostBuilderViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

void SinglePostBuilderViewController::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_showCategories:", &SinglePostBuilderViewController::btn_showCategories_);
    registerAction("GoToLink:", [this](const Sender& sender) {
        GoToLink(std::dynamic_pointer_cast<kit::UIGestureRecognizer>(sender));
    });
}

void SinglePostBuilderViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    setupTable();
    UIViewControllerExt::loadingShow(*this, -20, 0, 1);
    LoadGrid();
}

void SinglePostBuilderViewController::setupTable() {
    auto table = tableView.lock();
    if (!table) return;
    table->setSectionFooterHeight(0);
    table->setTableFooterView(nullptr);
    auto self = sharedAs<SinglePostBuilderViewController>();
    table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
    table->setBackgroundColor(UIColorExt::color(UIColorExt::my::white, "FF"));
    for (const char* nib : kCellNibs) table->registerNib(kit::make<kit::UINib>(nib), nib);
}

void SinglePostBuilderViewController::viewWillAppear(bool animated) {
    ShowPin = true;
    MyUIViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->navigationBar()->setHidden(false);
        navigation->navigationBar()->setAlpha(1);
    }
    const auto& name = GlobalVariables::shared().ShopSetting.AppName;
    navigationItem()->setTitle(name);
    if (auto image = kit::UIImage::named(kTitleImage))
        navigationItem()->setTitleView(kit::make<kit::UIImageView>(image));
    else
        navigationItem()->setTitle(name);
    CheckForLastOrder();
}

void SinglePostBuilderViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string());
}

void SinglePostBuilderViewController::CheckForLastOrder() {
    LastOrderResult::check(sharedAs<kit::UIViewController>());
}

void SinglePostBuilderViewController::LoadGrid() {
    // Nothing names the post to fetch: no request, and the overlay goes.
    if (!post) {
        UIViewControllerExt::loadingDismis(*this);
        return;
    }
    auto self = sharedAs<SinglePostBuilderViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::RSSPosts) + "/" + std::to_string(post->id), {},
        [self](const kit::JSON& reply) { self->parseElements(reply); },
        [](const std::string& error) { kit::Console::print(error); });
}

void SinglePostBuilderViewController::parseElements(const kit::JSON& json) {
    if (const auto loads = elements.read(json)) {
        for (const auto& load : *loads) startLoad(load);
        if (auto table = tableView.lock()) table->reloadData();
    }
    UIViewControllerExt::loadingDismis(*this);
}

void SinglePostBuilderViewController::startLoad(const PageBuilderElements::Load& load) {
    switch (load.kind) {
        case BuilderRowKind::bestseller:
            LoadTopProducts(load.row);
            break;
        case BuilderRowKind::recent:
            LoadNewsProduct(load.row);
            break;
        case BuilderRowKind::special_category:
            LoadSpecialProducts(load.row);
            break;
        case BuilderRowKind::post_recent:
            LoadNewsPosts(load.row);
            break;
        default:
            break;
    }
}

template <class Model>
void SinglePostBuilderViewController::loadList(int n, BuilderRowKind kind, const std::string& url,
                                               std::map<std::string, std::string> parameters) {
    const auto key = PageBuilderElements::keyFor(n, kind);
    auto model = elements.modelFor<Model>(key);
    if (!model) return;
    auto self = sharedAs<SinglePostBuilderViewController>();
    FeedbackModel::shared().getRequest(
        url, parameters,
        [self, model, key, n](const kit::JSON& reply) {
            if (!ListRowRequests::takeReply(*model, reply)) return;
            auto& items = self->elements.GridItems;
            if (!items || !items->contains(key)) return;
            (*items)[key] = model;
            auto table = self->tableView.lock();
            if (table && n < self->elements.rowCount())
                table->reloadRows({kit::IndexPath::forRow(n, 0)}, kit::UITableViewRowAnimation::automatic);
        },
        [](const std::string& error) { kit::Console::print(error); });
}

void SinglePostBuilderViewController::LoadTopProducts(int n) {
    const auto model =
        elements.modelFor<GridProductList>(PageBuilderElements::keyFor(n, BuilderRowKind::bestseller));
    if (!model) return;
    loadList<GridProductList>(n, BuilderRowKind::bestseller,
                              fullURL(GlobalVariables::Addresses::ProductsNewURL),
                              ListRowRequests::listParameters(*model));
}

void SinglePostBuilderViewController::LoadNewsProduct(int n) {
    const auto model =
        elements.modelFor<GridProductList>(PageBuilderElements::keyFor(n, BuilderRowKind::recent));
    if (!model) return;
    loadList<GridProductList>(n, BuilderRowKind::recent, fullURL(GlobalVariables::Addresses::ProductsNewURL),
                              ListRowRequests::listParameters(*model));
}

void SinglePostBuilderViewController::LoadSpecialProducts(int n) {
    const auto model =
        elements.modelFor<GridProductList>(PageBuilderElements::keyFor(n, BuilderRowKind::special_category));
    if (!model) return;
    loadList<GridProductList>(n, BuilderRowKind::special_category,
                              fullURL(GlobalVariables::Addresses::ProductsNewURL),
                              ListRowRequests::specialCategoryParameters(*model));
}

void SinglePostBuilderViewController::LoadNewsPosts(int n) {
    const auto model =
        elements.modelFor<GridPostList>(PageBuilderElements::keyFor(n, BuilderRowKind::post_recent));
    if (!model) return;
    loadList<GridPostList>(n, BuilderRowKind::post_recent, fullURL(GlobalVariables::Addresses::RSSPosts),
                           ListRowRequests::listParameters(*model));
}

int SinglePostBuilderViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int) {
    return elements.rowCount();
}

std::optional<kit::CGFloat> SinglePostBuilderViewController::heightForRow(
    const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) {
    return rowHeight(indexPath.row);
}

kit::CGFloat SinglePostBuilderViewController::rowHeight(int row) const {
    const auto kind = elements.kindAt(row);
    if (!kind) return 0;
    const auto* banners = elements.get<HomeBanners>(*elements.keyAt(row));
    switch (*kind) {
        case BuilderRowKind::slider:
            return hasBanners(banners) ? 200 : 0;
        case BuilderRowKind::button:
            return 70;
        case BuilderRowKind::bestseller:
        case BuilderRowKind::special_category:
        case BuilderRowKind::recent:
            return GlobalVariables::shared().ShopSetting.plugins_catalog_mode ? 300 : 430;
        case BuilderRowKind::post_recent:
            return 300;
        case BuilderRowKind::grid:
            return hasBanners(banners) ? gridHeight : 0;
        case BuilderRowKind::banner:
            return 180;
        case BuilderRowKind::lottery:
        case BuilderRowKind::text:
        case BuilderRowKind::video:
            return kit::UITableView::automaticDimension;
    }
    return 0;
}

void SinglePostBuilderViewController::btn_showCategories_(const kit::Object::Sender&) {
    const auto& board = storyboard();
    auto list = board ? std::dynamic_pointer_cast<CategoriesTableViewController>(
                            board->instantiateViewController("CategoriesTableViewController"))
                      : nullptr;
    if (auto navigation = navigationController(); list && navigation)
        navigation->pushViewController(list, true);
}

}  // namespace app
