#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "net/HTTPClient.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"

namespace {

using kit::DataResponse;
using kit::HTTPClient;
using kit::HTTPMethod;
using kit::JSON;
using kit::ParameterEncoding;
using support::LoopbackShop;

// Counts handler calls, and checks each happens on the main loop rather than inside the request call.
struct Outcome {
    int calls = 0;
    bool onMainThread = false;
    DataResponse response;
};

class HTTPClientTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    std::shared_ptr<Outcome> start(kit::DataRequest request, bool validate = true) {
        auto outcome = std::make_shared<Outcome>();
        if (validate) request.validate();
        request.responseJSON([outcome](const DataResponse& response) {
            ++outcome->calls;
            outcome->onMainThread = kit::RunLoop::main().isMainThread();
            outcome->response = response;
        });
        EXPECT_EQ(outcome->calls, 0) << "the handler ran inside the call";
        return outcome;
    }

    DataResponse await(const std::shared_ptr<Outcome>& outcome) {
        EXPECT_TRUE(support::pumpUntil([&] { return outcome->calls > 0; })) << "no reply";
        kit::RunLoop::main().pump();
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_TRUE(outcome->onMainThread);
        return outcome->response;
    }

    DataResponse send(kit::DataRequest request, bool validate = true) {
        return await(start(std::move(request), validate));
    }

    DataResponse get(const std::string& path) {
        return send(client.request(shop.baseURL() + path, HTTPMethod::GET, std::nullopt,
                                   ParameterEncoding::queryString, {}));
    }

    static void expectTransportFailure(const DataResponse& response) {
        EXPECT_FALSE(response.isSuccess());
        EXPECT_FALSE(response.response.has_value());
        EXPECT_FALSE(response.data.has_value());
        EXPECT_FALSE(response.value.has_value());
        EXPECT_FALSE(response.error.empty());
    }

    HTTPClient& client = HTTPClient::shared();
    LoopbackShop shop;
};

struct EncodingCase {
    const char* name;
    HTTPMethod method;
    ParameterEncoding encoding;
    const char* path;  // may hold a query already
    const char* parameters;
    const char* wireMethod;
    const char* target;
    const char* body;
    const char* contentType;
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

class HTTPClientEncodingTest : public HTTPClientTest, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(HTTPClientEncodingTest, Request_PutsParametersOnTheWireAsEncoded) {
    const auto& c = GetParam();
    const auto parameters = c.parameters ? std::optional<JSON>(JSON::parse(c.parameters)) : std::nullopt;
    const std::string path = std::string(c.path).substr(0, std::string(c.path).find('?'));
    shop.route(c.wireMethod, path, {.body = "{}"});

    const auto response = send(client.request(shop.baseURL() + c.path, c.method, parameters, c.encoding, {}));

