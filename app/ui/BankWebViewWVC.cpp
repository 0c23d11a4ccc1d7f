/*
 * Shows a web page in the app under a title bar that holds a cancel button, a refresh button and
 * the address. The bar is built before the web view because setupWebView writes Url into the
 * address field. The web view then reports to this screen as its delegate, which decides whether a
 * request may load and updates the address when a page has finished. With comeFromBank set, the
 * cart is cleared during setup and Cancel goes to the home screen instead of one screen back.
 */
#include "ui/BankWebViewWVC.h"

#include <cstdint>

#include "cart/ShoppingCart.h"
#include "core/ShellHooks.h"
#include "net/URL.h"
#include "services/URLOpener.h"
#include "ui/UIButtonExt.h"
#include "ui/UIViewExt.h"
#include "uikit/UIBezierPath.h"
#include "uikit/UIButton.h"
#include "uikit/UIDevice.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"

namespace app {

namespace {

constexpr kit::CGFloat kBarHeight = 25;
constexpr kit::CGFloat kAddressX = 65;
// At a width of 375 the address field is 285 wide and runs from 65 to 350. The buttons to its left
// take 0 to 25 and 27 to 52.
constexpr kit::CGFloat kAddressWidthInset = 90;
constexpr kit::CGFloat kSideViewSide = 10;
constexpr kit::CGFloat kCornerRadius = 3;
constexpr kit::CGFloat kButtonTitleSize = 10;

void roundAllCorners(kit::UIView& view) {
    UIViewExt::roundCorners(view, kit::UIRectCorner::allCorners, kCornerRadius);
}

std::shared_ptr<kit::UIButton> barButton(kit::CGFloat x, std::string_view imageName) {
    auto button = kit::make<kit::UIButton>(kit::CGRect{x, 0, kBarHeight, kBarHeight});
    button->setImage(kit::UIImage::named(imageName), kit::UIControlState::normal);
    button->setTitleColor(UIColorExt::color(UIColorExt::my::navigtionbar), kit::UIControlState::normal);
    button->setShowsTouchWhenHighlighted(true);
    button->titleLabel()->setFont(kit::UIFont::boldSystemFont(kButtonTitleSize));
    roundAllCorners(*button);
    return button;
}

// The shell keeps the lock; without one there is nothing to lock.
void lockOrientation(std::uint32_t mask) {
    if (const auto& lock = ShellHooks::shared().lockOrientation) lock(mask);
}

}  // namespace

BankWebViewWVC::BankWebViewWVC() = default;

BankWebViewWVC::BankWebViewWVC(const kit::Coder& coder) : MyUIViewController(coder) {}

BankWebViewWVC::BankWebViewWVC(std::string nibName) : MyUIViewController(std::move(nibName)) {}

void BankWebViewWVC::postInit() {
    MyUIViewController::postInit();
    // The name must match the one that setupTitleBar gives addTarget for the cancel button.
    registerAction("Cancel", [this](const Sender&) { Cancel(); });
    registerAction("ShowResult", [this](const Sender&) { ShowResult(); });
}

UIColorExt::my BankWebViewWVC::addressColor(std::string_view address) {
    return address.find("https") != std::string_view::npos ? UIColorExt::my::green : UIColorExt::my::black;
}

void BankWebViewWVC::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    setupTitleBar();
    setupWebView();
}

void BankWebViewWVC::setupTitleBar() {
    const kit::CGFloat width = view()->frame().size.width;
    auto container = kit::make<kit::UIView>(kit::CGRect{0, 0, width, kBarHeight});

    addressbar =
        kit::make<kit::UITextField>(kit::CGRect{kAddressX, 0, width - kAddressWidthInset, kBarHeight});
    auto blank = kit::make<kit::UIView>(kit::CGRect{0, 0, kSideViewSide, kSideViewSide});
    addressbar->setLeftView(blank);
    addressbar->setLeftViewMode(kit::UITextFieldViewMode::always);
    addressbar->setRightView(blank);
    addressbar->setRightViewMode(kit::UITextFieldViewMode::always);
    // A device without this font leaves the field with the font it already has.
    if (auto font = kit::UIFont::named("helvetica", 13)) addressbar->setFont(font);
    addressbar->setBackgroundColor(kit::UIColor::white());
    roundAllCorners(*addressbar);

    auto cancel = barButton(0, "cancel-icon");
    cancel->addTarget(sharedAs<kit::Object>(), "Cancel", kit::UIControlEvents::touchUpInside);
    auto refresh = barButton(27, "refresh-icon");
    // The screen's own title view holds the refresh button and so this closure; a strong reference
    // would keep the screen alive in a cycle. The web view is looked up at the tap because
    // setupWebView may have replaced it.
    std::weak_ptr<BankWebViewWVC> weakSelf = sharedAs<BankWebViewWVC>();
    UIButtonExt::actionHandleWithControlEvents(*refresh, kit::UIControlEvents::touchUpInside, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->webview) self->webview->reload();
    });

    container->addSubview(addressbar);
    container->addSubview(cancel);
    container->addSubview(refresh);
    navigationItem()->setTitleView(container);
    // The cancel button takes the place of the back button, since leaving depends on comeFromBank.
    navigationItem()->setHidesBackButton(true);
}

