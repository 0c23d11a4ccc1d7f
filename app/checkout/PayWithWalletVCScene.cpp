// The wallet screen's scene: the customer, the amounts, the pay button with its height and the result note.
#include "checkout/PayWithWalletVC.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIViewConstraints.h"

namespace app {

namespace {

constexpr const char* kScene = "PayWithWalletVC";
constexpr kit::CGFloat kWidth = 375;

using StripOutlets::find;
using StripOutlets::named;

// Lays out captions in a right column from 190 to 360 and values in a left one from 16 to 186.
// Full-width views keep a margin of 16 on both sides, which makes them 343 wide.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, 667});
    root->setBackgroundColor(kit::UIColor::white());
    root->addSubview(named<kit::UIImageView>("img_userImage", {147, 16, 80, 80}));
    root->addSubview(named<kit::UILabel>("lbl_username", {16, 100, kWidth - 32, 28}));
    root->addSubview(named<kit::UILabel>("lbl_credit", {16, 132, kWidth - 32, 28}));
    root->addSubview(named<kit::UILabel>("lbl_orderTotalLabel", {190, 170, 170, 28}));
    root->addSubview(named<kit::UILabel>("lbl_orderTotal", {16, 170, 170, 28}));
    root->addSubview(named<kit::UILabel>("lbl_afterPayLabel", {190, 204, 170, 28}));
    root->addSubview(named<kit::UILabel>("lbl_creditAfterPay", {16, 204, 170, 28}));
    auto result = named<kit::UILabel>("lbl_PaymentResult", {16, 240, kWidth - 32, 40});
    // Stays hidden until OrderPaid reveals it.
    result->setHidden(true);
    root->addSubview(result);
    auto pay = named<MyLocalizeButton>("btn_pay", {16, 290, kWidth - 32, 48});
    pay->setTitle(std::string("پرداخت از کیف پول"), kit::UIControlState::normal);
    root->addSubview(pay);
    return root;
}

// Connects the outlets by the names set in buildViews. All are weak but img_userImage, which holds
// the image view itself.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<PayWithWalletVC&>(owner);
    screen.lbl_username = find<kit::UILabel>(root, "lbl_username");
    screen.img_userImage = find<kit::UIImageView>(root, "img_userImage");
    screen.lbl_credit = find<kit::UILabel>(root, "lbl_credit");
    screen.lbl_orderTotalLabel = find<kit::UILabel>(root, "lbl_orderTotalLabel");
    screen.lbl_orderTotal = find<kit::UILabel>(root, "lbl_orderTotal");
    screen.lbl_afterPayLabel = find<kit::UILabel>(root, "lbl_afterPayLabel");
    screen.lbl_creditAfterPay = find<kit::UILabel>(root, "lbl_creditAfterPay");
    screen.lbl_PaymentResult = find<kit::UILabel>(root, "lbl_PaymentResult");
    // The action string has to match the one registered in postInit. If no button comes back, the
    // height outlet stays empty and OrderPaid skips the collapse.
    if (auto pay = StripOutlets::connectButton(owner, root, screen.btn_pay, "btn_pay", "btn_Pay:")) {
        // The constant repeats the button's frame height of 48, so activating it leaves the size
        // as laid out; OrderPaid later sets it to 0.
        auto height = pay->heightAnchor().constraintEqualToConstant(48);
        // Activated before the local pointer ends: an active constraint is held by its view, while
        // the outlet is only weak.
        height->setActive(true);
        screen.btn_heightConstraint = height;
    }
}

}  // namespace

// A second call changes nothing, because the guard finds the scene. The factory makes a new
// controller and attaches the build step and the connect step, which has to come second as it
// searches the finished tree.
void PayWithWalletVC::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<PayWithWalletVC>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

}  // namespace app
