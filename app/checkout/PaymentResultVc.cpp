/*
 * Draws the outcome of a checkout from the order in model and then reads that order from the shop
 * again. viewDidLoad starts the reload through LoadOrder and lets showResult pick the paid or
 * unpaid look; fetchOrder swaps in the reloaded order and opens the download table when a free
 * line has files. btn_Repay opens a payment address and, if that takes the app out of the
 * foreground, has the order fetched and shown anew on return. The look, the table rows and the
 * repay request share model, so it must be set before the view loads.
 */
#include "checkout/PaymentResultVc.h"

#include <string>

#include "cart/ShoppingCart.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "net/URL.h"
#include "product/DownloadsDialog.h"
#include "services/IconFont.h"
#include "ui/UIApplicationExt.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIAppearance.h"
#include "uikit/UIApplication.h"

namespace app {

namespace {

constexpr const char* kFailed = "پرداخت ناموفق بود.";
constexpr const char* kSucceeded =
    "با موفقیت انجام شد. با تشکر از خرید شما. ما در حال رسیدگی به سفارش شما هستیم.";
constexpr const char* kOrderNumber = "شماره سفارش شما : ";
// These two identifiers must equal the ones the scene registers its prototypes under; otherwise
// cellForRow and viewForHeader have no cell of theirs to fill.
constexpr const char* kFileCell = "PaymentResultDownloadCell";
constexpr const char* kLineCell = "PaymentResultDownloadSectionCell";
constexpr int kSuccessGlyph = 61;
constexpr int kFailureGlyph = 62;
constexpr int kCloseGlyph = 63;

}  // namespace

PaymentResultVc::PaymentResultVc() = default;
PaymentResultVc::PaymentResultVc(const kit::Coder& coder) : MyUIViewController(coder) {}

void PaymentResultVc::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_close:", &PaymentResultVc::btn_close_);
    registerAction("btn_Repay:", &PaymentResultVc::btn_Repay);
    registerAction("CreateDownloadsLink:", &PaymentResultVc::CreateDownloadsLink);
}

// The base's view-loaded step is left out on purpose: this page has no menu button.
void PaymentResultVc::viewDidLoad() {
    presenterVC->dismiss(false);
    kit::appearance<kit::UILabel>().set("tintColor", [](kit::UILabel& label) {
        label.setTintColor(UIColorExt::color(UIColorExt::my::white));
    });
    auto close = btn_close.lock();
    if (close) {
        UIViewExt::roundCorners(*close);
        close->setBackgroundColor(UIColorExt::color(UIColorExt::my::whitedark, "44"));
        close->setImage(kit::IconFont::image(kCloseGlyph, {40, 40}, kit::UIColor::darkGray()),
                        kit::UIControlState::normal);
    }
    // The table stays out of sight until showDownloads has something to list. The zero-sized
    // footer keeps separators from being drawn for empty rows.
    if (auto table = tableView.lock()) {
        table->setHidden(true);
        table->setTableFooterView(kit::make<kit::UIView>(kit::CGRect{0, 0, 0, 0}));
    }
    // This reload keeps the look, so its reply does not redraw the page: the first look comes from
    // the showResult call below.
    LoadOrder();
    showResult();
}

// Compares the status letter for letter: "pending" gives unpaid, while "processing", "Pending"
// with a capital or an empty status gives paid. A new status counts as paid until notPay lists it.
PaymentResultVc::Look PaymentResultVc::lookFor(const OrdersModel* order) const {
    if (!order) return Look::none;
    for (const auto& status : notPay)
        if (order->status == status) return Look::unpaid;
    return Look::paid;
}

