#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UIScrollView.h"
#include "uikit/URLRequest.h"

namespace kit {

class UIWebView;

enum class UIWebViewNavigationType {
    linkClicked = 0,
    formSubmitted = 1,
    backForward = 2,
    reload = 3,
    formResubmitted = 4,
    other = 5,
};

// Why a load failed.
struct WebLoadError {
    int code = 0;
    std::string description{};
    // The platform's codes for the cases the web view reports itself.
    static constexpr int unsupportedURL = -1002;
    static constexpr int cancelled = -999;
};

// A link of the page: the text it shows and the address it names, as written.
struct WebLink {
    std::string text;
    std::string href;
    bool operator==(const WebLink&) const = default;
};

class UIWebViewDelegate {
  public:
    virtual ~UIWebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWith(const std::shared_ptr<UIWebView>& webView,
                                            const URLRequest& request,
                                            UIWebViewNavigationType navigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(const std::shared_ptr<UIWebView>& webView) {}
    // May come more than once for one page.
    virtual void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& webView) {}
    virtual void webViewDidFailLoadWithError(const std::shared_ptr<UIWebView>& webView,
                                             const WebLoadError& error) {}
};

// A web page without an engine: it fetches nothing and runs no script. It records what it was asked to
// show (requests, HTML, base address), asks its delegate before every navigation, and reports the finish
// on the next turn of the run loop, or when a test says so in manual mode. Only http, https and about
// addresses load in place; others fail as unsupported. The page's height is injected by tests or
// estimated from the HTML's text.
class UIWebView : public UIView {
  public:
    UIWebView();
    explicit UIWebView(const CGRect& frame);
    explicit UIWebView(const Coder& coder);

    void loadRequest(const URLRequest& request);
    void loadHTMLString(std::string html, std::optional<URL> baseURL);
    void reload();
    void stopLoading();

    // The page shown or loading: the last request, or about:blank (or the base address) for HTML.
    const std::optional<URLRequest>& request() const { return request_; }
    const std::optional<std::string>& html() const { return html_; }
    const std::optional<URL>& baseURL() const { return baseURL_; }
    // Every request that loaded in place, in order.
    const std::vector<URLRequest>& loadedRequests() const { return loaded_; }
    bool isLoading() const { return !pending_.empty(); }
    // What a reader sees of the loaded HTML, and its links in order; empty for a page loaded by address.
    std::string pageText() const;
    std::vector<WebLink> links() const;

    const std::shared_ptr<UIScrollView>& scrollView() const { return scrollView_; }
    std::shared_ptr<UIWebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIWebViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

    // Width as asked (or the view's), height of the loaded content; zero height before the first finish.
    CGSize sizeThatFits(const CGSize& size) const override;

    // Test controls. In manual mode finishes wait for simulateFinish().
    void setManualFinish(bool manual) { manual_ = manual; }
    // The content height to report from now on; none goes back to the estimate.
    void setFittingHeight(std::optional<CGFloat> height);
    // Reports the oldest waiting load as finished, or reports one more finish of the current page.
    void simulateFinish();
    void simulateFailure(const WebLoadError& error);
    // A tap on a link: the delegate is asked with linkClicked, and the page loads it only on yes. The
    // delegate's answer.
    [[nodiscard]] bool simulateLinkTap(const URL& url);

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    bool ask(const URLRequest& request, UIWebViewNavigationType type);
    void begin(const URLRequest& request, std::optional<std::string> html, std::optional<URL> baseURL);
    void finishNow();
    CGFloat contentHeight() const;

    std::shared_ptr<UIScrollView> scrollView_;
    std::weak_ptr<UIWebViewDelegate> delegate_;
    std::optional<URLRequest> request_;
    std::optional<std::string> html_;
    std::optional<URL> baseURL_;
    std::vector<URLRequest> loaded_;
    // Loads waiting for their finish, by number; a newer load drops older ones.
    std::deque<std::uint64_t> pending_;
    std::uint64_t nextLoad_ = 1;
    bool manual_ = false;
    bool finishedOnce_ = false;
    bool scalesPageToFit_ = false;
    std::optional<CGFloat> fittingHeight_;
};

}  // namespace kit
