/*
 * Builds a three-section static table, fetches products and shows them in a carousel reached by
 * segue. Loading starts in viewDidLoad and runs through loadProducts, whose reply fills one of the
 * two list members, performs the matching segue and reloads the table. Those lists are the shared
 * state: heightForRow, shouldPerformSegue and prepare each read them, so a list has to be filled
 * before its segue is performed.
 */
#include "home/HomeTableViewController.h"

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "strips/ProductsListCarouselViewController.h"
#include "ui/MainStoryboard.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIStoryboardSegue.h"
#include "uikit/UITableView.h"

namespace app {

namespace {

// Serves both the cells' initial frames and heightForRow, which keeps the two in agreement.
constexpr kit::CGFloat kProductRowHeight = 227;
constexpr const char* kCarousel = "ProductsListCarouselViewController";
// These two names register the segues, while topproductsegueInd and newproductsegueInd perform and
// recognise them. The texts must stay equal, or a performed segue would not match a registered
// one.
constexpr const char* kTopProductsSegue = "homeandgroupViewTopProduct_segue";
constexpr const char* kNewProductsSegue = "homeandgroupViewNewProduct_segue";

std::shared_ptr<kit::UITableViewCell> staticCell(kit::CGFloat height) {
    auto cell = kit::make<kit::UITableViewCell>(kit::Coder{});
    cell->setFrame({0, 0, 375, height});
    return cell;
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<HomeTableViewController>(kit::Coder{});
    // Kept in a local because tc_slider is weak: without another owner the cell would be gone
    // before the sections take it.
    auto slider = staticCell(200);
    screen->tc_slider = slider;
    // The order here fixes the section numbers: slider 0, top products 1, new products 2, as the
    // section constants of the class expect.
    screen->setStaticSections({{.cells = {slider}},
                               {.cells = {staticCell(kProductRowHeight)}},
                               {.cells = {staticCell(kProductRowHeight)}}});
    return screen;
}

}  // namespace

HomeTableViewController::HomeTableViewController() = default;
HomeTableViewController::HomeTableViewController(kit::UITableViewStyle style)
    : MyUITableViewController(style) {}
HomeTableViewController::HomeTableViewController(const kit::Coder& coder) : MyUITableViewController(coder) {}

void HomeTableViewController::registerScene() {
    // The segues are registered together with the scene, so finding the scene is enough to skip
    // both.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kIdentifier)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kIdentifier, makeScreen);
    for (const char* segue : {kTopProductsSegue, kNewProductsSegue})
        kit::UIStoryboard::registerSegue(kMainStoryboard, kIdentifier, segue,
                                         kit::UIStoryboardSegueKind::show, kCarousel);
}

void HomeTableViewController::viewDidLoad() {
    MyUITableViewController::viewDidLoad();
    if (auto table = tableView()) {
        table->setSectionFooterHeight(0);
        table->setTableFooterView(nullptr);
    }
    LoadTopProducts();
}

void HomeTableViewController::LoadTopProducts() {
    loadProducts(&HomeTableViewController::TopProducts, topproductsegueInd);
}

void HomeTableViewController::LoadNewsProduct() {
    loadProducts(&HomeTableViewController::NewProducts, newproductsegueInd);
}

// The member pointer says which list to fill, so one request routine serves both product sections.
void HomeTableViewController::loadProducts(
    std::vector<std::shared_ptr<ProductsModel>> HomeTableViewController::*list, const std::string& segue) {
    // The reply handler holds this strong reference, so the screen outlives a reply that comes
    // after it was popped.
    auto self = sharedAs<HomeTableViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::ProductsURL), {},
        [self, list, segue](const kit::JSON& reply) {
            auto products = ProductsModel::parse(reply["products"]);
            // A reply that does not parse leaves the earlier list in place. An empty list does
            // replace it, but then neither the segue nor the reload follows.
            if (!products) return;
            (*self).*list = std::move(*products);
            if (((*self).*list).empty()) return;
            (void)self->performSegue(segue);
            // The list is already filled, so on reload its row grows from 0 to 227.
            if (auto table = self->tableView()) {
                table->reloadData();
                table->beginUpdates();
                table->endUpdates();
            }
        },
        [](const std::string& error) { kit::Console::print(error); });
}

// An empty list collapses its section. With 12 top products and no new ones, section 1 gets 227
// and section 2 gets 0; the banner section takes the base class's answer.
std::optional<kit::CGFloat> HomeTableViewController::heightForRow(
    const std::shared_ptr<kit::UITableView>& tableView, const kit::IndexPath& indexPath) {
    if (indexPath.section == NewProductsSectionId) return NewProducts.empty() ? 0 : kProductRowHeight;
    if (indexPath.section == TopProductsSectionId) return TopProducts.empty() ? 0 : kProductRowHeight;
    return MyUITableViewController::heightForRow(tableView, indexPath);
}

// Refuses a segue that would have nothing to show; identifiers not named here pass. For banners it
// is enough that the optional is set, even to an empty vector.
bool HomeTableViewController::shouldPerformSegue(const std::string& identifier, const Sender&) {
    if (identifier == newproductsegueInd) return !NewProducts.empty();
    if (identifier == topproductsegueInd) return !TopProducts.empty();
    if (identifier == HomeBannerSegueId) return HomeBannerSlides.has_value();
    return true;
}

void HomeTableViewController::prepare(const std::shared_ptr<kit::UIStoryboardSegue>& segue, const Sender&) {
    if (!segue || segue->identifier().empty()) return;
    auto carousel = std::dynamic_pointer_cast<ProductsListCarouselViewController>(segue->destination());
    // Segues to any other kind of screen pass through untouched.
    if (!carousel) return;
    if (segue->identifier() == newproductsegueInd && !NewProducts.empty()) {
        carousel->Products = NewProducts;
        carousel->HeaderTitle = kit::localized("جدیدترین محصولات");
    } else if (segue->identifier() == topproductsegueInd && !TopProducts.empty()) {
        carousel->Products = TopProducts;
        carousel->HeaderTitle = kit::localized("پرفروش ترین محصولات");
    }
}

}  // namespace app
