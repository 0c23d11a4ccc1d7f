/*
 * Fetches one shop page and shows its HTML in a web view. viewDidLoad starts the request; a good
 * reply goes through pageArrived to bindPage, which wraps the body and loads it, while a failure
 * goes to pageFailed, which sets a timer for the next try. The overlay is shown once for the
 * request and again for the web view's own load. The page model has to be set before the view
 * loads, as nothing later starts the fetch.
 */
#include "content/PageviewController.h"

#include "content/PostHTML.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/OAuth1a.h"
#include "core/StringExt.h"
#include "foundation/Timer.h"
#include "ui/MainStoryboard.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIWebViewExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "PageviewController";
constexpr const char* kGetFromServer = "GetFromServer";
constexpr int kMaxRetries = 3;
constexpr kit::TimeInterval kRetryStep = 2;

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController& owner) {
    auto root = kit::make<kit::UIView>(kit::UIScreen::main().bounds());
    auto web = kit::make<kit::UIWebView>(root->bounds());
    web->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                             kit::UIViewAutoresizing::flexibleHeight);
    root->addSubview(web);
    // The outlet is weak, so it is root, holding the web view as a subview, that keeps it alive.
    dynamic_cast<PageviewController&>(owner).webview = web;
    return root;
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<PageviewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, nullptr});
    return screen;
}

}  // namespace

PageviewController::PageviewController() = default;
PageviewController::PageviewController(const kit::Coder& coder) : MyUIViewController(coder) {}

void PageviewController::registerScene() {
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

void PageviewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // Leaves before the overlay is shown, because without a request no reply would take it down.
    if (!pagemodel || pagemodel->id == "0") return;
    UIViewControllerExt::loadingShow(*this);
    GetFromServer();
}

void PageviewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(pagemodel ? pagemodel->title : std::string());
}

void PageviewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    // viewWillAppear sets the title again when the screen comes back.
    navigationItem()->setTitle(std::string());
}

std::string PageviewController::pageAddress() const {
    const std::string id = pagemodel ? pagemodel->page_id : std::string();
    // A "/" in the identifier is encoded too, so "a/b" becomes "a%2Fb" and stays one segment. Dots
    // are unreserved in RFC 3986 and pass through unchanged, hence the separate case below.
    std::string segment = StringExt::percentEncodedRFC3986(id);
    // Dots alone would name this folder or the one above rather than a page.
    if (id == "." || id == "..") segment = StringExt::replace(id, ".", "%2E");
    return fullURL(GlobalVariables::Addresses::PagesUrl) + "/" + segment;
}

void PageviewController::GetFromServer() {
    // Both handlers hold the screen, so it lives until the request is answered.
    auto self = sharedAs<PageviewController>();
    FeedbackModel::shared().getRequest(
        pageAddress(), {}, [self](const kit::JSON& reply) { self->pageArrived(reply); },
        [self](const std::string&) { self->pageFailed(); });
}

void PageviewController::pageArrived(const kit::JSON& reply) {
    UIViewControllerExt::loadingDismis(*this);
    // Any "success" key, whatever its value, is the shop saying there is no page.
    if (reply["success"].exists()) return;
    bindPage(reply["post_content"].stringValue());
}

void PageviewController::pageFailed() {
    // Starting from 0, four failures pass this check and the fifth finds 4 and stops.
    if (retry > kMaxRetries) return;
    UIViewControllerExt::loadingDismis(*this);
    ++retry;
    // The timer holds the screen, so the retry still goes out from a page already left.
    auto self = sharedAs<PageviewController>();
    // The count is raised before the delay is worked out: the first failure makes it 1 and waits 2
    // seconds, the fourth makes it 4 and waits 8.
    kit::Timer::scheduledTimer(
        retry * kRetryStep, self, kGetFromServer, [self](kit::Timer&) { self->GetFromServer(); }, {}, false);
}

void PageviewController::bindPage(const std::string& body) {
    auto web = webview.lock();
    if (!web) return;
    // Set before the load starts, since webViewDidFinishLoad is what takes down the overlay shown
    // next.
    web->setDelegate(std::weak_ptr<kit::UIWebViewDelegate>(sharedAs<PageviewController>()));
    UIViewControllerExt::loadingShow(*this);
    web->scrollView()->setBounces(false);
    web->loadHTMLString(PostHTML::page(body), std::nullopt);
}

bool PageviewController::webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>&,
                                                    const kit::URLRequest& request,
                                                    kit::UIWebViewNavigationType navigationType) {
    return UIWebViewExt::loadsInPlace(request, navigationType);
}

void PageviewController::webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>&) {
    UIViewControllerExt::loadingDismis(*this);
}

}  // namespace app
