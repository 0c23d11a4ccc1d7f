// The quick-cart panel of the category browser: the total bar, the cart lines with their row actions, the
// blur, opening and closing, and the way to the cart tab.
#include <string>

#include "cart/SaturatingMath.h"
#include "cart/ShoppingCart.h"
#include "catalogue/CategoriesV3ViewController.h"
#include "catalogue/QuickCartTableViewCell.h"
#include "core/Formatters.h"
#include "core/RawValue.h"
#include "ui/UIColorExt.h"
#include "ui/UITableViewExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIBlurEffect.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewRowAction.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewAnimation.h"

namespace app {

namespace {

using UIColorExt::color;
using UIColorExt::my;

// Has to match the string registered in postInit; the total bar and the blur both send it.
constexpr const char* kShowMoreCart = "ShowMoreCart:";
constexpr const char* kCountPrefix = "تعداد : ";
constexpr kit::TimeInterval kSlide = 0.3;

// What the cart charges for a line: a chosen variation at its own price.
std::int64_t lineAmount(const ProductsModel& line) {
    // A unit price of 50000 and a quantity of 3 give 150000. The saturating product stays at the
    // limit of the type instead of wrapping round.
    return saturating::mul(ShoppingCart::unitPrice(line), line.quantity);
}

bool collapsed(const std::shared_ptr<kit::NSLayoutConstraint>& height) {
    // The exact comparison works because this class gives the constant just two values, kCollapsed
    // and kExpanded. A drag moves the panel's centre and leaves the constant alone.
    return !height || height->constant() == CategoriesV3ViewController::kCollapsed;
}

}  // namespace

void CategoriesV3ViewController::BindEvents() {
    std::weak_ptr<CategoriesV3ViewController> weak = sharedAs<CategoriesV3ViewController>();
    // The observer holds the screen weakly, so the notification centre does not keep a closed
    // screen alive. It is registered in viewDidLoad, so cart changes reach the total bar even
    // while the categories are loading.
    cartToken_ = kit::NotificationCenter::defaultCenter().addObserver(
        std::string(rawValue(ShoppingCart::EventsName::UpdateItems)), [weak](const kit::Notification&) {
            if (auto self = weak.lock()) self->UpdateTotal();
        });
}

void CategoriesV3ViewController::UpdateTotal() {
    // The count is of cart lines, not pieces: two lines of five pieces each give 2. The cart's
    // Total is shown as it stands, without calling calculateTotal here.
    BindCartViewWithTotal(0, static_cast<std::int64_t>(ShoppingCart::shared().CartItems().size()));
}

// The amount is always the cart's Total, whatever the first value says.
void CategoriesV3ViewController::BindCartViewWithTotal(std::int64_t, std::int64_t count) {
    if (auto bar = pn_TotalCheckoutContainer.lock()) {
        UIViewExt::roundCorners(*bar, 5);
        bar->setBackgroundColor(color(my::whitedark));
    }
    auto caption = btn_TotalCheckout.lock();
    auto amount = btn_TotalPrice.lock();
    if (caption) caption->setTitleColor(color(my::black), kit::UIControlState::normal);
    if (amount) amount->setTitleColor(color(my::priceColor), kit::UIControlState::normal);
    // Both titles are set on each call, so emptying the cart also clears an amount shown earlier.
    const bool any = count > 0;
    if (caption)
        caption->setTitle(std::string(any ? "تکمیل سفارش" : "شما سفارشی نداده اید"),
                          kit::UIControlState::normal);
    if (amount)
        amount->setTitle(any ? formatPrice(ShoppingCart::shared().Total) : std::string(),
                         kit::UIControlState::normal);
}

// Meant to run once, because each run adds new tap recognizers and another blur view. The test of
// viewControllers_ in childrenArrived keeps later replies from getting here once the pages exist.
void CategoriesV3ViewController::setupPanel() {
    auto self = sharedAs<CategoriesV3ViewController>();
    if (auto table = myTable.lock()) {
        table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
    }
    view()->setBackgroundColor(kit::HexColor::color("#FDFFFC"));
    auto target = sharedAs<kit::Object>();
    // The bar gets its tap action only here, after the categories have arrived, so until then a
    // tap on it does not open the cart.
    if (auto bar = pn_TotalCheckoutContainer.lock())
        bar->addGestureRecognizer(kit::make<kit::UITapGestureRecognizer>(target, kShowMoreCart));
    auto panel = pn_CartViewController.lock();
    if (panel) UIViewExt::roundCorners(*panel);
    if (auto checkout = btn_checkOut.lock()) checkout->setBackgroundColor(color(my::priceColor));
    // Has to come before the binding, which shows the cart's Total.
    ShoppingCart::shared().calculateTotal();
    BindCartViewWithTotal(ShoppingCart::shared().FinalPrice,
                          static_cast<std::int64_t>(ShoppingCart::shared().CartItems().size()));
    blurView = kit::make<kit::UIVisualEffectView>(kit::make<kit::UIBlurEffect>(kit::UIBlurEffectStyle::dark));
    blurView->setFrame(view()->bounds());
    // Starts invisible, and in UIKit a view at alpha 0 takes no touches, so the pages below stay
    // usable while the cart is closed.
    blurView->setAlpha(0);
    // Placed just below the panel, so the blur covers the pages and the strip but not the cart
    // itself.
    if (panel) view()->insertSubviewBelow(blurView, panel);
    // With the cart open, a tap outside the panel lands on the blur and closes it through the same
    // toggle.
    blurView->addGestureRecognizer(kit::make<kit::UITapGestureRecognizer>(target, kShowMoreCart));
}

// The panel's frame follows its height constant: collapsed shows the total bar, expanded the whole panel.
void CategoriesV3ViewController::placePanel() {
    auto panel = pn_CartViewController.lock();
    auto height = con_cartViewVontainer_height.lock();
    if (!panel || !height) return;
    auto frame = panel->frame();
    // In a view 700 high, collapsed gives y = 700 - (300 - 240) = 640 and expanded gives y = 700 -
    // 300 = 400. Only y changes; the height of the frame stays as it is.
    frame.origin.y = view()->bounds().size.height - (frame.size.height + height->constant());
    panel->setFrame(frame);
}

// Works as a toggle: an open panel is closed and a closed one opened. The lines are reloaded
// first, so an opening panel shows the cart as it is now.
void CategoriesV3ViewController::ShowMoreCart(const kit::Object::Sender&) {
    if (auto table = myTable.lock()) table->reloadData();
    auto height = con_cartViewVontainer_height.lock();
    if (!height) return;
    auto self = sharedAs<CategoriesV3ViewController>();
    if (!collapsed(height)) {
        // Set before the animation starts, because placePanel reads the constant inside the block
        // to find where the panel slides to.
        height->setConstant(kCollapsed);
        kit::UIViewAnimation::animate(
            kSlide,
            [self] {
                if (auto caption = self->btn_TotalCheckout.lock())
                    caption->setTransform(kit::CGAffineTransform::identity());
                if (self->blurView) self->blurView->setAlpha(0);
                self->placePanel();
                self->view()->layoutIfNeeded();
            },
            [self](bool) {
                // Shrunk only after the panel has closed, so the button's label grows from a tenth
                // to full size when the panel next opens.
                if (auto checkout = self->btn_checkOut.lock())
                    checkout->titleLabel()->setTransform(kit::CGAffineTransform::scale(0.1, 0.1));
                self->view()->layoutIfNeeded();
            });
        return;
    }
    height->setConstant(kExpanded);
    // The block holds the screen itself, not a weak pointer, so the screen lives until the
    // animation lets go of it.
    kit::UIViewAnimation::animate(kSlide, [self] {
        if (self->blurView) self->blurView->setAlpha(1);
        if (auto caption = self->btn_TotalCheckout.lock())
            caption->setTransform(kit::CGAffineTransform::scale(1.1, 1.1));
        if (auto checkout = self->btn_checkOut.lock())
            checkout->titleLabel()->setTransform(kit::CGAffineTransform::identity());
        self->placePanel();
        self->view()->layoutIfNeeded();
    });
}

// Only a downward drag of the open panel moves it; releasing it while moving down closes it.
void CategoriesV3ViewController::ShowLessWithGestureRecognizer(
    const std::shared_ptr<kit::UIPanGestureRecognizer>& recognizer) {
    auto height = con_cartViewVontainer_height.lock();
    if (!recognizer || !height || height->constant() != kExpanded) return;
    auto dragged = recognizer->view();
    // Velocity along y is positive when the finger moves down; a still or upward finger is
    // ignored.
    if (!dragged || recognizer->velocity(dragged).y <= 0) return;
    const auto state = recognizer->state();
    if (state == kit::UIGestureRecognizerState::began || state == kit::UIGestureRecognizerState::changed) {
        const auto moved = recognizer->translation(view());
        auto center = dragged->center();
        dragged->setCenter({center.x, center.y + moved.y});
        // Translation adds up from the start of the gesture, so it is set back to zero after each
        // step. Otherwise two moves of 10 would shift the panel by 10 and then 20, 30 in all
        // instead of 20.
        recognizer->setTranslation({0, 0}, view());
    } else if (state == kit::UIGestureRecognizerState::ended) {
        // The constant is still kExpanded here, so the toggle takes its closing branch. placePanel
        // then works out y anew, which discards the offset left by the drag.
        ShowMoreCart(nullptr);
    }
}

void CategoriesV3ViewController::btn_checkOutWithSender(const kit::Object::Sender&) {
    if (auto navigation = navigationController()) {
        for (const auto& screen : navigation->viewControllers()) {
            // Screens are matched by class name. If none on the stack matches, nothing is popped
            // and the notification below still goes out.
            if (screen->className() != "ExploreViewController") continue;
            navigation->popToViewController(screen, true);
            // Leaves the loop at once, as the pop may have changed the stack being walked.
            break;
        }
    }
    ShoppingCart::notify(ShoppingCart::EventsName::GoToCart);
}

int CategoriesV3ViewController::numberOfSections(const std::shared_ptr<kit::UITableView>& table) {
    if (!ShoppingCart::shared().CartItems().empty()) {
        table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::singleLine);
        // Takes away the empty-cart message that an earlier call may have put behind the rows.
        table->setBackgroundView(nullptr);
        return 1;
    }
    UITableViewExt::AddEmptyBackground(*table, "شما سفارشی نداده اید هنوز", 0);
    // No section at all for an empty cart, so just the background message shows.
    return 0;
}

