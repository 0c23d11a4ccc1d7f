#pragma once

#include <memory>
#include <optional>

#include "foundation/NotificationCenter.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"

namespace app {

// The cart tab: the cart's lines (the cart strip in wv_listContainer), its totals, the coupon area and the
// checkout button, or the empty panel when the cart is empty or the shop is closed. Every appearance sends
// the cart to the shop and redraws from the answer. Scene "CartViewController" of the main storyboard.
class CartViewController : public MyUIViewController, public kit::UITextFieldDelegate {
  public:
    enum class Layout { cart, empty };

    CartViewController();
    explicit CartViewController(const kit::Coder& coder);

    std::weak_ptr<kit::UILabel> lbl_coupon;
    std::weak_ptr<kit::UILabel> lbl_coupontitle;
    std::weak_ptr<kit::UIView> vw_couponContainer;
    std::weak_ptr<kit::UIButton> btn_applyCouponCode;
    std::weak_ptr<kit::UITextField> txt_couponCode;
    std::weak_ptr<kit::UIView> vw_emptyPanel;
    std::weak_ptr<kit::UIView> wv_listContainer;
    std::weak_ptr<kit::UILabel> lbl_emptyCart;
    std::weak_ptr<kit::UIView> vw_pricesPanel;
    std::weak_ptr<kit::UIButton> btn_checkout;
    std::weak_ptr<kit::UILabel> lbl_finalPrice;
    std::weak_ptr<kit::UILabel> lbl_totalPrice;
    std::shared_ptr<kit::UIScrollView> cartScroll;

    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void btn_applyCouponCode_(const kit::Object::Sender& sender);
    void btn_checout(const kit::Object::Sender& sender);
    // Opens the note to the seller.
    void btn_orderNote(const kit::Object::Sender& sender);
    void ReloadCart();
    void SetFields();
    void BindEvents();
    void BindDrawFields();
    // The cart's new total, as the "UPDATETOTAL" notification carries it; none for any other object.
    void UpdateTotal(std::optional<std::int64_t> total);
    void animateViewMoving(bool up, kit::CGFloat moveValue);
    void dismissKeyboard(const kit::Object::Sender& sender);

    void textFieldDidBeginEditing(const std::shared_ptr<kit::UITextField>& textField) override;
    void textFieldDidEndEditing(const std::shared_ptr<kit::UITextField>& textField) override;

    // Which layout the cart and the shop's state call for.
    static Layout layoutFor(std::size_t itemCount, bool shopOpen);
    // Whether the observer of the cart's totals is registered (exactly one registration when true).
    bool observesTotals() const { return totalsToken_.has_value(); }

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void applyLayout(Layout layout);
    void removeCoupon();
    void applyCoupon();

    std::optional<kit::NotificationToken> totalsToken_;
};

}  // namespace app
