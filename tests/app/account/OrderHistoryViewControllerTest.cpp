// The order history against a real shop on loopback: loading and pulling, the section views, repay and the
// download sheet.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrdersTestSupport.h"
#include "account/OrderHistoryCells.h"
#include "account/OrderHistoryViewController.h"
#include "core/Formatters.h"
#include "core/StringExt.h"
#include "foundation/UserDefaults.h"
#include "services/IconFont.h"
#include "support/FixtureFile.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITableView.h"

namespace app {
namespace {

using support::LoopbackShop;

// The 7 has to be the id of the signed-in customer. Routes are written without the leading slash
// that recorded request paths carry.
constexpr const char* kOrdersPath = "zephlon/customers/7/orders";
constexpr const char* kRepayPath = "zephlon/get_order_payment_url";

class OrderHistoryViewControllerTest : public orderstest::ScreenFixture {
  protected:
    // The route is set before the screen is shown because showing it starts the load. It stays in
    // force, so a later pull gets the same reply until the test sets another.
    std::shared_ptr<OrderHistoryViewController> open(LoopbackShop::Reply first) {
        shop->route("GET", kOrdersPath, std::move(first));
        screen = kit::UIStoryboard("Main").instantiateViewController<OrderHistoryViewController>(
            OrderHistoryViewController::kIdentifier);
        show(screen);
        waitForReplies();
        return screen;
    }
    std::shared_ptr<kit::UITableView> table() const { return screen->tableView(); }
    // Null when the table has no view for the section or one of another class, so callers reveal
    // the section first.
    std::shared_ptr<OrderItemFooterTableCell> footer(int section) const {
        return std::dynamic_pointer_cast<OrderItemFooterTableCell>(table()->footerView(section));
    }
    std::shared_ptr<OrderItemHeaderTableCell> header(int section) const {
        return std::dynamic_pointer_cast<OrderItemHeaderTableCell>(table()->headerView(section));
    }
    std::shared_ptr<OrderItemTableCell> line(int row, int section) const {
        return std::dynamic_pointer_cast<OrderItemTableCell>(
            table()->cellForRow(kit::IndexPath::forRow(row, section)));
    }
    // Scrolls so that the section's views are on screen.
    void reveal(int section) {
        table()->setContentOffset({0, table()->rectForHeader(section).origin.y});
        settle();
    }
    // The control refuses a pull while it is still refreshing, so an earlier one must have
    // finished.
    void pull() {
        ASSERT_EQ(screen->refreshControll->simulatePull(), std::nullopt);
        waitForReplies();
    }

    std::shared_ptr<OrderHistoryViewController> screen;
};

TEST_F(OrderHistoryViewControllerTest, Load_AsksForTheSignedInCustomersOrdersOnce) {
    open(LoopbackShop::fixture("customer-orders.json"));
    ASSERT_EQ(shop->requestCount(), 1u);
    const auto request = shop->lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/zephlon/customers/7/orders");
    EXPECT_EQ(screen->navigationItem()->title(), "تاریخچه سفارشات");
    EXPECT_EQ(screen->Orders.size(), 3u);
    // Sections stand for orders and rows for the lines within an order.
    EXPECT_EQ(table()->numberOfSections(), 3);
    EXPECT_EQ(table()->numberOfRows(0), 2);
    EXPECT_EQ(table()->numberOfRows(2), 0) << "an order without lines shows only its header and footer";
    EXPECT_EQ(table()->separatorStyle(), kit::UITableViewCellSeparatorStyle::singleLine);
    EXPECT_EQ(table()->backgroundView(), nullptr);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(screen->view()));