int CategoriesV3ViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int) {
    return static_cast<int>(ShoppingCart::shared().CartItems().size());
}

std::shared_ptr<ProductsModel> CategoriesV3ViewController::lineAt(const kit::IndexPath& indexPath) const {
    const auto& lines = ShoppingCart::shared().CartItems();
    // An index path can outlive its line, for example when a row action fires after the cart has
    // shrunk. Such a row gives null, and the callers stop there.
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(lines.size())) return nullptr;
    return lines[static_cast<std::size_t>(indexPath.row)];
}

std::shared_ptr<kit::UITableViewCell> CategoriesV3ViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCell(QuickCartTableViewCell::kReuseIdentifier, indexPath);
    auto row = std::dynamic_pointer_cast<QuickCartTableViewCell>(cell);
    auto line = lineAt(indexPath);
    // If the cell is of another type or the line is gone, the cell goes back unbound, since the
    // table still needs one.
    if (!row || !line) return cell;
    auto title = row->lbl_title.lock();
    auto price = row->lbl_price.lock();
    auto count = row->lbl_count.lock();
    if (title) title->setText(line->title);
    if (price) price->setText(formatPrice(lineAmount(*line)));
    if (count) count->setText(kCountPrefix + formatNumber(line->quantity));
    if (count) count->setTextColor(color(my::black));
    if (title) title->setTextColor(color(my::black));
    if (price) price->setTextColor(color(my::priceColor));
    row->setTag(static_cast<int>(line->id));
    row->product_id = line->id;
    row->variation_id = line->variation_id;
    std::weak_ptr<CategoriesV3ViewController> weak = sharedAs<CategoriesV3ViewController>();
    // The screen's view tree holds the table and its cells, so a strong pointer here would form a
    // cycle.
    row->cb = [weak](int) {
        if (auto self = weak.lock()) self->reloadCart();
    };
    return cell;
}

