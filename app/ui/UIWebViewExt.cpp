/*
 * Decides what a web view may load, by address and by how the load was started, and sizes a web
 * view to its page. The two-argument loadsInPlace lets a clicked web link load where it is, while
 * shouldStartLoad pushes it as a new browser screen.
 */
#include "ui/UIWebViewExt.h"

#include "services/URLOpener.h"
#include "ui/BankWebViewWVC.h"

namespace app::UIWebViewExt {

bool loadsInPlace(const kit::URL& url) {
    return url.isWeb() || url.absoluteString == "about:blank";
}

namespace {

void recordRefusedLink(const kit::URL& url) {
    // A link with an empty address leaves no record.
    if (!url.absoluteString.empty()) kit::URLOpener::recordRefused(url.absoluteString);
}

}  // namespace

bool loadsInPlace(const kit::URLRequest& request, kit::UIWebViewNavigationType navigationType) {
    const bool loads = loadsInPlace(request.url);
    if (!loads && navigationType == kit::UIWebViewNavigationType::linkClicked) recordRefusedLink(request.url);
    return loads;
}

bool shouldStartLoad(const std::shared_ptr<kit::UINavigationController>& navigation,
                     const kit::URLRequest& request, kit::UIWebViewNavigationType navigationType) {
    if (navigationType != kit::UIWebViewNavigationType::linkClicked) return loadsInPlace(request.url);
    // A phone number, a script or a local file in a page's link is not opened from it.
    if (!request.url.isWeb()) recordRefusedLink(request.url);
    // With a null navigation a web link is still answered with false, and no screen is pushed.
    if (request.url.isWeb() && navigation) {
        auto browser = kit::make<BankWebViewWVC>();
        browser->Url = request.url.absoluteString;
        browser->comeFromBank = false;
        navigation->pushViewController(browser, true);
    }
    return false;
}

kit::CGSize fitToContent(kit::UIWebView& webView) {
    auto frame = webView.frame();
    // A web view reports at least its current height as the fitting one, so a tall frame would
    // hide how short the page is.
    frame.size.height = 1;
    webView.setFrame(frame);
    auto size = webView.sizeThatFits(kit::CGSize{0, 0});
    frame.size = size;
    webView.setFrame(frame);
    return size;
}

}  // namespace app::UIWebViewExt
