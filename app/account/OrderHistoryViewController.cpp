#include "account/OrderHistoryViewController.h"

#include <cmath>
#include <string>

#include "account/OrderHistoryCells.h"
#include "core/FeedbackModel.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "net/URL.h"
#include "ui/MainStoryboard.h"
#include "ui/UITableViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/SceneViews.h"
#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableView.h"

namespace app {

namespace {

constexpr const char* kBindOrders = "BindOrders";
constexpr const char* kRepay = "btn_Repay:";
constexpr const char* kOrdersKey = "orders";
constexpr const char* kPending = "pending";

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto table = kit::make<kit::UITableView>(kit::UIScreen::main().bounds(), kit::UITableViewStyle::plain);
    table->registerNib(OrderItemHeaderTableCell::makePrototype, OrderItemHeaderTableCell::kReuseIdentifier);
    table->registerNib(OrderItemTableCell::makePrototype, OrderItemTableCell::kReuseIdentifier);
    table->registerNib(OrderItemFooterTableCell::makePrototype, OrderItemFooterTableCell::kReuseIdentifier);
    return table;
}

bool isWebAddress(const std::string& address) {
    const auto url = kit::URL::parse(address);
    return url && url->isWeb();
}

void setFontIfPresent(kit::UILabel& label, kit::CGFloat size) {
    if (auto font = kit::UIFont::named("IRANSans", size)) label.setFont(font);
}

}  // namespace

OrderHistoryViewController::OrderHistoryViewController() = default;
OrderHistoryViewController::OrderHistoryViewController(kit::UITableViewStyle style)
    : MyUITableViewController(style) {}
OrderHistoryViewController::OrderHistoryViewController(const kit::Coder& coder)
    : MyUITableViewController(coder) {}

void OrderHistoryViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kIdentifier)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kIdentifier, [] {
        auto screen = kit::make<OrderHistoryViewController>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, {}});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
}

void OrderHistoryViewController::postInit() {
    MyUITableViewController::postInit();
    registerAction(kBindOrders, [this](const kit::Object::Sender&) { BindOrders(); });
    registerAction(kRepay, [this](const kit::Object::Sender& sender) {
        btn_Repay(std::dynamic_pointer_cast<kit::UIButton>(sender));
    });
}

void OrderHistoryViewController::viewDidLoad() {
    MyUITableViewController::viewDidLoad();
    refreshControll = kit::make<kit::UIRefreshControl>();
    refreshControll->addTarget(sharedAs<kit::Object>(), kBindOrders, kit::UIControlEvents::valueChanged);
    auto table = tableView();
    if (table) table->addSubview(refreshControll);
    BindOrders();
    if (table) table->setTableFooterView(kit::make<kit::UIView>(kit::CGRect{0, 0, 0, 0}));
}

void OrderHistoryViewController::viewWillAppear(bool animated) {
    MyUITableViewController::viewWillAppear(animated);
    navigationItem()->setTitle(kit::localized("تاریخچه سفارشات"));
}

// Each reply replaces the list, so of two pulls in flight the later reply decides what shows.
void OrderHistoryViewController::BindOrders() {
    auto self = sharedAs<OrderHistoryViewController>();
    if (!self) return;
    UIViewExt::showActivityIndicatory(view());
    const std::string url = fullURL(GlobalVariables::Addresses::CustomerURL) + "/" +
                            std::to_string(currentCustomer().id) + "/orders";
    FeedbackModel::shared().getRequest(
        url, {}, kit::ParameterEncoding::queryString,
        [self](const kit::JSON& reply) { self->ordersArrived(reply); },
        [self](const std::string&) { self->loadEnded(); });
}

void OrderHistoryViewController::ordersArrived(const kit::JSON& reply) {
    Orders = OrdersModel::listFromJSON(reply[kOrdersKey]);
    if (auto table = tableView()) table->reloadData();
    loadEnded();
}

void OrderHistoryViewController::loadEnded() {
    UIViewExt::deleteActivityIndicatory(view());
    if (refreshControll) refreshControll->endRefreshing();
}

std::shared_ptr<OrdersModel> OrderHistoryViewController::orderAt(int section) const {
    if (section < 0 || section >= static_cast<int>(Orders.size())) return nullptr;
    return Orders[static_cast<std::size_t>(section)];
}

const OrderDetailsModel::LineItems* OrderHistoryViewController::lineAt(
    const kit::IndexPath& indexPath) const {
    auto order = orderAt(indexPath.section);
    if (!order || indexPath.row < 0 || indexPath.row >= static_cast<int>(order->line_items.size()))
        return nullptr;
    return &order->line_items[static_cast<std::size_t>(indexPath.row)];
}

int OrderHistoryViewController::numberOfSections(const std::shared_ptr<kit::UITableView>& table) {
    if (Orders.empty()) {
        UITableViewExt::AddEmptyBackground(*table, kit::localized("شما سفارشی نداشته اید"), 0);
        return 0;
    }
    table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::singleLine);
    table->setBackgroundView(nullptr);
    return static_cast<int>(Orders.size());
}

