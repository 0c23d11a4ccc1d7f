/*
 * Fetches the home layout and then the lists its strips need. LoadGrid requests the layout, and
 * readLayout hands the reply to HomeLayout, which returns the rows that still need a request.
 * startLoad maps each row's kind to one of the Load methods, and these differ only in model,
 * address, parameters and overlay before they meet in loadList. Both outcomes of the layout
 * request pass through endLoading, so the spinner and the refresh control stop either way.
 */
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "home/ExploreViewController.h"
#include "home/RowListLoader.h"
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
    // The callbacks share ownership of the page, which keeps it alive until the request has
    // answered.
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
    // Reading comes first, because the loads carry row numbers of the layout just built.
    const auto result = layout.read(reply);
    for (const auto& load : result.loads) startLoad(load);
    // A reply without an elements array leaves the old rows in place, so the table needs no
    // reload.
    if (result.rebuilt) {
        if (auto table = tableView.lock()) table->reloadData();
    }
    endLoading();
}

void ExploreViewController::endLoading() {
    // The refresh control may not exist yet, hence the check here and in LoadGrid.
    if (refreshControll) refreshControll->endRefreshing();
    UIViewControllerExt::loadingDismis(*this);
}

void ExploreViewController::startLoad(const HomeListLoad& load) {
    using Loader = std::pair<HomeRowKind, void (ExploreViewController::*)(int)>;
    // Holds the five kinds that HomeLayout::read can put into its loads. A new kind that fetches
    // its own list needs an entry here as well as a push there.
    static constexpr Loader loaders[] = {
        {HomeRowKind::bestseller, &ExploreViewController::LoadTopProducts},
        {HomeRowKind::recent, &ExploreViewController::LoadNewsProduct},
        {HomeRowKind::special_category, &ExploreViewController::LoadSpecialCategoryProducts},
        {HomeRowKind::special_offer, &ExploreViewController::LoadSpecialProductList},
        {HomeRowKind::post_recent, &ExploreViewController::LoadNewsPosts},
    };
    RowListLoader::start(*this, loaders, load.kind, load.row);
}

template <class Model>
void ExploreViewController::loadList(int row, HomeRowKind kind, GlobalVariables::Addresses address,
                                     RowListLoader::ParametersOf<Model> parameters,
                                     RowListLoader::Overlay overlay) {
    // The key is built from row and kind, so it has to match the one the layout gave the row. The
    // layout is passed as a member pointer, which lets the loader reach it through the page.
    RowListLoader::load<Model>(*this, &ExploreViewController::layout, HomeLayout::keyFor(row, kind), row,
                               fullURL(address), parameters, overlay);
}

// Bestseller, recent and special category strips share one address; what sets them apart is the
// kind in the key and the parameters taken from the row's own list.
void ExploreViewController::LoadTopProducts(int row) {
    loadList<GridProductList>(row, HomeRowKind::bestseller, GlobalVariables::Addresses::ProductsNewURL,
                              ListRowRequests::listParameters, RowListLoader::Overlay::dismiss);
}

void ExploreViewController::LoadNewsProduct(int row) {
    loadList<GridProductList>(row, HomeRowKind::recent, GlobalVariables::Addresses::ProductsNewURL,
                              ListRowRequests::listParameters, RowListLoader::Overlay::keep);
}

void ExploreViewController::LoadSpecialCategoryProducts(int row) {
    loadList<GridProductList>(row, HomeRowKind::special_category, GlobalVariables::Addresses::ProductsNewURL,
                              ListRowRequests::specialCategoryParameters, RowListLoader::Overlay::dismiss);
}

// Passes null instead of a parameter function: this address is requested without the list
// parameters the other strips send.
void ExploreViewController::LoadSpecialProductList(int row) {
    loadList<GridProductList>(row, HomeRowKind::special_offer,
                              GlobalVariables::Addresses::SpecialOfferProductsNewURL, nullptr,
                              RowListLoader::Overlay::keep);
}

// The only loader with a post model; the rest fill product lists.
void ExploreViewController::LoadNewsPosts(int row) {
    loadList<GridPostList>(row, HomeRowKind::post_recent, GlobalVariables::Addresses::RSSPosts,
                           ListRowRequests::listParameters, RowListLoader::Overlay::keep);
}

}  // namespace app
