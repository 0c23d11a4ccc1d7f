#include "ui/UIWebViewExt.h"

#include "ui/BankWebViewWVC.h"

namespace app::UIWebViewExt {

bool loadsInPlace(const kit::URL& url) {
    return url.isWeb() || url.absoluteString == "about:blank";
}

bool shouldStartLoad(const std::shared_ptr<kit::UINavigationController>& navigation,
                     const kit::URLRequest& request, kit::UIWebViewNavigationType navigationType) {
    if (navigationType != kit::UIWebViewNavigationType::linkClicked) return loadsInPlace(request.url);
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
    frame.size.height = 1;
    webView.setFrame(frame);
    auto size = webView.sizeThatFits(kit::CGSize{0, 0});
    frame.size = size;
    webView.setFrame(frame);
    return size;
}

}  // namespace app::UIWebViewExt
