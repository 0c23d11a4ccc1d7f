#pragma once

#include <memory>

#include "core/PagesModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIWebView.h"

namespace app {

// One of the shop's own pages from the side menu, as HTML in a web view, fetched by the page's identifier and
// retried after 2, 4, 6 and 8 seconds. Scene "PageviewController" of the main storyboard; the side menu sets
// `pagemodel` and pushes it.
class PageviewController : public MyUIViewController, public kit::UIWebViewDelegate {
  public:
    PageviewController();
    explicit PageviewController(const kit::Coder& coder);

    // The page to show; an empty page until the opener sets one. Id "0" is an entry that is not fetched.
    std::shared_ptr<PagesModel> pagemodel = std::make_shared<PagesModel>();
    std::weak_ptr<kit::UIWebView> webview;
    // Never reset: a screen asks at most five times.
    int retry = 0;

    void GetFromServer();
    void bindPage(const std::string& body);
    // The address of the page: the pages path and the page identifier as one path segment.
    std::string pageAddress() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Loads stay in place only for the page itself and web addresses; links load in the same view.
    bool webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>& webView,
                                    const kit::URLRequest& request,
                                    kit::UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) override;

    static void registerScene();

  private:
    void pageArrived(const kit::JSON& reply);
    void pageFailed();
};

}  // namespace app
