#include <type_traits>

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "home/ExploreViewController.h"
#include "ui/UIViewControllerLoading.h"

// The layout request and the list loaders of the home screen.
namespace app {

namespace {

constexpr const char* kSpecialCategoryFields = "id,title,images,price,sale_price,in_stock";

void logFailure(const std::string& error) {
    kit::Console::print(error);
}

std::map<std::string, std::string> listParameters(std::int64_t count, const std::string& order,
                                                  const std::string& sortby) {
    return {{"count", std::to_string(count)}, {"order", order}, {"sortby", sortby}};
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
            if constexpr (std::is_same_v<Model, GridPostList>) {
                auto posts = PostModel::parse(reply["data"]);
                if (!posts) return;
                model->items = std::move(posts);
            } else {
                auto products = ProductsModel::parse(reply["data"]);
                if (!products) return;
                model->items = std::move(products);
            }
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
                              listParameters(model->count, model->order, model->sortby), true);
}

void ExploreViewController::LoadNewsProduct(int row) {
    const auto model = layout.modelFor<GridProductList>(HomeLayout::keyFor(row, HomeRowKind::recent));
    if (!model) return;
    loadList<GridProductList>(row, HomeRowKind::recent, fullURL(GlobalVariables::Addresses::ProductsNewURL),
                              listParameters(model->count, model->order, model->sortby), false);
}

void ExploreViewController::LoadSpecialCategoryProducts(int row) {
    const auto model =
        layout.modelFor<GridProductList>(HomeLayout::keyFor(row, HomeRowKind::special_category));
    if (!model) return;
    auto parameters = listParameters(model->count, model->order, model->sortby);
    parameters["category_id"] = std::to_string(model->category_id);
    parameters["fields"] = kSpecialCategoryFields;
    loadList<GridProductList>(row, HomeRowKind::special_category,
                              fullURL(GlobalVariables::Addresses::ProductsNewURL), std::move(parameters),
                              true);
}

void ExploreViewController::LoadSpecialProductList(int row) {
    loadList<GridProductList>(row, HomeRowKind::special_offer,
                              fullURL(GlobalVariables::Addresses::SpecialOfferProductsNewURL), {}, false);
}

void ExploreViewController::LoadNewsPosts(int row) {
    const auto model = layout.modelFor<GridPostList>(HomeLayout::keyFor(row, HomeRowKind::post_recent));
    if (!model) return;
    loadList<GridPostList>(row, HomeRowKind::post_recent, fullURL(GlobalVariables::Addresses::RSSPosts),
                           listParameters(model->count, model->order, model->sortby), false);
}

}  // namespace app
