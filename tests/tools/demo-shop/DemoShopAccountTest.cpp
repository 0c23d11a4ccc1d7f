/*
 * Tests the demo shop's customer accounts over its HTTP routes: sign-in, password reset,
 * registration, editing and referral credit. Each test sends requests through the fixture's
 * helpers and judges the shop by its replies, often reading the state back by a second route, such
 * as signing in again or fetching the customer. Sign-in and reset report refusal inside a reply of
 * status 200, while registration and update use 400 or 404 with a message under errors. The
 * customer demo, who has id 7, is expected to exist beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "DemoShopFixture.h"

namespace {

using namespace demo_shop_testing;

class DemoShopAccountTest : public DemoShopFixture {};

TEST_F(DemoShopAccountTest, Login_DemoCustomerThenFetch_GivesTheCustomerWithoutItsPassword) {
    const Answer signIn = postForm("/zephlon/login?locale=fa", {{"username", "demo"},
                                                                {"password", "demo1234"},
                                                                {"device_id", ""},
                                                                {"DeviceType", "Ios"},
                                                                {"DeviceInfo", "Linux 6.1"}});
    ASSERT_EQ(signIn.status, 200) << signIn.raw;
    // A missing ID falls back to 0, the same value a refused sign-in gives, so the check below
    // catches both.
    const std::int64_t id = signIn.body["data"].value("ID", 0);
    ASSERT_GT(id, 0) << signIn.raw;
    ASSERT_TRUE(signIn.body["data"]["data"]["credit"].is_number());

    const Answer fetched = get("/zephlon/customers/" + std::to_string(id));
    ASSERT_EQ(fetched.status, 200);
    const Json& customer = fetched.body["customer"];
    EXPECT_EQ(customer["id"], id);
    EXPECT_EQ(customer["username"], "demo");
    EXPECT_TRUE(customer["billing_address"].is_object());
    // The app fills its customer from this reply: a password or a wish list here would overwrite its own.
    EXPECT_FALSE(customer.contains("password"));
    EXPECT_FALSE(customer.contains("wishList"));

    // The credit can be read by two routes, here by user name and above in the sign-in reply, and
    // both must agree.
    const Answer credit = post("/zephlon/get_wallet_credit/demo", Json::object());
    EXPECT_EQ(credit.body["success"], true);
    EXPECT_EQ(credit.body["data"], signIn.body["data"]["data"]["credit"]);
}

// The login may be a name or an address, with spaces around it or other capitals in the address.
// An unknown or empty one is still answered with status 200, and only success tells the
// difference.
TEST_F(DemoShopAccountTest, ResetPassword_KnownNameOrAddressIsAcknowledged) {
    const struct {
        const char* login;
        bool known;
    } cases[] = {{"demo", true}, {"Demo@Example.com", true}, {"  demo ", true}, {"sara", false}, {"", false}};
    for (const auto& c : cases) {
        // The app joins the path's own leading "/" onto the server address.
        const Answer answer = postForm("//zephlon/reset_password?locale=fa", {{"user_login", c.login}});
        ASSERT_EQ(answer.status, 200) << c.login << answer.raw;
        EXPECT_EQ(answer.body["success"], c.known) << c.login;
    }
}

TEST_F(DemoShopAccountTest, Login_WrongCredentials_GiveTheIdZero) {
    const struct {
        const char* username;
        const char* password;
    } cases[] = {{"demo", "wrong"}, {"nobody", "demo1234"}, {"demo", ""}, {"", ""}};
    // Refusal is not visible in the status: a wrong password, an unknown name and blank fields
    // each come back as 200 with ID 0, so a caller has to test the ID.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.username) + "/" + c.password);
        const Answer answer =
            postForm("/zephlon/login", {{"username", c.username}, {"password", c.password}});
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.body["data"]["ID"], 0) << answer.raw;
    }
}

TEST_F(DemoShopAccountTest, Register_NewCustomer_SignsInAndKeepsTheShopsOwnFields) {
    // Besides what a customer may choose, the body sends values for fields the shop keeps itself.
    // Credit 5000000 and 12 orders must both come back as 0, while the first name is taken as
    // sent.
    const Json submitted = {{"customer",
                             {{"id", 99},
                              {"username", "ali"},
                              {"email", "ali@example.com"},
                              {"password", "secret1"},
                              {"first_name", "علی"},
                              {"credit", 5000000},
                              {"orders_count", 12},
                              {"wishList", {1, 2}}}}};
    const Answer registered = post("/zephlon/customers", submitted);
    ASSERT_EQ(registered.status, 200) << registered.raw;
    const Json& customer = registered.body["customer"];
    EXPECT_EQ(customer["first_name"], "علی");
    EXPECT_EQ(customer["credit"], 0) << "a customer must not set its own credit";
    EXPECT_EQ(customer["orders_count"], 0);
    EXPECT_FALSE(customer.contains("password"));
    const std::int64_t id = customer["id"];

    const Answer signIn = postForm("/zephlon/login", {{"username", "ali"}, {"password", "secret1"}});
    EXPECT_EQ(signIn.body["data"]["ID"], id);

    // The same body a second time meets a name and an address that are now taken, so it is refused
    // with a readable message.
    const Answer again = post("/zephlon/customers", submitted);
    EXPECT_EQ(again.status, 400);
    EXPECT_FALSE(again.body["errors"][0].value("message", "").empty());

    // An edit may send blank fields along with the changed one. Only the first name may change
    // here, and the sign-in after it shows that the blank password did not replace secret1 either.
    const Answer updated =
        post("/zephlon/customers/" + std::to_string(id) + "/update",
             {{"customer", {{"first_name", "علیرضا"}, {"username", ""}, {"password", ""}}}});
    ASSERT_EQ(updated.status, 200) << updated.raw;
    EXPECT_EQ(updated.body["customer"]["first_name"], "علیرضا");
    EXPECT_EQ(updated.body["customer"]["username"], "ali")
        << "a blank name in an edit keeps the sign-in name";
    EXPECT_EQ(postForm("/zephlon/login", {{"username", "ali"}, {"password", "secret1"}}).body["data"]["ID"],
              id);
}

TEST_F(DemoShopAccountTest, Register_WhatTheShopCannotTake_IsRefusedWithAMessageAndNoAccountIsMade) {
    // A body the shop would accept, apart from being wrapped in "customer". The cases are mostly
    // made from it with one thing spoiled, so that a refusal can be put down to that one thing.
    const Json whole = {{"username", "sara"}, {"email", "sara@example.com"}, {"password", "secret1"}};
    const auto without = [&](const char* key) {
        // Works on a copy, since whole is captured by reference and the later cases need it
        // intact.
        Json customer = whole;
        customer.erase(key);
        return Json{{"customer", customer}};
    };
    const auto with = [&](const char* key, const Json& value) {
        Json customer = whole;
        customer[key] = value;
        return Json{{"customer", customer}};
    };
    // Names and addresses are compared without regard to capitals: DEMO clashes with demo. A name
    // of spaces counts as no name, and a customer needs at least one of name and address.
    const struct {
        const char* what;
        Json body;
    } cases[] = {
        {"no customer", Json{{"user", whole}}},
        {"customer not an object", Json{{"customer", "sara"}}},
        {"no password", without("password")},
        {"empty password", with("password", "")},
        {"neither name nor address",
         Json{{"customer", {{"username", "  "}, {"email", ""}, {"password", "secret1"}}}}},
        {"malformed address", with("email", "sara.example.com")},
        {"the name of another, in capitals", with("username", "DEMO")},
        {"the address of another", with("email", "Demo@Example.com")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = post("/zephlon/customers", c.body);
        EXPECT_EQ(answer.status, 400) << answer.raw;
        EXPECT_FALSE(answer.body["errors"][0].value("message", "").empty()) << answer.raw;
        // A refusal must not carry a customer as well, or a caller that looks for that key first
        // would take it for a success.
        EXPECT_FALSE(answer.body.contains("customer")) << answer.raw;
    }
    // Several refused bodies, such as the one with the malformed address, carry this very name and
    // password. Had one been stored in spite of its 400, this sign-in would give its id instead of
    // 0.
    EXPECT_EQ(postForm("/zephlon/login", {{"username", "sara"}, {"password", "secret1"}}).body["data"]["ID"],
              0);
}

TEST_F(DemoShopAccountTest, Update_WhatTheShopCannotTake_IsRefusedAndTheRecordStaysAsItWas) {
    const Answer registered =
        post("/zephlon/customers",
             {{"customer", {{"username", "sara"}, {"email", "sara@example.com"}, {"password", "secret1"}}}});
    ASSERT_EQ(registered.status, 200) << registered.raw;
    // Path of the customer just made. The cases add "/update" to it, and the last check fetches it
    // as it is.
    const std::string own =
        "/zephlon/customers/" + std::to_string(registered.body["customer"]["id"].get<int>());
    // An id the shop does not know gives 404. Content it cannot take gives 400, including an
    // address that differs from another customer's only in capitals.
    const struct {
        const char* what;
        std::string path;
        Json body;
        int status;
    } cases[] = {
        {"an unknown customer",
         "/zephlon/customers/999999/update",
         {{"customer", {{"first_name", "x"}}}},
         404},
        {"no customer", own + "/update", {{"first_name", "x"}}, 400},
        {"malformed address", own + "/update", {{"customer", {{"email", "sara.example.com"}}}}, 400},
        {"the name of another", own + "/update", {{"customer", {{"username", "demo"}}}}, 400},
        {"the address of another", own + "/update", {{"customer", {{"email", "DEMO@example.com"}}}}, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = post(c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << answer.raw;
        EXPECT_FALSE(answer.body["errors"][0].value("message", "").empty()) << answer.raw;
    }
    // Compares the whole record with the one registration returned, so a refused edit that changed
    // even one field before failing shows up here.
    EXPECT_EQ(get(own).body["customer"], registered.body["customer"]);
}

// Codes are the app's own: the first seven hex digits of the MD5 of the user name ("fe01ce2" for demo).
// A sign-up that names one gains the friend's points at once, and the code's owner gains the referrer's
// points when the friend's first order is paid; later orders add nothing more.
TEST_F(DemoShopAccountTest, SignUpWithAReferralCode_CreditsTheFriendAndThenTheReferrer) {
    // Asks the shop anew on each call, so the values compared below are its current ones and not
    // copies from an earlier reply.
    const auto creditOf = [this](std::int64_t id) {
        return get("/zephlon/customers/" + std::to_string(id)).body["customer"]["credit"].get<std::int64_t>();
    };
    EXPECT_EQ(get("/zephlon/customers/7").body["customer"]["refer_code"], "fe01ce2");
    // A code counts in either case of letters. An unknown or empty one does not stop the sign-up,
    // which still succeeds, but neither side gains points.
    const struct {
        const char* username;
        const char* code;
        std::int64_t friendGains;
        std::int64_t referrerGains;
    } cases[] = {
        {"newbie", "fe01ce2", 20, 50},
        {"shouter", "FE01CE2", 20, 50},
        {"stranger", "SARA7", 0, 0},
        {"nobody", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.username);
        // Read again for each case because the referrer's credit adds up: after newbie's paid
        // order it is 50 higher, and shouter's gain has to be measured from there.
        const std::int64_t demoBefore = creditOf(7);
        const Answer registered = post(
            "/zephlon/customers",
            {{"customer", {{"username", c.username}, {"password", "secret-12"}, {"refer_code", c.code}}}});
        ASSERT_EQ(registered.status, 200) << registered.raw;
        const Json& customer = registered.body["customer"];
        const std::int64_t id = customer["id"];
        EXPECT_EQ(customer["credit"], c.friendGains);
        EXPECT_EQ(customer["refer_code"].get<std::string>().size(), 7u)
            << "its own code, not the one it named";
        EXPECT_NE(customer["refer_code"], c.code);

        // An order with no delivery and no gateway, placed before the paid ones. It must neither
        // reward the referrer nor use up the friend's first purchase, so the next order still has
        // to bring the points.
        const Answer free =
            post("/zephlon/checkout", cartBody(id, {cartLine(405, 1)}, "", checkoutBlock("TE", "", "")));
        ASSERT_EQ(free.status, 200) << free.raw;
        get("/pay/" + std::to_string(free.body["order"]["id"].get<std::int64_t>()), {});
        EXPECT_EQ(creditOf(7), demoBefore) << "a free download counted as a purchase";

        // With a gain of 50 the referrer stands at +0 before the first payment and +50 after it.
        // The second order finds +50 already there and must leave it at +50, not raise it to +100.
        for (int order = 0; order < 2; ++order) {
            const Answer placed =
                post("/zephlon/checkout",
                     cartBody(id, {cartLine(102, 1)}, "", checkoutBlock("TE", "courier:1", "bank_demo")));
            ASSERT_EQ(placed.status, 200) << placed.raw;
            EXPECT_EQ(creditOf(7), demoBefore + (order == 0 ? 0 : c.referrerGains)) << "before payment";
            get("/pay/" + std::to_string(placed.body["order"]["id"].get<std::int64_t>()), {});
            EXPECT_EQ(creditOf(7), demoBefore + c.referrerGains) << "order " << order;
        }
    }
    // This sign-up leaves refer_code out altogether, where the table's last case sends it empty,
    // and gives no address either. It still gets a code, worked out from the user name.
    EXPECT_EQ(post("/zephlon/customers", {{"customer", {{"username", "x"}, {"password", "secret-12"}}}})
                  .body["customer"]["refer_code"],
              "9dd4e46")
        << "md5 of x";
}

}  // namespace
