/*
 * Checks how the nested records of OrderDetailsModel (payment, shipping, coupon, order line and
 * download file) are read from JSON, without any network. Tables cover the rules that choose or
 * compute a value: which key wins, how a shipping total is added up, and what counts as a list.
 * Single full objects then show which members are copied, which are converted to text and which
 * are ignored.
 */
#include <gtest/gtest.h>

#include <string>

#include "cart/OrderDetailsModel.h"
#include "foundation/Testing.h"

namespace app {
namespace {

using Details = OrderDetailsModel;

class OrderDetailsModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// method_id takes a non-empty "id" and falls back to "method_id"; method_title takes "title" first
// and then "method_title". The field id reads "id" alone. So {"id": "", "method_id": "b"} gives
// method_id "b" but id "". Null and empty text are both passed over, and the number 12 is read as
// "12".
TEST_F(OrderDetailsModelTest, PaymentDetails_FallbackTable_FirstNonEmptyKeyWins) {
    struct Case {
        const char* json;
        const char* method_id;
        const char* method_title;
        const char* id;
        bool paid;
    };
    const Case cases[] = {
        // An order's payment part.
        {R"({"method_id": "bacs", "method_title": "Bank", "paid": true})", "bacs", "Bank", "", true},
        // A gateway of the payment-methods reply.
        {R"({"id": "zarinpal", "title": "ZP", "description": "d", "icon": "http://i/x.png"})", "zarinpal",
         "ZP", "zarinpal", false},
        {R"({"id": "a", "method_id": "b", "title": "T", "method_title": "M"})", "a", "T", "a", false},
        {R"({"id": "", "method_id": "b", "title": "", "method_title": "M"})", "b", "M", "", false},
        {R"({"id": "", "method_id": null, "title": null, "method_title": ""})", "", "", "", false},
        {R"({"id": 12, "title": "T"})", "12", "T", "12", false},
        {R"({})", "", "", "", false},
        {R"(null)", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Details::PaymentDetails payment(kit::JSON::parse(c.json));
        EXPECT_EQ(payment.method_id, c.method_id);
        EXPECT_EQ(payment.method_title, c.method_title);
        EXPECT_EQ(payment.id, c.id);
        EXPECT_EQ(payment.paid, c.paid);
        // No row supplies a transaction_id, so it must stay empty whichever keys are present.
        EXPECT_EQ(payment.transaction_id, "");
    }
    const Details::PaymentDetails gateway(
        kit::JSON::parse(R"({"description": "d", "icon": "http://i/x.png"})"));
    EXPECT_EQ(gateway.method_description, "d");
    EXPECT_EQ(gateway.method_icon, "http://i/x.png");
}

// The total is computed from fee and cost, and a "total" in the JSON is ignored. Text that is not
// a plain whole number counts as 0: fee "300" with cost "12.5" gives "300", and " 10" with "1,000"
// gives "0". Negative parts are allowed, as in 1000 − 1500 = "-500". A sum outside the 64-bit
// range stops at the nearest limit and does not wrap around.
TEST_F(OrderDetailsModelTest, ShippingLines_TotalTable_WholeFeePlusWholeCost) {
    struct Case {
        const char* json;
        const char* total;
    };
    const Case cases[] = {
        {R"({"fee": "1000", "cost": "2500"})", "3500"},
        {R"({"cost": "12.5"})", "0"},
        {R"({"fee": "300", "cost": "12.5"})", "300"},
        {R"({"total": "9000"})", "0"},
        {R"({"fee": 1000, "cost": "-1500"})", "-500"},
        {R"({"fee": "9223372036854775807", "cost": "1"})", "9223372036854775807"},
        {R"({"fee": "-9223372036854775808", "cost": "-1"})", "-9223372036854775808"},
        {R"({"fee": " 10", "cost": "1,000"})", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Details::ShippingLines(kit::JSON::parse(c.json)).total, c.total);
    }
    const Details::ShippingLines rate(kit::JSON::parse(
        R"({"id": "flat_rate:1", "method_id": "flat_rate", "label": "پیک", "method_description": "d",
            "fee": "1000", "cost": "2500", "isSelected": true})"));
    EXPECT_EQ(rate.id, "flat_rate:1");
    EXPECT_EQ(rate.method_id, "flat_rate");
    EXPECT_EQ(rate.label, "پیک");
    EXPECT_EQ(rate.method_description, "d");
    EXPECT_EQ(rate.fee, "1000");
    EXPECT_EQ(rate.cost, "2500");
    // The JSON says true, but the flag is not read from it, so a parsed rate starts unselected.
    EXPECT_FALSE(rate.isSelected);
    // A default-made record has an empty total, while one parsed without fee and cost has "0".
    // Code that tests for an empty total can tell the two apart.
    EXPECT_EQ(Details::ShippingLines().total, "");
}

// The amount stays text, so the fraction in "1500.75" is kept exactly. An empty object leaves id 0
// and empty strings.
TEST_F(OrderDetailsModelTest, CouponLines_ReadsIdCodeAmount_EmptyObjectGivesEmptyCoupon) {
    const Details::CouponLines coupon(kit::JSON::parse(R"({"id": 7, "code": "OFF10", "amount": "1500.75"})"));
    EXPECT_EQ(coupon.id, 7);
    EXPECT_EQ(coupon.code, "OFF10");
    EXPECT_EQ(coupon.amount, "1500.75");
    const Details::CouponLines empty(kit::JSON::object());
    EXPECT_EQ(empty.id, 0);
    EXPECT_EQ(empty.code, "");
    EXPECT_EQ(empty.amount, "");
}

// The JSON fills meta and variations on purpose, because a reader that began to copy them would
// otherwise go unnoticed.
TEST_F(OrderDetailsModelTest, LineItems_FullLine_ReadsFieldsAndFilesButNeverMetaOrVariations) {
    const Details::LineItems line(kit::JSON::parse(R"({
        "id": 11, "subtotal": "3000", "subtotal_tax": "0", "total": "2700", "total_tax": "0", "price": 1500,
        "quantity": 2, "tax_class": "", "name": "کتاب", "product_id": 99, "sku": "B-1",
        "meta": [{"key": "k", "label": "l", "value": "v"}], "variations": {"pa_color": "red"},
        "download_files": [{"prefix": "فایل", "url": "http://f/1.pdf", "name": "1.pdf"}, {}]})"));
    EXPECT_EQ(line.id, 11);
    EXPECT_EQ(line.subtotal, "3000");
    EXPECT_EQ(line.total, "2700");
    // The price arrives as the number 1500 and is stored as text, like the other amounts.
    EXPECT_EQ(line.price, "1500");
    EXPECT_EQ(line.quantity, 2);
    EXPECT_EQ(line.name, "کتاب");
    EXPECT_EQ(line.product_id, 99);
    EXPECT_EQ(line.sku, "B-1");
    EXPECT_TRUE(line.meta.empty());
    EXPECT_TRUE(line.variations.empty());
    // The empty object in download_files still makes an entry, with an empty url, so positions
    // match those in the JSON.
    ASSERT_EQ(line.download_files.size(), 2u);
    EXPECT_EQ(line.download_files[0].prefix, "فایل");
    EXPECT_EQ(line.download_files[0].url, "http://f/1.pdf");
    EXPECT_EQ(line.download_files[0].name, "1.pdf");
    EXPECT_EQ(line.download_files[1].url, "");
    EXPECT_TRUE(Details::LineItems(kit::JSON::object()).download_files.empty());
}

// Each array element gives one record whatever its kind, so [7, null] gives two records with
// nothing to read in them. An object, a text, null and the unparsable empty input give an empty
// list. The four record types must agree, which is why each row goes through all of them.
TEST_F(OrderDetailsModelTest, ListParsers_InputTable_NonListsGiveEmptyAndListsKeepOrder) {
    struct Case {
        const char* json;
        std::size_t count;
    };
    const Case cases[] = {
        {R"([{"id": "1"}, {"id": "2"}, {"id": "3"}])", 3},
        {R"([7, null])", 2},
        {R"([])", 0},
        {R"({"id": "1"})", 0},
        {R"("text")", 0},
        {R"(null)", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const kit::JSON json = kit::JSON::parse(c.json);
        EXPECT_EQ(Details::PaymentDetails::arrayFrom(json).size(), c.count);
        EXPECT_EQ(Details::ShippingLines::arrayFrom(json).size(), c.count);
        EXPECT_EQ(Details::LineItems::arrayFrom(json).size(), c.count);
        EXPECT_EQ(Details::Download_files::arrayFrom(json).size(), c.count);
    }
    const auto rates = Details::ShippingLines::arrayFrom(kit::JSON::parse(R"([{"id": "a"}, {"id": "b"}])"));
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].id, "a");
    EXPECT_EQ(rates[1].id, "b");
    // Looking up a member that does not exist must be as harmless to the parser as a null value.
    EXPECT_TRUE(Details::LineItems::arrayFrom(kit::JSON::object()["missing"]).empty());
}

}  // namespace
}  // namespace app
