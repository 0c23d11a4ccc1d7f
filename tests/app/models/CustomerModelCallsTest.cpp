/*
 * Runs the customer's register, update, login and wallet credit calls against a loopback shop,
 * then checks the request sent, the customer in memory and the stored record. A test scripts
 * replies with route(), makes the call and pumps the run loop until the reply lands. Calls with
 * callbacks share a Result with the test, and await() checks that it was reported to once. The
 * current customer, defaults, shell hooks and console sink are process-wide, so the fixture resets
 * the platform around a test and two of the loops reset it again per case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "foundation/Console.h"
#include "foundation/DeviceInfo.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "models/CustomerModel.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/Object.h"

namespace app {
namespace {

using support::LoopbackShop;

// Expected when a failed call brings no message of its own: an empty error body, or a successful
// reply that lacks a customer object.
const std::string kGeneric = "در اتصال به سرور خطایی رخ داده است";
// Expected when the login reply has status 200 but gives no usable id: zero, missing, or text that
// is not a number.
const std::string kWrongLogin = "نام کاربری یا رمزعبور صحیح نمی باشد.";

// Held by both the test and its callbacks. Success and failure add to the same counter, so a call
// that reports both ways gives 2. An absent error is how the tests tell success from failure.
struct Result {
    int calls = 0;
    std::optional<std::string> error;
    // Filled in the update success test, because update() is the call that hands its reply to the
    // success callback.
    std::optional<kit::JSON> reply;
};

// Splits a form body at '&' into a set, so comparisons do not depend on field order. "a=1&b=2"
// gives {"a=1", "b=2"}. Escapes stay as sent, and a repeated pair would show up once.
std::set<std::string> formPairs(const std::string& body) {
    std::set<std::string> pairs;
    // The bound includes body.size(), so a trailing '&' yields an empty piece: for "a&" the second
    // round starts at 2 and inserts "". An empty body gives one empty piece.
    for (std::size_t start = 0; start <= body.size();) {
        // find() returns npos for the last piece. Taking the smaller value turns that into the
        // body's end, and the next start is then past the size, which ends the loop.
        std::size_t end = std::min(body.find('&', start), body.size());
        pairs.insert(body.substr(start, end - start));
        start = end + 1;
    }
    return pairs;
}

class CustomerModelCallsTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(shop_); }
    // The menu hook and the console sink capture this fixture, so the platform is reset while the
    // fixture's members still exist.
    void TearDown() override { kit::testing::resetPlatform(); }

    // A clean platform talking to `shop`, its console captured, the side menu's reloads counted.
    void restart(const LoopbackShop& shop) {
        // The reset comes first, so that the hook, sink and server name below are set on the clean
        // platform.
        kit::testing::resetPlatform();
        // restart() does not zero the counter itself. A loop that counts reloads per case has to
        // set menuReloads_ to 0.
        ShellHooks::shared().reloadSideMenu = [this] { ++menuReloads_; };
        log_.clear();
        // The newline keeps logged lines apart, so a search for a password cannot match text
        // joined from two lines.
        kit::Console::setSink([this](std::string_view line) { log_ += std::string(line) + "\n"; });
        GlobalVariables::shared().ShopSetting.ServerName = shop.baseURL();
    }

    // Checks nothing by itself; the count is checked in await(). Shared ownership keeps the Result
    // alive for a callback that runs after the test body has returned early.
    static std::shared_ptr<Result> expectOneCall() { return std::make_shared<Result>(); }
    std::function<void()> onSuccess(const std::shared_ptr<Result>& result) {
        return [result] { ++result->calls; };
    }
    std::function<void(const std::string&)> onFailure(const std::shared_ptr<Result>& result) {
        return [result](const std::string& error) {
            ++result->calls;
            result->error = error;
        };
    }
    // Call this straight after starting the request. It first requires that no callback has run
    // yet, because replies must arrive through the run loop and not inside the call, and it then
    // waits for the first one.
    void await(const std::shared_ptr<Result>& result) {
        EXPECT_EQ(result->calls, 0) << "called back inside the call";
        EXPECT_TRUE(support::pumpUntil([&] { return result->calls > 0; })) << "no reply";
        // One more pump gives a second queued callback the chance to run, so a call that reports
        // twice is counted as 2 and fails the next check.
        kit::RunLoop::main().pump();
        EXPECT_EQ(result->calls, 1);
    }

    // Sets the current customer in memory without saving, so stored() stays absent until the code
    // under test saves. The failure tests compare against these values: id 42, user name "sara"
    // and credit 3 mean "unchanged".
    static void signedIn() {
        CustomerModel& c = currentCustomer();
        c.id = 42;
        c.username = "sara";
        c.first_name = "سارا";
        c.password = "pw&1";
        c.credit = 3;
        c.WishList = {3};
        c.default_language = "fa";
    }
    static std::optional<kit::PlistDict> stored() { return kit::UserDefaults::standard().dictionary("user"); }

    LoopbackShop shop_;
    int menuReloads_ = 0;
    std::string log_;
};

TEST_F(CustomerModelCallsTest, Register_Success_SendsWholeCustomerAndFillsReply) {
    signedIn();
    // Starting from id 0 means the 12 checked below can only come from the reply.
    currentCustomer().id = 0;
    shop_.route("POST", "zephlon/customers",
                {.body = R"({"customer":{"id":12,"username":"new","credit":5}})"});
    auto result = expectOneCall();
    currentCustomer().register_(onSuccess(result), onFailure(result));
    await(result);

    EXPECT_FALSE(result->error);
    auto request = shop_.lastRequest();
    EXPECT_EQ(request.target, "/zephlon/customers?locale=fa");
    EXPECT_TRUE(request.contentType.starts_with("application/json")) << request.contentType;
    kit::JSON sent = kit::JSON::parse(request.body)["customer"];
    // The whole form has 24 entries, password included. The stored form has one fewer, since the
    // password is kept out of it.
    EXPECT_EQ(sent.count(), 24u);
    EXPECT_EQ(sent["password"].stringValue(), "pw&1");
    EXPECT_EQ(sent["first_name"].stringValue(), "سارا");
    EXPECT_EQ(sent["wishList"], kit::JSON::array({3}));

    const CustomerModel& c = currentCustomer();
    EXPECT_EQ(c.id, 12);
    EXPECT_EQ(c.username, "new");
    // The reply has no wishList key, so the list from before the call survives the fill.
    EXPECT_EQ(c.WishList, (std::vector<std::int64_t>{3}));
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->at("id"), kit::PlistValue(12));
    EXPECT_EQ(log_.find("pw&1"), std::string::npos) << "request bodies are never logged";
}

// One scripted reply and the text the failure callback must receive for it.
struct FailureCase {
    const char* name;
    int status;
    const char* body;
    std::string error;
};

// A message under "errors" or "data.error" is passed on as it is, and the generic text stands in
// when neither is there. Nothing may be filled or saved on the way.
TEST_F(CustomerModelCallsTest, RegisterAndUpdate_Failures_LeaveCustomerAndStoreUnchanged) {
    const FailureCase cases[] = {
        {"server error message", 400, R"({"errors":[{"message":"ایمیل تکراری است"}]})", "ایمیل تکراری است"},
        {"server data error", 400, R"({"data":{"error":"x"}})", "x"},
        {"no body", 500, "", kGeneric},
    };
    // Replies that succeed but carry no customer fail registration only; update never reads the customer.
    const FailureCase withoutCustomer[] = {
        {"success data error", 200, R"({"data":{"error":"x"}})", "x"},
        {"success error message", 200, R"({"errors":[{"message":"m"}]})", "m"},
        {"empty object", 200, "{}", kGeneric},
        {"customer not an object", 200, R"({"customer":"text"})", kGeneric},
    };
    // Registering runs all seven cases and updating runs the first three.
    for (bool registering : {true, false}) {
        std::vector<FailureCase> all(std::begin(cases), std::end(cases));
        if (registering) all.insert(all.end(), std::begin(withoutCustomer), std::end(withoutCustomer));
        for (const auto& c : all) {
            restart(shop_);
            signedIn();
            // The same shop serves all the cases, so a later route() call must replace the earlier
            // reply for the same path. Both paths are scripted, and the branch below decides which
            // one is used.
            shop_.route("POST", "zephlon/customers", {.status = c.status, .body = c.body});
            shop_.route("POST", "zephlon/customers/42/update", {.status = c.status, .body = c.body});
            auto result = expectOneCall();
            if (registering) {
                currentCustomer().register_(onSuccess(result), onFailure(result));
            } else {
                currentCustomer().update([result](const kit::JSON&) { ++result->calls; }, onFailure(result));
            }
            await(result);
            // The flag prints as 1 or 0 after the case name, so "no body0" is the update run.
            EXPECT_EQ(result->error, c.error) << c.name << registering;
            EXPECT_EQ(currentCustomer().id, 42) << c.name << registering;
            EXPECT_EQ(currentCustomer().username, "sara") << c.name << registering;
            EXPECT_FALSE(stored()) << c.name << registering;
        }
    }
}

// The reply carries another id and user name on purpose: 99 and "x" would appear in the customer
// if update() filled from it.
TEST_F(CustomerModelCallsTest, Update_Success_HandsReplyOverWithoutFilling) {
    signedIn();
    shop_.route("POST", "zephlon/customers/42/update",
                {.body = R"({"customer":{"id":99,"username":"x"},"ok":1})"});
    auto result = expectOneCall();
    currentCustomer().update(
        [result](const kit::JSON& reply) {
            ++result->calls;
            result->reply = reply;
        },
        onFailure(result));
    await(result);

    ASSERT_TRUE(result->reply);
    // "ok" sits beside "customer", which shows that the callback gets the whole reply and not just
    // the customer object.
    EXPECT_EQ((*result->reply)["ok"].intValue(), 1);
    auto request = shop_.lastRequest();
    EXPECT_EQ(request.target, "/zephlon/customers/42/update?locale=fa");
    EXPECT_EQ(kit::JSON::parse(request.body)["customer"]["username"].stringValue(), "sara");
    EXPECT_EQ(currentCustomer().id, 42);
    EXPECT_EQ(currentCustomer().username, "sara");
    EXPECT_FALSE(stored());
}

// Login takes two requests. The form post returns id 7 and a credit, the id picks the customer to
// fetch, and the credit from the first reply is applied after the fetched customer has been filled
// in.
TEST_F(CustomerModelCallsTest, Login_Success_PostsFormFetchesCustomerThenSetsCredit) {
    // The two values are joined by a space in the form, which gives "x86_64%2012" once escaped.
    kit::DeviceInfo::setOverride("x86_64", "12");
    GlobalVariables::shared().ShopSetting.DeviceId = "dev-9";
    shop_.route("POST", "zephlon/login", {.body = R"({"data":{"ID":7,"data":{"credit":150.5}}})"});
    shop_.route("GET", "zephlon/customers/7",
                {.body = R"({"customer":{"id":7,"username":"ali","credit":20,"password":"from-server"}})"});
    currentCustomer().WishList = {5};
    auto result = expectOneCall();
    currentCustomer().login("ali", "p&=ss ا", onSuccess(result), onFailure(result));
    await(result);

    EXPECT_FALSE(result->error);
    auto requests = shop_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/zephlon/login");
    EXPECT_TRUE(requests[0].contentType.starts_with("application/x-www-form-urlencoded"));
    // In the password "&" becomes %26, "=" becomes %3D, the space becomes %20 rather than "+", and
    // the Persian letter becomes its two UTF-8 bytes. Unescaped, the "&" would split the field in
    // two.
    EXPECT_EQ(formPairs(requests[0].body),
              (std::set<std::string>{"username=ali", "password=p%26%3Dss%20%D8%A7", "device_id=dev-9",
                                     "DeviceType=Ios", "DeviceInfo=x86_64%2012"}));
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].target, "/zephlon/customers/7");
    EXPECT_EQ(requests[1].body, "");

    const CustomerModel& c = currentCustomer();
    EXPECT_EQ(c.id, 7);
    EXPECT_EQ(c.username, "ali");
    // The login reply's 150.5 wins over the fetched customer's 20.
    EXPECT_DOUBLE_EQ(c.credit, 150.5);
    EXPECT_EQ(c.WishList, (std::vector<std::int64_t>{5}));
    // The record is saved during the fill, when the credit is still 20. The later 150.5 is set in
    // memory only, so the two differ here.
    EXPECT_EQ(stored()->at("credit"), kit::PlistValue(20.0));
    EXPECT_EQ(log_.find("p&=ss"), std::string::npos);
    EXPECT_EQ(log_.find("from-server"), std::string::npos);
}

// A login that fails at either step must leave the signed-in customer in place, so nothing may be
// cleared before the fetched customer is known to be good.
TEST_F(CustomerModelCallsTest, Login_RefusedOrFailed_LeavesSignedInCustomer) {
    // The requests column shows where the login stopped: 1 means the login reply was refused, 2
    // means the customer was fetched as well. An id sent as the text "7" counts as 7 and goes on
    // to the fetch, while "x" does not.
    const struct {
        const char* name;
        int loginStatus;
        const char* loginBody;
        int customerStatus;
        const char* customerBody;
        std::string error;
        std::size_t requests;
    } cases[] = {
        {"id 0", 200, R"({"data":{"ID":0}})", 200, "{}", kWrongLogin, 1},
        {"no data", 200, "{}", 200, "{}", kWrongLogin, 1},
        {"data null", 200, R"({"data":null})", 200, "{}", kWrongLogin, 1},
        {"id not a number", 200, R"({"data":{"ID":"x"}})", 200, "{}", kWrongLogin, 1},
        {"login error", 403, R"({"errors":[{"message":"قفل است"}]})", 200, "{}", "قفل است", 1},
        {"fetch error", 200, R"({"data":{"ID":"7"}})", 404, R"({"errors":[{"message":"نیست"}]})", "نیست", 2},
        {"fetch without body", 200, R"({"data":{"ID":7}})", 502, "", kGeneric, 2},
        {"fetch without customer", 200, R"({"data":{"ID":7}})", 200, R"({"other":1})", kGeneric, 2},
    };
    for (const auto& c : cases) {
        // A new shop per case makes requestCount() start from zero.
        LoopbackShop shop;
        restart(shop);
        signedIn();
        shop.route("POST", "zephlon/login", {.status = c.loginStatus, .body = c.loginBody});
        shop.route("GET", "zephlon/customers/7", {.status = c.customerStatus, .body = c.customerBody});
        auto result = expectOneCall();
        currentCustomer().login("ali", "pw", onSuccess(result), onFailure(result));
        await(result);
        EXPECT_EQ(result->error, c.error) << c.name;
        EXPECT_EQ(shop.requestCount(), c.requests) << c.name;
        EXPECT_EQ(currentCustomer().id, 42) << c.name;
        EXPECT_DOUBLE_EQ(currentCustomer().credit, 3) << c.name;
        EXPECT_FALSE(stored()) << c.name;
    }
}

// The credit changes only when the reply is an object with a true "success". Then a missing "data"
// counts as 0 and still reloads the menu. In the other rows the credit stays at the 3 set by
// signedIn().
TEST_F(CustomerModelCallsTest, GetWalletCredit_Reply_SetsCreditAndReloadsMenuOnlyOnSuccess) {
    const struct {
        const char* name;
        int status;
        const char* body;
        double credit;
        int reloads;
    } cases[] = {
        {"credit", 200, R"({"success":true,"data":12.5})", 12.5, 1},
        {"credit as text", 200, R"({"success":true,"data":"30"})", 30, 1},
        {"no data", 200, R"({"success":true})", 0, 1},
        {"not successful", 200, R"({"success":false,"data":9})", 3, 0},
        {"empty object", 200, "{}", 3, 0},
        {"list", 200, "[true]", 3, 0},
        {"server error", 500, R"({"errors":[{"message":"x"}]})", 3, 0},
    };
    for (const auto& c : cases) {
        signedIn();
        menuReloads_ = 0;
        // Without this the end marker logged for the previous case would satisfy the wait below at
        // once.
        log_.clear();
        shop_.route("POST", "zephlon/get_wallet_credit/sara", {.status = c.status, .body = c.body});
        CustomerModel::getWalletCredit();
        // The call has no callbacks; its reply is logged just before it is applied.
        ASSERT_TRUE(support::pumpUntil([&] { return log_.find("🔼 END") != std::string::npos; })) << c.name;
        // The marker is logged before the reply is applied, so the loop is pumped again before the
        // credit is read.
        kit::RunLoop::main().pump();
        EXPECT_DOUBLE_EQ(currentCustomer().credit, c.credit) << c.name;
        EXPECT_EQ(menuReloads_, c.reloads) << c.name;
        EXPECT_FALSE(stored()) << c.name;
        EXPECT_EQ(shop_.lastRequest().target, "/zephlon/get_wallet_credit/sara?locale=fa") << c.name;
        EXPECT_EQ(shop_.lastRequest().body, "") << c.name;
    }
}

// The user name is one path segment: "a b/c?d" must go out as "a%20b%2Fc%3Fd", or the slash would
// add a segment and the "?" would start the query.
TEST_F(CustomerModelCallsTest, GetWalletCredit_UserNameWithDelimitersAndNoMenu_StaysOneSegment) {
    // With no hook installed the credit must still be applied. This also replaces the counting
    // hook, so the counter stays at 0.
    ShellHooks::shared().reloadSideMenu = nullptr;
    signedIn();
    currentCustomer().username = "a b/c?d";
    shop_.route("POST", "zephlon/get_wallet_credit/a%20b%2Fc%3Fd", {.body = R"({"success":true,"data":8})"});
    CustomerModel::getWalletCredit();
    ASSERT_TRUE(support::pumpUntil([&] { return log_.find("🔼 END") != std::string::npos; }));
    kit::RunLoop::main().pump();
    EXPECT_EQ(shop_.lastRequest().path, "/zephlon/get_wallet_credit/a%20b%2Fc%3Fd");
    EXPECT_DOUBLE_EQ(currentCustomer().credit, 8);
    EXPECT_EQ(menuReloads_, 0);
}

}  // namespace
}  // namespace app
