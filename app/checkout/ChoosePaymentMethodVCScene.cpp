// The payment step's scene: the sums, the embedded payment methods and the next button.
#include "checkout/ChoosePaymentMethodVC.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "ui/MyLocalizeLabel.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "ChoosePaymentMethodVC";
constexpr kit::CGFloat kWidth = 375;

using StripOutlets::find;
using StripOutlets::named;

// A null captionOutlet marks a caption that no code needs to reach later, so its label is built
// without an outlet name and connectViews can't look it up.
struct SumRow {
    const char* captionOutlet;
    const char* caption;
    const char* valueOutlet;
};

constexpr SumRow kRows[] = {{nullptr, "جمع سبد خرید", "lbl_totalCart"},
                            {nullptr, "هزینه ارسال", "lbl_shippingfee"},
                            {"lbl_couponTitle", "تخفیف کوپن", "lbl_coupon"},
                            {nullptr, "مبلغ نهایی", "lbl_totalFinal"}};

// Stacks the rows from y = 40 in steps of 30, so the four of them end at y = 160. The labels have
// to carry the very names that connectViews searches for.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, 667});
    root->setBackgroundColor(kit::UIColor::white());
    root->addSubview(named<kit::UILabel>("lbl_shippingTitle", {16, 8, kWidth - 32, 28}));
    kit::CGFloat y = 40;
    for (const auto& row : kRows) {
        auto caption = row.captionOutlet ? named<MyLocalizeLabel>(row.captionOutlet, {240, y, 120, 28})
                                         : kit::make<MyLocalizeLabel>(kit::Coder{});
        // Sets the frame for both branches, because a caption without an outlet name is made with
        // no frame at all.
        caption->setFrame({240, y, 120, 28});
        caption->setText(std::string(row.caption));
        root->addSubview(caption);
        root->addSubview(named<kit::UILabel>(row.valueOutlet, {16, y, 220, 28}));
        y += 30;
    }
    // The height shrinks as the rows grow, which pins the bottom edge at 608. With y = 160 the box
    // starts at 168 and is 440 high.
    root->addSubview(named<kit::UIView>("vw_methods", {0, y + 8, kWidth, 600 - y}));
    auto next = named<MyLocalizeButton>("btn_next", {16, 607, kWidth - 32, 48});
    next->setTitle(std::string("ثبت سفارش"), kit::UIControlState::normal);
    root->addSubview(next);
    return root;
}

// Fills the outlets from the built tree. They are weak, so the labels live only as long as the
// tree holds them. An owner of another class makes the reference cast throw.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<ChoosePaymentMethodVC&>(owner);
    screen.lbl_couponTitle = find<kit::UILabel>(root, "lbl_couponTitle");
    screen.lbl_coupon = find<kit::UILabel>(root, "lbl_coupon");
    screen.lbl_shippingTitle = find<kit::UILabel>(root, "lbl_shippingTitle");
    screen.lbl_totalFinal = find<kit::UILabel>(root, "lbl_totalFinal");
    screen.lbl_totalCart = find<kit::UILabel>(root, "lbl_totalCart");
    screen.lbl_shippingfee = find<kit::UILabel>(root, "lbl_shippingfee");
    StripOutlets::connectButton(owner, root, screen.btn_next, "btn_next", "btn_next:");
}

}  // namespace

// A repeated call returns at the guard, so neither the scene nor its segue is registered twice.
void ChoosePaymentMethodVC::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<ChoosePaymentMethodVC>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
    // The identifier has to equal ShippingMethodTableSegue, and "vw_methods" has to name the box
    // made in buildViews.
    kit::UIStoryboard::registerSegue(kMainStoryboard, kScene, "segue_paymentMethods",
                                     kit::UIStoryboardSegueKind::embed, "ShippingMethodsTable", "vw_methods");
}

}  // namespace app
