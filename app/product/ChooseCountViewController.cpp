/*
 * Lets the user choose a count for Product and hands it to the cart. Product must be set before
 * the view loads, because viewDidLoad fills the labels from it and connectControls takes the range
 * from its stock. The slider, the picker and the plus and minus buttons write selectedCount, and
 * CalculateTotal then redraws the count and the total from it. Confirming copies selectedCount
 * into Product and either changes a cart line or adds the product, as ChangeCount says. A
 * repeating timer serves the held buttons and is stopped on release, on closing and on
 * destruction.
 */
#include "product/ChooseCountViewController.h"

#include <cmath>
#include <limits>

#include "cart/SaturatingMath.h"
#include "cart/ShoppingCart.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "product/CartPopupBar.h"
#include "services/ImageLoader.h"
#include "ui/GlobalFunctions.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"

namespace app {

namespace {

constexpr const char* kBarTitle = "انتخاب تعداد";
constexpr const char* kOne = "۱";
constexpr kit::TimeInterval kRepeatSeconds = 0.15;
constexpr kit::CGFloat kImageCornerRadius = 15;

// The slider's value as a whole count, toward zero; a value beyond 64 bits stays at the bound.
std::int64_t wholeCount(float value) {
    const double whole = std::trunc(static_cast<double>(value));
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The negated test also catches NaN, which compares false with everything and so ends at the
    // maximum. 2^63 itself does not fit in 64 signed bits, and casting it would be undefined.
    if (!(whole < kLimit)) return std::numeric_limits<std::int64_t>::max();
    // The comparison is strict because -2^63 is the smallest 64-bit value and still converts
    // exactly.
    if (whole < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

// Whether setItemQuantity finds the line: the product's first line for variation 0, else that variation's.
bool cartHoldsLine(std::int64_t productId, std::int64_t variationId) {
    for (const auto& line : ShoppingCart::shared().CartItems()) {
        if (line->id == productId && (variationId == 0 || line->variation_id == variationId)) return true;
    }
    return false;
}

}  // namespace

ChooseCountViewController::ChooseCountViewController() = default;

ChooseCountViewController::ChooseCountViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

// The overlay is removed here too, because btn_closePanel dismisses without touching it.
// viewIfLoaded avoids loading a view merely to tear things down.
ChooseCountViewController::~ChooseCountViewController() {
    stopRepeat();
    if (auto shown = viewIfLoaded()) shown->endEditing(true);
    if (auto parent = ParentViewController.lock()) UIViewExt::deleteOverlay(parent->viewIfLoaded());
}

// The names registered here are those that the scene, connectControls and the close bar pass as
// action strings. Renaming one means changing both ends, since the compiler does not compare them.
void ChooseCountViewController::postInit() {
    MyUIViewController::postInit();
    using Self = ChooseCountViewController;
    registerAction("btn_addToCart:", &Self::btn_addToCart_);
    registerAction("btn_closePanel:", &Self::btn_closePanel);
    registerAction("Btn_increase:", &Self::Btn_increase);
    registerAction("Btn_decrease:", &Self::Btn_decrease);
    registerAction("Btn_increase_long:", &Self::Btn_increase_long);
    registerAction("Btn_decrease_long:", &Self::Btn_decrease_long);
    registerAction("buttonUp:", &Self::buttonUp);
    registerAction("sliderValueChange", [this](const Sender&) { sliderValueChange(); });
    registerAction("CloseMe", [this](const Sender&) { CloseMe(); });
    registerAction("CalculateTotal", [this](const Sender&) { CalculateTotal(); });
}

// A managed stock of 7 gives 7, while a stock of 0 or less gives 1, so the picker has at least one
// row and the slider's maximum does not fall below its minimum.
std::int64_t ChooseCountViewController::countBound(const ProductsModel& product,
                                                   std::int64_t unmanagedBound) {
    const std::int64_t bound = product.managing_stock ? product.stock_quantity : unmanagedBound;
    return bound < 1 ? 1 : bound;
}

std::int64_t ChooseCountViewController::countBound() const {
    return Product ? countBound(*Product, maxCount) : 1;
}

void ChooseCountViewController::viewDidLoad() {
    // The base's menu button has no place on a popup.
    kit::UIViewController::viewDidLoad();
    // Without a real product the controls stay unconnected and the labels keep what the scene gave
    // them.
    if (!Product || Product->id == 0) return;
    if (auto title = lbl_title.lock()) title->setText(Product->title_with_varation);
    if (auto image = img_image.lock()) {
        // The list may be absent or empty and its first entry null, so each is tested before the
        // source is read.
        if (Product->images && !Product->images->empty() && Product->images->front()) {
            kit::ImageLoader::shared().setImage(image, Product->images->front()->src,
                                                UIImageExt::PlaceHolder());
            image->setContentMode(kit::UIViewContentMode::scaleAspectFit);
            image->setClipsToBounds(true);
        }
        UIViewExt::roundCorners(*image, kImageCornerRadius);
    }
    if (auto price = lbl_price.lock()) price->setText(formatPrice(ShoppingCart::unitPrice(*Product)));
    if (auto confirm = btn_addToCart.lock()) {
        confirm->setTitle(kit::localized(GlobalVariables::shared().ShopSetting.add_to_cart_button),
                          kit::UIControlState::normal);
        confirm->titleLabel()->setFont(UIFontExt::customSize(15));
    }
    // This has to come before the slider gets its value: the scene leaves the slider with a
    // maximum of 1, and a quantity of 4 would be cut to 1.
    connectControls();
    if (ChangeCount) {
        if (auto bar = slider.lock()) bar->setValue(static_cast<float>(Product->quantity), false);
        // Setting a slider from code sends no valueChanged event, so the handler is called by hand
        // to bring selectedCount and the labels into line.
        sliderValueChange();
    }
    view()->layoutIfNeeded();
}

// Steps 7 to 11 of the load: the picker's source, the slider's range, the hold actions and the end labels.
void ChooseCountViewController::connectControls() {
    const std::int64_t bound = countBound();
    auto self = sharedAs<ChooseCountViewController>();
    if (auto picker = pickerView.lock()) {
        // The picker gets weak references, since the controller's view holds the picker and a
        // strong one back would form a cycle.
        picker->setDataSource(std::weak_ptr<kit::UIPickerViewDataSource>(self));
        picker->setDelegate(std::weak_ptr<kit::UIPickerViewDelegate>(self));
        picker->reloadAllComponents();
    }
    if (auto bar = slider.lock()) {
        bar->setThumbTintColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
        bar->setMaximumValue(static_cast<float>(bound));
        bar->addTarget(self, "sliderValueChange", kit::UIControlEvents::valueChanged);
    }
    const std::pair<std::weak_ptr<kit::UIButton>, const char*> holds[] = {
        {btn_increase, "Btn_increase_long:"}, {btn_decrease, "Btn_decrease_long:"}};
    for (const auto& [weak, action] : holds) {
        auto button = weak.lock();
        if (!button) continue;
        // These actions add to the single step that the scene ties to touchUpInside. A quick tap
        // ends before the first tick and makes one step. A hold of 0.5 seconds ticks at 0.15, 0.30
        // and 0.45 and steps once more on a release inside, four steps in all.
        button->addTarget(self, action, kit::UIControlEvents::touchDown);
        // A touch the system cancels ends the repeat like a release.
        button->addTarget(self, "buttonUp:",
                          kit::UIControlEvents::touchUpInside | kit::UIControlEvents::touchUpOutside |
                              kit::UIControlEvents::touchCancel);
    }
    if (auto count = lbl_count.lock()) count->setText(kOne);
    if (auto low = lbl_count_min.lock()) low->setText(kOne);
    if (auto high = lbl_count_max.lock()) high->setText(StringExt::persianDigits(std::to_string(bound)));
    if (auto low = lbl_count_min.lock()) low->setFont(UIFontExt::customSize(16));
    if (auto count = lbl_count.lock()) count->setFont(UIFontExt::customSize(21));
    if (auto high = lbl_count_max.lock()) high->setFont(UIFontExt::customSize(16));
}

void ChooseCountViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    CartPopupBar::addCloseBar(*this, kBarTitle);
}

// The unit is what the cart will charge: a chosen variation's own price, else the product's.
void ChooseCountViewController::CalculateTotal() {
    // Without a product the unit is 0, and so is the total. A count of 3 at a unit of 50000 hands
    // 150000 to formatPrice.
    const std::int64_t unit = Product ? ShoppingCart::unitPrice(*Product) : 0;
    if (auto price = lbl_price.lock()) price->setText(formatPrice(saturating::mul(selectedCount, unit)));
    if (auto count = lbl_count.lock())
        count->setText(StringExt::persianDigits(std::to_string(selectedCount)));
}

// The slider moves continuously, so a thumb at 3.9 counts as 3. If the slider is gone, the count
// stays and only the labels are redrawn.
void ChooseCountViewController::sliderValueChange() {
    if (auto bar = slider.lock()) selectedCount = wholeCount(bar->value());
    CalculateTotal();
}

void ChooseCountViewController::step(Step direction) {
    if (auto bar = slider.lock()) {
        bar->setValue(bar->value() + (direction == Step::up ? 1.0f : -1.0f), false);
        selectedCount = wholeCount(bar->value());
    }
    CalculateTotal();
}

void ChooseCountViewController::Btn_increase(const Sender&) {
    step(Step::up);
}

void ChooseCountViewController::Btn_decrease(const Sender&) {
    step(Step::down);
}

void ChooseCountViewController::startRepeat(Step direction) {
    // Ends a running repeat before its pointer is overwritten. With both buttons held, the first
    // timer would otherwise go on ticking with nothing left to stop it.
    stopRepeat();
    // The timer's callback holds the popup weakly, so a running repeat does not keep it alive.
    std::weak_ptr<ChooseCountViewController> weak = sharedAs<ChooseCountViewController>();
    timerForRepeatingDecreaseAndIncrease =
        kit::Timer::scheduledTimer(kRepeatSeconds, true, [weak, direction](kit::Timer&) {
            if (auto self = weak.lock()) self->step(direction);
        });
}

// The pointer stays set after the timer is invalidated, so the null check only covers a popup
// where no button was ever held.
void ChooseCountViewController::stopRepeat() {
    if (timerForRepeatingDecreaseAndIncrease) timerForRepeatingDecreaseAndIncrease->invalidate();
}

void ChooseCountViewController::Btn_increase_long(const Sender&) {
    startRepeat(Step::up);
}

void ChooseCountViewController::Btn_decrease_long(const Sender&) {
    startRepeat(Step::down);
}

void ChooseCountViewController::buttonUp(const Sender&) {
    stopRepeat();
}

void ChooseCountViewController::btn_addToCart_(const Sender&) {
    if (!Product) return;
    // The quantity is stored before the cart is called, because confirmAddedProduct passes the
    // whole product and the count travels inside it.
    Product->quantity = selectedCount;
    auto button = btn_addToCart.lock();
    // The indicator starts here, and each way out of the two confirm methods has to remove it from
    // the same button.
    UIViewExt::showActivityIndicatory(button, false, false,
                                      UIColorExt::color(UIColorExt::my::priceColor, "FF"), false, false);
    if (ChangeCount) {
        confirmChangedCount(button);
    } else {
        confirmAddedProduct(button);
    }
}

void ChooseCountViewController::confirmChangedCount(const std::shared_ptr<kit::UIButton>& button) {
    auto self = sharedAs<ChooseCountViewController>();
    // The cart never answers for a line it does not hold, so the popup closes at once then.
    if (!cartHoldsLine(Product->id, Product->variation_id)) {
        UIViewExt::deleteActivityIndicatory(button);
        CloseMe();
        return;
    }
    // The callback holds self strongly, so the popup lives until the cart has answered and can
    // then close itself.
    ShoppingCart::shared().setItemQuantity(Product->id, Product->variation_id, selectedCount, true,
                                           [self, button] {
                                               UIViewExt::deleteActivityIndicatory(button);
                                               self->CloseMe();
                                           });
}

// Success closes the popup. Failure only removes the indicator and shows the message, so the popup
// stays open with its count, and that callback needs the button alone.
void ChooseCountViewController::confirmAddedProduct(const std::shared_ptr<kit::UIButton>& button) {
    auto self = sharedAs<ChooseCountViewController>();
    ShoppingCart::shared().addProductToCart(
        *Product,
        [self, button](const std::string&) {
            UIViewExt::deleteActivityIndicatory(button);
            self->CloseMe();
        },
        [button](const std::string& message) {
            UIViewExt::deleteActivityIndicatory(button);
            GlobalFunctions::showWarningWhistle(message);
        });
}

void ChooseCountViewController::btn_closePanel(const Sender&) {
    stopRepeat();
    dismiss(true);
}

// The parent's overlay goes only once the dismissal has finished. The completion holds self
// strongly because it still reads ParentViewController at that point.
void ChooseCountViewController::CloseMe() {
    DismisKeyboard();
    stopRepeat();
    auto self = sharedAs<ChooseCountViewController>();
    dismiss(true, [self] {
        if (auto parent = self->ParentViewController.lock()) UIViewExt::deleteOverlay(parent->view());
    });
}

int ChooseCountViewController::numberOfComponents(const std::shared_ptr<kit::UIPickerView>&) {
    return 1;
}

// The picker counts rows in int while the bound has 64 bits, so a larger bound is cut to the
// greatest int before the cast.
int ChooseCountViewController::numberOfRowsInComponent(const std::shared_ptr<kit::UIPickerView>&, int) {
    const std::int64_t bound = countBound();
    constexpr std::int64_t kMostRows = std::numeric_limits<int>::max();
    return static_cast<int>(bound < kMostRows ? bound : kMostRows);
}

std::optional<std::string> ChooseCountViewController::titleForRow(const std::shared_ptr<kit::UIPickerView>&,
                                                                  int row, int) {
    // Rows start at 0 and counts at 1, so row 0 reads "1". Widening first keeps the addition from
    // overflowing at the greatest int.
    return std::to_string(static_cast<std::int64_t>(row) + 1);
}

// Applies the same offset as titleForRow, so picking row 4 selects 5. The two must change
// together.
void ChooseCountViewController::didSelectRow(const std::shared_ptr<kit::UIPickerView>&, int row, int) {
    selectedCount = static_cast<std::int64_t>(row) + 1;
    CalculateTotal();
}

}  // namespace app
