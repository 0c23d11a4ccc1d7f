#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/HTTPClient.h"
#include "net/JSON.h"

namespace app {

// The app's one client of the shop server. Every call goes through FeedbackModel::shared(): it adds the
// shop's headers and the customer's locale, sends the request, writes the reply to the console and calls
// back exactly once, on the main run loop, with the reply's JSON or an error text. No queue, no retries,
// no cancel: callers that retry keep their own counts.
//
//   FeedbackModel::shared().getRequest(fullURL(GlobalVariables::Addresses::PagesUrl), {{"page", "2"}},
//       [](const kit::JSON& reply) { ... }, [](const std::string& error) { ... });
class FeedbackModel {
  public:
    enum class MyLogType { Error, Alert, Success, SystemError };

    // Parameters of a GET: text to text.
    using QueryParameters = std::map<std::string, std::string>;
    using Success = std::function<void(const kit::JSON& reply)>;
    using Failure = std::function<void(const std::string& error)>;

    // Which members of a reply carry the text a refused call hands to its failure closure.
    enum class RefusalRoad {
        // A failed GET: errors[0].message when "errors" is a list with an element.
        get,
        // A failed POST: that, else data.error when "data" is present (even as null).
        post,
        // A 2xx reply without the record the caller expects: the first of data.error and errors[0].message
        // that is not empty.
        missingRecord,
    };

    // The one instance, made on first use and kept for the process.
    static FeedbackModel& shared();

    FeedbackModel() = default;
    FeedbackModel(std::int32_t Status, std::string Message, std::string Exception,
                  std::optional<kit::JSON> Value, std::optional<kit::JSON> ValueList);
    FeedbackModel(const FeedbackModel&) = delete;
    FeedbackModel& operator=(const FeedbackModel&) = delete;

    // Fields of a reply wrapper; the request road neither reads nor writes them.
    std::string Message;
    std::string Exception;
    std::optional<kit::JSON> Value;
    std::optional<kit::JSON> ValueList;
    std::int32_t Status = 1;
    bool isSuccess = false;

    // "Authorization" and "ZephlonToken" ("Basic " + base64 of Token ":" APP_ID, read from the settings
    // now) and "OS" ("ios").
    std::map<std::string, std::string> headers() const;

    // The parameters go into the query, with "locale" added from the customer's language unless the caller
    // gives one. No parameters is an empty dictionary.
    void getRequest(const std::string& url, const QueryParameters& parameters,
                    kit::ParameterEncoding encoding, Success success, Failure failure);
    void getRequest(const std::string& url, const QueryParameters& parameters, Success success,
                    Failure failure) {
        getRequest(url, parameters, kit::ParameterEncoding::queryString, std::move(success),
                   std::move(failure));
    }

    // `parameters` is a JSON object; it travels in the body (form or JSON encoding); the query holds only
    // "locale".
    void postRequest(const std::string& url, const std::optional<kit::JSON>& parameters,
                     kit::ParameterEncoding encoding, Success success, Failure failure);
    void postRequest(const std::string& url, const std::optional<kit::JSON>& parameters, Success success,
                     Failure failure) {
        postRequest(url, parameters, kit::ParameterEncoding::form, std::move(success), std::move(failure));
    }

    // Posts the compact JSON text of `body` as a multipart/form-data body. A failure never reads the reply.
    void postJSONBody(const std::string& url, const kit::JSON& body, Success success, Failure failure);

    // The refusal text of `reply` on that road; the localised generic text when the reply carries none.
    static std::string refusalText(const kit::JSON& reply, RefusalRoad road = RefusalRoad::missingRecord);

    // Pretty JSON of an object or a list; "Cant Parse Result" for anything else or for no value.
    static std::string jsonText(const std::optional<kit::JSON>& value);

    // Writes one reply to the console in the fixed three-line form. Members named "password" are masked.
    static void log(MyLogType type, kit::HTTPMethod method, std::string_view url,
                    const std::optional<kit::JSON>& json);

    void empty() {}
    // The transport's escaping of one query-string component.
    static std::string escape(std::string_view component);
    // The text before the first "<!--"; none when there is no "<!--".
    static std::optional<std::string> stripHTMLComment(std::string_view text);

  private:
    // The one reply road of the calls: a success is logged and handed on; a failure is logged with its body
    // and refused by `road`. Without a road the failure never reads the reply and is always logged.
    static std::function<void(const kit::DataResponse&)> replyHandler(kit::HTTPMethod method,
                                                                      std::optional<RefusalRoad> road,
                                                                      Success success, Failure failure);
    // The headers for one request: the credentials go only to the shop's own origin.
    std::vector<std::pair<std::string, std::string>> requestHeaders(const std::string& address) const;
};

}  // namespace app
