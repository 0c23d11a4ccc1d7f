/*
 * Lays out the sign-in screen in code and connects it to the controller. buildViews creates the
 * bar and three overlapping panels, giving each view an outlet name; connectViews finds the views
 * by those names, fills the controller's weak outlets and ties the buttons to action names. The
 * name strings are the sole link between the two steps, so a renamed view must be changed in both.
 * The action names must in turn match those registered in the controller's postInit. registerScene
 * stores a factory, so each instantiation gets a new screen with its own views.
 */
#include "account/LoginViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "ui/MyLocalizeLabel.h"
#include "ui/MyLocalizeTextField.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/SceneViews.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITextField.h"

// The profile tab's scene: the top bar, then the three panels stacked in one place.
namespace app {

namespace {

using StripOutlets::find;
using StripOutlets::named;

constexpr const char* kScene = "LoginViewController";
constexpr const char* kTopHeight = "con_topbarHeight";
constexpr kit::CGFloat kBar = 56;
constexpr kit::CGFloat kRow = 44;

kit::CGFloat width() {
    return kit::UIScreen::main().bounds().width();
}

// A button of the panel with its title, translated for an English-speaking customer when it wakes.
std::shared_ptr<kit::UIButton> button(const char* outlet, const char* title, kit::CGFloat y) {
    // Rows span the screen with a margin of 16 on both sides; on a 375-wide screen that is 343.
    auto made = named<MyLocalizeButton>(outlet, {16, y, width() - 32, kRow});
    made->setTitle(std::string(title), kit::UIControlState::normal);
    return made;
}

std::shared_ptr<kit::UITextField> field(const char* outlet, kit::CGFloat y, bool secure) {
    auto made = named<MyLocalizeTextField>(outlet, {16, y, width() - 32, kRow});
    made->setSecureTextEntry(secure);
    return made;
}

std::shared_ptr<kit::UIView> topBar(const std::shared_ptr<kit::UIView>& root) {
    auto bar = named<kit::UIView>("vw_topbar", {0, 0, width(), kBar});
    // Leaving 60 free on each side centres the title and keeps it clear of the close button, which
    // ends at x 48.
    bar->addSubview(named<kit::UILabel>("lbl_title", {60, 8, width() - 120, 40}));
    bar->addSubview(button("btn_close", "×", 8));
    // The helper made a full-width row; this cuts it to a 40 by 40 square. back() is the button
    // just added, so no other subview may be added in between.
    bar->subviews().back()->setFrame({8, 8, 40, 40});
    // A fixed height with no second item. The controller sets its constant to 0 to collapse the
    // bar when the screen was not opened from the cart.
    auto height =
        kit::NSLayoutConstraint::constraint(bar, kit::NSLayoutAttribute::height, kit::NSLayoutRelation::equal,
                                            nullptr, kit::NSLayoutAttribute::notAnAttribute, 1, kBar);
    // The identifier is how connectViews picks this constraint out of the bar's list.
    height->setIdentifier(kTopHeight);
    height->setActive(true);
    root->addSubview(bar);
    return bar;
}

std::shared_ptr<kit::UIView> loginPanel(kit::CGFloat height) {
    auto panel = named<kit::UIView>("vw_login", {0, kBar, width(), height});
    // Rows are 44 high, so the fields take 24 to 68 and 80 to 124, and the buttons follow from
    // 140.
    panel->addSubview(field("txt_email", 24, false));
    panel->addSubview(field("txt_password", 80, true));
    panel->addSubview(button("btn_login", "ورود", 140));
    panel->addSubview(button("btn_ShowRegister", "ثبت نام", 196));
    panel->addSubview(button("btn_forgetPassword", "رمز عبور را فراموش کرده اید؟", 252));
    return panel;
}

std::shared_ptr<kit::UIView> profilePanel(kit::CGFloat height) {
    auto panel = named<kit::UIView>("vw_userInfo", {0, kBar, width(), height});
    auto scroll = named<kit::UIScrollView>("scrollView", {0, 0, width(), 160});
    scroll->setPagingEnabled(true);
    scroll->addSubview(named<kit::UIImageView>("img_userProfile", {width() / 2 - 40, 16, 80, 80}));
    scroll->addSubview(named<kit::UILabel>("txt_userInfoEmail", {16, 104, width() - 32, 32}));
    // The second page holds the way to the orders.
    auto history = button("btn_showhistory", "سفارش های من", 58);
    // Moves the button one screen width to the right, onto the second page. Its y of 58 centres it
    // in the 160-high area: (160 - 44) / 2.
    history->setFrame({width() + 16, 58, width() - 32, kRow});
    scroll->addSubview(history);
    // Two screen widths make two pages. The page count given to the page control below must change
    // together with this.
    scroll->setContentSize({2 * width(), 160});
    panel->addSubview(scroll);
    auto pages = named<kit::UIPageControl>("pageControl", {0, 160, width(), 20});
    pages->setNumberOfPages(2);
    panel->addSubview(pages);
    panel->addSubview(button("btn_editInfo", "ویرایش اطلاعات", 196));
    panel->addSubview(button("btn_changeAddress", "تغییر آدرس", 252));
    // The title is left empty because the controller sets a localized one when it styles its
    // views.
    panel->addSubview(button("btn_exitFromAccount", "", 308));
    return panel;
}

std::shared_ptr<kit::UIView> resetPanel(kit::CGFloat height) {
    auto panel = named<kit::UIView>("vw_resetPasswordPanel", {0, kBar, width(), height});
    auto container = named<kit::UIView>("vw_resetPasswordContainer", {0, 0, width(), 240});
    container->addSubview(named<kit::UIView>("vw_resetPasswordTopPanel", {0, 0, width(), kRow}));
    // back() is the top panel added just before, so the title label goes inside it and not
    // directly into the container.
    container->subviews().back()->addSubview(
        named<MyLocalizeLabel>("lbl_resetPasswordTitle", {16, 0, width() - 32, kRow}));
    container->addSubview(field("txt_resetPasswordEmail", 60, false));
    container->addSubview(button("btn_resetpassword", "ارسال", 120));
    container->addSubview(button("btn_cancelResetPassword", "انصراف", 176));
    panel->addSubview(container);
    // Starts hidden because it is the last panel added and would otherwise cover the other two.
    panel->setHidden(true);
    return panel;
}

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame(screen);
    // topBar adds itself to the root, so its return value is not needed here; the panel helpers
    // leave the adding to this function.
    topBar(root);
    // The panels fill what is left under the bar: 667 - 56 = 611 on a 667-high screen.
    const kit::CGFloat height = screen.height() - kBar;
    root->addSubview(loginPanel(height));
    // Sign-in and profile panels are both visible at this point, with the profile on top.
    // CheckWhichViewShowen hides one of them before the screen appears.
    root->addSubview(profilePanel(height));
    root->addSubview(resetPanel(height));
    if (auto title = find<kit::UILabel>(root, "lbl_resetPasswordTitle"))
        title->setText(std::string("بازیابی رمز عبور"));
    if (auto email = find<kit::UITextField>(root, "txt_resetPasswordEmail"))
        email->setPlaceholder(std::string("ایمیل یا نام کاربری"));
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    // The cast throws std::bad_cast if the views are connected to another kind of controller.
    auto& screen = dynamic_cast<LoginViewController&>(owner);
    screen.vw_topbar = find<kit::UIView>(root, "vw_topbar");
    screen.lbl_title = find<kit::UILabel>(root, "lbl_title");
    screen.vw_login = find<kit::UIView>(root, "vw_login");
    screen.txt_email = find<kit::UITextField>(root, "txt_email");
    screen.txt_password = find<kit::UITextField>(root, "txt_password");
    screen.vw_userInfo = find<kit::UIView>(root, "vw_userInfo");
    screen.scrollView = find<kit::UIScrollView>(root, "scrollView");
    screen.pageControl = find<kit::UIPageControl>(root, "pageControl");
    screen.img_userProfile = find<kit::UIImageView>(root, "img_userProfile");
    screen.txt_userInfoEmail = find<kit::UILabel>(root, "txt_userInfoEmail");
    screen.vw_resetPasswordPanel = find<kit::UIView>(root, "vw_resetPasswordPanel");
    screen.vw_resetPasswordContainer = find<kit::UIView>(root, "vw_resetPasswordContainer");
    screen.vw_resetPasswordTopPanel = find<kit::UIView>(root, "vw_resetPasswordTopPanel");
    screen.txt_resetPasswordEmail = find<kit::UITextField>(root, "txt_resetPasswordEmail");
    if (auto bar = find<kit::UIView>(root, "vw_topbar")) {
        // Reads the bar's own constraints; viewDidLoad needs this outlet to collapse the bar.
        for (const auto& rule : bar->constraints())
            if (rule->identifier() == kTopHeight) screen.con_topbarHeight = rule;
    }
    StripOutlets::connectButton(screen, root, screen.btn_close, "btn_close", "btn_dismiss:");
    StripOutlets::connectButton(screen, root, screen.btn_login, "btn_login", "btn_login:");
    StripOutlets::connectButton(screen, root, screen.btn_ShowRegister, "btn_ShowRegister",
                                "btn_showregister:");
    // The controller has no outlet for this button, so a local one satisfies the helper. It may
    // expire here, since the view tree owns the button and the action stays connected.
    std::weak_ptr<kit::UIButton> forget;
    StripOutlets::connectButton(screen, root, forget, "btn_forgetPassword", "btn_forgetPassword:");
    StripOutlets::connectButton(screen, root, screen.btn_editInfo, "btn_editInfo", "btn_editInfo:");
    StripOutlets::connectButton(screen, root, screen.btn_changeAddress, "btn_changeAddress",
                                "btn_changeAddress:");
    StripOutlets::connectButton(screen, root, screen.btn_showhistory, "btn_showhistory", "btn_showhistory:");
    StripOutlets::connectButton(screen, root, screen.btn_exitFromAccount, "btn_exitFromAccount",
                                "btn_exitFromAccount:");
    // The outlet is spelled with a small p and the action with a capital P; both spellings must
    // stay as they are to match their counterparts.
    StripOutlets::connectButton(screen, root, screen.btn_resetpassword, "btn_resetpassword",
                                "btn_resetPassword:");
    StripOutlets::connectButton(screen, root, screen.btn_cancelResetPassword, "btn_cancelResetPassword",
                                "btn_cancelResetPassword:");
    // The delegate is passed as a weak pointer. The screen owns its views, so a strong one would
    // keep screen and scroll view alive through each other.
    if (auto scroll = screen.scrollView.lock())
        scroll->setDelegate(std::weak_ptr<kit::UIScrollViewDelegate>(screen.sharedAs<LoginViewController>()));
}

}  // namespace

void LoginViewController::registerScene() {
    // Keeps the existing registration when the function runs again.
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<LoginViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

}  // namespace app