int OrderHistoryViewController::numberOfRows(const std::shared_ptr<kit::UITableView>&, int section) {
    auto order = orderAt(section);
    return order ? static_cast<int>(order->line_items.size()) : 0;
}

std::shared_ptr<kit::UIView> OrderHistoryViewController::viewForHeader(
    const std::shared_ptr<kit::UITableView>& table, int section) {
    auto cell = table->dequeueReusableCell(OrderItemHeaderTableCell::kReuseIdentifier);
    auto header = std::dynamic_pointer_cast<OrderItemHeaderTableCell>(cell);
    auto order = orderAt(section);
    if (!header || !order) return cell;
    if (auto label = header->lbl_orderId.lock()) label->setText("سفارش شماره : " + std::to_string(order->id));
    if (auto label = header->lbl_date.lock()) label->setText(StringExt::persianDateTime(order->created_at));
    return cell;
}

std::string OrderHistoryViewController::countText(const OrderDetailsModel::LineItems& line) {
    const auto files = line.download_files.size();
    if (files == 0) return "تعداد : " + std::to_string(line.quantity);
    return std::string("دانلود فایل ") + (files == 1 ? "" : " ها") + " ";
}

std::shared_ptr<kit::UITableViewCell> OrderHistoryViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCell(OrderItemTableCell::kReuseIdentifier);
    auto row = std::dynamic_pointer_cast<OrderItemTableCell>(cell);
    const auto* line = lineAt(indexPath);
    if (!row || !line) return cell;
    if (auto title = row->lbl_title.lock()) title->setText(line->name);
    if (auto count = row->lbl_count.lock()) {
        count->setText(countText(*line));
        setFontIfPresent(*count, line->download_files.empty() ? 9 : 14);
    }
    return cell;
}

std::string OrderHistoryViewController::totalText(const std::string& total) {
    const double value = StringExt::toDouble(total);
    if (value == 0 || !std::isfinite(value)) return "-";
    return formatPrice(StringExt::wholePart(value));
}

std::string OrderHistoryViewController::titleOrDash(const std::string& title) {
    return title.empty() ? "-" : title;
}

std::shared_ptr<kit::UIView> OrderHistoryViewController::viewForFooter(
    const std::shared_ptr<kit::UITableView>& table, int section) {
    auto cell = table->dequeueReusableCell(OrderItemFooterTableCell::kReuseIdentifier);
    auto footer = std::dynamic_pointer_cast<OrderItemFooterTableCell>(cell);
    auto order = orderAt(section);
    if (!footer || !order) return cell;
    if (auto label = footer->lbl_status.lock()) label->setText(order->statusTitle());
    if (auto label = footer->lbl_finalPrice.lock()) label->setText(totalText(order->total));
    if (auto label = footer->lbl_shippingType.lock())
        label->setText(titleOrDash(order->payment_details.method_title));
    if (auto label = footer->lbl_deliverType.lock()) label->setText(titleOrDash(order->shipping_methods));
    if (auto label = footer->lbl_address.lock())
        label->setText(order->billing_address ? address(*order->billing_address)
                                              : address(BillingAddressModel{}));
    if (auto repay = footer->btn_repay.lock()) {
        const bool pending = order->status == kPending;
        repay->setHidden(!pending);
        repay->setTag(section);
        if (pending) repay->addTarget(sharedAs<kit::Object>(), kRepay, kit::UIControlEvents::touchUpInside);
    }
    return cell;
}

std::optional<kit::CGFloat> OrderHistoryViewController::heightForFooter(
    const std::shared_ptr<kit::UITableView>&, int) {
    return kFooterHeight;
}

// A tag outside the list, or a reply whose address is not a web address, leaves the screen as it was.
void OrderHistoryViewController::btn_Repay(const std::shared_ptr<kit::UIButton>& sender) {
    if (!sender) return;
    auto order = orderAt(static_cast<int>(sender->tag()));
    auto self = sharedAs<OrderHistoryViewController>();
    if (!order || !self) return;
    UIViewExt::showActivityIndicatory(sender);
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::OrderPaymentURL),
        kit::JSON::object({{"order_id", std::to_string(order->id)}}), kit::ParameterEncoding::form,
        [self, order, sender](const kit::JSON& reply) {
            UIViewExt::deleteActivityIndicatory(sender);
            self->repayArrived(order, reply);
        },
        [sender](const std::string&) { UIViewExt::deleteActivityIndicatory(sender); });
}

void OrderHistoryViewController::repayArrived(const std::shared_ptr<OrdersModel>& order,
                                              const kit::JSON& reply) {
    if (!reply["success"].boolValue()) return;
    const std::string payURL = reply["data"]["pay_url"].stringValue();
    if (!isWebAddress(payURL)) return;
    order->myOrderPaymenturl = payURL;
    currentCustomer().lastOrderId = order->id;
    currentCustomer().save();
    kit::UIApplication::shared().open(order->myOrderPaymenturl);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void OrderHistoryViewController::didSelectRow(const std::shared_ptr<kit::UITableView>&,
                                              const kit::IndexPath& indexPath) {
    const auto* line = lineAt(indexPath);
    if (line && !line->download_files.empty()) CreateDownloadsLink(indexPath);
}

}  // namespace app
