// The cart screen's scene: its views and outlets, and the cart strip embedded in the lines area.
#include "checkout/CartViewController.h"
#include "strips/ShoppingCartProductsCarouselViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "ui/MyLocalizeLabel.h"
#include "ui/MyLocalizeTextField.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

// These names tie the scene together: kScene is the key it is registered under, and kStrip is the
// scene embedded for the cart lines.
constexpr const char* kScene = "CartViewController";
constexpr const char* kStrip = "ShoppingCartProductsCarouselViewController";
constexpr kit::CGFloat kWidth = 375;

using StripOutlets::find;
using StripOutlets::named;

// The two controls share the width of 375 with margins of 16: the field runs from 16 to 239 (width
// 375 - 152 = 223), the button from 247 to 359, leaving a gap of 8. The button starts with the
// apply title; UpdateTotal changes it later.
std::shared_ptr<kit::UIView> couponArea() {
    auto area = named<kit::UIView>("vw_couponContainer", {0, 320, kWidth, 56});
    auto field = named<MyLocalizeTextField>("txt_couponCode", {16, 8, kWidth - 152, 40});
    field->setPlaceholder(std::string("کد تخفیف"));
    area->addSubview(field);
    auto button = named<MyLocalizeButton>("btn_applyCouponCode", {kWidth - 128, 8, 112, 40});
    button->setTitle(std::string("اعمال کوپن"), kit::UIControlState::normal);
    area->addSubview(button);
    return area;
}

std::shared_ptr<kit::UIView> pricesPanel() {
    auto panel = named<kit::UIView>("vw_pricesPanel", {0, 380, kWidth, 170});
    const struct {
        const char* outlet;
        const char* caption;
        kit::CGFloat y;
    } rows[] = {{"lbl_totalPrice", "جمع سبد خرید", 0},
                {"lbl_coupon", "تخفیف کوپن", 40},
                {"lbl_finalPrice", "مبلغ قابل پرداخت", 80}};
    for (const auto& row : rows) {
        auto caption = kit::make<MyLocalizeLabel>(kit::Coder{});
        caption->setFrame({kWidth / 2, row.y, kWidth / 2 - 16, 40});
        caption->setText(std::string(row.caption));
        // Only this caption gets an identifier, since it is the only one the controller has to
        // reach: it is hidden together with the coupon amount.
        if (std::string(row.outlet) == "lbl_coupon") caption->setAccessibilityIdentifier("lbl_coupontitle");
        panel->addSubview(caption);
        panel->addSubview(named<kit::UILabel>(row.outlet, {16, row.y, kWidth / 2 - 16, 40}));
    }
    // The note goes with the amounts: both are there only while the cart can be ordered.
    auto note = named<MyLocalizeButton>("btn_orderNote", {16, 124, kWidth - 32, 40});
    note->setTitle(std::string("یادداشت برای فروشنده"), kit::UIControlState::normal);
    panel->addSubview(note);
    return panel;
}

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, 667});
    root->setBackgroundColor(kit::UIColor::white());
    auto scroll = named<kit::UIScrollView>("cartScroll", {0, 0, kWidth, 600});
    scroll->addSubview(named<kit::UIView>("wv_listContainer", {0, 0, kWidth, 310}));
    scroll->addSubview(couponArea());
    scroll->addSubview(pricesPanel());
    root->addSubview(scroll);
    // Covers the same area as the scroll view and is added after it, so it lies on top once shown.
    // It starts hidden and applyLayout decides from then on.
    auto empty = named<kit::UIView>("vw_emptyPanel", {0, 0, kWidth, 600});
    empty->setHidden(true);
    auto message = named<MyLocalizeLabel>("lbl_emptyCart", {16, 260, kWidth - 32, 60});
    message->setText(std::string("سبد خرید شما خالی است."));
    empty->addSubview(message);
    root->addSubview(empty);
    auto checkout = named<MyLocalizeButton>("btn_checkout", {16, 607, kWidth - 32, 48});
    checkout->setTitle(std::string("ادامه فرایند خرید"), kit::UIControlState::normal);
    root->addSubview(checkout);
    return root;
}

// Finds the views by the names buildViews gave them, so a renamed view needs the same change here.
// Most outlets are weak and rely on the view tree to keep the views alive. The reference cast
// throws std::bad_cast if the owner is not a CartViewController.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<CartViewController&>(owner);
    screen.lbl_coupon = find<kit::UILabel>(root, "lbl_coupon");
    screen.lbl_coupontitle = find<kit::UILabel>(root, "lbl_coupontitle");
    screen.vw_couponContainer = find<kit::UIView>(root, "vw_couponContainer");
    screen.txt_couponCode = find<kit::UITextField>(root, "txt_couponCode");
    screen.vw_emptyPanel = find<kit::UIView>(root, "vw_emptyPanel");
    screen.wv_listContainer = find<kit::UIView>(root, "wv_listContainer");
    screen.lbl_emptyCart = find<kit::UILabel>(root, "lbl_emptyCart");
    screen.vw_pricesPanel = find<kit::UIView>(root, "vw_pricesPanel");
    screen.lbl_finalPrice = find<kit::UILabel>(root, "lbl_finalPrice");
    screen.lbl_totalPrice = find<kit::UILabel>(root, "lbl_totalPrice");
    screen.cartScroll = find<kit::UIScrollView>(root, "cartScroll");
    auto self = owner.sharedAs<kit::Object>();
    // The action strings, including the trailing colon and the spelling "btn_checout:", must equal
    // those registered in postInit.
    if (auto apply = find<kit::UIButton>(root, "btn_applyCouponCode")) {
        screen.btn_applyCouponCode = apply;
        apply->addTarget(self, "btn_applyCouponCode:", kit::UIControlEvents::touchUpInside);
    }
    if (auto note = find<kit::UIButton>(root, "btn_orderNote"))
        note->addTarget(self, "btn_orderNote:", kit::UIControlEvents::touchUpInside);
    if (auto checkout = find<kit::UIButton>(root, "btn_checkout")) {
        screen.btn_checkout = checkout;
        checkout->addTarget(self, "btn_checout:", kit::UIControlEvents::touchUpInside);
    }
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    auto screen = kit::make<CartViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

}  // namespace

// The strip's registration stands before the early return, so it runs on every call, even when the
// cart's own scene is already known.
void CartViewController::registerScene() {
    // The cart lines come from the strip's own scene.
    ShoppingCartProductsCarouselViewController::registerScene();
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
    // The strip is embedded into the view with this name, which must be the one buildViews gives
    // the lines area.
    kit::UIStoryboard::registerSegue(kMainStoryboard, kScene, "segue_cartLines",
                                     kit::UIStoryboardSegueKind::embed, kStrip, "wv_listContainer");
    // btn_orderNote performs this segue by its identifier.
    kit::UIStoryboard::registerSegue(kMainStoryboard, kScene, "segue_orderNote",
                                     kit::UIStoryboardSegueKind::show, "OrderNoteViewController");
}

}  // namespace app
