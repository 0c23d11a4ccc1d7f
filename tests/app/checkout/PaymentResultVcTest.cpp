// The result page against a loopback shop: the paid and unpaid looks, the reload and its download table,
// the download sheet, repay with good and bad addresses, and close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckoutTestSupport.h"
#include "checkout/PaymentResultVc.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace app {
namespace {

using checkouttest::CheckoutFixture;

// Presents the result page with an order handed over in memory, while the page asks a loopback
// shop for the same order again. The status decides between the paid and the unpaid look; the
// first reload may replace the order and bring up the download table, but it leaves that look
// alone. Repay fetches an address and opens it outside the app, and coming back from there loads
// the order once more and does redraw the look. The tests follow that path by request counts and
// by the activity indicators, which stay up until a reply is handled.
constexpr const char* kOrder = "/zephlon/orders/5013";
constexpr const char* kRepay = "/zephlon/get_order_payment_url";

// Both arguments are pasted in as they are: lines has to be a complete JSON array, and by default
// the order has none.
std::string orderJSON(const std::string& status, const std::string& lines = "[]") {
    return R"({"id":5013,"order_number":5013,"status":")" + status + R"(","line_items":)" + lines + "}";
}

// The first line is free and has one web address and one file address, the second has a file but a
// price, the third has no files. The one free line is enough to bring up the table, which then has
// a section for each of the three.
constexpr const char* kTwoFreeFilesAndAPaidOne = R"([
    {"id":1,"name":"کتاب صوتی بوف کور","price":"0","download_files":[
        {"url":"https://files.example/boof-1.mp3","prefix":"بخش","name":"یکم"},
        {"url":"file:///etc/passwd","prefix":"بخش","name":"دوم"}]},
    {"id":2,"name":"دیوان حافظ","price":"250000","download_files":[
        {"url":"https://files.example/hafez.pdf","prefix":"نسخه","name":"PDF"}]},
    {"id":3,"name":"بوم نقاشی","price":"90000"}])";

// The page is a member so that waitForReload can watch its table; present() must therefore come
// first.
class PaymentResultVcTest : public ::testing::Test {
  protected:
    // The order handed over is a bare order object, while the reload reply wraps it in "order".
    // Both the route and the model have to be in place before the page is presented, because
    // loading the page reads the model and sends the request.
    std::shared_ptr<PaymentResultVc> present(const std::string& handedOver,
                                             support::LoopbackShop::Reply reload) {
        fixture.shop->route("GET", kOrder, reload);
        auto beneath = fixture.show<kit::UIViewController>("IOSTestVC");
        page = kit::UIStoryboard("Main").instantiateViewController<PaymentResultVc>("PaymentResultVc");
        page->model = std::make_shared<OrdersModel>(kit::JSON::parse(handedOver));
        fixture.stage.navigation->present(page, true);
        kit::RunLoop::main().runUntilIdle();
        return page;
    }
    // Expects exactly one order request, so it suits only the first load on a shop that has seen
    // none. It also needs a reply that the page handles: a failed one leaves the indicator up and
    // the wait would run out.
    void waitForReload() {
        ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kOrder) == 1; }));
        kit::RunLoop::main().runUntilIdle();
        ASSERT_TRUE(support::pumpUntil([&] {
            kit::RunLoop::main().runUntilIdle();
            // Moves the clock inside the wait, because the indicator goes away only after its
            // fade.
            support::advance(1);
            return !UIViewExt::hasActivityIndicatory(page->tableView.lock());
        }));
        support::advance(1);
    }
    std::string text(const std::weak_ptr<kit::UILabel>& label) const {
        return label.lock()->text().value_or("");
    }

    CheckoutFixture fixture;
    std::shared_ptr<PaymentResultVc> page;
};

