/*
 * Shows a page-builder post as one table of mixed rows. LoadGrid fetches the post by its id, and
 * parseElements fills the row store, starts a further request for each list row and reloads the
 * table. Each list request goes through loadList, which finds its row by a key made of row number
 * and kind. Row heights depend on the kind, and for sliders and grids also on whether there are
 * banners. The opener has to set the post before the view loads.
 */
#include "content/SinglePostBuilderViewController.h"

#include "content/TextViewContentTableViewCell.h"
#include "content/VideoTableViewCell.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "home/HomeLinks.h"
#include "home/LastOrderResult.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewControllerLoading.h"
#include "uikit/SceneViews.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kTitleImage = "navigationbarimage.png";
constexpr kit::CGFloat kEstimatedHeight = 200;
// registerScene registers the nibs of the last two, so it has to run before the screen is opened.
const char* const kCellNibs[] = {"CollectionViewInTableViewCell", "LotteryHomePageLeaderBoardTableViewCell",
                                 "BlogPostCollectionInTableViewCell",
                                 TextViewContentTableViewCell::kIdentifier, VideoTableViewCell::kIdentifier};

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const auto screen = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, screen.size.width, screen.size.height});
    root->addSubview(RowBinder::makeTable(root->bounds()));
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<SinglePostBuilderViewController&>(owner);
    // Looks only at direct subviews, so a table nested deeper in the root would not be connected.
    // If there were several tables, the last would be taken.
    for (const auto& view : root->subviews()) {
        if (auto table = std::dynamic_pointer_cast<kit::UITableView>(view)) screen.tableView = table;
    }
    // The storyboard scene's prototype rows.
    if (auto table = screen.tableView.lock()) RowBinder::registerPrototypes(*table);
}

// The post's rows: light buttons in the bar colour, plain rounded grid images, images that keep the row's
// height, and a board that is measured by its content.
constexpr RowBinder::Look kRowLook{
    .button = {.background = UIColorExt::my::white,
               .radius = 5,
               .foreground = UIColorExt::my::navigtionbar,
               .postIcon = RowBinder::PostIcon::carousel},
    .grid = {.contentMode = kit::UIViewContentMode::scaleToFill,
             .border = std::nullopt,
             .recognizer = RowBinder::Recognizer::whenAbsent},
    .imageFit = RowBinder::ImageFit::keepRow,
    .productStripEnd = RowBinder::StripEnd::keep,
    .sliderTag = RowBinder::SliderTag::none,
    .lotteryEstimate = kEstimatedHeight,
};

// A null pointer and an empty list both mean there is nothing to draw.
bool hasBanners(const HomeBanners* banners) {
    return banners && !banners->empty();
}

}  // namespace

// Grid rows are a third of the screen's width high, worked out once when the screen is made: a
// width of 390 gives 130.
SinglePostBuilderViewController::SinglePostBuilderViewController()
    : gridHeight(kit::UIScreen::main().bounds().size.width / 3), binder_(kRowLook) {}
SinglePostBuilderViewController::SinglePostBuilderViewController(const kit::Coder& coder)
    : MyUIViewController(coder),
      gridHeight(kit::UIScreen::main().bounds().size.width / 3),
      binder_(kRowLook) {}

void SinglePostBuilderViewController::registerScene() {
    // Both nibs are registered ahead of the early return, so this happens even when the scene is
    // already known.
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
    // A sender that is not a gesture recognizer reaches GoToLink as null, since the cast fails
    // quietly.
    registerAction("GoToLink:", [this](const Sender& sender) {
        GoToLink(std::dynamic_pointer_cast<kit::UIGestureRecognizer>(sender));
    });
}

void SinglePostBuilderViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // The table is set up before the request, so it is ready for the reload that follows the
    // reply.
    setupTable();
    UIViewControllerExt::loadingShow(*this, -20, 0, 1);
    LoadGrid();
}

void SinglePostBuilderViewController::setupTable() {
    auto table = tableView.lock();
    if (!table) return;
    auto self = sharedAs<SinglePostBuilderViewController>();
    RowBinder::adoptTable(*table, self, self, kCellNibs);
}

void SinglePostBuilderViewController::viewWillAppear(bool animated) {
    // Set before the base call, so whatever the base does on appearing runs with it already on.
    ShowPin = true;
    MyUIViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        // The bar belongs to the navigation controller and is shared by its screens, so one that
        // was hidden or faded elsewhere would stay that way here.
        navigation->navigationBar()->setHidden(false);
        navigation->navigationBar()->setAlpha(1);
    }
    const auto& name = GlobalVariables::shared().ShopSetting.AppName;
    navigationItem()->setTitle(name);
    // A title view takes the place of the title in the bar, so the name is seen there only when
    // the image is missing.
    if (auto image = kit::UIImage::named(kTitleImage))
        navigationItem()->setTitleView(kit::make<kit::UIImageView>(image));
    else
        navigationItem()->setTitle(name);
    // Runs on each appearance, so also when the user comes back from a screen pushed on top.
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
    // The reply handler holds the screen, so a reply that arrives after the user has left still
    // finds it alive.
    auto self = sharedAs<SinglePostBuilderViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::RSSPosts) + "/" + std::to_string(post->id), {},
        [self](const kit::JSON& reply) { self->parseElements(reply); },
        [](const std::string& error) { kit::Console::print(error); });
}

