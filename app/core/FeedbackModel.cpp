/*
 * Sends GET and POST requests and turns each reply into either a success call with JSON or a
 * failure call with one text. The request methods build the address and headers and pass the reply
 * to the function that replyHandler returns. That function logs the reply, and on failure
 * refusalText picks the text by the RefusalRoad the request named. It captures the callbacks but
 * not the model, so a reply does not depend on the instance that sent the request. log hands its
 * writing to the console and masks secret members on the way.
 */
#include "core/FeedbackModel.h"

#include "core/GlobalVariables.h"
#include "core/OAuth1a.h"
#include "foundation/Base64.h"
#include "foundation/Console.h"
#include "foundation/Localize.h"
#include "foundation/Testing.h"
#include "net/URL.h"

namespace app {

namespace {

constexpr std::string_view kGenericError = "در اتصال به سرور خطایی رخ داده است";
constexpr std::string_view kCantParse = "Cant Parse Result";
constexpr std::string_view kAuthorization = "Authorization";
constexpr std::string_view kZephlonToken = "ZephlonToken";
constexpr std::string_view kOS = "OS";
constexpr std::string_view kMask = "***";
// A logged member is masked when its key, compared without case, holds one of these...
constexpr std::string_view kSecretParts[] = {"password", "passwd", "secret", "token"};
// ...or is this word, or ends in it after an underscore.
constexpr std::string_view kSecretWord = "pass";
constexpr std::string_view kSecretSuffix = "_pass";

// Changes ASCII letters only, so the bytes of other alphabets pass unchanged and the locale plays
// no part.
std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// "AccessToken" and "user_pass" count as secret, "passenger" and "bypass" do not: the short word
// needs to stand alone or follow an underscore.
bool isSecretKey(std::string_view key) {
    const std::string lower = lowered(key);
    // The view points into lower, which therefore has to stay a named local for as long as the
    // view is used.
    const std::string_view text = lower;
    for (auto part : kSecretParts) {
        if (text.find(part) != std::string_view::npos) return true;
    }
    return text == kSecretWord || text.ends_with(kSecretSuffix);
}

std::string genericError() {
    return kit::localized(kGenericError);
}

// The address with the query joined on; "&" when the address already carries a query of its own.
std::string withQuery(const std::string& url, const std::string& query) {
    // With nothing to join, the address stays as it is and gains no trailing "?".
    if (query.empty()) return url;
    return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

std::string addressText(const kit::DataResponse& reply) {
    return reply.response ? reply.response->url : "";
}

// Whether the reply carries body bytes. An empty body counts as none: it holds no error text, and such a
// failure is not logged.
bool hasBody(const kit::DataResponse& reply) {
    return reply.data && !reply.data->empty();
}

// errors[0].message when "errors" is a list with at least one element.
std::optional<std::string> firstErrorMessage(const kit::JSON& body) {
    auto errors = body["errors"].array();
    if (!errors || errors->empty()) return std::nullopt;
    // An element without a message still counts as an answer, so refusalText does not go on to
    // "data" for it.
    return (*errors)[0]["message"].stringValue();
}

// A caller may leave a callback empty; the reply is then only logged.
template <class Callback>
Callback orNothing(Callback callback) {
    if (callback) return callback;
    return [](const auto&...) {};
}

}  // namespace

FeedbackModel& FeedbackModel::shared() {
    static FeedbackModel& model = []() -> FeedbackModel& {
        static FeedbackModel instance;
        // Registered once, with the first use of the shared model. The fields are put back one by
        // one, so a field added to the class needs a line here or its value carries over to the
        // next test.
        kit::testing::registerReset("app.FeedbackModel", [] {
            instance.Message.clear();
            instance.Exception.clear();
            instance.Value.reset();
            instance.ValueList.reset();
            instance.Status = 1;
            instance.isSuccess = false;
        });
        return instance;
    }();
    return model;
}

// The parameters have the members' names: in each initialiser the name outside the brackets is the
// member, the one inside is the parameter.
FeedbackModel::FeedbackModel(std::int32_t Status, std::string Message, std::string Exception,
                             std::optional<kit::JSON> Value, std::optional<kit::JSON> ValueList)
    : Message(std::move(Message)),
      Exception(std::move(Exception)),
      Value(std::move(Value)),
      ValueList(std::move(ValueList)),
      Status(Status) {}

std::map<std::string, std::string> FeedbackModel::headers() const {
    const auto& settings = GlobalVariables::shared().ShopSetting;
    // HTTP Basic form, with the token as user and the app id as password: "ab" and "cd" are joined
    // to "ab:cd" and sent as "Basic YWI6Y2Q=".
    std::string credentials = "Basic " + kit::Base64::encode(settings.Token + ":" + settings.APP_ID);
    return {{std::string(kAuthorization), credentials},
            {std::string(kZephlonToken), credentials},
            {std::string(kOS), "ios"}};
}

std::vector<std::pair<std::string, std::string>> FeedbackModel::requestHeaders(
    const std::string& address) const {
    auto request = kit::URL::parse(address);
    auto shop = kit::URL::parse(GlobalVariables::shared().ShopSetting.ServerName);
    // Credentials go only to the shop's own origin. If either address cannot be parsed this is
    // false, so they are held back in case of doubt.
    bool toShop = request && shop && kit::sameOrigin(*request, *shop);
    std::vector<std::pair<std::string, std::string>> result;
    for (auto& [name, value] : headers()) {
        // The OS header names no account and goes to every address.
        if (toShop || name == kOS) result.emplace_back(name, value);
    }
    return result;
}

void FeedbackModel::getRequest(const std::string& url, const QueryParameters& parameters,
                               kit::ParameterEncoding encoding, Success success, Failure failure) {
    // The parameters are part of the query made here, so the request below gets none of its own;
    // passing them again would send them twice.
    std::string query = OAuth1a().queryString(kit::HTTPMethod::GET, url, parameters);
    std::string address = withQuery(url, query);
    kit::HTTPClient::shared()
        .request(address, kit::HTTPMethod::GET, std::nullopt, encoding, requestHeaders(address))
        .validate()
        .responseJSON(
            replyHandler(kit::HTTPMethod::GET, RefusalRoad::get, std::move(success), std::move(failure)));
}

void FeedbackModel::postRequest(const std::string& url, const std::optional<kit::JSON>& parameters,
                                kit::ParameterEncoding encoding, Success success, Failure failure) {
    // Only the address takes part in the query. The parameters travel separately, in the encoding
    // the caller chose, so they are not handed over here.
    std::string query = OAuth1a().queryString(kit::HTTPMethod::POST, url, std::nullopt);
    std::string address = withQuery(url, query);
    kit::HTTPClient::shared()
        .request(address, kit::HTTPMethod::POST, parameters, encoding, requestHeaders(address))
        .validate()
        .responseJSON(
            replyHandler(kit::HTTPMethod::POST, RefusalRoad::post, std::move(success), std::move(failure)));
}

void FeedbackModel::postJSONBody(const std::string& url, const kit::JSON& body, Success success,
                                 Failure failure) {
    // The request is put together by hand: no OAuth query is added to the address, and the body is
    // the JSON's compact text instead of the work of a parameter encoding.
    kit::PreparedRequest request;
    request.url = url;
    request.method = kit::HTTPMethod::POST;
    request.body = body.compact();
    request.headers.emplace_back("Content-Type", "multipart/form-data");
    for (auto& header : requestHeaders(url)) request.headers.push_back(std::move(header));
    kit::HTTPClient::shared()
        .request(std::move(request))
        .validate()
        .responseJSON(
            replyHandler(kit::HTTPMethod::POST, std::nullopt, std::move(success), std::move(failure)));
}

std::function<void(const kit::DataResponse&)> FeedbackModel::replyHandler(kit::HTTPMethod method,
                                                                          std::optional<RefusalRoad> road,
                                                                          Success success, Failure failure) {
    // The handler runs after the request method has returned, so it owns its callbacks. orNothing
    // has filled the empty ones, which is why they are called below without a check.
    return [method, road, success = orNothing(std::move(success)),
            failure = orNothing(std::move(failure))](const kit::DataResponse& reply) {
        // Both conditions are needed: a reply marked as a success but without a value is treated
        // as a failure.
        if (reply.isSuccess() && reply.value) {
            log(MyLogType::Success, method, addressText(reply), reply.value);
            success(*reply.value);
            return;
        }
        // postJSONBody names no road, so its failures give the general text whatever the body
        // says, and the log shows the fixed line in place of JSON.
        if (!road) {
            log(MyLogType::Error, method, addressText(reply), std::nullopt);
            return failure(genericError());
        }
        if (!hasBody(reply)) return failure(genericError());
        kit::JSON body = kit::JSON::parse(*reply.data);
        log(MyLogType::Error, method, addressText(reply), body);
        failure(refusalText(body, *road));
    };
}

std::string FeedbackModel::refusalText(const kit::JSON& reply, RefusalRoad road) {
    // On this road empty texts are passed over: with an empty data.error and the first message
    // "Gone" the answer is "Gone". The general text comes only when both are empty.
    if (road == RefusalRoad::missingRecord) {
        for (const std::string& text :
             {reply["data"]["error"].stringValue(), reply["errors"][0]["message"].stringValue()}) {
            if (!text.empty()) return text;
        }
        return genericError();
    }
    // Here presence decides and not content, so an empty first message is returned as it is. With
    // an empty "errors" list and a data.error of "Sold out", the post road answers "Sold out" and
    // the get road the general text.
    if (auto message = firstErrorMessage(reply)) return *message;
    // A present "data" counts even when it holds null.
    if (road == RefusalRoad::post && reply["data"].exists()) return reply["data"]["error"].stringValue();
    return genericError();
}

std::string FeedbackModel::jsonText(const std::optional<kit::JSON>& value) {
    // A bare text, number or null gets the same fixed line as no value at all.
    if (!value || !(value->isObject() || value->isArray())) return std::string(kCantParse);
    return value->pretty();
}

void FeedbackModel::log(MyLogType type, kit::HTTPMethod method, std::string_view url,
                        const std::optional<kit::JSON>& json) {
    std::string_view mark;
    switch (type) {
        case MyLogType::Error:
            mark = "❌";
            break;
        case MyLogType::Alert:
            mark = "❗";
            break;
        case MyLogType::Success:
            mark = "✅";
            break;
        case MyLogType::SystemError:
            mark = "🚒";
            break;
    }
    std::string_view tag;
    // A method other than these two leaves the tag empty, and the line then starts with the mark
    // alone.
    if (method == kit::HTTPMethod::GET) tag = "⏪ GET : ";
    if (method == kit::HTTPMethod::POST) tag = "⏩ POST : ";
    // Opens both the first and the last line of an entry, so the two can be matched in the output.
    std::string prefix = std::string(mark) + std::string(tag);
    // The reply shares its tree, which nobody changes in place, so the writer's thread reads it as it is.
    kit::Console::streamLater([head = prefix + std::string(url) + " \n JSON: 🔽\n ", end = prefix + "🔼 END",
                               json](kit::Console::Lines& lines) {
        lines.append(head);
        lines.endLine();
        // The same test as in jsonText, so both agree on what counts as a readable reply.
        if (json && (json->isObject() || json->isArray())) {
            // Written as it is made: the whole text of a long reply is larger than the reply itself.
            json->writePretty(isSecretKey, kMask, [&](std::string_view piece) { lines.append(piece); });
        } else {
            lines.append(kCantParse);
        }
        lines.endLine();
        lines.append(end);
        lines.endLine();
    });
}

std::string FeedbackModel::escape(std::string_view component) {
    return kit::HTTPClient::escape(component);
}

std::optional<std::string> FeedbackModel::stripHTMLComment(std::string_view text) {
    // Keeps what stands before the first marker and drops all the rest, including text after the
    // comment: "abc<!-- x -->def" gives "abc". A marker at the very start gives an empty string.
    // Without a marker the result is none and not the text, so the caller has to fall back on its
    // own copy.
    auto at = text.find("<!--");
    if (at == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(0, at));
}

}  // namespace app