// Four statuses give the unpaid look, and whatever else comes gives the paid one, even an empty
// status. The comparison minds the case, so "Pending" counts as paid.
TEST_F(PaymentResultVcTest, Load_ByStatus_ShowsThePaidOrUnpaidLook) {
    const struct {
        const char* status;
        bool unpaid;
    } cases[] = {{"pending", true},    {"cancelled", true},   {"refunded", true},
                 {"failed", true},     {"processing", false}, {"on-hold", false},
                 {"completed", false}, {"", false},           {"Pending", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Each row borrows a new shop whose request count starts at zero, as waitForReload needs.
        // The swap at the end of the row hands it back before the fresh fixture goes away.
        CheckoutFixture fresh;
        std::swap(fixture.shop, fresh.shop);
        // The reload says "completed" in all rows, so an unpaid row would change its look if the
        // reload had a say in it.
        present(orderJSON(c.status), CheckoutFixture::json(R"({"order":)" + orderJSON("completed") + "}"));
        EXPECT_EQ(page->btn_repaythisOrder.lock()->isHidden(), !c.unpaid);
        EXPECT_EQ(page->lbl_thanksForOrder.lock()->isHidden(), c.unpaid);
        EXPECT_EQ(page->vw_background.lock()->backgroundColor(),
                  UIColorExt::color(c.unpaid ? UIColorExt::my::reddark : UIColorExt::my::greendark));
        EXPECT_EQ(text(page->lbl_showTrackingCode),
                  c.unpaid ? "پرداخت ناموفق بود." : "شماره سفارش شما : 5013");
        EXPECT_EQ(page->lbl_textTrckingCode.lock()->isHidden(), c.unpaid);
        const auto picture = page->img_image.lock()->image();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->descriptor().size, (kit::CGSize{200, 200}));
        EXPECT_EQ(picture->descriptor().color, UIColorExt::color(UIColorExt::my::whitedark));
        EXPECT_EQ(page->img_image.lock()->alpha(), c.unpaid ? 0.7 : 1.0) << "the failure picture is faded";
        EXPECT_TRUE(page->tableView.lock()->isHidden()) << "until a free download line arrives";
        waitForReload();
        EXPECT_EQ(text(page->lbl_showTrackingCode),
                  c.unpaid ? "پرداخت ناموفق بود." : "شماره سفارش شما : 5013")
            << "the reload never changes the look";
        std::swap(fixture.shop, fresh.shop);
    }
}

// Needs no page and no shop, since the rule is a static check on the order. Text that is not a
// number reads as zero, so "" and "abc" count as free, while "0.5" does not because the fraction
// is kept. A line without files is not a download at any price.
TEST(PaymentResultVcFreeDownload, ALineIsFreeWhenItsPriceReadsAsZeroAndItHasAFile) {
    const struct {
        const char* price;
        int files;
        bool free;
    } cases[] = {{"0", 2, true},     {"0.00", 2, true}, {"", 2, true},    {"abc", 2, true},
                 {"5000", 2, false}, {"0", 0, false},   {"0.5", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " with " + std::to_string(c.files) + " files");
        std::string files = "[";
        // A comma goes before each file but the first; with a count of 0 the text stays an empty
        // array.
        for (int i = 0; i < c.files; ++i)
            files += std::string(i ? "," : "") + R"({"url":"https://files.example/)" + std::to_string(i) +
                     R"(.pdf","prefix":"بخش","name":"فایل"})";
        files += "]";
        const OrdersModel order(
            kit::JSON::parse(std::string(R"({"id":5013,"line_items":[{"name":"کتاب","price":")") + c.price +
                             R"(","download_files":)" + files + "}]}"));
        EXPECT_EQ(PaymentResultVc::hasFreeDownload(order), c.free);
    }
}