// Without a model the views stay as they are. Outlets are weak, so a missing view loses its own
// change and the others still get theirs.
void PaymentResultVc::showResult() {
    const auto look = lookFor(model.get());
    if (look == Look::none) return;
    auto image = img_image.lock();
    auto background = vw_background.lock();
    auto tracking = lbl_showTrackingCode.lock();
    auto thanks = lbl_thanksForOrder.lock();
    auto text = lbl_textTrckingCode.lock();
    auto repay = btn_repaythisOrder.lock();
    // Each look sets what the other changes, so the look of an order paid after a repay replaces the other.
    if (look == Look::unpaid) {
        if (thanks) thanks->setHidden(true);
        if (text) text->setHidden(true);
        if (repay) repay->setHidden(false);
        if (tracking) tracking->setText(kit::localized(kFailed));
        if (image) {
            image->setImage(kit::IconFont::image(kFailureGlyph, {200, 200},
                                                 UIColorExt::color(UIColorExt::my::whitedark)));
            image->setAlpha(0.7);
        }
        if (background) background->setBackgroundColor(UIColorExt::color(UIColorExt::my::reddark));
        return;
    }
    if (repay) repay->setHidden(true);
    if (thanks) thanks->setHidden(false);
    if (text) {
        text->setHidden(false);
        text->setText(kit::localized(kSucceeded));
    }
    if (tracking) tracking->setText(kit::localized(kOrderNumber) + std::to_string(model->order_number));
    if (image) {
        image->setImage(
            kit::IconFont::image(kSuccessGlyph, {200, 200}, UIColorExt::color(UIColorExt::my::whitedark)));
        // Puts back full opacity, since the unpaid look leaves 0.7 on the same image view.
        image->setAlpha(1);
    }
    if (background) background->setBackgroundColor(UIColorExt::color(UIColorExt::my::greendark));
}

// One matching line ends the search. With lines priced "25000" and "0", the second decides: it
// counts if it has a file and not otherwise.
bool PaymentResultVc::hasFreeDownload(const OrdersModel& order) {
    for (const auto& line : order.line_items)
        if (StringExt::toDouble(line.price) == 0 && !line.download_files.empty()) return true;
    return false;
}

void PaymentResultVc::LoadOrder() {
    fetchOrder(Rebind::keepLook);
}

// Asks for the order by id, so order 57 ends the address with /57, and replaces model as a whole.
// The shared pointer in the reply callback keeps the page alive until the reply has been handled.
void PaymentResultVc::fetchOrder(Rebind rebind) {
    if (!model) return;
    if (auto table = tableView.lock()) UIViewExt::showActivityIndicatory(table, false, true);
    auto self = sharedAs<PaymentResultVc>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::OrderURL) + "/" + std::to_string(model->id), {},
        [self, rebind](const kit::JSON& reply) {
            const auto order = reply["order"];
            // A reply without a real order keeps the handed-over one, so repay never asks for order 0.
            if (order.isObject() && order["id"].intValue() != 0) {
                self->model = std::make_shared<OrdersModel>(order);
                if (rebind == Rebind::showLook) self->showResult();
                if (hasFreeDownload(*self->model)) self->showDownloads();
            }
            if (auto table = self->tableView.lock()) UIViewExt::deleteActivityIndicatory(table);
        },
        [](const std::string&) {});
}

// The table gets its data source here and not in viewDidLoad, so it has no rows to ask for before
// an order with a free download has arrived. reloadData comes last because it reads through that
// source.
void PaymentResultVc::showDownloads() {
    auto table = tableView.lock();
    if (!table) return;
    table->setHidden(false);
    table->setEstimatedRowHeight(50);
    auto self = sharedAs<PaymentResultVc>();
    table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<kit::UITableViewDelegate>(self));
    table->reloadData();
}

// Maps a table section to the order line of the same index. With three lines, sections 0 to 2 give
// a line and 3 gives null, as does a missing model. The pointer leads into the current model, so
// it must not be kept across a reload.
const OrderDetailsModel::LineItems* PaymentResultVc::lineAt(int section) const {
    if (!model || section < 0 || static_cast<std::size_t>(section) >= model->line_items.size())
        return nullptr;
    return &model->line_items[static_cast<std::size_t>(section)];
}

// Lines without files count too: they show a header with no rows beneath, which keeps section
// numbers equal to line_items indexes.
int PaymentResultVc::numberOfSections(const std::shared_ptr<kit::UITableView>&) {
    return model ? static_cast<int>(model->line_items.size()) : 0;
}

int PaymentResultVc::numberOfRows(const std::shared_ptr<kit::UITableView>&, int section) {
    const auto* line = lineAt(section);
    return line ? static_cast<int>(line->download_files.size()) : 0;
}