    // Calls the appearance hook again by hand, as coming back from another screen would. The load
    // is not tied to it, so the count stays at 1.
    screen->viewWillAppear(false);
    settle();
    EXPECT_EQ(shop->requestCount(), 1u) << "showing the screen again does not reload";
}

TEST_F(OrderHistoryViewControllerTest, Pull_ByReply_ReplacesOrKeepsTheList) {
    // The last field is the number of orders left after the pull. A reply that parses but has no
    // usable list, whether the key is missing or holds an object, empties the screen. An error
    // status or a body that is not JSON keeps the three orders already there.
    const struct {
        const char* name;
        LoopbackShop::Reply reply;
        std::size_t orders;
    } cases[] = {
        {"orders again", LoopbackShop::fixture("customer-orders.json"), 3},
        {"no orders key", {.body = R"({"success":true})"}, 0},
        {"orders not a list", {.body = R"({"orders":{"id":4057}})"}, 0},
        {"empty list", {.body = R"({"orders":[]})"}, 0},
        {"server error keeps the list", {.status = 500, .body = R"({"errors":[{"message":"down"}]})"}, 3},
        {"not JSON keeps the list", {.body = "<html>", .contentType = "text/html"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarted for each case, so every pull starts from three orders and the request count
        // from zero.
        TearDown();
        SetUp();
        open(LoopbackShop::fixture("customer-orders.json"));
        ASSERT_EQ(screen->Orders.size(), 3u);
        shop->route("GET", kOrdersPath, c.reply);
        pull();
        EXPECT_EQ(shop->requestCount(), 2u);
        EXPECT_EQ(screen->Orders.size(), c.orders);
        EXPECT_EQ(table()->numberOfSections(), static_cast<int>(c.orders));
        // The spinner and the overlay must go after a failed pull too, or the control would take
        // no further pull.
        EXPECT_FALSE(screen->refreshControll->isRefreshing());
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(screen->view()));
        // The empty state follows the number of orders held, not the outcome of the request: a
        // failed pull over three orders leaves the separators on and the background clear.
        const bool empty = c.orders == 0;
        EXPECT_EQ(table()->backgroundView() != nullptr, empty);
        EXPECT_EQ(table()->separatorStyle(), empty ? kit::UITableViewCellSeparatorStyle::none
                                                   : kit::UITableViewCellSeparatorStyle::singleLine);
    }
}

TEST_F(OrderHistoryViewControllerTest, TwoPullsInFlight_TheLaterReplyDecides) {
    // Starts with no orders, so whatever count appears later comes from one of the two loads in
    // flight.
    open({.body = R"({"orders":[]})"});
    auto slow = LoopbackShop::fixture("customer-orders.json");
    slow.delay = std::chrono::milliseconds(300);
    // Queue order matches sending order: the pull takes the slow reply with three orders, and the
    // direct load takes the quick one with a single order.
    shop->queue("GET", kOrdersPath, slow);
    shop->queue("GET", kOrdersPath, {.body = R"({"orders":[{"id":4060,"status":"processing"}]})"});
    ASSERT_EQ(screen->refreshControll->simulatePull(), std::nullopt);
    screen
        ->BindOrders();  // the control takes no second pull while it refreshes; the load itself may run twice
    // One order means that the quick reply has been applied while the slow one is still out.
    ASSERT_TRUE(support::pumpUntil([&] { return screen->Orders.size() == 1; }));
    waitForReplies();
    // The opening load and the two that overlap. Replies are applied as they arrive, so the count
    // goes from 1 to 3 when the older request is answered.
    EXPECT_EQ(shop->requestCount(), 3u);
    EXPECT_EQ(screen->Orders.size(), 3u) << "the slow reply came last";
}

TEST_F(OrderHistoryViewControllerTest, EmptyFirstLoad_ThenOrders_SwapsTheEmptyStateForSections) {
    open({.body = R"({"orders":[]})"});
    ASSERT_NE(table()->backgroundView(), nullptr);
    EXPECT_EQ(table()->separatorStyle(), kit::UITableViewCellSeparatorStyle::none);
    shop->route("GET", kOrdersPath, LoopbackShop::fixture("customer-orders.json"));
    pull();
    // The background view has to be taken down when orders arrive, or the empty text would stay
    // behind the sections.
    EXPECT_EQ(table()->backgroundView(), nullptr);
    EXPECT_EQ(table()->separatorStyle(), kit::UITableViewCellSeparatorStyle::singleLine);
}

TEST_F(OrderHistoryViewControllerTest, SectionViews_ShowEachOrdersHeaderLinesAndFooter) {
    open(LoopbackShop::fixture("customer-orders.json"));
    const struct {
        int section;
        std::string number;
        std::string date;
        std::string status;
        std::string total;
        std::string payment;
        std::string shipping;
        bool repay;
    } cases[] = {
        {0, "سفارش شماره : 4057", StringExt::persianDateTime("2024-03-16 10:20:00"), "در انتظار پرداخت",
         formatPrice(2345000), "درگاه بانکی آزمایشی", "پست پیشتاز", true},
        {1, "سفارش شماره : 4058", "", "تکمیل شده", formatPrice(890000), "-", "-", false},
        {2, "سفارش شماره : 4059", "", "Pending", "-", "پرداخت در محل", "پیک موتوری", false},
    };
    // The expected date comes from the app's own converter. Were that to return nothing, an empty
    // label would match it and the comparison would prove nothing.
    ASSERT_FALSE(cases[0].date.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Header and footer are looked up as live views, so the section must be on screen first.
        reveal(c.section);
        auto head = header(c.section);
        auto foot = footer(c.section);
        ASSERT_TRUE(head);
        ASSERT_TRUE(foot);
        EXPECT_EQ(head->lbl_orderId.lock()->text(), c.number);
        EXPECT_EQ(head->lbl_date.lock()->text(), c.date);
        EXPECT_EQ(foot->lbl_status.lock()->text(), c.status);
        EXPECT_EQ(foot->lbl_finalPrice.lock()->text(), c.total);
        // The outlet names do not match their content: the shippingType label holds the payment
        // method and the deliverType label the shipping method, as the titles next to them show.
        EXPECT_EQ(foot->lbl_shippingType.lock()->text(), c.payment);
        EXPECT_EQ(foot->lbl_shippingTypeTitle.lock()->text(), "روش پرداخت :");
        EXPECT_EQ(foot->lbl_deliverType.lock()->text(), c.shipping);
        EXPECT_EQ(foot->lbl_deliverTypeTitle.lock()->text(), "روش ارسال :");
        // Only the prefix is checked here; what follows it depends on the stored field list.
        EXPECT_EQ(foot->lbl_address.lock()->text().value_or("").rfind("آدرس :  ", 0), 0u);
        auto repay = foot->btn_repay.lock();
        EXPECT_EQ(repay->isHidden(), !c.repay);
        // The tag carries the section number, which is how the tap handler knows the order to pay
        // for.
        EXPECT_EQ(repay->tag(), c.section);
        EXPECT_EQ(table()->rectForFooter(c.section).size.height, OrderHistoryViewController::kFooterHeight);
    }
}

TEST_F(OrderHistoryViewControllerTest, FooterTexts_ByValue_ShowDashForNothing) {
    // The total arrives as text. Zero, nothing and text that is no number all give a dash.
    // Fractions are cut off, not rounded, so 1500.75 shows as 1500. Values beyond the 64-bit range
    // stop at its ends: 1e30 is far above the maximum of about 9.2e18, and casting such a double
    // straight to an integer is undefined in C++.
    const struct {
        std::string total;
        std::string shown;
    } totals[] = {
        {"0", "-"},
        {"", "-"},
        {"abc", "-"},
        {"0.00", "-"},
        {"1500.75", formatPrice(1500)},
        {"2345000", formatPrice(2345000)},
        {"1e30", formatPrice(std::numeric_limits<std::int64_t>::max())},
        {"-1e30", formatPrice(std::numeric_limits<std::int64_t>::min())},
    };
    for (const auto& c : totals)
        EXPECT_EQ(OrderHistoryViewController::totalText(c.total), c.shown) << c.total;
    EXPECT_EQ(OrderHistoryViewController::titleOrDash(""), "-");
    // Just the empty string turns into a dash; a single space counts as text and is kept.
    EXPECT_EQ(OrderHistoryViewController::titleOrDash(" "), " ");
}

TEST_F(OrderHistoryViewControllerTest, LineRows_ByFiles_ShowCountOrDownloadText) {
    open(LoopbackShop::fixture("customer-orders.json"));
    // A line without files shows its quantity in the 9 point font. One file gives the singular
    // download text and several the plural, both at 14 points. The trailing spaces belong to the
    // expected text.
    const struct {
        int section;
        int row;
        std::string title;
        std::string count;
        double fontSize;
    } cases[] = {
        {0, 0, "دیوان حافظ (نسخه نفیس)", "تعداد : 2", 9},
        {0, 1, "کتاب صوتی شاهنامه", "دانلود فایل  ", 14},
        {1, 0, "مجموعه فایل های آموزش خوشنویسی", "دانلود فایل  ها ", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        reveal(c.section);
        auto cell = line(c.row, c.section);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lbl_title.lock()->text(), c.title);
        auto count = cell->lbl_count.lock();
        EXPECT_EQ(count->text(), c.count);
        EXPECT_EQ(count->font().fontName(), "IRANSans");
        EXPECT_EQ(count->font().pointSize(), c.fontSize);
    }
}

TEST_F(OrderHistoryViewControllerTest, Repay_ByReply_OpensOnlyAWebAddressThenLeaves) {
    const std::string bank = "http://127.0.0.1:8080/pay/4057";
    const struct {
        const char* name;
        LoopbackShop::Reply reply;
        bool leaves;
    } cases[] = {
        {"web address", {.body = R"({"success":true,"data":{"pay_url":")" + bank + R"("}})"}, true},
        {"script address", {.body = R"x({"success":true,"data":{"pay_url":"javascript:alert(1)"}})x"}, false},
        {"file address", {.body = R"({"success":true,"data":{"pay_url":"file:///etc/passwd"}})"}, false},
        {"web scheme without a host",
         {.body = R"({"success":true,"data":{"pay_url":"https:///pay/4057"}})"},
         false},
        {"app scheme", {.body = R"({"success":true,"data":{"pay_url":"bankapp://pay/4057"}})"}, false},
        {"no address", {.body = R"({"success":true,"data":{}})"}, false},
        {"success false", {.body = R"({"success":false,"data":{"pay_url":")" + bank + R"("}})"}, false},
        {"no success key", {.body = R"({"data":{"pay_url":")" + bank + R"("}})"}, false},
        {"server error", {.status = 500, .body = R"({"errors":[{"message":"down"}]})"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Differs from the order number 4057, so an id that was left alone can be told from one
        // that was overwritten.
        currentCustomer().lastOrderId = 12;
        open(LoopbackShop::fixture("customer-orders.json"));
        // Has to be in place before the tap, which sends the request.
        shop->route("POST", kRepayPath, c.reply);
        reveal(0);
        // Held as a strong pointer because a successful repay pops the screen, and the button is
        // still looked at afterwards.
        auto repay = footer(0)->btn_repay.lock();
        ASSERT_EQ(repay->simulateTap(), std::nullopt);
        // Looked at before the replies are awaited: the indicator sits on the tapped button, not
        // on the whole screen, and goes with the reply.
        EXPECT_TRUE(UIViewExt::hasActivityIndicatory(repay));
        waitForReplies();

        const auto request = shop->lastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/zephlon/get_order_payment_url");
        // The order number is sent as a form field. The button in section 0 has tag 0, which picks
        // order 4057.
        EXPECT_EQ(request.body, "order_id=4057");
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(repay));
        // From here on the outcome is all or nothing. An accepted address is opened, the order
        // becomes the customer's last one, the customer is saved, the address is kept on the order
        // and the screen is popped. In the other cases none of this happens, so the id stays 12
        // and nothing is stored.
        EXPECT_EQ(opened(), c.leaves ? std::vector<std::string>{bank} : std::vector<std::string>{});
        EXPECT_EQ(currentCustomer().lastOrderId, c.leaves ? 4057 : 12);
        const auto user = kit::UserDefaults::standard().dictionary("user");
        EXPECT_EQ(user.has_value(), c.leaves) << "the customer is saved only after a repay that left";
        if (user && user->count("lastOrderId")) {
            EXPECT_EQ(user->at("lastOrderId").integer(), 4057);
        }
        EXPECT_EQ(screen->Orders[0]->myOrderPaymenturl, c.leaves ? bank : "");
        // The history remains on top of the navigation stack exactly when no address was opened.
        EXPECT_EQ(navigation->topViewController() == screen, !c.leaves);
    }
}

TEST_F(OrderHistoryViewControllerTest, Repay_TagOutsideTheList_SendsNothing) {
    open(LoopbackShop::fixture("customer-orders.json"));
    auto stray = kit::make<kit::UIButton>(kit::CGRect{0, 0, 10, 10});
    // With three orders the valid tags are 0 to 2, so these are one below the range, the first
    // past it and one far beyond.
    for (int tag : {-1, 3, 40}) {
        stray->setTag(tag);
        screen->btn_Repay(stray);
    }
    // A missing sender has no tag to read and must be turned away before that.
    screen->btn_Repay(nullptr);
    settle();
    // The single request is the opening load.
    EXPECT_EQ(shop->requestCount(), 1u);
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(OrderHistoryViewControllerTest, LineTap_WithFiles_OffersEachFileAndOpensOnlyWebOnes) {
    open(LoopbackShop::fixture("customer-orders.json"));
    reveal(1);
    // The only line of order 4058, which has several files.
    ASSERT_EQ(table()->simulateTapRow(kit::IndexPath::forRow(0, 1)), std::nullopt);
    settle();
    auto sheet = std::dynamic_pointer_cast<kit::UIAlertController>(navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "مجموعه فایل های آموزش خوشنویسی");
    EXPECT_EQ(sheet->message(), "لینک ها در مرورگرتان باز می شود و قابل دانلود و ذخیره سازی هستند.");
    std::vector<std::string> titles;
    for (const auto& action : sheet->actions()) titles.push_back(action->title().value_or(""));
    // The files come in the order of the line, including the one that cannot be opened, and the
    // cancel entry is last.
    EXPECT_EQ(titles, (std::vector<std::string>{"درس اول", "فایل محلی", "درس سوم", "لغو"}));
    EXPECT_EQ(sheet->preferredStyle(), kit::UIAlertControllerStyle::actionSheet);
    // Each file entry: the medium font, a green download glyph right of the title, in the blue tint.
    for (std::size_t i = 0; i + 1 < sheet->actions().size(); ++i) {
        SCOPED_TRACE(titles[i]);
        auto button = sheet->buttonForAction(sheet->actions()[i]);
        ASSERT_TRUE(button && button->image(kit::UIControlState::normal));
        EXPECT_EQ(sheet->actions()[i]->style(), kit::UIAlertActionStyle::defaultStyle);
        EXPECT_EQ(button->titleLabel()->font(), UIFontExt::mediumFont());
        const auto& glyph = button->image(kit::UIControlState::normal)->descriptor();
        EXPECT_EQ(glyph.glyph, kit::IconFont::glyphText(kit::IconGlyph::download));
        EXPECT_EQ(glyph.size, (kit::CGSize{15, 15}));
        EXPECT_EQ(glyph.color, kit::UIColor::green());
        EXPECT_EQ(button->tintColor(), UIColorExt::color(UIColorExt::my::blue));
        EXPECT_EQ(button->transform(), kit::CGAffineTransform::horizontalMirror());
    }
    const auto& cancel = sheet->actions().back();
    EXPECT_EQ(cancel->style(), kit::UIAlertActionStyle::cancel);
    auto cancelButton = sheet->buttonForAction(cancel);
    ASSERT_TRUE(cancelButton);
    EXPECT_EQ(cancelButton->titleLabel()->font(), UIFontExt::mediumFont());
    EXPECT_EQ(cancelButton->titleColor(kit::UIControlState::normal),
              UIColorExt::color(UIColorExt::my::blacklight));

    // The local file is offered like the others, but tapping it opens nothing; the third lesson
    // has a web address and opens it.
    const struct {
        const char* title;
        std::vector<std::string> opened;
    } taps[] = {
        {"فایل محلی", {}},
        {"درس سوم", {"http://127.0.0.1:8080/downloads/khat-3.pdf"}},
    };
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.title);
        // Clears what was recorded so far, so that opened() reports this tap alone.
        kit::Effects::shared().clear();
        // The first round uses the sheet still open from the checks above. If tapping an entry has
        // closed it, the row is tapped again to get a new one.
        if (!navigation->presentedViewController()) {
            ASSERT_EQ(table()->simulateTapRow(kit::IndexPath::forRow(0, 1)), std::nullopt);
            settle();
        }
        // Fetched again in each round, since the earlier pointer may belong to a sheet that is
        // already gone.
        sheet = std::dynamic_pointer_cast<kit::UIAlertController>(navigation->presentedViewController());
        ASSERT_TRUE(sheet);
        ASSERT_EQ(sheet->tapAction(tap.title), std::nullopt);
        settle();
        EXPECT_EQ(opened(), tap.opened);
    }
}

TEST_F(OrderHistoryViewControllerTest, LineTap_WithoutFiles_ShowsNothing) {
    open(LoopbackShop::fixture("customer-orders.json"));
    ASSERT_EQ(table()->simulateTapRow(kit::IndexPath::forRow(0, 0)), std::nullopt);
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    // Section 9 is past the three orders, so the index must be checked against the list before an
    // order or line is read. The result is the same as for a line without files: no sheet.
    screen->CreateDownloadsLink(kit::IndexPath::forRow(5, 9));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace app