TEST_F(PaymentResultVcTest, Load_RoundsTheCloseButton_AndTintsNewLabelsWhite) {
    // A reply without an order, so only the look set on load is examined.
    present(orderJSON("completed"), CheckoutFixture::json(R"({"success":true})"));
    auto close = page->btn_close.lock();
    EXPECT_EQ(close->backgroundColor(), UIColorExt::color(UIColorExt::my::whitedark, "44"));
    EXPECT_EQ(close->layer()->cornerRadius(), 5);
    const auto glyph = close->image(kit::UIControlState::normal);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->descriptor().size, (kit::CGSize{40, 40}));
    EXPECT_EQ(glyph->descriptor().color, kit::UIColor::darkGray());
    // This label is made apart from the page, which shows that loading the page changes the
    // default for labels and not just its own.
    EXPECT_EQ(kit::make<kit::UILabel>()->tintColor(), UIColorExt::color(UIColorExt::my::white))
        << "labels made from now on, app-wide";
}

// A reply without an order, or with order id 0, is handled but leaves the order handed over in
// place. The row with id 0 would show 0 here if the page took it. The table appears only for an
// order with a free download.
TEST_F(PaymentResultVcTest, Reload_ByReply_ReplacesTheOrderOnlyWithARealOne) {
    const struct {
        const char* name;
        support::LoopbackShop::Reply reply;
        std::int64_t idAfter;
        bool table;
    } cases[] = {
        {"order with free files",
         CheckoutFixture::json(R"({"order":)" + orderJSON("completed", kTwoFreeFilesAndAPaidOne) + "}"), 5013,
         true},
        {"order without free files", CheckoutFixture::json(R"({"order":)" + orderJSON("completed") + "}"),
         5013, false},
        {"no order", CheckoutFixture::json(R"({"success":true})"), 5013, false},
        {"order id 0", CheckoutFixture::json(R"({"order":{"id":0}})"), 5013, false},
        {"failure", CheckoutFixture::json(R"({"errors":[{"message":"x"}]})", 500), 5013, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckoutFixture fresh;
        std::swap(fixture.shop, fresh.shop);
        present(orderJSON("pending"), c.reply);
        // Makes sure the request has gone out and the indicator belongs to it, before its absence
        // is taken as a sign of a handled reply.
        ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kOrder) == 1; }));
        // A handled reply takes the table's indicator away; a failure leaves it, so that case waits out a
        // short bound instead.
        const bool handled = support::pumpUntil(
            [&] {
                support::advance(1);
                return !UIViewExt::hasActivityIndicatory(page->tableView.lock());
            },
            std::chrono::milliseconds(c.reply.status == 200 ? 10000 : 300));
        // For the failed reply this asserts the opposite: the indicator is still there when the
        // 300 milliseconds are over.
        EXPECT_EQ(handled, c.reply.status == 200);
        // Ends the test before a null order is dereferenced on the next line.
        ASSERT_TRUE(page->model);
        EXPECT_EQ(page->model->id, c.idAfter);
        EXPECT_EQ(!page->tableView.lock()->isHidden(), c.table);
        std::swap(fixture.shop, fresh.shop);
    }
}