std::shared_ptr<kit::UITableViewCell> PaymentResultVc::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<PaymentResultDownloadCell>(table->dequeueReusableCell(kFileCell));
    if (!cell) return kit::make<kit::UITableViewCell>();
    const auto* line = lineAt(indexPath.section);
    if (!line || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= line->download_files.size())
        return cell;
    const auto& file = line->download_files[static_cast<std::size_t>(indexPath.row)];
    if (auto label = cell->lbl_download.lock()) label->setText(file.prefix + " " + file.name);
    if (auto button = cell->btn_download.lock()) {
        // The tag holds the section and not the row, because the dialog offers the whole line: a
        // tap in section 2, row 1 gives tag 2 and lists the files of line_items[2].
        button->setTag(indexPath.section);
        button->addTarget(sharedAs<kit::Object>(),
                          "CreateDownloadsLink:", kit::UIControlEvents::touchUpInside);
    }
    return cell;
}

std::optional<kit::CGFloat> PaymentResultVc::heightForRow(const std::shared_ptr<kit::UITableView>&,
                                                          const kit::IndexPath&) {
    return kit::UITableView::automaticDimension;
}

std::shared_ptr<kit::UIView> PaymentResultVc::viewForHeader(const std::shared_ptr<kit::UITableView>& table,
                                                            int section) {
    auto header =
        std::dynamic_pointer_cast<PaymentResultDownloadSectionCell>(table->dequeueReusableCell(kLineCell));
    const auto* line = lineAt(section);
    if (header && line)
        if (auto label = header->lbl_filename.lock()) label->setText(line->name);
    return header;
}

std::optional<kit::CGFloat> PaymentResultVc::heightForHeader(const std::shared_ptr<kit::UITableView>&, int) {
    return 40;
}

// Finds the line from the tag cellForRow stored, in the model as it is at the tap. A section the
// order does not have opens no dialog.
void PaymentResultVc::CreateDownloadsLink(const kit::Object::Sender& sender) {
    auto button = std::dynamic_pointer_cast<kit::UIView>(sender);
    const auto* line = button ? lineAt(button->tag()) : nullptr;
    if (!line) return;
    present(DownloadsDialog::make(line->name, DownloadsDialog::filesOf(line->download_files),
                                  kit::UIAlertControllerStyle::actionSheet),
            true);
}

// Sends the id as text, so order 57 goes out as order_id "57". The look stays unpaid even when the
// request succeeds; it can change after the return from the bank, through fetchOrder. Both
// callbacks take the spinner off the button.
void PaymentResultVc::btn_Repay(const kit::Object::Sender&) {
    if (!model) return;
    auto repay = btn_repaythisOrder.lock();
    if (repay) UIViewExt::showActivityIndicatory(repay);
    auto self = sharedAs<PaymentResultVc>();
    // Holding this order apart from model keeps the payment address with the order it was asked
    // for, even if fetchOrder swaps model in the meantime.
    auto order = model;
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::OrderPaymentURL),
        kit::JSON::object({{"order_id", kit::JSON(std::to_string(order->id))}}),
        [self, order](const kit::JSON& reply) {
            if (auto button = self->btn_repaythisOrder.lock()) UIViewExt::deleteActivityIndicatory(button);
            if (!reply["success"].boolValue()) return;
            order->myOrderPaymenturl = reply.at("data.pay_url").stringValue();
            UIApplicationExt::openWebAddress(order->myOrderPaymenturl);
            // Only a bank page that took the shopper out of the app has a return to wait for.
            if (kit::UIApplication::shared().applicationState() != kit::UIApplicationState::active)
                self->awaitReturnFromBank();
        },
        [self](const std::string&) {
            if (auto button = self->btn_repaythisOrder.lock()) UIViewExt::deleteActivityIndicatory(button);
        });
}

// Paid or not on the bank's page, the return shows the order as the shop then holds it, once per repay.
void PaymentResultVc::awaitReturnFromBank() {
    // The token is a member of the page, so a strong pointer in the callback could keep the page
    // alive through its own registration. Storing a new token replaces the one of an earlier
    // repay.
    std::weak_ptr<PaymentResultVc> weak = sharedAs<PaymentResultVc>();
    bankReturn_ = kit::NotificationCenter::defaultCenter().addObserver(
        kit::UIApplication::didBecomeActiveNotification, [weak](const kit::Notification&) {
            auto self = weak.lock();
            if (!self) return;
            // Dropped before the reload, so later activations of the app do not fetch again. After
            // this the code uses the local self and nothing captured, since the reset may destroy
            // the callback.
            self->bankReturn_.reset();
            self->fetchOrder(Rebind::showLook);
        });
}

void PaymentResultVc::btn_close_(const kit::Object::Sender&) {
    ShoppingCart::shared().clearCart();
    dismiss(true);
}

}  // namespace app
