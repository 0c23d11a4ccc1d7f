// The barcode side of the search popup: the scanner's callbacks and the SKU lookup.
#include <string>

#include "catalogue/SearchPopupViewController.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "product/NewProductDetailsViewController.h"
#include "ui/MainStoryboard.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

// Serves as the localisation key too: skuMissed passes it through kit::localized before showing
// it.
constexpr const char* kNotFound = "محصول پیدا نشد";
constexpr const char* kDataKey = "data";
constexpr const char* kProductKey = "product";

}  // namespace

void SearchPopupViewController::didCaptureCode(
    const std::shared_ptr<kit::BarcodeScannerViewController>& scanner, const std::string& code,
    const std::string&) {
    kit::Console::print(code);
    if (scanner) UIViewExt::showActivityIndicatory(scanner->view());
    // Both callbacks hold the popup strongly, so it and its scanner last until the reply comes,
    // even if the screen is closed meanwhile.
    auto self = sharedAs<SearchPopupViewController>();
    if (!self) return;
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::ProductsBySkuURL), kit::JSON::object({{"sku", code}}),
        [self](const kit::JSON& reply) { self->skuArrived(reply); },
        [self](const std::string&) { self->skuMissed(); });
}

// "data" holds the id as a number or as numeric text; the product object's own id does not count.
void SearchPopupViewController::skuArrived(const kit::JSON& reply) {
    auto product = std::make_shared<ProductsModel>(reply[kProductKey]);
    // Overwrites whatever id the product object brought. A reply with "data" of "57" and a product
    // id of 9 opens product 57, and an id of 0 counts as not found.
    product->id = StringExt::toInt(reply[kDataKey].stringValue());
    if (product->id == 0) return skuMissed();
    if (readerVC) UIViewExt::deleteActivityIndicatory(readerVC->view());
    openProduct(product);
}

// Shared by a failed request and a reply without a usable id. The scanner stays open with the
// message on it, and the spinner goes first.
void SearchPopupViewController::skuMissed() {
    if (!readerVC) return;
    UIViewExt::deleteActivityIndicatory(readerVC->view());
    readerVC->showError(kit::localized(kNotFound));
}

void SearchPopupViewController::openProduct(const std::shared_ptr<ProductsModel>& product) {
    auto parent = ParentViewController.lock();
    // With the parent gone there is no stack to push on, so nothing is dismissed.
    if (!parent) return;
    auto self = sharedAs<SearchPopupViewController>();
    dismissAbove(parent, [self, parent, product] {
        auto page = kit::UIStoryboard(kMainStoryboard)
                        .instantiateViewController<NewProductDetailsViewController>(
                            "NewProductDetailsViewController");
        // This tidying comes before the page and navigation checks, so the overlay goes even when
        // no page can be pushed. The completion still holds the popup, so its destructor has not
        // done this yet, and dropping the token stops keyboard changes from moving its view.
        if (auto root = self->viewIfLoaded()) root->endEditing(true);
        UIViewExt::deleteOverlay(parent->view());
        self->keyboardToken_.reset();
        auto navigation = parent->navigationController();
        if (!page || !navigation) return;
        page->product = product;
        navigation->pushViewController(page, true);
    });
}

void SearchPopupViewController::didReceiveError(const std::shared_ptr<kit::BarcodeScannerViewController>&,
                                                const std::string& error) {
    kit::Console::print(error);
}

void SearchPopupViewController::scannerDidDismiss(const std::shared_ptr<kit::BarcodeScannerViewController>&) {
    // Dismissing the scanner closes the popup as well and reopens search from the parent.
    CloseBarcode();
}

}  // namespace app
