/*
 * Loads the shipping or payment methods, lists them in one table and puts the tapped one into the
 * shared cart. The field shippingMethodOrPaymentMethod decides which: the load, row count, row
 * height, cells and taps read it, so it must be set before viewDidLoad and left alone afterwards.
 * A reply is stored through a setter, which also ends the spinner, and reloadData then makes the
 * table ask for its rows. A failed load goes to scheduleRetry, where both kinds share one counter.
 */
#include "checkout/ShippingMethodsTable.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "cart/ShoppingCart.h"
#include "checkout/MethodsCell.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "foundation/Timer.h"
#include "models/CustomerModel.h"
#include "services/IconFont.h"
#include "services/ImageLoader.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

// Both identifiers are used twice, by registerScene for the prototypes and by cellForRow to ask
// for a cell, so the two places have to agree.
constexpr const char* kShippingCell = "reuseEachShippingMethodCell";
constexpr const char* kPaymentCell = "reuseEachMethodCell";
constexpr const char* kReviewTitle = "پرداخت در محل";
constexpr const char* kReviewDescription = "Cash On Delivery پرداخت وجه سفارش هنگام تحویل کالا درب منزل";
constexpr int kShippingGlyph = 118;
constexpr kit::CGFloat kShippingRowHeight = 50;
constexpr kit::CGFloat kEstimatedRowHeight = 120;
// The highest value of retry that still schedules another load.
constexpr int kLastRetry = 3;

// The parameter is an unsigned char because tolower is undefined for negative values other than
// EOF, which a plain char above 127 can turn into. It works byte by byte on its own copy of the
// text.
std::string lowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Guards both lists: an unset list has no valid row, and with two entries rows 0 and 1 pass while
// 2 fails.
template <class Record>
bool inRange(const std::optional<std::vector<Record>>& list, int row) {
    return list && row >= 0 && static_cast<std::size_t>(row) < list->size();
}

}  // namespace

ShippingMethodsTable::ShippingMethodsTable() = default;
ShippingMethodsTable::ShippingMethodsTable(const kit::Coder& coder) : kit::UITableViewController(coder) {}

void ShippingMethodsTable::postInit() {
    kit::UITableViewController::postInit();
    // These names match the ones scheduleRetry gives its timer.
    registerAction("BindShippings", [this](const Sender&) { BindShippings(); });
    registerAction("BindPayments", [this](const Sender&) { BindPayments(); });
}

// Stores an empty list too, which stays distinct from the unset state before a reply. It does not
// redraw the rows; the caller follows with reloadData.
void ShippingMethodsTable::setShippingMethods(std::vector<OrderDetailsModel::ShippingLines> methods) {
    ShippingMethods_ = std::move(methods);
    methodsDidChange();
}

void ShippingMethodsTable::setPaymentsMethods(std::vector<OrderDetailsModel::PaymentDetails> methods) {
    PaymentsMethods_ = std::move(methods);
    methodsDidChange();
}

// Brings back the separators that viewDidLoad switched off, so that a table still waiting for its
// methods shows no lines.
void ShippingMethodsTable::methodsDidChange() {
    if (auto table = tableView()) table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::singleLine);
    UIViewExt::deleteActivityIndicatory(view());
}

void ShippingMethodsTable::viewDidLoad() {
    kit::UITableViewController::viewDidLoad();
    if (auto table = tableView()) {
        auto self = sharedAs<ShippingMethodsTable>();
        table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
        table->setEstimatedRowHeight(kEstimatedRowHeight);
        table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::none);
        table->setTableFooterView(kit::make<kit::UIView>(kit::CGRect{0, 0, 0, 0}));
    }
    // The spinner must be up before the load starts: BindPayments can finish at once with the
    // local method and take it off, and a spinner added afterwards would stay.
    UIViewExt::showActivityIndicatory(view(), false, false, std::nullopt, true, true);
    if (shippingMethodOrPaymentMethod == VCType::shippingMethods) {
        BindShippings();
    } else {
        BindPayments();
    }
}

