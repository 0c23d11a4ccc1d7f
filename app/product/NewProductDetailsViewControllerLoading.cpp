/*
 * Fetches the product by its id to replace the record the page was opened with, and loads the
 * related products into a child carousel. BindProduct stores the fetched record before it calls
 * SetProductDetails. The LoadRelatedProduct that takes ids parses the reply into RelatedProducts
 * and then calls the overload without arguments, which builds the carousel from that field. The
 * request callbacks hold a shared pointer to the controller, so it outlives a page closed while a
 * request is under way. On failure the data already held is kept and the activity indicators are
 * removed.
 */
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/ProductsListCarouselViewController.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kProductKey = "product";
constexpr const char* kCarousel = "ProductsListCarouselViewController";

std::string joinIds(const std::vector<std::int64_t>& ids) {
    std::string text;
    for (auto id : ids) {
        // The comma goes in front of each id but the first: 12 and 7 give "12,7", and an empty
        // list gives an empty string.
        if (!text.empty()) text += ",";
        text += std::to_string(id);
    }
    return text;
}

}  // namespace

void NewProductDetailsViewController::BindProduct() {
    if (auto add = btn_addToCart.lock()) UIViewExt::roundCorners(*add);
    // The product must already be set here, since its id completes the address.
    auto url = fullURL(GlobalVariables::Addresses::ProductsURL) + "/" + std::to_string(product->id);
    auto self = sharedAs<NewProductDetailsViewController>();
    FeedbackModel::shared().getRequest(
        url, {},
        [self](const kit::JSON& reply) {
            // A reply without the product is a failed load: the opener's record stays.
            auto member = reply[kProductKey];
            if (!member.isObject()) {
                kit::Console::print(FeedbackModel::refusalText(reply));
                self->removeIndicators();
                return;
            }
            // The record is swapped first, so that SetProductDetails runs with the fetched product
            // in place.
            self->product = std::make_shared<ProductsModel>(member);
            self->SetProductDetails();
        },
        [self](const std::string& error) {
            kit::Console::print(error);
            self->removeIndicators();
        });
}

void NewProductDetailsViewController::removeIndicators() {
    UIViewExt::deleteActivityIndicatory(view());
    if (HeaderView) UIViewExt::deleteActivityIndicatory(HeaderView);
}

void NewProductDetailsViewController::LoadRelatedProduct(const std::vector<std::int64_t>& ids) {
    auto panel = pn_relatedProducts.lock();
    if (panel) UIViewExt::showActivityIndicatory(panel);
    auto self = sharedAs<NewProductDetailsViewController>();
    // The panel is locked again when the reply arrives, because the view may have gone since the
    // request was sent. Both callbacks take a copy of this lambda.
    auto stopPanel = [self] {
        if (auto shown = self->pn_relatedProducts.lock()) UIViewExt::deleteActivityIndicatory(shown);
    };
    auto parameters = kit::JSON::object({{"ids", kit::JSON(joinIds(ids))}});
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::ProductsListURL), parameters, kit::ParameterEncoding::form,
        [self, stopPanel](const kit::JSON& reply) {
            // A missing "success", a false one and data that does not parse all end up as no list,
            // so one check below covers them.
            auto list = reply["success"].exists() && reply["success"].boolValue()
                            ? ProductsModel::parse(reply["data"])
                            : std::nullopt;
            if (!list) {
                stopPanel();
                return;
            }
            self->RelatedProducts = std::move(list);
            self->LoadRelatedProduct();
        },
        [stopPanel](const std::string& error) {
            kit::Console::print(error);
            stopPanel();
        });
}

void NewProductDetailsViewController::LoadRelatedProduct() {
    auto panel = pn_relatedProducts.lock();
    auto shown = storyboard();
    if (!panel || !shown) return;
    auto carousel = shown->instantiateViewController<ProductsListCarouselViewController>(kCarousel);
    if (!carousel) return;
    // As in UIKit, the first view() call loads the carousel's view. Its data is therefore set
    // before that call, and its show-all button is reached only after it.
    carousel->Products = RelatedProducts;
    carousel->HeaderTitle = kit::localized("محصولات مرتبط");
    auto frame = panel->frame();
    // The panel's frame is in its parent's coordinates, but the carousel goes inside the panel.
    // Without the reset, a panel at y 40 would push the carousel down by another 40.
    frame.origin.y = 0;
    carousel->view()->setFrame(frame);
    carousel->view()->setBackgroundColor(kit::UIColor::white());
    if (auto showAll = carousel->btn_showAll.lock()) showAll->setHidden(true);
    // Containment keeps UIKit's order: the child is added, then its view, and didMove closes the
    // sequence.
    addChild(carousel);
    panel->addSubview(carousel->view());
    carousel->didMove(sharedAs<kit::UIViewController>());
    UIViewExt::deleteActivityIndicatory(panel);
}

}  // namespace app
