/*
 * Checks how OrdersModel reads an order, or a list of orders, from JSON and how it turns a status
 * word into a title. expectDefaults describes an order about which nothing is known and is used
 * for the default constructor and for JSON that holds no order members. The other tests read a
 * full order from a fixture, check that two orders do not share address records, and run tables
 * over list inputs and status words.
 */
#include <gtest/gtest.h>

#include <string>

#include "cart/OrdersModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

using support::fixture;

class OrdersModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Shared by the default constructor and the JSON constructor, so both must end in the same
    // state. Note the defaults that are not zero or empty: needPayment is true, version is 2, and
    // both address pointers are set.
    static void expectDefaults(const OrdersModel& order) {
        EXPECT_EQ(order.id, 0);
        EXPECT_EQ(order.order_number, 0);
        EXPECT_EQ(order.customer_id, 0);
        EXPECT_EQ(order.total_line_items_quantity, 0);
        EXPECT_EQ(order.status, "");
        EXPECT_EQ(order.total, "");
        EXPECT_EQ(order.myOrderPaymenturl, "");
        EXPECT_TRUE(order.needPayment);
        EXPECT_EQ(order.version, 2);
        // A null address ends the helper here, before the lines below would read through the
        // pointer.
        ASSERT_NE(order.billing_address, nullptr);
        ASSERT_NE(order.shipping_address, nullptr);
        EXPECT_EQ(order.billing_address->first_name, "");
        EXPECT_EQ(order.shipping_address->city, "");
        EXPECT_EQ(order.payment_details.method_id, "");
        EXPECT_TRUE(order.line_items.empty());
        EXPECT_TRUE(order.shipping_lines.empty());
        EXPECT_TRUE(order.tax_lines.empty());
        EXPECT_TRUE(order.fee_lines.empty());
        EXPECT_TRUE(order.coupon_lines.empty());
        EXPECT_TRUE(order.customer.empty());
    }
};

// Values that are not objects must neither throw nor leave a half-filled order: a list, a text and
// a number give the same defaults as {}.
TEST_F(OrdersModelTest, Init_ValuesWithoutOrderMembers_GiveDefaults) {
    expectDefaults(OrdersModel());
    for (const char* text : {"{}", "null", "[]", "\"order\"", "12"}) {
        SCOPED_TRACE(text);
        expectDefaults(OrdersModel(kit::JSON::parse(text)));
    }
}

TEST_F(OrdersModelTest, InitJSON_FullOrder_ReadsMembersButNotPaymentAddressOrUnreadLists) {
    // The fixture wraps its order in an "order" member, while the constructor expects the inner
    // object.
    const OrdersModel order(fixture("order-full.json")["order"]);
    EXPECT_EQ(order.id, 5012);
    EXPECT_EQ(order.order_number, 5012);
    EXPECT_EQ(order.created_at, "2025-01-05 10:20:30");
    EXPECT_EQ(order.status, "processing");
    EXPECT_EQ(order.total, "350000");
    EXPECT_EQ(order.total_line_items_quantity, 3);
    EXPECT_EQ(order.total_shipping, "30000");
    EXPECT_EQ(order.shipping_methods, "پیک موتوری");
    EXPECT_EQ(order.payment_details.method_id, "zarinpal");
    EXPECT_EQ(order.billing_address->city, "تهران");
    EXPECT_EQ(order.billing_address->email, "sara@example.com");
    EXPECT_EQ(order.shipping_address->address_1, "خیابان ولیعصر");
    EXPECT_EQ(order.note, "زنگ نزنید");
    EXPECT_EQ(order.customer_id, 77);
    EXPECT_EQ(order.view_order_url, "http://127.0.0.1/my-account/view-order/5012/");
    ASSERT_EQ(order.line_items.size(), 2u);
    EXPECT_EQ(order.line_items[1].name, "دفتر");
    // The files of a line are read along with the line, so a full order needs no second pass for
    // them.
    EXPECT_EQ(order.line_items[1].download_files.size(), 1u);
    // Only the submission reads these two, and the four other lists are never filled from a reply.
    EXPECT_TRUE(order.needPayment);
    EXPECT_EQ(order.myOrderPaymenturl, "");
    EXPECT_TRUE(order.shipping_lines.empty());
    EXPECT_TRUE(order.tax_lines.empty());
    EXPECT_TRUE(order.fee_lines.empty());
    EXPECT_TRUE(order.coupon_lines.empty());
}

// The addresses are held by pointer, so two orders made from the same JSON could end up sharing
// one record. Comparing the pointers and then editing one record shows that they do not.
TEST_F(OrdersModelTest, InitJSON_TwoOrders_OwnTheirAddressRecords) {
    const kit::JSON json = fixture("order-full.json")["order"];
    const OrdersModel first(json);
    const OrdersModel second(json);
    EXPECT_NE(first.billing_address, second.billing_address);
    EXPECT_NE(first.shipping_address, second.shipping_address);
    // The order is const, but the record behind its pointer can still be changed. With a shared
    // record the second city would change as well.
    first.billing_address->city = "شیراز";
    EXPECT_EQ(second.billing_address->city, "تهران");
}

// Elements that are not objects are kept as default orders and not skipped: [{"id": 4}, "not an
// order", null] gives the ids 4, 0, 0. A caller can therefore meet an order with id 0. A value
// that is not an array gives no orders, even if it is a single order object.
TEST_F(OrdersModelTest, ListFromJSON_InputTable_OneOrderPerElementInOrder) {
    struct Case {
        const char* json;
        std::vector<std::int64_t> ids;
    };
    const Case cases[] = {
        {R"([{"id": 3}, {"id": 1}, {"id": 2}])", {3, 1, 2}},
        {R"([{"id": 4}, "not an order", null])", {4, 0, 0}},
        {R"([])", {}},
        {R"({"id": 1})", {}},
        {R"("orders")", {}},
        {R"(null)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto orders = OrdersModel::listFromJSON(kit::JSON::parse(c.json));
        // Gathering the ids first lets one comparison cover both the number of orders and their
        // sequence.
        std::vector<std::int64_t> ids;
        for (const auto& order : orders) ids.push_back(order->id);
        EXPECT_EQ(ids, c.ids);
    }
    EXPECT_TRUE(OrdersModel::listFromJSON(kit::JSON::object()["orders"]).empty());
}

// The match is exact, with no trimming or change of letter case, and an unknown word is returned
// unchanged. So "canceled" has a title, while "cancelled", "Completed" and " pending" come back as
// they went in.
TEST_F(OrdersModelTest, StatusTitle_StatusTable_ExactWordsOnly) {
    struct Case {
        const char* status;
        const char* title;
    };
    const Case cases[] = {
        {"on-hold", "در انتظار بررسی"},  {"failed", "ناموفق"},       {"processing", "در حال انجام"},
        {"completed", "تکمیل شده"},      {"canceled", "لغو شده"},    {"refunded", "مسترد شده"},
        {"pending", "در انتظار پرداخت"}, {"cancelled", "cancelled"}, {"Completed", "Completed"},
        {" pending", " pending"},        {"wc-custom", "wc-custom"}, {"", ""},
    };
    for (const auto& c : cases) {
        OrdersModel order;
        order.status = c.status;
        EXPECT_EQ(order.statusTitle(), c.title) << c.status;
    }
}

}  // namespace
}  // namespace app
