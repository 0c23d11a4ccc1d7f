/*
 * Gives handlers one way to read request values, whether from a JSON body, query or form fields or
 * the matched path, and builds the reply shapes they answer with.
 */
#include "ShopRequest.h"

namespace demo_shop {

std::string ShopRequest::param(std::string_view name) const {
    const auto found = params.find(std::string(name));
    return found == params.end() ? std::string() : found->second;
}

std::string ShopRequest::field(std::string_view name) const {
    // A member of the body wins even when its text is empty; the query is consulted only when the
    // key is absent.
    if (body.is_object() && body.contains(name)) return textAt(body, name);
    return param(name);
}

// An absent field and an empty one both give nullopt, so a handler cannot tell them apart here.
std::optional<std::int64_t> ShopRequest::number(std::string_view name) const {
    const std::string text = field(name);
    if (text.empty()) return std::nullopt;
    return toInteger(Json(text));
}

std::optional<std::int64_t> ShopRequest::groupNumber(std::size_t index) const {
    if (index >= groups.size()) return std::nullopt;
    return toInteger(Json(groups[index]));
}

ShopReply ShopReply::ok(Json json) {
    ShopReply reply;
    reply.json = std::move(json);
    return reply;
}

ShopReply ShopReply::error(int status, std::string_view code, std::string_view message) {
    // The status goes into the JSON as well as the reply, so both must carry the same number.
    ShopReply reply = ok(
        {{"errors", Json::array({{{"code", code}, {"message", message}}})}, {"data", {{"status", status}}}});
    reply.status = status;
    return reply;
}

ShopReply ShopReply::refusal(int status, std::string_view message) {
    ShopReply reply = ok({{"success", false}, {"data", {{"error", message}}}});
    reply.status = status;
    return reply;
}

ShopReply ShopReply::raw(int status, std::string body, std::string contentType) {
    ShopReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

}  // namespace demo_shop
