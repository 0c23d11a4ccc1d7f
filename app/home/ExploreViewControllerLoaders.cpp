#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "home/ExploreViewController.h"
#include "home/ListRowRequests.h"
#include "ui/UIViewControllerLoading.h"

// The layout request and the list loaders of the home screen.
namespace app {

namespace {

void logFailure(const std::string& error) {
    kit::Console::print(error);
}

}  // namespace

void ExploreViewController::LoadGrid() {
    UIViewControllerExt::loadingShow(*this, -20, 0, 1);
    if (refreshControll) refreshControll->beginRefreshing();
    auto self = sharedAs<ExploreViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::GridURL), {},
        [self](const kit::JSON& reply) { self->readLayout(reply); },
        [self](const std::string& error) {
            logFailure(error);
            self->endLoading();
        });
}

void ExploreViewController::readLayout(const kit::JSON& reply) {
    const auto result = layout.read(reply);
    for (const auto& load : result.loads) startLoad(load);
    if (result.rebuilt) {
        if (auto table = tableView.lock()) table->reloadData();
    }
    endLoading();
}

void ExploreViewController::endLoading() {
    if (refreshControll) refreshControll->endRefreshing();
    UIViewControllerExt::loadingDismis(*this);
}

void ExploreViewController::startLoad(const HomeListLoad& load) {
    switch (load.kind) {
        case HomeRowKind::bestseller:
            LoadTopProducts(load.row);
            break;
        case HomeRowKind::recent:
            LoadNewsProduct(load.row);
            break;
        case HomeRowKind::special_category:
            LoadSpecialCategoryProducts(load.row);
            break;
        case HomeRowKind::special_offer:
            LoadSpecialProductList(load.row);
            break;
        case HomeRowKind::post_recent:
            LoadNewsPosts(load.row);
            break;
        default:
            break;
    }
}

template <class Model>
void ExploreViewController::loadList(int row, HomeRowKind kind, const std::string& url,
                                     std::map<std::string, std::string> parameters, bool dismissesOverlay) {
    const auto key = HomeLayout::keyFor(row, kind);
    auto model = layout.modelFor<Model>(key);
    if (!model) return;
    auto self = sharedAs<ExploreViewController>();
    FeedbackModel::shared().getRequest(
        url, parameters,
        [self, model, key, row, dismissesOverlay](const kit::JSON& reply) {
            if (dismissesOverlay) UIViewControllerExt::loadingDismis(*self);
            if (!ListRowRequests::takeReply(*model, reply)) return;
            // A reply for a row the layout no longer has goes nowhere.
            if (!self->layout.replace(key, model)) return;
            self->reloadRow(row);
        },
        logFailure);
}

void ExploreViewController::reloadRow(int row) {
    auto table = tableView.lock();
    if (!table || row < 0 || row >= layout.rowCount()) return;
    table->reloadRows({kit::IndexPath::forRow(row, 0)}, kit::UITableViewRowAnimation::automatic);
}

void ExploreViewController::LoadTopProducts(int row) {
    const auto model = layout.modelFor<GridProductList>(HomeLayout::keyFor(row, HomeRowKind::bestseller));
    if (!model) return;
    loadList<GridProductList>(row, HomeRowKind::bestseller,
                              fullURL(GlobalVariables::Addresses::ProductsNewURL),
                              ListRowRequests::listParameters(*model), true);
}

void ExploreViewController::LoadNewsProduct(int row) {
    const auto model = layout.modelFor<GridProductList>(HomeLayout::keyFor(row, HomeRowKind::recent));
    if (!model) return;
    loadList<GridProductList>(row, HomeRowKind::recent, fullURL(GlobalVariables::Addresses::ProductsNewURL),
                              ListRowRequests::listParameters(*model), false);
}

void ExploreViewController::LoadSpecialCategoryProducts(int row) {
    const auto model =
        layout.modelFor<GridProductList>(HomeLayout::keyFor(row, HomeRowKind::special_category));
    if (!model) return;
    loadList<GridProductList>(row, HomeRowKind::special_category,
                              fullURL(GlobalVariables::Addresses::ProductsNewURL),
                              ListRowRequests::specialCategoryParameters(*model), true);
}

void ExploreViewController::LoadSpecialProductList(int row) {
    loadList<GridProductList>(row, HomeRowKind::special_offer,
                              fullURL(GlobalVariables::Addresses::SpecialOfferProductsNewURL), {}, false);
}

void ExploreViewController::LoadNewsPosts(int row) {
    const auto model = layout.modelFor<GridPostList>(HomeLayout::keyFor(row, HomeRowKind::post_recent));
    if (!model) return;
    loadList<GridPostList>(row, HomeRowKind::post_recent, fullURL(GlobalVariables::Addresses::RSSPosts),
                           ListRowRequests::listParameters(*model), false);
}

}  // namespace app