    EXPECT_TRUE(response.isSuccess()) << response.error;
    const auto request = shop.lastRequest();
    EXPECT_EQ(request.method, c.wireMethod);
    EXPECT_EQ(request.target, c.target);
    EXPECT_EQ(request.body, c.body);
    EXPECT_EQ(request.contentType, c.contentType);
}

constexpr const char* kForm = "application/x-www-form-urlencoded; charset=utf-8";

INSTANTIATE_TEST_SUITE_P(
    Table, HTTPClientEncodingTest,
    ::testing::Values(
        EncodingCase{"GetWithoutParametersHasNoQuestionMark", HTTPMethod::GET, ParameterEncoding::queryString,
                     "products", nullptr, "GET", "/products", "", ""},
        EncodingCase{"GetEmptyParametersHasNoQuestionMark", HTTPMethod::GET, ParameterEncoding::queryString,
                     "products", "{}", "GET", "/products", "", ""},
        EncodingCase{"QuerySortedAndEscaped", HTTPMethod::GET, ParameterEncoding::queryString, "products",
                     R"({"search":"a b&c=d","cat":"1/2","page":2})", "GET",
                     "/products?cat=1/2&page=2&search=a%20b%26c%3Dd", "", ""},
        EncodingCase{"QueryJoinsAnExistingQuery", HTTPMethod::GET, ParameterEncoding::queryString,
                     "products?locale=fa", R"({"page":1})", "GET", "/products?locale=fa&page=1", "", ""},
        EncodingCase{"FormOnGetGoesIntoTheQuery", HTTPMethod::GET, ParameterEncoding::form, "products",
                     R"({"page":1})", "GET", "/products?page=1", "", ""},
        EncodingCase{"FormBodyKeepsTypedDelimitersInsideOneValue", HTTPMethod::POST, ParameterEncoding::form,
                     "login", R"({"password":"a&b=c+d%","user":"نام"})", "POST", "/login",
                     "password=a%26b%3Dc%2Bd%25&user=%D9%86%D8%A7%D9%85", kForm},
        EncodingCase{"FormBodyNestedValuesAndBooleans", HTTPMethod::POST, ParameterEncoding::form, "cart",
                     R"({"z":true,"line":{"qty":2,"id":150.0},"ids":[3,4]})", "POST", "/cart",
                     "ids%5B%5D=3&ids%5B%5D=4&line%5Bid%5D=150&line%5Bqty%5D=2&z=1", kForm},
        EncodingCase{"QueryStringOnPostLeavesTheBodyEmpty", HTTPMethod::POST, ParameterEncoding::queryString,
                     "cart", R"({"id":7})", "POST", "/cart?id=7", "", "application/x-www-form-urlencoded"},
        EncodingCase{"JSONBodyIsCompact", HTTPMethod::POST, ParameterEncoding::json, "orders",
                     R"({"b": [1, 2], "a": "x"})", "POST", "/orders", R"({"b":[1,2],"a":"x"})",
                     "application/json"},
        EncodingCase{"PutSendsItsMethod", HTTPMethod::PUT, ParameterEncoding::json, "orders/1", R"({"a":1})",
                     "PUT", "/orders/1", R"({"a":1})", "application/json"},
        EncodingCase{"DeleteFormGoesIntoTheQuery", HTTPMethod::DELETE_, ParameterEncoding::form, "cart/3",
                     R"({"all":false})", "DELETE", "/cart/3?all=0", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTTPClientTest, Request_SendsHeadersAsGiven) {
    shop.route("GET", "/me", {.body = "{}"});
    send(client.request(shop.baseURL() + "me", HTTPMethod::GET, std::nullopt, ParameterEncoding::queryString,
                        {{"Authorization", "Basic Og=="}, {"ZephlonToken", "Basic Og=="}, {"OS", "ios"}}));
    const auto request = shop.lastRequest();
    EXPECT_EQ(request.header("Authorization"), "Basic Og==");
    EXPECT_EQ(request.header("zephlontoken"), "Basic Og==");
    EXPECT_EQ(request.header("OS"), "ios");
}

TEST_F(HTTPClientTest, PreparedRequest_KeepsItsContentTypeAndBody) {
    shop.route("POST", "/feedback", {.body = R"({"ok":true})"});
    const auto response =
        send(client.request(kit::PreparedRequest{shop.baseURL() + "feedback",
                                                 HTTPMethod::POST,
                                                 {{"Content-Type", "multipart/form-data"}, {"OS", "ios"}},
                                                 R"({"rate":5})"}));
    EXPECT_TRUE(response.isSuccess()) << response.error;
    const auto request = shop.lastRequest();
    EXPECT_EQ(request.contentType, "multipart/form-data");
    EXPECT_EQ(request.body, R"({"rate":5})");
    EXPECT_EQ(request.header("OS"), "ios");
}

TEST_F(HTTPClientTest, PreparedRequest_HeaderWithLineBreakIsRefused) {
    shop.route("GET", "/me", {.body = "{}"});
    const auto response = send(client.request(
        kit::PreparedRequest{shop.baseURL() + "me", HTTPMethod::GET, {{"OS", "ios\r\nX-Injected: 1"}}, ""}));
    expectTransportFailure(response);
    EXPECT_EQ(shop.requestCount(), 0u);
}

struct OutcomeCase {
    const char* name;
    LoopbackShop::Reply reply;
    bool validate;
    bool success;
    const char* value;  // compact text of the parsed value on success
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class HTTPClientOutcomeTest : public HTTPClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HTTPClientOutcomeTest, Reply_EndsInOneOutcomeKeepingTheBody) {
    const auto& c = GetParam();
    auto reply = c.reply;
    reply.headers.emplace_back("X-Shop", "loopback");
    shop.route("GET", "/reply", reply);

    const auto response = send(client.request(shop.baseURL() + "reply", HTTPMethod::GET, std::nullopt,
                                              ParameterEncoding::queryString, {}),
                               c.validate);

    EXPECT_EQ(response.isSuccess(), c.success) << response.error;
    EXPECT_EQ(response.error.empty(), c.success);
    ASSERT_TRUE(response.response.has_value());
    EXPECT_EQ(response.response->statusCode, c.reply.status);
    EXPECT_EQ(response.response->url, shop.baseURL() + "reply");
    EXPECT_EQ(response.response->header("x-shop"), "loopback");
    ASSERT_TRUE(response.data.has_value());
    EXPECT_EQ(*response.data, c.reply.body);
    if (c.success) {
        ASSERT_TRUE(response.value.has_value());
        EXPECT_EQ(response.value->compact(), c.value);
    } else {
        EXPECT_FALSE(response.value.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, HTTPClientOutcomeTest,
    ::testing::Values(
        OutcomeCase{"OkObject", {.body = R"({"data":{"id":1}})"}, true, true, R"({"data":{"id":1}})"},
        OutcomeCase{"CreatedTopLevelString", {.status = 201, .body = R"("done")"}, true, true, R"("done")"},
        OutcomeCase{"OkTopLevelNull", {.body = "null"}, true, true, "null"},
        OutcomeCase{
            "OkJSONUnderAnotherContentType", {.body = "[1]", .contentType = "text/html"}, true, true, "[1]"},
        OutcomeCase{"OkNotJSON", {.body = "<html>oops</html>", .contentType = "text/html"}, true, false, ""},
        OutcomeCase{"OkEmptyBody", {.body = ""}, true, false, ""},
        OutcomeCase{"BadRequestWithErrors", LoopbackShop::fixture("generic-error.json", 400), true, false,
                    ""},
        OutcomeCase{"ServerError", {.status = 500, .body = R"({"data":{"error":"x"}})"}, true, false, ""},
        OutcomeCase{"NotFoundUnvalidatedStillParses", {.status = 404, .body = "{}"}, false, true, "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTTPClientTest, UnknownPath_FailsWithTheShopsErrorBody) {
    const auto response = get("nowhere");
    EXPECT_FALSE(response.isSuccess());
    ASSERT_TRUE(response.response.has_value());
    EXPECT_EQ(response.response->statusCode, 404);
    EXPECT_TRUE(JSON::parse(*response.data)["errors"][0]["message"].isString());
}

TEST_F(HTTPClientTest, Redirect_WithinTheOriginReportsTheFinalAddress) {
    shop.route("GET", "/old", {.status = 301, .headers = {{"Location", "/step"}}});
    shop.route("GET", "/step", {.status = 302, .headers = {{"Location", shop.baseURL() + "new?x=1"}}});
    shop.route("GET", "/new", {.body = R"({"moved":true})"});

    const auto response = get("old");

    EXPECT_TRUE(response.isSuccess()) << response.error;
    ASSERT_TRUE(response.response.has_value());
    EXPECT_EQ(response.response->url, shop.baseURL() + "new?x=1");
    EXPECT_EQ(shop.requestCount(), 3u);
}

TEST_F(HTTPClientTest, Redirect_PostFollowsAsTheStatusSays) {
    shop.route("POST", "/keep", {.status = 307, .headers = {{"Location", "/target"}}});
    shop.route("POST", "/target", {.body = "{}"});
    shop.route("POST", "/see", {.status = 303, .headers = {{"Location", "/result"}}});
    shop.route("GET", "/result", {.body = "{}"});

    EXPECT_TRUE(send(client.request(shop.baseURL() + "keep", HTTPMethod::POST, JSON::object({{"a", 1}}),
                                    ParameterEncoding::json, {}))
                    .isSuccess());
    EXPECT_EQ(shop.lastRequest().body, R"({"a":1})");

    EXPECT_TRUE(send(client.request(shop.baseURL() + "see", HTTPMethod::POST, JSON::object({{"a", 1}}),
                                    ParameterEncoding::json, {}))
                    .isSuccess());
    EXPECT_EQ(shop.lastRequest().method, "GET");
    EXPECT_EQ(shop.lastRequest().body, "");
    EXPECT_EQ(shop.lastRequest().contentType, "");
}

TEST_F(HTTPClientTest, Redirect_ToAnotherOriginFailsWithoutFollowing) {
    LoopbackShop other;
    other.route("GET", "/stolen", {.body = "{}"});
    const std::string sameServerOtherHost = "http://localhost:" + std::to_string(shop.port()) + "/new";
    shop.route("GET", "/new", {.body = "{}"});
    shop.route("GET", "/to-port", {.status = 302, .headers = {{"Location", other.baseURL() + "stolen"}}});
    shop.route("GET", "/to-host", {.status = 302, .headers = {{"Location", sameServerOtherHost}}});

    expectTransportFailure(get("to-port"));
    expectTransportFailure(get("to-host"));
    EXPECT_EQ(other.requestCount(), 0u);
    EXPECT_EQ(shop.requestCount(), 2u);
}

TEST_F(HTTPClientTest, Redirect_ToAddressWithUserInformationFailsWithoutFollowing) {
    const std::string withUser = "http://shop:secret@127.0.0.1:" + std::to_string(shop.port()) + "/new";
    shop.route("GET", "/new", {.body = "{}"});
    shop.route("GET", "/to-user", {.status = 302, .headers = {{"Location", withUser}}});

    expectTransportFailure(get("to-user"));
    EXPECT_EQ(shop.requestCount(), 1u);
}

TEST_F(HTTPClientTest, Redirect_LoopStopsAfterFiveHops) {
    shop.route("GET", "/loop", {.status = 302, .headers = {{"Location", "/loop"}}});
    expectTransportFailure(get("loop"));
    EXPECT_EQ(shop.requestCount(), 6u);
}

TEST_F(HTTPClientTest, SlowReply_TimesOutWithoutResponse) {
    client.setTimeouts(5, 0.2);
    shop.route("GET", "/slow", {.body = "{}", .delay = std::chrono::seconds(20)});
    expectTransportFailure(get("slow"));
}

TEST_F(HTTPClientTest, Reply_OverTheCapFailsAndAtTheCapPasses) {
    client.setMaxReplyBytes(1000);
    // Announced with a Content-Length, or only counted as the chunks arrive.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with length");
        shop.route("GET", "/at", {.body = "\"" + std::string(998, 'x') + "\"", .chunked = chunked});
        shop.route("GET", "/over", {.body = "\"" + std::string(999, 'x') + "\"", .chunked = chunked});

        EXPECT_TRUE(get("at").isSuccess());
        expectTransportFailure(get("over"));
    }
}

TEST_F(HTTPClientTest, Reply_OverTheDefaultCap_Fails) {
    shop.route("GET", "/huge", {.body = std::string(HTTPClient::kDefaultMaxReplyBytes + 1, ' ')});
    expectTransportFailure(get("huge"));
}

TEST_F(HTTPClientTest, ResponseData_HandsTheBodyOnUnparsedUnderTheSameRules) {
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    shop.route("GET", "/raw", {.body = bytes, .contentType = "image/png"});
    shop.route("GET", "/gone", {.status = 404, .body = bytes});
    shop.route("GET", "/big", {.body = bytes});
    struct Case {
        const char* path;
        std::size_t cap;
        bool succeeds;
    };
    for (const auto& c : {Case{"raw", 16, true}, Case{"gone", 16, false}, Case{"big", 15, false}}) {
        SCOPED_TRACE(c.path);
        client.setMaxReplyBytes(c.cap);
        auto outcome = std::make_shared<Outcome>();
        client.request({shop.baseURL() + c.path, HTTPMethod::GET, {}, {}})
            .validate()
            .responseData([outcome](const DataResponse& response) {
                ++outcome->calls;
                outcome->onMainThread = kit::RunLoop::main().isMainThread();
                outcome->response = response;
            });
        EXPECT_EQ(outcome->calls, 0);
        const auto response = await(outcome);
        EXPECT_EQ(response.error.empty(), c.succeeds) << response.error;
        EXPECT_FALSE(response.value.has_value());
        if (c.succeeds) {
            EXPECT_EQ(response.data, bytes);
            EXPECT_EQ(response.response->header("Content-Type"), "image/png");
        }
    }
}

TEST_F(HTTPClientTest, ResetPlatform_WithTransferInFlight_DropsItsHandlerAndTheNextRequestWorks) {
    shop.route("GET", "/held", {.body = R"("late")"});
    shop.route("GET", "/next", {.body = R"("next")"});
    shop.hold("held");
    const auto late = start(client.request(shop.baseURL() + "held", HTTPMethod::GET, std::nullopt,
                                           ParameterEncoding::queryString, {}));
    ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() == 1; }));

    kit::testing::resetPlatform();
    shop.release("held");

    const auto next = get("next");
    ASSERT_TRUE(next.isSuccess()) << next.error;
    EXPECT_EQ(next.value->stringValue(), "next");
    EXPECT_EQ(late->calls, 0);
}

TEST_F(HTTPClientTest, PendingCount_CountsUntilTheHandlerHasRun) {
    shop.route("GET", "/held", {.body = R"("late")"});
    shop.hold("held");
    const auto held = start(client.request(shop.baseURL() + "held", HTTPMethod::GET, std::nullopt,
                                           ParameterEncoding::queryString, {}));
    EXPECT_EQ(client.pendingCount(), 1u);
    ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() == 1; }));
    EXPECT_EQ(client.pendingCount(), 1u);
    shop.release("held");
    ASSERT_TRUE(support::pumpUntil([&] { return held->calls == 1; }));
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HTTPClientTest, BadAddress_FailsOnTheMainLoopWithoutResponse) {
    for (const char* address : {"", "not an address", "ftp://127.0.0.1/file", "http://", "/relative/path",
                                "http://127.0.0.1:99999/", "http://exa mple.com/"}) {
        SCOPED_TRACE(address);
        expectTransportFailure(
            send(client.request(address, HTTPMethod::POST, std::nullopt, ParameterEncoding::form, {})));
    }
}