void CategoriesV3ViewController::reloadCart() {
    auto table = myTable.lock();
    if (!table) return;
    // Leaves editing mode first, so that no row keeps its actions open over lines that may have
    // moved.
    table->setEditing(false, true);
    table->reloadData();
}

void CategoriesV3ViewController::commit(const std::shared_ptr<kit::UITableView>& table,
                                        kit::UITableViewCellEditingStyle, const kit::IndexPath& indexPath) {
    // The cart is not touched here; quantities change through the row actions, and this only draws
    // the row again.
    table->reloadRows({indexPath}, kit::UITableViewRowAnimation::right);
}

std::optional<kit::UITableViewDelegate::RowActions> CategoriesV3ViewController::editActionsForRowAt(
    const std::shared_ptr<kit::UITableView>&, const kit::IndexPath&) {
    std::weak_ptr<CategoriesV3ViewController> weak = sharedAs<CategoriesV3ViewController>();
    auto plus = kit::make<kit::UITableViewRowAction>(
        kit::UITableViewRowActionStyle::normal, "➕",
        [weak](const std::shared_ptr<kit::UITableViewRowAction>&, const kit::IndexPath& at) {
            if (auto self = weak.lock()) self->plusLine(at);
        });
    plus->setBackgroundColor(color(my::green));
    auto minus = kit::make<kit::UITableViewRowAction>(
        kit::UITableViewRowActionStyle::normal, "➖",
        [weak](const std::shared_ptr<kit::UITableViewRowAction>&, const kit::IndexPath& at) {
            if (auto self = weak.lock()) self->minusLine(at);
        });
    minus->setBackgroundColor(color(my::danger));
    return RowActions{plus, minus};
}

