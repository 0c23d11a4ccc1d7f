/*
 * Runs the start of the app: it plays the intro, loads the stored customer, requests the shop
 * options and then replaces itself with the menu or the forced login. A failed options request is
 * repeated after growing pauses, and the no-internet screen follows when the tries are used up.
 * The shop pages are requested on the side once the options are in, with a retry counter of their
 * own, and do not hold up the start. Delayed steps go through schedule, whose timer calls an
 * action by the name registered in postInit.
 */
#include "shell/SplashViewController.h"

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/PagesModel.h"
#include "core/StringExt.h"
#include "foundation/Timer.h"
#include "models/CustomerModel.h"
#include "net/URL.h"
#include "services/ActivityStatus.h"
#include "shell/AppDelegate.h"
#include "shell/NoInternetViewController.h"
#include "shell/ShellAppearance.h"
#include "shell/ShopOptionsReader.h"
#include "uikit/HexColor.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIViewAnimation.h"

namespace app {

namespace {

constexpr const char* kCallback = "callback";
constexpr const char* kGetShopInfo = "getShopInfo";
constexpr const char* kGetShopPages = "getShopPages";
constexpr const char* kNoInternet = "NoInternetViewController";
constexpr const char* kEnable = "enable";
constexpr kit::TimeInterval kIntroDuration = 0.7;
constexpr kit::TimeInterval kIntroWait = 3;
constexpr kit::TimeInterval kRetryStep = 2;
constexpr int kMaxRetries = 3;  // a counter at most this much still retries

ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

bool hasLauncherImage() {
    return settings().hasLauncherBackgroundImage == kEnable;
}

}  // namespace

SplashViewController::SplashViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

void SplashViewController::postInit() {
    MyUIViewController::postInit();
    // A name passed to schedule has to be in this table, since the timer knows the method by that
    // name alone.
    const std::pair<const char*, void (SplashViewController::*)()> actions[] = {
        {kCallback, &SplashViewController::callback},
        {kGetShopInfo, &SplashViewController::getShopInfo},
        {kGetShopPages, &SplashViewController::getShopPages},
    };
    for (const auto& [name, method] : actions) {
        // The screen owns its actions, so `this` outlives them.
        registerAction(name, [this, action = method](const Sender&) { (this->*action)(); });
    }
}

void SplashViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // The launcher image gets its starting position before playIntro animates it away from there.
    // The customer is loaded before applyLanguageDirection and the id test below, which both read
    // the record.
    layoutLauncherImage();
    playIntro();
    hideNavigationBar();
    currentCustomer().load();
    applyLanguageDirection();
    if (hasLauncherImage()) {
        // The wait of 3 seconds outlasts the intro of 0.7, so the launcher image stays in view for
        // a while before the first request is even sent.
        schedule(kIntroWait, kCallback);
    } else {
        getShopInfo();
    }
    if (currentCustomer().id != 0) CustomerModel::getWalletCredit();
}

void SplashViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    hideNavigationBar();
    view()->setBackgroundColor(kit::HexColor::color(settings().SplashScreenBackgroundColor));
}

void SplashViewController::didReceiveMemoryWarning() {
    MyUIViewController::didReceiveMemoryWarning();
}

// With a launcher image the image starts below its place and the intro slides it up; without one it goes.
void SplashViewController::layoutLauncherImage() {
    auto image = lbl_subSplash.lock();
    if (hasLauncherImage()) {
        if (auto bottom = lbl_subSplash_con_bottom.lock()) {
            // For an image 640 high the constant is -640, which puts the image's bottom edge 640
            // below the root's. The intro brings the constant back to 0.
            bottom->setConstant(image ? -image->bounds().height() : 0);
        }
        // Laid out right away, so that the animation has this position to start from.
        view()->layoutIfNeeded();
        return;
    }
    if (auto top = lbl_subSplash_con_top.lock()) top->setActive(false);
    view()->layoutIfNeeded();
    if (image) image->removeFromSuperview();
}

void SplashViewController::playIntro() {
    // The animation block holds the screen strongly, so it cannot go away while the block still
    // needs it.
    auto self = sharedAs<SplashViewController>();
    if (!self) return;
    kit::UIViewAnimation::animate(kIntroDuration, [self] {
        const ShopSettings& s = settings();
        const kit::UIColor sloganColor = kit::HexColor::color(s.SloganColor);
        if (auto name = self->lbl_appname.lock()) {
            name->setText(s.AppName);
            name->setAlpha(1);
        }
        auto showSlogan = [&sloganColor](const std::weak_ptr<kit::UILabel>& outlet, const std::string& text) {
            if (auto label = outlet.lock()) {
                label->setText(text);
                label->setTextColor(sloganColor);
            }
        };
        showSlogan(self->lbl_slogan, s.Slogan);
        showSlogan(self->lbl_subSlogan, s.Subslogan);
        // Changing the constant moves nothing by itself. The layout pass inside the block is what
        // makes the move part of the animation. Without a launcher image the constraint may
        // already be gone, hence the lock test.
        if (auto bottom = self->lbl_subSplash_con_bottom.lock()) bottom->setConstant(0);
        self->view()->layoutIfNeeded();
    });
}

