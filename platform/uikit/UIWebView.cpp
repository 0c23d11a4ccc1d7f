/*
 * Simulates page loads by recording them and reporting their progress to a delegate. Loads,
 * reloads and link taps first pass ask(), where the delegate may refuse, and then begin(), which
 * stores the page and gives the load a number. A posted block, or simulateFinish() in manual mode,
 * leads to finishNow(), which sizes the scroll view and tells the delegate. The load number in
 * pending_ ties a posted finish to its load, so stopped or replaced loads end silently. Text,
 * links and height are read from the stored HTML on demand.
 */
#include "uikit/UIWebView.h"

#include <algorithm>

#include "foundation/RunLoop.h"
#include "uikit/DescribeText.h"
#include "uikit/HTMLReader.h"
#include "uikit/TextMetrics.h"

namespace kit {

namespace {

// The estimate lays the HTML's text out as a browser would at its default size, inside the body margins.
constexpr CGFloat kEstimateFontSize = 16;
// Taken off both sides and added at top and bottom: a view 320 wide leaves 304 for text, and 16 is
// added to the height.
constexpr CGFloat kBodyMargin = 8;

bool loadsInPlace(const URL& url) {
    return url.scheme == "http" || url.scheme == "https" || url.scheme == "about";
}

URL blankPage() {
    return *URL::parse("about:blank");
}

}  // namespace

UIWebView::UIWebView() : UIWebView(CGRect::zero()) {}

UIWebView::UIWebView(const CGRect& frame) : UIView(frame) {}

UIWebView::UIWebView(const Coder& coder) : UIView(coder) {}

void UIWebView::postInit() {
    UIView::postInit();
    // finishNow() uses the scroll view without a check, so it has to exist before a load can
    // finish.
    scrollView_ = make<UIScrollView>(bounds());
    scrollView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    addSubview(scrollView_);
}

// No delegate counts as a yes, and so does a view not held by a shared pointer, since there is
// nothing to hand the delegate.
bool UIWebView::ask(const URLRequest& request, UIWebViewNavigationType type) {
    auto listener = delegate();
    auto self = sharedAs<UIWebView>();
    return !listener || !self || listener->webViewShouldStartLoadWith(self, request, type);
}

void UIWebView::loadRequest(const URLRequest& request) {
    if (!ask(request, UIWebViewNavigationType::other)) return;
    begin(request, std::nullopt, std::nullopt);
}

void UIWebView::loadHTMLString(std::string html, std::optional<URL> baseURL) {
    // HTML has no address of its own, so the base address stands in as the request the delegate
    // sees.
    URLRequest request(baseURL ? *baseURL : blankPage());
    if (!ask(request, UIWebViewNavigationType::other)) return;
    begin(request, std::move(html), std::move(baseURL));
}

void UIWebView::reload() {
    if (!request_) return;
    URLRequest request = *request_;
    if (!ask(request, UIWebViewNavigationType::reload)) return;
    // Passing the stored HTML again brings back a string page; for a page loaded by address it is
    // empty and the address is used.
    begin(request, html_, baseURL_);
}

// The posted finish stays queued but no longer finds its number, so it does nothing. The recorded
// page is kept.
void UIWebView::stopLoading() {
    pending_.clear();
}

void UIWebView::begin(const URLRequest& request, std::optional<std::string> html,
                      std::optional<URL> baseURL) {
    auto self = sharedAs<UIWebView>();
    // The posted blocks hold the view weakly, so a waiting load does not keep it alive.
    std::weak_ptr<UIWebView> weak = self;
    // Leaves before any state is touched, so the current page and a load in progress survive a
    // refused address. HTML skips the check, whatever its base address.
    if (!html && !loadsInPlace(request.url)) {
        // Nothing but web pages opens inside the app; the failure arrives like a finish would.
        RunLoop::main().post([weak] {
            auto view = weak.lock();
            if (!view) return;
            if (auto listener = view->delegate()) {
                listener->webViewDidFailLoadWithError(view,
                                                      {WebLoadError::unsupportedURL, "unsupported URL"});
            }
        });
        return;
    }
    request_ = request;
    html_ = std::move(html);
    baseURL_ = std::move(baseURL);
    loaded_.push_back(request);
    // Makes sizeThatFits() give zero height again until this page finishes.
    finishedOnce_ = false;
    std::uint64_t id = nextLoad_++;
    // Replaces what was waiting. If load 2 starts before load 1 finishes, block 1 finds 2 at the
    // front and returns, and only block 2 finishes.
    pending_.assign(1, id);
    // The delegate is told before the finish is posted. It may stop or start a load right here;
    // the number check in the block copes with both.
    if (auto listener = delegate(); listener && self) listener->webViewDidStartLoad(self);
    if (manual_) return;
    RunLoop::main().post([weak, id] {
        auto view = weak.lock();
        if (!view || view->pending_.empty() || view->pending_.front() != id) return;
        view->finishNow();
    });
}

// An empty queue is allowed, which lets a test report a further finish. The flag and content size
// are set before the delegate is told, so it can measure the page in its callback.
void UIWebView::finishNow() {
    if (!pending_.empty()) pending_.pop_front();
    finishedOnce_ = true;
    scrollView_->setContentSize({bounds().width(), contentHeight()});
    auto self = sharedAs<UIWebView>();
    if (auto listener = delegate(); listener && self) listener->webViewDidFinishLoad(self);
}

void UIWebView::setFittingHeight(std::optional<CGFloat> height) {
    fittingHeight_ = height;
}

void UIWebView::simulateFinish() {
    finishNow();
}

// Drops the waiting load so that its posted finish stays silent; the recorded page remains.
void UIWebView::simulateFailure(const WebLoadError& error) {
    pending_.clear();
    auto self = sharedAs<UIWebView>();
    if (auto listener = delegate(); listener && self) listener->webViewDidFailLoadWithError(self, error);
}

bool UIWebView::simulateLinkTap(const URL& url) {
    URLRequest request(url);
    if (!ask(request, UIWebViewNavigationType::linkClicked)) return false;
    // The result stays true even if begin() then reports the address as unsupported, because it is
    // the delegate's answer and not the outcome of the load.
    begin(request, std::nullopt, std::nullopt);
    return true;
}

CGFloat UIWebView::contentHeight() const {
    // An injected height wins over the estimate. A page loaded by address has no text to measure
    // and takes the view's height.
    if (fittingHeight_) return *fittingHeight_;
    if (!html_) return bounds().height();
    std::string text = HTMLReader::read(*html_).string();
    // Views no wider than the two margins would give zero or less, so the width is held at 1 or
    // more.
    CGFloat width = std::max<CGFloat>(1, bounds().width() - 2 * kBodyMargin);
    return TextMetrics::size(text, UIFont::defaultFont(kEstimateFontSize), width, 0).height + 2 * kBodyMargin;
}

std::string UIWebView::pageText() const {
    return html_ ? HTMLReader::read(*html_).string() : std::string();
}

std::vector<WebLink> UIWebView::links() const {
    std::vector<WebLink> found;
    if (!html_) return found;
    auto text = HTMLReader::read(*html_);
    // The previous run's link. A run without one clears it, so links to the same address with
    // plain text between them stay separate: "Read " and "more" join, while "again" after an
    // unlinked " or " starts a new entry.
    std::optional<std::string> open;
    for (const auto& run : text.runs()) {
        const auto& href = run.attributes.link;
        // Neighbouring runs of one link (a bold word inside it) make one link.
        if (href && open == href && !found.empty()) {
            found.back().text += text.substring(run.range);
        } else if (href) {
            found.push_back({text.substring(run.range), *href});
        }
        open = href;
    }
    // The reader gives a link the blank before it; what a tap names is the link's own words.
    for (auto& link : found) {
        const auto first = link.text.find_first_not_of(" \n");
        const auto last = link.text.find_last_not_of(" \n");
        // For " docs\n" first is 1 and last is 4, giving "docs". A link made only of blanks keeps
        // its entry, with empty text.
        link.text = first == std::string::npos ? std::string() : link.text.substr(first, last - first + 1);
    }
    return found;
}

CGSize UIWebView::sizeThatFits(const CGSize& size) const {
    CGFloat width = size.width > 0 ? size.width : bounds().width();
    return {width, finishedOnce_ ? contentHeight() : 0};
}

std::string UIWebView::describeContent() const {
    std::string line;
    // Checked before the address because HTML pages have a request too. Only the size in bytes is
    // shown, not the markup.
    if (html_) {
        appendPart(line, "html=" + std::to_string(html_->size()) + "B");
    } else if (request_) {
        appendPart(line, "url=" + request_->url.absoluteString);
    }
    if (isLoading()) appendPart(line, "loading");
    return line;
}

}  // namespace kit