// retry starts at 1 and is raised before it sets the wait: 1 becomes 2 and waits 4 seconds, the
// next failures give 3 and 6, then 4 and 8. After that 4 is above kLastRetry and the result is
// false. Nothing in this class sets the counter back after a success.
bool ShippingMethodsTable::scheduleRetry(void (ShippingMethodsTable::*loader)()) {
    if (retry > kLastRetry) return false;
    retry += 1;
    // The timer holds the list, so a retry still runs for a list the shopper has left.
    auto self = sharedAs<ShippingMethodsTable>();
    const char* name = loader == &ShippingMethodsTable::BindShippings ? "BindShippings" : "BindPayments";
    kit::Timer::scheduledTimer(
        retry * 2.0, self, name, [self, loader](kit::Timer&) { ((*self).*loader)(); }, {}, false);
    return true;
}

// The callbacks hold the list by shared pointer, so a reply that comes after the shopper has left
// it still updates noShipping in the cart.
void ShippingMethodsTable::BindShippings() {
    auto self = sharedAs<ShippingMethodsTable>();
    OrderDetailsModel::getShippingMethods(
        [self](const std::vector<OrderDetailsModel::ShippingLines>& methods) {
            self->setShippingMethods(methods);
            UIViewExt::deleteActivityIndicatory(self->view());
            // Every load decides afresh, so a later cart with methods is not let through without one.
            ShoppingCart::shared().noShipping = methods.empty();
            // The flag is set before this call, so the payment step pushed by it finds the cart
            // already marked.
            if (methods.empty()) self->showNoShipping();
            if (auto table = self->tableView()) table->reloadData();
        },
        [self](const std::string&) { self->scheduleRetry(&ShippingMethodsTable::BindShippings); });
}

// Does nothing when the list has no storyboard or is not inside a navigation controller; the table
// is then just empty.
void ShippingMethodsTable::showNoShipping() {
    const auto& board = storyboard();
    auto navigation = navigationController();
    if (!board || !navigation) return;
    if (auto payment = board->instantiateViewController("ChoosePaymentMethodVC"))
        navigation->pushViewController(payment, true);
}

OrderDetailsModel::PaymentDetails ShippingMethodsTable::reviewPaymentMethod() {
    OrderDetailsModel::PaymentDetails method;
    // Both id fields carry the same marker, so a check on either one recognises the method.
    method.method_id = kReviewMethodId;
    method.id = kReviewMethodId;
    method.method_title = kit::localized(kReviewTitle);
    method.method_description = kit::localized(kReviewDescription);
    method.method_icon = GlobalVariables::shared().ShopSetting.ReviewPaymentIcon;
    method.paid = false;
    return method;
}

// The customer's e-mail is lowered but the setting is compared as stored, so the setting has to be
// in lower case. Without the empty test, a customer without an e-mail would match an empty
// setting.
bool ShippingMethodsTable::isReviewAccount(const std::string& email) {
    const auto& reviewEmail = GlobalVariables::shared().ShopSetting.ReviewAccountEmail;
    return !reviewEmail.empty() && lowercased(email) == reviewEmail;
}

// The local method is listed at once, without asking the shop. For other customers a failed load
// takes the spinner off before the next try is scheduled, so the table waits without one.
void ShippingMethodsTable::BindPayments() {
    if (isReviewAccount(currentCustomer().email)) {
        setPaymentsMethods({reviewPaymentMethod()});
        if (auto table = tableView()) table->reloadData();
        UIViewExt::deleteActivityIndicatory(view());
        return;
    }
    auto self = sharedAs<ShippingMethodsTable>();
    OrderDetailsModel::getPaymentMethods(
        [self](const std::vector<OrderDetailsModel::PaymentDetails>& methods) {
            self->setPaymentsMethods(methods);
            if (auto table = self->tableView()) table->reloadData();
            UIViewExt::deleteActivityIndicatory(self->view());
        },
        [self](const std::string&) {
            UIViewExt::deleteActivityIndicatory(self->view());
            self->scheduleRetry(&ShippingMethodsTable::BindPayments);
        });
}

int ShippingMethodsTable::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    return 1;
}

// An unset list counts as no rows, so the table may ask before a reply has come.
int ShippingMethodsTable::numberOfRows(const std::shared_ptr<kit::UITableView>&, int) {
    if (shippingMethodOrPaymentMethod == VCType::shippingMethods)
        return ShippingMethods_ ? static_cast<int>(ShippingMethods_->size()) : 0;
    return PaymentsMethods_ ? static_cast<int>(PaymentsMethods_->size()) : 0;
}

// Shipping rows have a fixed height; payment rows grow with the description, which cellForRow lets
// wrap over as many lines as it needs.
std::optional<kit::CGFloat> ShippingMethodsTable::heightForRow(const std::shared_ptr<kit::UITableView>&,
                                                               const kit::IndexPath&) {
    if (shippingMethodOrPaymentMethod == VCType::shippingMethods) return kShippingRowHeight;
    return kit::UITableView::automaticDimension;
}