// The count shows Latin digits with the price beside it until the next reload.
void CategoriesV3ViewController::plusLine(const kit::IndexPath& indexPath) {
    auto line = lineAt(indexPath);
    if (!line) return;
    // Saturating, so a quantity at the top of the range stays there instead of turning negative.
    const std::int64_t next = saturating::add(line->quantity, 1);
    ShoppingCart::shared().setItemQuantity(line->id, line->variation_id, next, false);
    auto table = myTable.lock();
    // In UIKit a row that is not on screen has no cell. The cart has already been changed by then,
    // so only the text update is skipped.
    auto row =
        table ? std::dynamic_pointer_cast<QuickCartTableViewCell>(table->cellForRow(indexPath)) : nullptr;
    if (!row) return;
    auto count = row->lbl_count.lock();
    auto price = row->lbl_price.lock();
    // The price is worked out from the line after the cart call, and the count text below then
    // reads it back from the label.
    if (price) price->setText(formatPrice(lineAmount(*line)));
    if (count)
        count->setText(kCountPrefix + std::to_string(next) + "  " +
                       (price ? price->text().value_or("") : ""));
}

void CategoriesV3ViewController::minusLine(const kit::IndexPath& indexPath) {
    auto line = lineAt(indexPath);
    if (!line) return;
    auto table = myTable.lock();
    auto row =
        table ? std::dynamic_pointer_cast<QuickCartTableViewCell>(table->cellForRow(indexPath)) : nullptr;
    // A quantity of 3 gives 2 and updates the line; a quantity of 1 gives 0 and goes on to the
    // removal below.
    const std::int64_t next = saturating::sub(line->quantity, 1);
    if (next > 0) {
        ShoppingCart::shared().setItemQuantity(line->id, line->variation_id, next, false);
        if (row) {
            auto count = row->lbl_count.lock();
            auto price = row->lbl_price.lock();
            if (price) price->setText(formatPrice(lineAmount(*line)));
            if (count)
                count->setText(kCountPrefix + std::to_string(next) + "  " +
                               (price ? price->text().value_or("") : ""));
        }
        // Unlike plusLine, this reloads at once, so cellForRow binds the count and price again.
        if (table) table->reloadData();
        return;
    }
    // Shown until the removal calls back; the row itself stays in the table until then.
    if (row) UIViewExt::showActivityIndicatory(row);
    std::weak_ptr<CategoriesV3ViewController> weak = sharedAs<CategoriesV3ViewController>();
    // The callback may come after the screen has closed, so it checks both the screen and the
    // table before using them.
    ShoppingCart::shared().removeItem(line->id, line->variation_id, [weak, indexPath] {
        auto self = weak.lock();
        auto shown = self ? self->myTable.lock() : nullptr;
        if (!shown) return;
        // Cleared before the reload, because cells are reused and the indicator could otherwise
        // turn up on another line.
        if (auto cell = shown->cellForRow(indexPath)) UIViewExt::deleteActivityIndicatory(cell);
        self->reloadCart();
    });
}

}  // namespace app