void BankWebViewWVC::setupWebView() {
    // The offline bar's retry loads the screen again; the page it replaces goes.
    if (webview) webview->removeFromSuperview();
    webview = kit::make<kit::UIWebView>(view()->frame());
    addressbar->setText(Url.value_or(""));
    // Set before loadRequest, so that the first request also passes through
    // webViewShouldStartLoadWith.
    webview->setDelegate(sharedAs<BankWebViewWVC>());
    // An absent, unreadable or non-web Url leaves the page blank, though the address field still
    // shows the text it was given.
    if (Url) {
        if (auto url = kit::URL::parse(*Url); url && url->isWeb())
            webview->loadRequest(kit::URLRequest(*url));
    }
    // Belongs to the setup, not to the page's arrival, so it does not wait for the load and runs
    // again on a retry.
    if (comeFromBank) ShoppingCart::shared().clearCart();
    view()->addSubview(webview);
    UIViewExt::bindFrameToSuperviewBounds(*webview);
    webview->scrollView()->setShowsHorizontalScrollIndicator(false);
    webview->scrollView()->setAlwaysBounceHorizontal(false);
}

void BankWebViewWVC::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    // The tab bar and the swipe setting are undone in viewWillDisappear; a change to one method
    // needs its counterpart in the other.
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
    if (auto navigation = navigationController()) navigation->setHidesBarsOnSwipe(true);
    lockOrientation(kit::UIInterfaceOrientationMask::all);
}

void BankWebViewWVC::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string{});
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
    if (auto navigation = navigationController()) navigation->setHidesBarsOnSwipe(false);
    // True when the screen is being popped, not when another screen merely covers it, so rotation
    // stays free while this one remains on the stack.
    if (isMovingFromParent()) {
        lockOrientation(kit::UIInterfaceOrientationMask::portrait);
        // The mask only limits later rotation; this turns a screen that is in landscape at this
        // moment back to portrait.
        kit::UIDevice::current().setValue(static_cast<int>(kit::UIInterfaceOrientation::portrait),
                                          "orientation");
    }
}

void BankWebViewWVC::Cancel() {
    // Returns even when the shell has set no showHome, so a screen reached from the bank is not
    // popped back to the one before it.
    if (comeFromBank) {
        if (const auto& showHome = ShellHooks::shared().showHome) showHome();
        return;
    }
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

bool BankWebViewWVC::webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>& webView,
                                                const kit::URLRequest& request,
                                                kit::UIWebViewNavigationType navigationType) {
    // Decides for every kind of navigation, while only clicked links are recorded: a redirect to
    // another scheme is refused without a record.
    const bool web = request.url.isWeb();
    // A link the bank's or an outside page shows to another scheme opens nothing; the record says so.
    if (!web && navigationType == kit::UIWebViewNavigationType::linkClicked &&
        !request.url.absoluteString.empty())
        kit::URLOpener::recordRefused(request.url.absoluteString);
    return web;
}

void BankWebViewWVC::webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) {
    // Reads the current web view rather than the argument, so a late finish from a replaced one
    // cannot put its old address in the bar.
    if (!webview || !webview->request() || !addressbar) return;
    // The request reflects where the page ended up, so after redirects the bar shows that address
    // and not Url.
    const std::string& text = webview->request()->url.absoluteString;
    if (text.empty()) return;
    addressbar->setText(text);
    addressbar->setTextColor(UIColorExt::color(addressColor(text)));
}

}  // namespace app
