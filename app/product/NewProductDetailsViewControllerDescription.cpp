// The description in its web view, measured once loaded and opened with show-more; the free download's files.
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "product/DownloadsDialog.h"
#include "product/NewProductDetailsViewController.h"
#include "product/ProductHTML.h"
#include "ui/UIViewOverlays.h"
#include "ui/UIWebViewExt.h"
#include "uikit/TextMetrics.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

namespace app {

namespace {

// Besides being the collapsed height, this is the mark that no measurement has been stored:
// willDisplay compares descriptionHeight with it for equality, so both places must keep using the
// same constant.
constexpr kit::CGFloat kCollapsed = 200;
constexpr kit::CGFloat kDescriptionMargin = 60;

}  // namespace

void NewProductDetailsViewController::willDisplay(const std::shared_ptr<kit::UITableView>&,
                                                  const std::shared_ptr<kit::UITableViewCell>&,
                                                  const kit::IndexPath& indexPath) {
    // The opener's record may carry another description (or none): only the fetched one is measured.
    if (!productBound_) return;
    // Once a measured height other than 200 is stored, scrolling the row back into view no longer
    // starts another load.
    if (indexPath.section == descriptionSection && descriptionHeight == kCollapsed) LoadDescription();
}

void NewProductDetailsViewController::LoadDescription() {
    auto web = txv_desc.lock();
    if (!web || !product) return;
    // The web view sits inside a table row, so its own scrolling is turned off and drags are left
    // to the table.
    web->scrollView()->setScrollEnabled(false);
    UIViewExt::showActivityIndicatory(web);
    const auto& text = GlobalVariables::shared().ShopSetting.product_display_short_description
                           ? product->short_description
                           : product->description;
    // The load finishes later, in webViewDidFinishLoad, which measures the page and takes away the
    // indicator shown above.
    web->loadHTMLString(ProductHTML::description(text), std::nullopt);
    web->layoutIfNeeded();
}

bool NewProductDetailsViewController::webViewShouldStartLoadWith(
    const std::shared_ptr<kit::UIWebView>&, const kit::URLRequest& request,
    kit::UIWebViewNavigationType navigationType) {
    return UIWebViewExt::shouldStartLoad(navigationController(), request, navigationType);
}

void NewProductDetailsViewController::webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) {
    auto size = UIWebViewExt::fitToContent(*webView);
    // Content 100 high gives 160, under 200, so the button goes; content 300 high gives 360 and
    // the button stays.
    descriptionHeight = size.height + kDescriptionMargin;
    // Content that fits the collapsed row has nothing more to show.
    if (descriptionHeight < kCollapsed) {
        if (auto more = btn_showMore.lock()) more->removeFromSuperview();
    }
    UIViewExt::deleteActivityIndicatory(webView);
}

void NewProductDetailsViewController::btn_showMoree() {
    showDescriptionMore = !showDescriptionMore;
    // The title names what the next tap will do, so it is chosen after the flag has been flipped.
    if (auto more = btn_showMore.lock())
        more->setTitle(kit::localized(showDescriptionMore ? "بستن" : "نمایش بیشتر"),
                       kit::UIControlState::normal);
    // Changing the flag alone moves nothing; the reload makes the table ask for its rows again.
    if (auto table = tableView()) table->reloadData();
}

kit::CGRect NewProductDetailsViewController::rectForText(const std::string& text, const kit::UIFont& font,
                                                         const kit::CGSize& maxSize) const {
    auto size = kit::TextMetrics::size(text, font, maxSize.width);
    // A maximum height of zero or less means no limit: text measured 90 high stays 90 with a
    // maximum of 0 and becomes 50 with a maximum of 50.
    if (maxSize.height > 0 && size.height > maxSize.height) size.height = maxSize.height;
    return {0, 0, size.width, size.height};
}

void NewProductDetailsViewController::CreateDownloadsLink() {
    if (!product) return;
    if (product->type != "simple") return presentOptionSheet();
    // A product without a downloads list still opens the dialog, with an empty list.
    present(DownloadsDialog::make(product->title, product->downloads.value_or(std::vector<downloadsModel>()),
                                  kit::UIAlertControllerStyle::alert),
            true);
}

}  // namespace app
