/*
 * Runs the shop client against a loopback server and checks what goes out (headers, query, body),
 * what comes back through the callbacks, and what is logged. Most requests go through send, which
 * starts a call, pumps the main run loop until a callback has run and returns its outcome. The
 * shop address, token and app id live in shared settings that SetUp fills before a call, and
 * console lines are gathered in log_. Tests that compare the whole log clear it between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Console.h"
#include "foundation/LogWriter.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"

namespace app {
namespace {

using support::LoopbackShop;

const std::string kGeneric = "در اتصال به سرور خطایی رخ داده است";
const std::string kCredentials = "Basic dG9rOmFwcA==";  // base64 of "tok:app"

// Filled by the two callbacks of one call: both raise calls, success sets value and failure sets
// error, so an error of "" still differs from no error.
struct Outcome {
    int calls = 0;
    std::optional<kit::JSON> value;
    std::optional<std::string> error;
};

enum class Call { get, post, postJSONBody };

const char* callName(Call call) {
    switch (call) {
        case Call::get:
            return "GET";
        case Call::post:
            return "POST";
        case Call::postJSONBody:
            return "JSON body";
    }
    return "";
}

class FeedbackModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        // The sink gets a line without its line end, so one is added here and logOf counts on it.
        // It captures this, so it must not stay installed after the fixture is gone.
        kit::Console::setSink([this](std::string_view line) { log_ += std::string(line) + "\n"; });
        auto& settings = GlobalVariables::shared().ShopSetting;
        // Credentials go to requests for this origin, so the shop's own address has to be set
        // before a call; Token and APP_ID together give kCredentials.
        settings.ServerName = shop_.baseURL();
        settings.Token = "tok";
        settings.APP_ID = "app";
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Runs one call and waits for its one callback, which must not run inside the call.
    Outcome send(Call call, const std::string& url, const std::optional<kit::JSON>& parameters = std::nullopt,
                 kit::ParameterEncoding encoding = kit::ParameterEncoding::form) {
        // Shared with the callbacks because a reply can arrive after pumpUntil has given up and
        // this function has returned; references to a local would then dangle.
        auto outcome = std::make_shared<Outcome>();
        auto success = [outcome](const kit::JSON& value) {
            ++outcome->calls;
            outcome->value = value;
        };
        auto failure = [outcome](const std::string& error) {
            ++outcome->calls;
            outcome->error = error;
        };
        auto& client = FeedbackModel::shared();
        switch (call) {
            case Call::get: {
                // GET takes text pairs, so JSON values go through stringValue; parameters left out
                // become an empty query here and an empty object for postJSONBody.
                FeedbackModel::QueryParameters query;
                if (parameters) {
                    for (const auto& [key, value] : parameters->dictionaryValue())
                        query[key] = value.stringValue();
                }
                client.getRequest(url, query, success, failure);
                break;
            }
            case Call::post:
                client.postRequest(url, parameters, encoding, success, failure);
                break;
            case Call::postJSONBody:
                client.postJSONBody(url, parameters.value_or(kit::JSON::object()), success, failure);
                break;
        }
        // The run loop has not been pumped since the call began, so a count above 0 means the
        // client called back from inside it.
        EXPECT_EQ(outcome->calls, 0) << "called back inside the call";
        EXPECT_TRUE(support::pumpUntil([&] { return outcome->calls > 0; })) << "no reply";
        // One more pump lets a second callback show itself; without it the check for exactly one
        // call could pass too early.
        kit::RunLoop::main().pump();
        EXPECT_EQ(outcome->calls, 1);
        return *outcome;
    }

    std::string url(const std::string& path) const { return shop_.baseURL() + path; }

    LoopbackShop shop_;
    std::string log_;
};

TEST_F(FeedbackModelTest, Headers_EmptyTokenAndAppId_GiveBasicOfLoneColon) {
    GlobalVariables::shared().ShopSetting.Token = "";
    GlobalVariables::shared().ShopSetting.APP_ID = "";
    // "Og==" is base64 of ":", the separator left when both parts are empty; the headers are still
    // present rather than dropped.
    std::map<std::string, std::string> expected = {
        {"Authorization", "Basic Og=="}, {"ZephlonToken", "Basic Og=="}, {"OS", "ios"}};
    EXPECT_EQ(FeedbackModel::shared().headers(), expected);
}

TEST_F(FeedbackModelTest, Headers_ShopOriginGetsCredentialsOtherOriginOnlyOS) {
    LoopbackShop other;
    for (Call call : {Call::get, Call::post, Call::postJSONBody}) {
        for (bool toShop : {true, false}) {
            LoopbackShop& server = toShop ? shop_ : other;
            std::string method = call == Call::get ? "GET" : "POST";
            server.route(method, "zephlon/x", {.body = "{}"});
            send(call, server.baseURL() + "zephlon/x");
            auto request = server.lastRequest();
            std::string expected = toShop ? kCredentials : "";
            EXPECT_EQ(request.header("Authorization"), expected) << callName(call) << toShop;
            EXPECT_EQ(request.header("ZephlonToken"), expected) << callName(call) << toShop;
            EXPECT_EQ(request.header("OS"), "ios") << callName(call) << toShop;
        }
    }
}

// target is the path and query as the server receives them; an empty language stands for a
// customer without one, which adds no locale.
struct QueryCase {
    const char* name;
    Call call;
    const char* path;
    const char* language;
    std::optional<kit::JSON> parameters;
    const char* target;
};

TEST_F(FeedbackModelTest, Request_Query_HoldsSortedEncodedPairsAndLocale) {
    // Pairs are sorted by key, with the locale among them: page 2 and count 10 in "fa" give count,
    // locale, page. A locale passed by the caller replaces the customer's. A query already in the
    // address stays in front and the new pairs are joined with "&", so "?do=list" is followed by
    // "&locale=fa&page=1". For POST the parameters stay out of the address and the locale alone is
    // added.
    const QueryCase cases[] = {
        {"bare GET", Call::get, "zephlon/x", "", std::nullopt, "/zephlon/x"},
        {"GET empty parameters", Call::get, "zephlon/x", "", kit::JSON::object(), "/zephlon/x"},
        {"GET language", Call::get, "zephlon/x", "fa", std::nullopt, "/zephlon/x?locale=fa"},
        {"GET paging", Call::get, "zephlon/x", "fa", kit::JSON::object({{"page", "2"}, {"count", "10"}}),
         "/zephlon/x?count=10&locale=fa&page=2"},
        {"GET caller's locale", Call::get, "zephlon/x", "fa", kit::JSON::object({{"locale", "en"}}),
         "/zephlon/x?locale=en"},
        {"GET encoded value", Call::get, "zephlon/x", "", kit::JSON::object({{"q", "a b&c=d"}}),
         "/zephlon/x?q=a%20b%26c%3Dd"},
        {"GET address with query", Call::get, "zephlon/x?do=list", "fa", kit::JSON::object({{"page", "1"}}),
         "/zephlon/x?do=list&locale=fa&page=1"},
        {"bare POST", Call::post, "zephlon/x", "", kit::JSON::object({{"page", "2"}}), "/zephlon/x"},
        {"POST language only", Call::post, "zephlon/x", "fa", kit::JSON::object({{"page", "2"}}),
         "/zephlon/x?locale=fa"},
        {"POST address with query", Call::post, "zephlon/x?do=add", "fa", std::nullopt,
         "/zephlon/x?do=add&locale=fa"},
    };
    shop_.route("GET", "zephlon/x", {.body = "{}"});
    shop_.route("POST", "zephlon/x", {.body = "{}"});
    for (const auto& c : cases) {
        currentCustomer().default_language = c.language;
        Outcome outcome = send(c.call, url(c.path), c.parameters);
        EXPECT_TRUE(outcome.value) << c.name;
        EXPECT_EQ(shop_.lastRequest().target, c.target) << c.name;
    }
}

TEST_F(FeedbackModelTest, PostRequest_Parameters_TravelOnlyInBodyOfTheirEncoding) {
    shop_.route("POST", "zephlon/x", {.body = "{}"});
    kit::JSON parameters = kit::JSON::object({{"page", "2"}, {"q", "a&b=c+d%e ا"}});

    send(Call::post, url("zephlon/x"), parameters, kit::ParameterEncoding::form);
    auto form = shop_.lastRequest();
    // This also relies on the customer having no language, which would add a locale here as it
    // does in the query table.
    EXPECT_EQ(form.query, "");
    EXPECT_TRUE(form.contentType.starts_with("application/x-www-form-urlencoded")) << form.contentType;
    std::set<std::string> pairs;
    // Splits at "&": for "a=1&b=2" the first end is 3 and the next start 4; then find gives npos,
    // min cuts it to 7 and start 8 ends the loop. The set makes the order of the pairs irrelevant.
    for (std::size_t start = 0; start <= form.body.size();) {
        std::size_t end = std::min(form.body.find('&', start), form.body.size());
        pairs.insert(form.body.substr(start, end - start));
        start = end + 1;
    }
    // The space must travel as %20, not "+", and the last letter as its two UTF-8 bytes; the plus
    // in the value becomes %2B, so it can't be read as a space.
    EXPECT_EQ(pairs, (std::set<std::string>{"page=2", "q=a%26b%3Dc%2Bd%25e%20%D8%A7"})) << form.body;

    send(Call::post, url("zephlon/x"), parameters, kit::ParameterEncoding::json);
    auto json = shop_.lastRequest();
    EXPECT_EQ(json.query, "");
    EXPECT_TRUE(json.contentType.starts_with("application/json")) << json.contentType;
    EXPECT_EQ(kit::JSON::parse(json.body), parameters);
}

// The three log lines of one reply, as the console sink receives them.
std::string logOf(const std::string& mark, const std::string& tag, const std::string& address,
                  const std::string& jsonText) {
    return mark + tag + address + " \n JSON: 🔽\n \n" + jsonText + "\n" + mark + tag + "🔼 END\n";
}

TEST_F(FeedbackModelTest, Log_SuccessfulGet_WritesExactBytes) {
    shop_.route("GET", "zephlon/x", {.body = R"({"a":1,"b":[true]})"});
    send(Call::get, url("zephlon/x"));
    EXPECT_EQ(log_, "✅⏪ GET : " + url("zephlon/x") +
                        " \n JSON: 🔽\n \n{\n  \"a\": 1,\n  \"b\": [\n    true\n  ]\n}\n" +
                        "✅⏪ GET : 🔼 END\n");
}

// A log file gets a long reply from the writer's thread, in pieces, never as one text; its bytes are the
// ones the sink's lines make, secrets masked.
TEST_F(FeedbackModelTest, Log_LongReplyToAnOutput_WritesTheSameBytesInPieces) {
    std::string body = R"({"token":"s3cret","list":[)";
    // The first element gets no comma. The token in front of the long list puts a value to be
    // masked into the same reply.
    for (int i = 0; i < 20000; ++i) body += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) + "}";
    body += "]}";
    const kit::JSON reply = kit::JSON::parse(body);
    FeedbackModel::log(FeedbackModel::MyLogType::Success, kit::HTTPMethod::GET, "u", reply);
    const std::string whole = log_;
    ASSERT_EQ(whole.find("s3cret"), std::string::npos);
    std::string written;
    std::size_t largest = 0;
    // The first run, through the sink, is the reference. The sink is then removed so that the
    // second run goes to the output.
    kit::Console::resetSink();
    kit::Console::setOutput([&](std::string_view bytes) {
        written += bytes;
        largest = std::max(largest, bytes.size());
    });
    FeedbackModel::log(FeedbackModel::MyLogType::Success, kit::HTTPMethod::GET, "u", reply);
    // The pieces are added to locals on the writer's thread without a lock, so the flush has to
    // finish before the output is reset and those locals are read.
    kit::LogWriter::shared().flush();
    kit::Console::resetOutput();
    EXPECT_EQ(written, whole);
    // With the largest piece under a quarter of the text, there were at least five writes.
    EXPECT_LT(largest, whole.size() / 4);
}

struct ReplyCase {
    const char* name;
    Call call;
    int status;
    std::string body;
    std::optional<std::string> error;  // none: the success callback runs
    bool logged = true;
    std::string contentType = "application/json";
};

TEST_F(FeedbackModelTest, Reply_StatusAndBody_GiveCallbackAndLog) {
    const std::string cantParse = "Cant Parse Result";
    // GET reads the first error's message and nothing else; POST tries that first and then
    // data.error. A first error entry without a scalar message still counts, so
    // {"errors":[{"code":1}]} gives "" and not the generic text, as does POST data that is null or
    // has no error. An empty or wrongly shaped errors value is passed over. Status 200 with a body
    // that is not JSON is a failure, while top-level scalars are accepted. An empty body leaves
    // the log untouched.
    const ReplyCase cases[] = {
        {"GET object", Call::get, 200, R"({"a":1})", std::nullopt},
        {"POST list", Call::post, 201, "[1,2]", std::nullopt},
        {"GET top-level text", Call::get, 200, R"("hi")", std::nullopt},
        {"POST top-level number", Call::post, 200, "7", std::nullopt},
        {"GET not JSON", Call::get, 200, "<html>", kGeneric, true, "text/html"},
        {"POST not JSON", Call::post, 200, "<html>", kGeneric, true, "text/html"},
        {"GET first error message", Call::get, 400, R"({"errors":[{"message":"bad"},{"message":"2nd"}]})",
         "bad"},
        {"GET empty errors", Call::get, 400, R"({"errors":[]})", kGeneric},
        {"GET never reads data", Call::get, 400, R"({"data":{"error":"x"}})", kGeneric},
        {"GET message missing", Call::get, 404, R"({"errors":[{"code":1}]})", ""},
        {"GET message not scalar", Call::get, 400, R"({"errors":[{"message":{"a":1}}]})", ""},
        {"GET errors not a list", Call::get, 400, R"({"errors":{"message":"x"}})", kGeneric},
        {"GET shop error fixture", Call::get, 400, LoopbackShop::fixture("generic-error.json").body,
         "درخواست نامعتبر است"},
        {"POST errors before data", Call::post, 400, R"({"errors":[{"message":"bad"}],"data":{"error":"x"}})",
         "bad"},
        {"POST empty errors then data", Call::post, 400, R"({"errors":[],"data":{"error":"x"}})", "x"},
        {"POST data null", Call::post, 400, R"({"data":null})", ""},
        {"POST data without error", Call::post, 422, R"({"data":{"status":1}})", ""},
        {"POST neither", Call::post, 500, R"({"other":1})", kGeneric},
        {"POST top-level text error", Call::post, 500, R"("down")", kGeneric},
        {"GET empty body", Call::get, 503, "", kGeneric, false},
        {"POST empty body", Call::post, 500, "", kGeneric, false},
    };
    for (const auto& c : cases) {
        std::string method = c.call == Call::get ? "GET" : "POST";
        shop_.route(method, "zephlon/x", {.status = c.status, .body = c.body, .contentType = c.contentType});
        log_.clear();
        Outcome outcome = send(c.call, url("zephlon/x"));
        // Compares optionals, so a successful case also proves that the failure callback did not
        // run.
        EXPECT_EQ(outcome.error, c.error) << c.name;
        if (!c.error) {
            ASSERT_TRUE(outcome.value) << c.name;
            EXPECT_EQ(*outcome.value, kit::JSON::parse(c.body)) << c.name;
        }
        kit::JSON parsed = kit::JSON::parse(c.body);
        // A scalar reply succeeds yet has no printed form: 7 reaches the callback as 7 while the
        // log says "Cant Parse Result".
        std::string jsonText = parsed.isObject() || parsed.isArray() ? parsed.pretty() : cantParse;
        std::string tag = c.call == Call::get ? "⏪ GET : " : "⏩ POST : ";
        std::string expected = c.logged ? logOf(c.error ? "❌" : "✅", tag, url("zephlon/x"), jsonText) : "";
        EXPECT_EQ(log_, expected) << c.name;
    }
}

TEST_F(FeedbackModelTest, RefusalText_ByRoad_ReadsThatRoadsMembers) {
    using Road = FeedbackModel::RefusalRoad;
    // The three texts show the order in which members are read. With message "m" and data.error
    // "d", get and post give "m" and missingRecord gives "d"; get does not look at data at all. An
    // empty data.error lets missingRecord fall back to "m". For data null, post gives "" because
    // the member is there, while the other two give the generic text.
    const struct {
        const char* reply;
        std::string get, post, missingRecord;
    } cases[] = {
        {R"({"errors":[{"message":"m"}]})", "m", "m", "m"},
        {R"({"data":{"error":"d"}})", kGeneric, "d", "d"},
        {R"({"errors":[{"message":"m"}],"data":{"error":"d"}})", "m", "m", "d"},
        {R"({"errors":[{"code":1}],"data":{"error":"d"}})", "", "", "d"},
        {R"({"errors":[{"message":"m"}],"data":{"error":""}})", "m", "m", "m"},
        {R"({"errors":[],"data":{"error":"d"}})", kGeneric, "d", "d"},
        {R"({"data":null})", kGeneric, "", kGeneric},
        {R"({"data":{"status":1},"success":false})", kGeneric, "", kGeneric},
        {R"({"errors":{"message":"m"}})", kGeneric, kGeneric, kGeneric},
        {"{}", kGeneric, kGeneric, kGeneric},
        {R"("text")", kGeneric, kGeneric, kGeneric},
    };
    for (const auto& c : cases) {
        kit::JSON reply = kit::JSON::parse(c.reply);
        EXPECT_EQ(FeedbackModel::refusalText(reply, Road::get), c.get) << c.reply;
        EXPECT_EQ(FeedbackModel::refusalText(reply, Road::post), c.post) << c.reply;
        EXPECT_EQ(FeedbackModel::refusalText(reply), c.missingRecord) << c.reply;
    }
}

TEST_F(FeedbackModelTest, Reply_TransferFails_GivesGenericTextUnlogged) {
    // The first is a well-formed address where no server is expected to listen; the other two
    // can't be requested at all. send also checks that these failures are reported after the call,
    // not inside it.
    const std::string addresses[] = {"http://127.0.0.1:1/zephlon/x", "not an address", ""};
    for (const auto& address : addresses) {
        for (Call call : {Call::get, Call::post}) {
            log_.clear();
            EXPECT_EQ(send(call, address).error, kGeneric) << address << callName(call);
            EXPECT_EQ(log_, "") << address << callName(call);
        }
    }
}

TEST_F(FeedbackModelTest, Request_EmptyCallbacks_ReplyIsOnlyLogged) {
    shop_.route("GET", "zephlon/x", {.body = "{}"});
    shop_.route("POST", "zephlon/x", {.status = 400, .body = R"({"data":null})"});
    FeedbackModel::shared().getRequest(url("zephlon/x"), {}, nullptr, nullptr);
    FeedbackModel::shared().postRequest(url("zephlon/x"), std::nullopt, nullptr, nullptr);
    FeedbackModel::shared().postJSONBody(url("zephlon/x"), kit::JSON::object(), nullptr, nullptr);
    // With no callbacks there is nothing to count, so the END marks in the log tell when the three
    // replies have been handled, in whatever order they arrive.
    auto ends = [this] {
        std::size_t count = 0;
        for (auto at = log_.find("🔼 END"); at != std::string::npos; at = log_.find("🔼 END", at + 1)) ++count;
        return count;
    };
    EXPECT_TRUE(support::pumpUntil([&] { return ends() == 3; })) << log_;
}

TEST_F(FeedbackModelTest, Log_PasswordMembers_MaskedInLogOnly) {
    shop_.route(
        "GET", "zephlon/x",
        {.body = R"({"customer":{"Password":"s3cret","list":[{"password":"x2"}],"name":"password"}})"});
    Outcome outcome = send(Call::get, url("zephlon/x"));
    ASSERT_TRUE(outcome.value);
    // Masking works on what is logged; the caller still gets the real value.
    EXPECT_EQ((*outcome.value)["customer"]["Password"].stringValue(), "s3cret");
    EXPECT_EQ(log_.find("s3cret"), std::string::npos) << log_;
    EXPECT_EQ(log_.find("x2"), std::string::npos) << log_;
    EXPECT_NE(log_.find(R"("Password": "***")"), std::string::npos) << log_;
    EXPECT_NE(log_.find(R"("name": "password")"), std::string::npos) << log_;
}

TEST_F(FeedbackModelTest, Log_SecretKeyNames_MaskedAtAnyDepth) {
    // The rows fit one rule, blind to case: a key is masked if it contains password, passwd,
    // secret or token, or if it is pass or ends in _pass. So PassWord2 is masked, while pass_word,
    // bypass and user_pass_hint are not.
    const struct {
        const char* key;
        bool masked;
    } cases[] = {
        {"password", true},        {"new_password", true},  {"PassWord2", true}, {"passwd", true},
        {"Secret", true},          {"client_secret", true}, {"token", true},     {"access_token", true},
        {"refreshToken", true},    {"pass", true},          {"PASS", true},      {"user_pass", true},
        {"_pass", true},           {"passport", false},     {"bypass", false},   {"pass_word", false},
        {"user_pass_hint", false}, {"name", false},         {"tok", false},      {"", false},
    };
    for (const auto& c : cases) {
        // compact() gives the key with its quotes, ready to be placed before the colon in the raw
        // text and to be searched for in the log.
        const std::string key = kit::JSON(c.key).compact();
        const kit::JSON reply = kit::JSON::parse(R"({"list":[{"user":{)" + key + R"(:"v4lue"}}]})");
        log_.clear();
        FeedbackModel::log(FeedbackModel::MyLogType::Success, kit::HTTPMethod::GET, "u", reply);
        EXPECT_EQ(log_.find("v4lue") == std::string::npos, c.masked) << c.key << "\n" << log_;
        EXPECT_EQ(log_.find(key + R"(: "***")") != std::string::npos, c.masked) << c.key;
        EXPECT_EQ(reply.at("list.0.user")[c.key].stringValue(), "v4lue") << c.key;
    }
}

TEST_F(FeedbackModelTest, PostJSONBody_SendsCompactMultipartAndNeverReadsErrorBody) {
    kit::JSON body = kit::JSON::parse(R"({"a":[1,2],"b":"ا"})");
    shop_.queue("POST", "zephlon/x", {.body = R"({"ok":true})"});
    Outcome ok = send(Call::postJSONBody, url("zephlon/x"), body);
    ASSERT_TRUE(ok.value);
    auto request = shop_.lastRequest();
    EXPECT_EQ(request.body, R"({"a":[1,2],"b":"ا"})");
    EXPECT_EQ(request.contentType, "multipart/form-data");
    EXPECT_EQ(request.query, "");
    EXPECT_EQ(log_, logOf("✅", "⏩ POST : ", url("zephlon/x"), "{\n  \"ok\": true\n}"));

    log_.clear();
    // postRequest gives "bad" for such a reply; postJSONBody does not read the body of a failed
    // one, so both the callback and the log go without it.
    shop_.queue("POST", "zephlon/x", {.status = 400, .body = R"({"errors":[{"message":"bad"}]})"});
    EXPECT_EQ(send(Call::postJSONBody, url("zephlon/x"), body).error, kGeneric);
    EXPECT_EQ(log_, logOf("❌", "⏩ POST : ", url("zephlon/x"), "Cant Parse Result"));

    log_.clear();
    // Unlike the other two calls, this one logs a request that could not be sent, with an empty
    // address.
    EXPECT_EQ(send(Call::postJSONBody, "not an address", body).error, kGeneric);
    EXPECT_EQ(log_, logOf("❌", "⏩ POST : ", "", "Cant Parse Result"));
}

TEST_F(FeedbackModelTest, Log_KindAndMethod_GiveMarkAndTag) {
    const struct {
        FeedbackModel::MyLogType type;
        kit::HTTPMethod method;
        const char* prefix;
    } cases[] = {
        {FeedbackModel::MyLogType::Error, kit::HTTPMethod::GET, "❌⏪ GET : "},
        {FeedbackModel::MyLogType::Alert, kit::HTTPMethod::POST, "❗⏩ POST : "},
        {FeedbackModel::MyLogType::Success, kit::HTTPMethod::PUT, "✅"},
        {FeedbackModel::MyLogType::SystemError, kit::HTTPMethod::DELETE_, "🚒"},
    };
    for (const auto& c : cases) {
        log_.clear();
        FeedbackModel::log(c.type, c.method, "u", kit::JSON::array({1}));
        // prefix already holds the mark and, for GET and POST, the tag, so it is passed as the
        // mark with an empty tag; logOf just joins them.
        EXPECT_EQ(log_, logOf(c.prefix, "", "u", "[\n  1\n]")) << c.prefix;
    }
}

TEST_F(FeedbackModelTest, JsonText_OnlyObjectsAndListsArePrinted) {
    // No value, null and scalars share one text; empty containers are printed as themselves, and
    // letters outside ASCII are not escaped.
    const std::pair<std::optional<kit::JSON>, std::string> cases[] = {
        {std::nullopt, "Cant Parse Result"},
        {kit::JSON(), "Cant Parse Result"},
        {kit::JSON(nullptr), "Cant Parse Result"},
        {kit::JSON("text"), "Cant Parse Result"},
        {kit::JSON(3), "Cant Parse Result"},
        {kit::JSON(true), "Cant Parse Result"},
        {kit::JSON::object(), "{}"},
        {kit::JSON::parse("[]"), "[]"},
        {kit::JSON::parse(R"({"k":"ا"})"), "{\n  \"k\": \"ا\"\n}"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FeedbackModel::jsonText(value), text) << text;
}

TEST_F(FeedbackModelTest, SmallHelpers_StripCommentAndEscape) {
    // The text is cut at the first "<!--", so "ab<!--c<!--d" gives "ab". No marker gives no value,
    // which differs from the "" of a text that starts with one; "<!-" is too short to count.
    const std::pair<const char*, std::optional<std::string>> comments[] = {{"plain", std::nullopt},
                                                                           {"", std::nullopt},
                                                                           {"<!--x", ""},
                                                                           {"ab<!--c<!--d", "ab"},
                                                                           {"a<!-", std::nullopt}};
    for (const auto& [text, expected] : comments)
        EXPECT_EQ(FeedbackModel::stripHTMLComment(text), expected) << text;
    // The unreserved ~ . _ - stay as they are; ü is escaped as its two UTF-8 bytes, C3 BC.
    EXPECT_EQ(FeedbackModel::escape("a b&c=ü~._-"), "a%20b%26c%3D%C3%BC~._-");
}

}  // namespace
}  // namespace app