void SplashViewController::hideNavigationBar() {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

// Only an English-speaking customer gets the forced right-to-left direction here; others keep theirs.
void SplashViewController::applyLanguageDirection() {
    const std::string& language = currentCustomer().default_language;
    if (StringExt::isBlank(language) || language != "en") return;
    ShellAppearance::setSemanticContentAttribute(kit::UISemanticContentAttribute::forceRightToLeft);
}

void SplashViewController::callback() {
    getShopInfo();
}

// Serves the first try, the timed retries and the no-internet screen's try-again alike. The
// callbacks hold the screen strongly, so it lives until the reply has been dealt with, even if
// another root has replaced it.
void SplashViewController::getShopInfo() {
    auto self = sharedAs<SplashViewController>();
    if (!self) return;
    const std::string address = fullURL(GlobalVariables::Addresses::GridURL);
    showProgress(address);
    FeedbackModel::shared().getRequest(
        address, {},
        [self](const kit::JSON& reply) {
            // A reply the reader refuses is a failed request, so the start-up never stalls on it.
            if (!self->parseShopOptions(reply)) return self->optionsFailed();
            kit::ActivityStatus::shared().setRetry(std::nullopt);
        },
        [self](const std::string&) { self->optionsFailed(); });
}

// Nothing further starts on a refused reply. Otherwise chooseRoot does not wait for the pages: if
// they arrive before the menu exists they are in the settings already, and if later, pagesArrived
// reloads the menu.
bool SplashViewController::parseShopOptions(const kit::JSON& json) {
    if (!SplashOptions::parseShopOptions(json)) return false;
    getShopPages();
    chooseRoot();
    return true;
}

// Counting from 0, the failures wait 2, 4, 6 and 8 seconds, because the counter is raised before
// it is multiplied. At 4 the test fails, and the next failure shows the no-internet screen.
void SplashViewController::optionsFailed() {
    if (retry <= kMaxRetries) {
        ++retry;
        schedule(retry * kRetryStep, kGetShopInfo);
        // The status takes the moment of the next try, not the length of the pause: with retry at
        // 2 and the clock at 100, it is 104.
        kit::ActivityStatus::shared().setRetry(
            kit::ActivityStatus::Retry{retry, kit::RunLoop::main().now() + retry * kRetryStep});
        return;
    }
    kit::ActivityStatus::shared().setRetry(std::nullopt);
    showNoInternet();
}

// A new screen each time; its try-again asks again.
void SplashViewController::showNoInternet() {
    auto board = storyboard();
    if (!board) return;
    auto screen = board->instantiateViewController<NoInternetViewController>(kNoInternet);
    if (!screen) return;
    // The splash presents the screen, so the screen holds it weakly.
    std::weak_ptr<SplashViewController> weak = sharedAs<SplashViewController>();
    screen->callback = [weak] {
        if (auto self = weak.lock()) self->getShopInfo();
    };
    present(screen, false);
}

void SplashViewController::getShopPages() {
    auto self = sharedAs<SplashViewController>();
    if (!self) return;
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::PagesUrl), {},
        [self](const kit::JSON& reply) { self->pagesArrived(reply); },
        [self](const std::string&) { self->pagesFailed(); });
}

// An empty reply keeps the pages there are.
void SplashViewController::pagesArrived(const kit::JSON& reply) {
    if (reply.count() == 0) return;
    settings().ShopPages = PagesModel::parse(reply);
    // The pages are stored before the reload, so the menu rebuilds from the new ones. There may be
    // no menu yet, in which case nothing needs reloading.
    auto delegate = AppDelegate::shared();
    if (delegate && delegate->menuViewContorller) delegate->menuViewContorller->ReloadMenuData();
}

void SplashViewController::pagesFailed() {
    // Uses the same growing pauses as the options, but gives up quietly: the pages held so far
    // stay, and the customer sees no error.
    if (retryPages > kMaxRetries) return;
    ++retryPages;
    schedule(retryPages * kRetryStep, kGetShopPages);
}

// Called once the options are stored, so force_login is the current setting. The forced login
// appears only if it is on and the customer's id is 0; a customer with id 7 gets the menu either
// way.
void SplashViewController::chooseRoot() {
    auto delegate = AppDelegate::shared();
    if (!delegate) return;
    if (settings().force_login && currentCustomer().id == 0) {
        delegate->SetupMenuForceLogin();
    } else {
        delegate->SetupMenu();
    }
}

// The front end's progress line names the server; a try that starts is no longer pending.
void SplashViewController::showProgress(const std::string& address) {
    auto& status = kit::ActivityStatus::shared();
    // An address that does not parse leaves the server line as it was, but the pending retry is
    // cleared all the same. A URL without a known port is shown with port 0.
    if (auto url = kit::URL::parse(address))
        status.setServer(url->host + ":" + std::to_string(url->effectivePort().value_or(0)));
    status.setRetry(std::nullopt);
}

void SplashViewController::schedule(kit::TimeInterval delay, const std::string& action) {
    auto self = sharedAs<SplashViewController>();
    if (!self) return;
    // The timer fires once, as the final false says. Its callback captures nothing and takes both
    // the screen and the action name from the timer; the static cast holds because the target
    // passed here is this screen.
    kit::Timer::scheduledTimer(
        delay, self, action,
        [](kit::Timer& timer) {
            auto target = std::static_pointer_cast<SplashViewController>(timer.target());
            if (target) (void)target->perform(timer.selectorName());
        },
        {}, false);
}

}  // namespace app
