#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "DemoShopFixture.h"
#include "support/TempFolder.h"

namespace {

using namespace demo_shop_testing;

// The shop keeps its state in a fresh folder, and a test restarts it there.
class DemoShopStateTest : public DemoShopFixture {
  protected:
    DemoShopStateTest() { stateDir_ = folder_.path(); }

    std::string stateText() const { return support::fileText(folder_.file("state.json")); }

    support::TempFolder folder_;
};

TEST_F(DemoShopStateTest, Restart_KeepsOrdersCustomersCartsAndReviews) {
    const Answer registered = post(
        "/zephlon/customers",
        {{"customer", {{"username", "ali"}, {"email", "ali@example.com"}, {"password", "ali-secret-1"}}}});
    ASSERT_EQ(registered.status, 200) << registered.raw;
    const std::int64_t ali = registered.body["customer"]["id"];
    post("/zephlon/cart", cartBody(ali, {cartLine(102, 3)}));
    const Answer placed = post("/zephlon/checkout", cartBody(7, {cartLine(102, 1)}, "",
                                                             checkoutBlock("TE", "courier:1", "bank_demo")));
    ASSERT_EQ(placed.status, 200) << placed.raw;
    const Json order = placed.body["order"];
    Json placedOrder = order;
    const std::string orderPath = "/zephlon/orders/" + std::to_string(order["id"].get<std::int64_t>());
    EXPECT_EQ(get("/pay/4057", {}).status, 200);
    const Answer review = postForm("/zephlon/post_comment",
                                   {{"comment_content", "بعد از راه‌اندازی دوباره"},
                                    {"post_id", "101"},
                                    {"comment_author", "علی"},
                                    {"comment_author_email", "ali@example.com"}});
    ASSERT_EQ(review.status, 200) << review.raw;
    ASSERT_EQ(post("/zephlon/checkout",
                   cartBody(7, {cartLine(203, 1)}, "", checkoutBlock("TE", "courier:1", "wpuw")))
                  .status,
              200);
    const Json credit = post("/zephlon/get_wallet_credit/demo", Json::object()).body["data"];
    ASSERT_LT(credit.get<std::int64_t>(), 250000) << "the wallet paid for an order";

    stopShop();
    startShop();

    // Addresses in the order name the shop's new port; the rest is as placed.
    Json kept = get(orderPath).body["order"];
    for (const char* key : {"pay_url", "view_order_url"}) {
        kept.erase(key);
        placedOrder.erase(key);
    }
    EXPECT_EQ(kept, placedOrder);
    const Json demoOrders = get("/zephlon/customers/7/orders").body["orders"];
    ASSERT_FALSE(demoOrders.empty());
    EXPECT_EQ(demoOrders[1]["id"], order["id"]) << "the demo customer's orders, newest first";
    EXPECT_EQ(get("/zephlon/orders/4057").body["order"]["needs_payment"], false) << "paid before the restart";
    EXPECT_EQ(post("/zephlon/get_wallet_credit/demo", Json::object()).body["data"], credit);
    EXPECT_EQ(
        postForm("/zephlon/login", {{"username", "ali"}, {"password", "ali-secret-1"}}).body["data"]["ID"],
        ali);
    EXPECT_EQ(postForm("/zephlon/login", {{"username", "ali"}, {"password", "other"}}).body["data"]["ID"], 0);
    EXPECT_EQ(postForm("/zephlon/login", {{"username", "demo"}, {"password", "demo1234"}}).body["data"]["ID"],
              7);
    EXPECT_EQ(get("/zephlon/cart?customer_id=" + std::to_string(ali)).body["data"]["line_items"].size(), 1u);
    EXPECT_EQ(get("/zephlon/products/101/reviews").body["product_reviews"][0]["review"],
              "بعد از راه‌اندازی دوباره");

    const Answer next = post("/zephlon/checkout",
                             cartBody(7, {cartLine(102, 1)}, "", checkoutBlock("TE", "courier:1", "cod")));
    EXPECT_GT(next.body["order"]["id"].get<std::int64_t>(), order["id"].get<std::int64_t>())
        << "an id is never given twice";
}

TEST_F(DemoShopStateTest, StateFile_IsOwnerOnlyAndHoldsNoPassword) {
    ASSERT_EQ(post("/zephlon/customers", {{"customer", {{"username", "ali"}, {"password", "ali-secret-1"}}}})
                  .status,
              200);
    const std::string stored = stateText();
    ASSERT_FALSE(stored.empty());
    for (const char* password : {"ali-secret-1", "demo1234"}) {
        EXPECT_EQ(stored.find(password), std::string::npos) << password;
    }
    struct stat info {};
    ASSERT_EQ(::stat(folder_.file("state.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DemoShopStateTest, StateFileThatCannotBeUsed_IsSetAsideAndTheShopStartsFromTheSamples) {
    const std::string file = folder_.file("state.json");
    const struct {
        const char* name;
        void (*make)(const std::string& path);
    } cases[] = {
        {"not JSON", [](const std::string& path) { std::ofstream(path) << "{\"customers\": ["; }},
        {"another shape", [](const std::string& path) { std::ofstream(path) << R"({"customers": {}})"; }},
        {"a customer without a password",
         [](const std::string& path) {
             std::ofstream(path) << R"({"customers": [{"record": {"id": 7}}], "carts": {}, "orders": []})";
         }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stopShop();
        std::filesystem::remove_all(file + ".unreadable");
        c.make(file);
        startShop();
        EXPECT_TRUE(std::filesystem::exists(file + ".unreadable"));
        EXPECT_EQ(
            postForm("/zephlon/login", {{"username", "demo"}, {"password", "demo1234"}}).body["data"]["ID"],
            7);
        EXPECT_EQ(get("/zephlon/orders/4057").body["order"]["needs_payment"], true);
        post("/zephlon/cart", cartBody(7, {cartLine(102, 1)}));
        EXPECT_FALSE(stateText().empty()) << "the next change is kept again";
        std::filesystem::remove_all(file);
    }
}

// The folder does not let the unreadable file be moved: the warning says it stayed, and the shop still
// starts.
TEST_F(DemoShopStateTest, StateFileThatCannotBeMovedAside_IsReportedAsStaying) {
    stopShop();
    const std::string file = folder_.file("state.json");
    std::filesystem::create_directories(file);
    const auto system = demo_shop::StateFile::systemSteps();
    demo_shop::StateFile::setSteps(
        {system.flush,
         [](const std::filesystem::path&, const std::filesystem::path&, demo_shop::StateFile::Replace) {
             errno = EACCES;
             return false;
         }});
    ::testing::internal::CaptureStderr();
    startShop();
    const std::string warned = ::testing::internal::GetCapturedStderr();
    demo_shop::StateFile::setSteps(system);
    EXPECT_NE(warned.find(file + " cannot be read (not a regular file); it cannot be moved to " + file +
                          ".unreadable (" + std::strerror(EACCES) + ")"),
              std::string::npos)
        << warned;
    EXPECT_EQ(warned.find("; moved to"), std::string::npos) << warned;
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_EQ(postForm("/zephlon/login", {{"username", "demo"}, {"password", "demo1234"}}).body["data"]["ID"],
              7);
}

// A second unreadable state after a restart keeps the first copy set aside.
TEST_F(DemoShopStateTest, StateFileUnreadableTwice_KeepsBothCopies) {
    const std::string file = folder_.file("state.json");
    for (const char* text : {"{\"first\": ", "{\"second\": "}) {
        stopShop();
        std::ofstream(file) << text;
        startShop();
    }
    EXPECT_EQ(support::fileText(file + ".unreadable"), "{\"first\": ");
    EXPECT_EQ(support::fileText(file + ".unreadable-2"), "{\"second\": ");
}

// What is owed and what was paid out survive a restart: a referral still credits its referrer once, and a
// paid credit order reopened at the bank is not credited again.
TEST_F(DemoShopStateTest, Restart_KeepsReferralsAndSettledCreditOrders) {
    const auto creditOf7 = [this] {
        return get("/zephlon/customers/7").body["customer"]["credit"].get<std::int64_t>();
    };
    const Answer registered =
        post("/zephlon/customers",
             {{"customer", {{"username", "newbie"}, {"password", "secret-12"}, {"refer_code", "fe01ce2"}}}});
    ASSERT_EQ(registered.status, 200) << registered.raw;
    const std::int64_t newbie = registered.body["customer"]["id"];
    const Answer credit =
        post("/zephlon/checkout", cartBody(7, {cartLine(901, 1)}, "", checkoutBlock("TE", "", "bank_demo")));
    ASSERT_EQ(credit.status, 200) << credit.raw;
    const std::string creditBank = "/pay/" + std::to_string(credit.body["order"]["id"].get<std::int64_t>());
    get(creditBank, {});
    const std::int64_t before = creditOf7();
    EXPECT_EQ(before, 350000);

    stopShop();
    startShop();

    get(creditBank, {});
    EXPECT_EQ(creditOf7(), before);
    for (int order = 0; order < 2; ++order) {
        stopShop();
        startShop();
        const Answer placed =
            post("/zephlon/checkout",
                 cartBody(newbie, {cartLine(102, 1)}, "", checkoutBlock("TE", "courier:1", "bank_demo")));
        ASSERT_EQ(placed.status, 200) << placed.raw;
        get("/pay/" + std::to_string(placed.body["order"]["id"].get<std::int64_t>()), {});
        EXPECT_EQ(creditOf7(), before + 50) << "order " << order;
    }
}

}  // namespace