// libcurl would send the user information as an Authorization header of its own.
TEST_F(HTTPClientTest, AddressWithUserInformation_FailsWithoutReachingTheServer) {
    shop.route("GET", "/me", {.body = "{}"});
    const std::string hostAndPort = shop.baseURL().substr(std::string("http://").size());
    for (const char* user : {"a@", "u:p@", "u:@", ":p@", "@", "u%40x:p%3A@"}) {
        SCOPED_TRACE(user);
        const auto response =
            send(client.request(std::string("http://") + user + hostAndPort + "me", HTTPMethod::GET,
                                std::nullopt, ParameterEncoding::queryString, {}));
        expectTransportFailure(response);
        EXPECT_NE(response.error.find("user name or password"), std::string::npos) << response.error;
    }
    EXPECT_EQ(shop.requestCount(), 0u);
}

TEST_F(HTTPClientTest, ClosedPort_FailsWithoutResponse) {
    std::string address;
    {
        LoopbackShop gone;
        address = gone.baseURL() + "products";
    }
    expectTransportFailure(
        send(client.request(address, HTTPMethod::GET, std::nullopt, ParameterEncoding::queryString, {})));
}

TEST_F(HTTPClientTest, TwoRequests_RepliesArriveInReleasedOrder) {
    shop.route("GET", "/a", {.body = R"("a")"});
    shop.route("GET", "/b", {.body = R"("b")"});
    shop.hold("a");
    shop.hold("b");
    std::vector<std::string> order;
    for (const char* path : {"a", "b"}) {
        client
            .request(shop.baseURL() + path, HTTPMethod::GET, std::nullopt, ParameterEncoding::queryString, {})
            .validate()
            .responseJSON([&order](const DataResponse& response) {
                order.push_back(response.value ? response.value->stringValue() : response.error);
            });
    }
    ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() == 2; }));

    shop.release("b");
    ASSERT_TRUE(support::pumpUntil([&] { return order.size() == 1; }));
    EXPECT_EQ(order, std::vector<std::string>{"b"});
    shop.release("a");
    ASSERT_TRUE(support::pumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
}