void SinglePostBuilderViewController::parseElements(const kit::JSON& json) {
    if (const auto loads = elements.read(json)) {
        // The rows are already stored at this point, which matters because each load refers to its
        // row by key.
        for (const auto& load : *loads) startLoad(load);
        if (auto table = tableView.lock()) table->reloadData();
    }
    // Runs for an unreadable reply too, which leaves the rows and the table as they were. After a
    // good reply the overlay goes as soon as the layout is known, while list rows may still be
    // waiting for their own replies.
    UIViewControllerExt::loadingDismis(*this);
}

void SinglePostBuilderViewController::startLoad(const PageBuilderElements::Load& load) {
    using Loader = std::pair<BuilderRowKind, void (SinglePostBuilderViewController::*)(int)>;
    // Covers the four kinds that PageBuilderElements::read returns as loads. A new kind of list
    // row needs an entry here as well as a push_back there.
    static constexpr Loader loaders[] = {
        {BuilderRowKind::bestseller, &SinglePostBuilderViewController::LoadTopProducts},
        {BuilderRowKind::recent, &SinglePostBuilderViewController::LoadNewsProduct},
        {BuilderRowKind::special_category, &SinglePostBuilderViewController::LoadSpecialProducts},
        {BuilderRowKind::post_recent, &SinglePostBuilderViewController::LoadNewsPosts},
    };
    RowListLoader::start(*this, loaders, load.kind, load.row);
}

// Shared by the four list loaders, which differ in model, kind, address and the function that
// builds the parameters. The model has to be the type that read stored for that kind, for example
// GridPostList for post_recent.
template <class Model>
void SinglePostBuilderViewController::loadList(int n, BuilderRowKind kind, GlobalVariables::Addresses address,
                                               RowListLoader::ParametersOf<Model> parameters) {
    // Row number and kind together make the key, so two lists of the same kind in one post keep
    // separate contents.
    RowListLoader::load<Model>(*this, &SinglePostBuilderViewController::elements,
                               PageBuilderElements::keyFor(n, kind), n, fullURL(address), parameters,
                               RowListLoader::Overlay::keep);
}

// Uses the same address and parameter function as LoadNewsProduct; only the kind differs here, and
// with it the row the request belongs to.
void SinglePostBuilderViewController::LoadTopProducts(int n) {
    loadList<GridProductList>(n, BuilderRowKind::bestseller, GlobalVariables::Addresses::ProductsNewURL,
                              ListRowRequests::listParameters);
}

void SinglePostBuilderViewController::LoadNewsProduct(int n) {
    loadList<GridProductList>(n, BuilderRowKind::recent, GlobalVariables::Addresses::ProductsNewURL,
                              ListRowRequests::listParameters);
}

// Same address as the other product lists, but with a parameter function of its own for the
// category.
void SinglePostBuilderViewController::LoadSpecialProducts(int n) {
    loadList<GridProductList>(n, BuilderRowKind::special_category, GlobalVariables::Addresses::ProductsNewURL,
                              ListRowRequests::specialCategoryParameters);
}

// Asks the address that LoadGrid uses, but without an id, so it gets a list rather than one post.
void SinglePostBuilderViewController::LoadNewsPosts(int n) {
    loadList<GridPostList>(n, BuilderRowKind::post_recent, GlobalVariables::Addresses::RSSPosts,
                           ListRowRequests::listParameters);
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
    // Also protects the next line, which dereferences the row's key without a check of its own.
    if (!kind) return 0;
    const auto* banners = elements.get<HomeBanners>(*elements.keyAt(row));
    switch (*kind) {
        case BuilderRowKind::slider:
            // A slider whose items could not be read was stored with an empty list. It keeps its
            // place in the numbering but takes no space.
            return hasBanners(banners) ? 200 : 0;
        case BuilderRowKind::button:
            return 70;
        case BuilderRowKind::bestseller:
        case BuilderRowKind::special_category:
        case BuilderRowKind::recent:
            // All three product lists share one height, which is 130 less while the shop runs in
            // catalog mode.
            return GlobalVariables::shared().ShopSetting.plugins_catalog_mode ? 300 : 430;
        case BuilderRowKind::post_recent:
            return 300;
        case BuilderRowKind::grid:
            // Folds to nothing without banners, like the slider; otherwise it uses the height
            // fixed in the constructor.
            return hasBanners(banners) ? gridHeight : 0;
        case BuilderRowKind::banner:
            return 180;
        case BuilderRowKind::lottery:
        case BuilderRowKind::text:
        case BuilderRowKind::video:
            // These rows depend on their content, so the table measures the cell through its
            // layout instead of taking a fixed number.
            return kit::UITableView::automaticDimension;
    }
    // Each kind returns above; this covers only a value outside the enum.
    return 0;
}

void SinglePostBuilderViewController::btn_showCategories_(const kit::Object::Sender&) {
    HomeLinks::openCategories({.storyboard = storyboard(), .navigation = navigationController()});
}

}  // namespace app
