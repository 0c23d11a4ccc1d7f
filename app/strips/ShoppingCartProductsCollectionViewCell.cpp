/*
 * Turns taps and typing on one cart card into calls on the shared cart. fromScene builds the view
 * tree, finds the outlets by name and points the controls at the action names that postInit
 * registers. The count has no member of its own: Count reads it from the text field, and setCount
 * writes the field first and then sends the quantity to the cart. Dimming and spinners go on
 * before the cart is called and come off in its callback, which also redraws the line total. With
 * the keyboard button type, minus and plus open a half screen instead.
 */
#include "strips/ShoppingCartProductsCollectionViewCell.h"

#include <charconv>

#include "cart/SaturatingMath.h"
#include "cart/ShoppingCart.h"
#include "core/CartButtonType.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "strips/StripOutlets.h"
#include "ui/PresentHalfScreen.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIColor.h"
#include "uikit/UIControl.h"

namespace app {

namespace {

// These names join two places: postInit registers them and fromScene passes them to addTarget, so
// a control works only while both use the same text.
constexpr const char* kDeleteAction = "btn_delete:";
constexpr const char* kEditAction = "txt_editingChange:";
constexpr const char* kMinusAction = "btn_decreaseCount:";
constexpr const char* kPlusAction = "btn_IncreaseCount:";
constexpr kit::CGFloat kWidth = 200;
constexpr kit::CGFloat kHeight = 249;

using StripOutlets::find;
using StripOutlets::named;

// Takes null because the callers pass views from weak outlets, which may be gone by the time the
// cart answers.
void removeIndicator(const std::shared_ptr<kit::UIView>& view) {
    if (view) UIViewExt::deleteActivityIndicatory(view);
}

}  // namespace

// Accepts the text only when from_chars reads it to the end: "12" gives 12, while "12a" stops at
// the letter and gives none. A leading minus is read, so "-3" gives -3, but a plus sign or a
// leading space is not. A number too large for 64 bits is reported as an error and also gives
// none.
std::optional<std::int64_t> typedCount(const std::string& text) {
    const std::string latin = StringExt::latinDigits(text);
    std::int64_t value = 0;
    const char* end = latin.data() + latin.size();
    const auto [stop, error] = std::from_chars(latin.data(), end, value);
    if (latin.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

ShoppingCartProductsCollectionViewCell::ShoppingCartProductsCollectionViewCell() = default;
ShoppingCartProductsCollectionViewCell::ShoppingCartProductsCollectionViewCell(const kit::CGRect& frame)
    : kit::UICollectionViewCell(frame) {}
ShoppingCartProductsCollectionViewCell::ShoppingCartProductsCollectionViewCell(const kit::Coder& coder)
    : kit::UICollectionViewCell(coder) {}

void ShoppingCartProductsCollectionViewCell::postInit() {
    kit::UICollectionViewCell::postInit();
    registerAction(kDeleteAction, &ShoppingCartProductsCollectionViewCell::btn_delete_);
    registerAction(kEditAction, &ShoppingCartProductsCollectionViewCell::txt_editingChange_);
    registerAction(kMinusAction, &ShoppingCartProductsCollectionViewCell::btn_decreaseCount_);
    registerAction(kPlusAction, &ShoppingCartProductsCollectionViewCell::btn_IncreaseCount_);
}

std::shared_ptr<ShoppingCartProductsCollectionViewCell> ShoppingCartProductsCollectionViewCell::fromScene() {
    auto cell = kit::make<ShoppingCartProductsCollectionViewCell>(kit::Coder{});
    cell->setFrame({0, 0, kWidth, kHeight});
    const auto& content = cell->contentView();
    content->addSubview(named<kit::UIImageView>("img_product", {8, 8, kWidth - 16, 100}));
    content->addSubview(named<kit::UILabel>("lbl_title", {8, 112, kWidth - 16, 36}));
    content->addSubview(named<kit::UILabel>("lbl_price", {8, 150, kWidth - 16, 20}));
    content->addSubview(named<kit::UILabel>("lbl_totalprice", {8, 172, kWidth - 16, 20}));
    // Frames inside the counter are relative to it: 36 for minus, a gap of 4, 60 for the field, a
    // gap of 4 and 36 for plus make up its width of 140.
    auto counter = named<kit::UIView>("vw_count", {8, 200, 140, 36});
    counter->addSubview(named<kit::UIButton>("btn_decreaseCount", {0, 0, 36, 36}));
    counter->addSubview(named<kit::UITextField>("txt_count", {40, 0, 60, 36}));
    counter->addSubview(named<kit::UIButton>("btn_IncreaseCount", {104, 0, 36, 36}));
    content->addSubview(counter);
    auto deleting = named<kit::UIView>("vw_delete", {kWidth - 44, 200, 36, 36});
    deleting->addSubview(named<kit::UIButton>("btn_delete", {0, 0, 36, 36}));
    content->addSubview(deleting);

    // The search walks the finished tree, so it has to follow the addSubview calls. The outlets
    // are weak; the tree is what keeps the views alive.
    cell->img_product = find<kit::UIImageView>(cell, "img_product");
    cell->lbl_title = find<kit::UILabel>(cell, "lbl_title");
    cell->lbl_price = find<kit::UILabel>(cell, "lbl_price");
    cell->lbl_totalprice = find<kit::UILabel>(cell, "lbl_totalprice");
    const auto target = cell->sharedAs<kit::Object>();
    // Looks the outlet up as a UIControl so that one helper serves buttons and the text field; the
    // caller casts it back. A name that is not found yields null and leaves the outlet empty.
    const auto wire = [&](const char* outlet, const char* action, std::uint32_t events) {
        auto control = find<kit::UIControl>(cell, outlet);
        if (control) control->addTarget(target, action, events);
        return control;
    };
    constexpr auto tap = kit::UIControlEvents::touchUpInside;
    cell->btn_delete = std::dynamic_pointer_cast<kit::UIButton>(wire("btn_delete", kDeleteAction, tap));
    cell->txt_count = std::dynamic_pointer_cast<kit::UITextField>(
        wire("txt_count", kEditAction, kit::UIControlEvents::editingChanged));
    cell->btn_decreaseCount =
        std::dynamic_pointer_cast<kit::UIButton>(wire("btn_decreaseCount", kMinusAction, tap));
    cell->btn_IncreaseCount =
        std::dynamic_pointer_cast<kit::UIButton>(wire("btn_IncreaseCount", kPlusAction, tap));
    return cell;
}

// Zero and negative numbers pass through unchanged; setCount is where the lower bound of 1 is
// applied.
std::int64_t ShoppingCartProductsCollectionViewCell::Count() const {
    auto field = txt_count.lock();
    return field ? typedCount(field->text()).value_or(1) : 1;
}

void ShoppingCartProductsCollectionViewCell::setCount(std::int64_t n) {
    auto field = txt_count.lock();
    if (field) field->setText(std::to_string(n));
    std::int64_t quantity = n;
    // Minus on a count of 1 arrives here as 0: the field is emptied and the cart is still sent 1.
    // Taking the line out of the cart is left to btn_delete_.
    if (n < 1) {
        quantity = 1;
        if (field) field->setText(std::string());
    }
    // Held strongly by the callback, so the cell outlives a strip that drops it before the cart
    // answers.
    auto self = sharedAs<ShoppingCartProductsCollectionViewCell>();
    ShoppingCart::shared().setItemQuantity(
        Product->id, Product->variation_id, quantity, true, [self, quantity] {
            // The callback is not told which control began the change, so it clears the field's
            // container and both buttons alike.
            auto shownField = self->txt_count.lock();
            removeIndicator(shownField ? shownField->superview() : nullptr);
            auto minus = self->btn_decreaseCount.lock();
            auto plus = self->btn_IncreaseCount.lock();
            removeIndicator(minus);
            removeIndicator(plus);
            if (minus) minus->setAlpha(1);
            if (plus) plus->setAlpha(1);
            // The line's own unit price, as the binding and the cart total use: a variation's price may
            // differ from its product's. Persian digits whatever the language; the next reload redraws it.
            if (auto total = self->lbl_totalprice.lock())
                total->setText(StringExt::persianDigits(
                    formatPrice(saturating::mul(quantity, ShoppingCart::unitPrice(*self->Product)))));
        });
}

void ShoppingCartProductsCollectionViewCell::btn_decreaseCount_(const kit::Object::Sender&) {
    // With this button type the tap leaves the card's count alone, and does nothing if the
    // navigation controller is gone.
    if (GlobalVariables::shared().ShopSetting.cart_button_type() == CartButtonType::keyboard) {
        if (auto navigation = navigatioonController.lock()) presentHalfScreen(navigation, Product, true);
        return;
    }
    // The feedback must be in place before setCount, or a callback that runs at once would find
    // nothing to clear and the button would stay dimmed.
    if (auto minus = btn_decreaseCount.lock()) {
        minus->setAlpha(0.5);
        UIViewExt::showActivityIndicatory(minus, false, false, kit::UIColor::white(), true, false);
    }
    setCount(Count() - 1);
}

void ShoppingCartProductsCollectionViewCell::btn_IncreaseCount_(const kit::Object::Sender&) {
    if (GlobalVariables::shared().ShopSetting.cart_button_type() == CartButtonType::keyboard) {
        if (auto navigation = navigatioonController.lock()) presentHalfScreen(navigation, Product, true);
        return;
    }
    if (auto plus = btn_IncreaseCount.lock()) plus->setAlpha(0.5);
    // An empty field counts as 1, so plus on it gives 2.
    setCount(Count() + 1);
}

void ShoppingCartProductsCollectionViewCell::txt_editingChange_(const kit::Object::Sender&) {
    auto field = txt_count.lock();
    // Count would read the empty field as 1 and setCount would write that back while the user is
    // still retyping. Passing -1 keeps the field empty and sends the cart 1.
    if (field && field->text().empty()) return setCount(-1);
    // The field is rewritten from the parsed number: Persian digits come back as Latin ones, and
    // "3x" becomes 1.
    setCount(Count());
}

void ShoppingCartProductsCollectionViewCell::btn_delete_(const kit::Object::Sender& sender) {
    // The spinner goes on the button's container. The callback keeps that container rather than
    // the cell, so it can clear the spinner without the card.
    auto button = std::dynamic_pointer_cast<kit::UIView>(sender);
    auto container = button ? button->superview() : nullptr;
    if (container)
        UIViewExt::showActivityIndicatory(container, false, false, kit::UIColor::white(), true, false);
    ShoppingCart::shared().removeItem(Product->id, Product->variation_id,
                                      [container] { removeIndicator(container); });
}

}  // namespace app