// Bodies past the main loop's share are parsed on the parsing thread; they still arrive on the main loop, in
// the order the server let them go.
TEST_F(HTTPClientTest, LargeReplies_ParsedOffTheMainLoop_ArriveOnTheMainLoopInReleasedOrder) {
    const std::string filler(HTTPClient::kParseOnMainUpTo, 'x');
    const char* paths[] = {"a", "b", "c"};
    for (const char* path : paths) {
        shop.route("GET", std::string("/") + path,
                   {.body = R"({"name":")" + std::string(path) + R"(","filler":")" + filler + "\"}"});
        shop.hold(path);
    }
    std::vector<std::string> order;
    bool allOnMain = true;
    bool countedUntilHandled = true;
    for (const char* path : paths) {
        client
            .request(shop.baseURL() + path, HTTPMethod::GET, std::nullopt, ParameterEncoding::queryString, {})
            .validate()
            .responseJSON([&](const DataResponse& response) {
                allOnMain = allOnMain && kit::RunLoop::main().isMainThread();
                countedUntilHandled = countedUntilHandled && client.parsingCount() == 1;
                order.push_back(response.value ? (*response.value)["name"].stringValue() : response.error);
            });
    }
    ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() == 3; }));
    std::vector<std::string> released;
    for (const char* path : {"c", "a", "b"}) {
        shop.release(path);
        released.push_back(path);
        ASSERT_TRUE(support::pumpUntil([&] { return order.size() == released.size(); })) << path;
    }
    EXPECT_EQ(order, released);
    EXPECT_TRUE(allOnMain);
    EXPECT_TRUE(countedUntilHandled);
    EXPECT_TRUE(client.isSettled());
}