// Follows one download from the table to the browser. Sections are the order's lines and rows are
// their files, and the sheet offers the files of the line whose button was pressed. An address is
// checked only when its entry is tapped, so the file address is listed in the sheet like the
// other.
TEST_F(PaymentResultVcTest, Downloads_SectionsPerLine_AndTheSheetOpensOnlyWebAddresses) {
    present(orderJSON("completed"),
            CheckoutFixture::json(R"({"order":)" + orderJSON("completed", kTwoFreeFilesAndAPaidOne) + "}"));
    // The table stays hidden until the reload brings a free line, so its showing means the new
    // order is in place.
    ASSERT_TRUE(support::pumpUntil([&] { return !page->tableView.lock()->isHidden(); }));
    auto table = page->tableView.lock();
    EXPECT_EQ(page->numberOfSections(table), 3);
    EXPECT_EQ(page->numberOfRows(table, 0), 2);
    EXPECT_EQ(page->numberOfRows(table, 1), 1);
    EXPECT_EQ(page->numberOfRows(table, 2), 0);
    // A section past the last line gives 0 rows and does not read outside the list.
    EXPECT_EQ(page->numberOfRows(table, 9), 0);
    EXPECT_EQ(page->heightForHeader(table, 2), 40);
    EXPECT_EQ(table->estimatedRowHeight(), 50);
    EXPECT_EQ(page->heightForRow(table, {1, 0}), kit::UITableView::automaticDimension);
    auto header = std::dynamic_pointer_cast<PaymentResultDownloadSectionCell>(page->viewForHeader(table, 1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->lbl_filename.lock()->text(), "دیوان حافظ");
    // Section 0, row 1: the second file of the first line, shown as prefix, blank and name.
    auto cell = std::dynamic_pointer_cast<PaymentResultDownloadCell>(page->cellForRow(table, {0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lbl_download.lock()->text(), "بخش دوم");
    auto button = cell->btn_download.lock();
    // The tag holds the line and not the file: this cell is row 1, yet the tag is 0.
    // CreateDownloadsLink finds the line for the sheet by it.
    EXPECT_EQ(button->tag(), 0);
    ASSERT_EQ(button->simulateTap(), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    auto sheet = std::dynamic_pointer_cast<kit::UIAlertController>(page->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "کتاب صوتی بوف کور");
    std::vector<std::string> titles;
    for (const auto& action : sheet->actions()) titles.push_back(action->title().value_or(""));
    // One entry for each file of the line and the cancel entry last, which the front() and back()
    // calls below rely on.
    EXPECT_EQ(titles, (std::vector<std::string>{"یکم", "دوم", "لغو"}));
    EXPECT_EQ(sheet->message(), "لینک ها در مرورگرتان باز می شود و قابل دانلود و ذخیره سازی هستند.");
    const auto link = sheet->buttonForAction(sheet->actions().front());
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->image(kit::UIControlState::normal));
    EXPECT_EQ(link->image(kit::UIControlState::normal)->descriptor().size, (kit::CGSize{15, 15}));
    EXPECT_EQ(link->image(kit::UIControlState::normal)->descriptor().color, kit::UIColor::green());
    EXPECT_EQ(link->tintColor(), UIColorExt::color(UIColorExt::my::blue));
    const auto cancel = sheet->buttonForAction(sheet->actions().back());
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->titleColor(kit::UIControlState::normal), UIColorExt::color(UIColorExt::my::blacklight));
    ASSERT_EQ(sheet->tapAction("دوم"), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(CheckoutFixture::opened().empty()) << "a file address stays closed";
    // Tapping an entry closed the sheet, so it is opened again, this time by calling the handler
    // with the same button.
    page->CreateDownloadsLink(button);
    kit::RunLoop::main().runUntilIdle();
    sheet = std::dynamic_pointer_cast<kit::UIAlertController>(page->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->tapAction("یکم"), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(CheckoutFixture::opened(), (std::vector<std::string>{"https://files.example/boof-1.mp3"}));
}

// An address is opened only if the shop reports success and the address is one for the web. The
// refused row carries a good address and still opens nothing, so the success flag has to be read
// first.
TEST_F(PaymentResultVcTest, Repay_ByReply_OpensOnlyAWebAddress) {
    const struct {
        const char* name;
        support::LoopbackShop::Reply reply;
        std::vector<std::string> opened;
    } cases[] = {
        {"good address",
         CheckoutFixture::json(R"({"success":true,"data":{"pay_url":"https://bank.example/pay/5013"}})"),
         {"https://bank.example/pay/5013"}},
        {"not a web address",
         CheckoutFixture::json(R"({"success":true,"data":{"pay_url":"intent://pay"}})"),
         {}},
        {"no address", CheckoutFixture::json(R"({"success":true})"), {}},
        {"refused",
         CheckoutFixture::json(R"({"success":false,"data":{"pay_url":"https://bank.example/x"}})"),
         {}},
        {"failure", CheckoutFixture::json(R"({"errors":[{"message":"x"}]})", 500), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row starts the counts over, and the opened addresses too: the
        // first row opens one and the later rows expect none.
        CheckoutFixture fresh;
        std::swap(fixture.shop, fresh.shop);
        fixture.shop->route("POST", kRepay, c.reply);
        // This reload brings no order, so the order stays pending and the repay button stays
        // usable.
        present(orderJSON("pending"), CheckoutFixture::json(R"({"success":true})"));
        ASSERT_EQ(page->btn_repaythisOrder.lock()->simulateTap(), std::nullopt);
        ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kRepay) == 1; }));
        // The page's own reload of the order may come after the repay request.
        for (const auto& request : fixture.shop->requests()) {
            // The list also holds the order request, in no fixed order, so the repay request is
            // picked by its path and not by its position.
            if (request.path == kRepay) {
                EXPECT_EQ(request.body, "order_id=5013");
            }
        }
        // Unlike the table's indicator after a failed reload, the one on the repay button goes
        // away in each row, the failure included, so the shopper can try again.
        ASSERT_TRUE(support::pumpUntil([&] {
            kit::RunLoop::main().runUntilIdle();
            support::advance(1);
            return !UIViewExt::hasActivityIndicatory(page->btn_repaythisOrder.lock());
        }));
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(CheckoutFixture::opened(), c.opened);
        EXPECT_EQ(fixture.stage.navigation->presentedViewController(), page) << "the page stays";
        std::swap(fixture.shop, fresh.shop);
    }
}

// The bank's page takes the shopper out of the app; the return fetches the order again and shows it as the
// shop then holds it, once for each repay.
TEST_F(PaymentResultVcTest, Repay_ReturnFromTheBank_ShowsTheOrderAsItNowStands) {
    // One row comes back paid and one still unpaid, so the return must be able both to turn the
    // look over and to leave it.
    const struct {
        const char* name;
        const char* statusOnReturn;
        bool paid;
    } cases[] = {{"paid at the bank", "completed", true}, {"left unpaid", "pending", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckoutFixture fresh;
        std::swap(fixture.shop, fresh.shop);
        auto& application = kit::UIApplication::shared();
        // Starts each row in the active state; otherwise the later check that the app has left it
        // would prove nothing.
        application.becomeActive();
        fixture.shop->route(
            "POST", kRepay,
            CheckoutFixture::json(R"({"success":true,"data":{"pay_url":"https://bank.example/pay/5013"}})"));
        // The queued reply answers the first load with a pending order, and the route set by
        // present() answers the one after it. The load on return thus gets statusOnReturn.
        fixture.shop->queue("GET", kOrder,
                            CheckoutFixture::json(R"({"order":)" + orderJSON("pending") + "}"));
        present(orderJSON("pending"),
                CheckoutFixture::json(R"({"order":)" + orderJSON(c.statusOnReturn) + "}"));
        waitForReload();
        ASSERT_EQ(page->btn_repaythisOrder.lock()->simulateTap(), std::nullopt);
        ASSERT_TRUE(support::pumpUntil([&] { return !CheckoutFixture::opened().empty(); }));
        // Opening the address is what takes the app out of the active state, so the return below
        // has something to return from.
        ASSERT_NE(application.applicationState(), kit::UIApplicationState::active) << "on the bank's page";
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(fixture.requestsTo(kOrder), 1u) << "nothing asked before the return";

        // The return is what triggers the second order request.
        application.enterForeground();
        ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kOrder) == 2; }));
        ASSERT_TRUE(support::pumpUntil([&] {
            kit::RunLoop::main().runUntilIdle();
            support::advance(1);  // the indicator's fade
            // The status alone would not do for the unpaid row, where it is "pending" before the
            // reply as well. The indicator's going shows that the reply has been handled.
            return page->model && page->model->status == c.statusOnReturn &&
                   !UIViewExt::hasActivityIndicatory(page->tableView.lock());
        }));
        // This time the look follows the reloaded status, in contrast to the load on opening.
        EXPECT_EQ(text(page->lbl_showTrackingCode), c.paid ? "شماره سفارش شما : 5013" : "پرداخت ناموفق بود.");
        EXPECT_EQ(page->btn_repaythisOrder.lock()->isHidden(), c.paid);
        EXPECT_EQ(page->lbl_thanksForOrder.lock()->isHidden(), !c.paid);
        EXPECT_EQ(page->lbl_textTrckingCode.lock()->isHidden(), !c.paid);
        EXPECT_EQ(page->vw_background.lock()->backgroundColor(),
                  UIColorExt::color(c.paid ? UIColorExt::my::greendark : UIColorExt::my::reddark));
        EXPECT_EQ(page->img_image.lock()->alpha(), c.paid ? 1.0 : 0.7);

        // Leaves and comes back once more without a repay. The count staying at 2 shows that the
        // first return used up the wish to reload.
        application.enterBackground();
        application.enterForeground();
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(fixture.requestsTo(kOrder), 2u) << "a return without a repay asks nothing";
        std::swap(fixture.shop, fresh.shop);
    }
}

// Closing does not cancel what is under way: the repay address still opens, and the page is freed
// once both replies are through.
TEST_F(PaymentResultVcTest, RepliesAfterClose_StillApply_ThenLetThePageGo) {
    fixture.shop->route(
        "POST", kRepay,
        CheckoutFixture::json(R"({"success":true,"data":{"pay_url":"https://bank.example/pay/5013"}})"));
    // Both replies are held, so the close is sure to fall between the requests and their answers.
    fixture.shop->hold(kOrder);
    fixture.shop->hold(kRepay);
    present(orderJSON("pending"), CheckoutFixture::json(R"({"order":)" + orderJSON("pending") + "}"));
    ASSERT_EQ(page->btn_repaythisOrder.lock()->simulateTap(), std::nullopt);
    // Both requests must have reached the shop before the close, or the test would not cover
    // either reply.
    ASSERT_TRUE(support::pumpUntil(
        [&] { return fixture.requestsTo(kRepay) == 1 && fixture.requestsTo(kOrder) == 1; }));
    ASSERT_EQ(page->btn_close.lock()->simulateTap(), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    support::advance(1);
    // Watches the page without keeping it alive. The test's own reference is dropped next, so from
    // there on only the pending work can hold it.
    std::weak_ptr<PaymentResultVc> closed = page;
    page.reset();
    kit::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(closed.expired()) << "the replies hold the page";
    fixture.shop->release(kRepay);
    fixture.shop->release(kOrder);
    ASSERT_TRUE(support::pumpUntil([&] { return !CheckoutFixture::opened().empty(); }));
    EXPECT_EQ(CheckoutFixture::opened(), (std::vector<std::string>{"https://bank.example/pay/5013"}));
    ASSERT_TRUE(support::pumpUntil([&] {
        support::advance(1);
        // The page has to be destroyed in the end; a reference cycle left by a handler would let
        // this wait run out.
        return closed.expired();
    }));
}

// Closing empties the cart and dismisses the page, but it does not touch lastOrderId, which this
// test sets by hand beforehand.
TEST_F(PaymentResultVcTest, Close_EmptiesTheCartAndKeepsTheLastOrder) {
    CheckoutFixture::fillCart({{.id = 31}});
    currentCustomer().lastOrderId = 5013;
    present(orderJSON("completed"), CheckoutFixture::json(R"({"success":true})"));
    ASSERT_EQ(page->btn_close.lock()->simulateTap(), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    // Lets the dismissal finish, since the navigation controller is asked below whether it still
    // presents anything.
    support::advance(1);
    EXPECT_TRUE(ShoppingCart::shared().CartItems().empty());
    EXPECT_EQ(fixture.stage.navigation->presentedViewController(), nullptr);
    EXPECT_EQ(currentCustomer().lastOrderId, 5013);
}

}  // namespace
}  // namespace app