// The kind picks the prototype and then the list to read. A row outside that list gives back a
// cell with its selection colour but no new texts or icon.
std::shared_ptr<kit::UITableViewCell> ShippingMethodsTable::cellForRow(
    const std::shared_ptr<kit::UITableView>& tableView, const kit::IndexPath& indexPath) {
    auto selected = kit::make<kit::UIView>(kit::CGRect{0, 0, 0, 0});
    selected->setBackgroundColor(UIColorExt::color(UIColorExt::my::yellowgreen));
    const bool shipping = shippingMethodOrPaymentMethod == VCType::shippingMethods;
    auto cell = std::dynamic_pointer_cast<MethodsCell>(
        tableView->dequeueReusableCell(shipping ? kShippingCell : kPaymentCell));
    if (!cell) return kit::make<kit::UITableViewCell>();
    if (shipping && inRange(ShippingMethods_, indexPath.row)) {
        const auto& method = (*ShippingMethods_)[static_cast<std::size_t>(indexPath.row)];
        if (auto title = cell->lbl_title.lock()) title->setText(method.label);
        if (auto price = cell->lbl_price.lock()) {
            // total is text, so "25000" is read as the number 25000 before it is formatted as a
            // price.
            price->setText(formatPrice(StringExt::toInt(method.total)));
            price->setHidden(false);
        }
        if (auto icon = cell->img_icon.lock()) {
            icon->setImage(kit::IconFont::image(kShippingGlyph, {30, 30}, kit::UIColor::darkGray()));
            icon->setContentMode(kit::UIViewContentMode::scaleAspectFit);
        }
    } else if (!shipping && inRange(PaymentsMethods_, indexPath.row)) {
        const auto& method = (*PaymentsMethods_)[static_cast<std::size_t>(indexPath.row)];
        if (auto title = cell->lbl_title.lock()) title->setText(method.method_title);
        if (auto price = cell->lbl_price.lock()) price->setHidden(true);
        if (auto icon = cell->img_icon.lock()) {
            icon->setHidden(false);
            kit::ImageLoader::shared().setImage(icon, method.method_icon, UIImageExt::PlaceHolder());
        }
        if (auto desc = cell->lbl_desc.lock()) {
            desc->setText(method.method_description);
            desc->setLineBreakMode(kit::NSLineBreakMode::byWordWrapping);
            desc->setNumberOfLines(0);
        }
    }
    cell->setSelectedBackgroundView(selected);
    return cell;
}

// A row outside the loaded list leaves the cart as it was. Shipping goes through the cart's
// setter, while payment is assigned to its field.
void ShippingMethodsTable::didSelectRow(const std::shared_ptr<kit::UITableView>&,
                                        const kit::IndexPath& indexPath) {
    if (shippingMethodOrPaymentMethod == VCType::shippingMethods) {
        if (inRange(ShippingMethods_, indexPath.row))
            ShoppingCart::shared().setShipping((*ShippingMethods_)[static_cast<std::size_t>(indexPath.row)]);
    } else if (inRange(PaymentsMethods_, indexPath.row)) {
        ShoppingCart::shared().Payment = (*PaymentsMethods_)[static_cast<std::size_t>(indexPath.row)];
    }
}

void ShippingMethodsTable::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, "ShippingMethodsTable")) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, "ShippingMethodsTable", [] {
        auto list = kit::make<ShippingMethodsTable>(kit::Coder{});
        kit::setSceneViews(*list, {[](kit::UIViewController&) -> std::shared_ptr<kit::UIView> {
                                       auto table = kit::make<kit::UITableView>(kit::CGRect{0, 0, 375, 300});
                                       // Both prototypes are registered because the kind is chosen
                                       // after the list has been made.
                                       for (const char* identifier : {kShippingCell, kPaymentCell}) {
                                           // The builder captures its own copy of the identifier,
                                           // since it can run after the loop variable is gone.
                                           const std::string reuse(identifier);
                                           table->registerNib(
                                               [reuse] { return MethodsCell::makePrototype(reuse); }, reuse);
                                       }
                                       return table;
                                   },
                                   {}});
        return std::static_pointer_cast<kit::UIViewController>(list);
    });
}

}  // namespace app