// Work handed beside the main loop runs off it, in the order it was handed, and its follow-up back on it;
// the client is not settled until the last follow-up has run, and a reset drops follow-ups still coming.
TEST_F(HTTPClientTest, RunBeside_WorkOffTheMainLoop_FollowUpsOnItInOrder_SettledOnlyAfterThem) {
    std::vector<int> order;
    std::vector<bool> workOnMain(3, true);
    bool followUpsOnMain = true;
    for (int i = 0; i < 3; ++i) {
        client.runBeside([i, &workOnMain] { workOnMain[i] = kit::RunLoop::main().isMainThread(); },
                         [i, &order, &followUpsOnMain] {
                             followUpsOnMain = followUpsOnMain && kit::RunLoop::main().isMainThread();
                             order.push_back(i);
                         });
    }
    EXPECT_FALSE(client.isSettled());
    ASSERT_TRUE(support::pumpUntil([&] { return client.isSettled(); }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(workOnMain, std::vector<bool>(3, false));
    EXPECT_TRUE(followUpsOnMain);

    bool ranAfterReset = false;
    client.runBeside({}, [&ranAfterReset] { ranAfterReset = true; });
    kit::testing::resetPlatform();
    EXPECT_TRUE(client.isSettled());
    kit::RunLoop::main().pump();
    EXPECT_FALSE(ranAfterReset);
}

// Holds a task on the parsing thread until it is opened; shared with the task, so the thread never waits on
// a gate that is gone.
class Gate {
  public:
    void passWhenOpen() {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.wait(lock, [this] { return open_; });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    bool entered() const {
        std::lock_guard lock(mutex_);
        return entered_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

// Opens the gate when the test ends, however it ends.
struct OpenedAtTheEnd {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    ~OpenedAtTheEnd() { gate->open(); }
};

// What was on its way when the client was reset counts for nothing after it: a follow-up that reaches the
// main loop after the reset does not run, and a large reply parsed meanwhile neither reaches its handler
// nor counts down the work begun since, so the client is not settled before that work is done.
TEST_F(HTTPClientTest, Reset_HandBacksFromBeforeIt_NeitherRunNorCountAfterIt) {
    const std::string filler(HTTPClient::kParseOnMainUpTo, 'x');
    shop.route("GET", "/large", {.body = R"({"filler":")" + filler + "\"}"});
    OpenedAtTheEnd before;
    bool followUpRan = false;
    client.runBeside([gate = before.gate] { gate->passWhenOpen(); }, [&followUpRan] { followUpRan = true; });
    auto reply = start(client.request(shop.baseURL() + "large", HTTPMethod::GET, std::nullopt,
                                      ParameterEncoding::queryString, {}));
    // The reply waits for the parsing thread behind the held work.
    ASSERT_TRUE(support::pumpUntil([&] { return client.parsingCount() == 2; }));

    kit::testing::resetPlatform();
    EXPECT_TRUE(client.isSettled());
    OpenedAtTheEnd after;
    bool laterRan = false;
    client.runBeside([gate = after.gate] { gate->passWhenOpen(); }, [&laterRan] { laterRan = true; });
    before.gate->open();
    // The work begun after the reset has started, so both hand-backs from before it are on the main loop.
    ASSERT_TRUE(support::pumpUntil([&] { return after.gate->entered(); }));
    kit::RunLoop::main().pump();
    EXPECT_FALSE(followUpRan);
    EXPECT_EQ(reply->calls, 0);
    EXPECT_EQ(client.parsingCount(), 1u);
    EXPECT_FALSE(client.isSettled());

    after.gate->open();
    ASSERT_TRUE(support::pumpUntil([&] { return laterRan; }));
    EXPECT_TRUE(client.isSettled());
    EXPECT_FALSE(followUpRan);
    EXPECT_EQ(reply->calls, 0);
}

// The client lets go of a large reply's tree on the parsing thread; what a handler kept of it stays whole.
TEST_F(HTTPClientTest, LargeReply_KeptByItsHandler_OutlivesTheClientsRelease) {
    const std::string filler(HTTPClient::kParseOnMainUpTo, 'x');
    shop.route("GET", "/large", {.body = R"({"list":[{"name":"kept"}],"filler":")" + filler + "\"}"});
    JSON kept;
    int replies = 0;
    // The second reply is parsed after the first one's release ran, on the same thread.
    for (int i = 0; i < 2; ++i) {
        client
            .request(shop.baseURL() + "large", HTTPMethod::GET, std::nullopt, ParameterEncoding::queryString,
                     {})
            .validate()
            .responseJSON([&](const DataResponse& response) {
                if (!kept.exists() && response.value) kept = (*response.value)["list"][0];
                ++replies;
            });
        ASSERT_TRUE(support::pumpUntil([&] { return replies == i + 1; }));
    }
    EXPECT_EQ(kept["name"].stringValue(), "kept");
    EXPECT_EQ(kept.compact(), R"({"name":"kept"})");
}

// The program's own loop sleeps in its wait with the transfer's socket watched; the reply must wake it.
TEST_F(HTTPClientTest, Request_IsAnsweredWhileTheProgramLoopRuns) {
    shop.route("GET", "/page", {.body = R"("page")", .delay = std::chrono::milliseconds(20)});
    kit::RunLoop& loop = kit::RunLoop::main();
    loop.useRealClock();
    std::string answer;
    client.request(shop.baseURL() + "page", HTTPMethod::GET, std::nullopt, ParameterEncoding::queryString, {})
        .validate()
        .responseJSON([&](const DataResponse& response) {
            answer = response.value ? response.value->stringValue() : response.error;
            loop.stop();
        });
    const auto guard = loop.scheduleOnRealClock(10, [&] { loop.stop(); });
    loop.run();
    loop.cancel(guard);
    EXPECT_EQ(answer, "page");
}

TEST_F(HTTPClientTest, Queue_ServesOneShotRepliesBeforeTheRoute) {
    shop.route("GET", "/page", {.body = R"("route")"});
    shop.queue("GET", "/page", {.body = R"("first")"});
    shop.queue("GET", "/page", {.body = R"("second")"});
    EXPECT_EQ(get("page").value->stringValue(), "first");
    EXPECT_EQ(get("page").value->stringValue(), "second");
    EXPECT_EQ(get("page").value->stringValue(), "route");
}

TEST_F(HTTPClientTest, Escape_KeepsUnreservedSlashAndQuestionMark) {
    EXPECT_EQ(HTTPClient::escape("a b&c=ü~._-/?#+%"), "a%20b%26c%3D%C3%BC~._-/?%23%2B%25");
}

}  // namespace
