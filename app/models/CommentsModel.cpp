/*
 * Reads nested reviews from JSON and turns the tree into one list with a depth on each entry. The
 * constructor and parse call each other, so reading follows replies as deep as the JSON goes,
 * while flatten stops at its third level.
 */
#include "models/CommentsModel.h"

namespace app {

namespace {
namespace keys {
constexpr const char* id = "id";
constexpr const char* created_at = "created_at";
constexpr const char* rating = "rating";
constexpr const char* reviewer_name = "reviewer_name";
constexpr const char* reviewer_email = "reviewer_email";
constexpr const char* verified = "verified";
constexpr const char* review = "review";
constexpr const char* review_parent = "review_parent";
constexpr const char* child = "child";
}  // namespace keys

// The level is set on the copy in the list, so the source comment stays as it was.
void appendAtLevel(std::vector<CommentsModel>& out, const CommentsModel& comment, std::int64_t level) {
    out.push_back(comment);
    out.back().level = level;
}

}  // namespace

// The recursion ends where "child" holds no elements: parse returns nothing there and the field
// becomes an empty list.
CommentsModel::CommentsModel(const kit::JSON& json)
    : id(json[keys::id].intValue()),
      created_at(json[keys::created_at].stringValue()),
      rating(json[keys::rating].stringValue()),
      reviewer_name(json[keys::reviewer_name].stringValue()),
      reviewer_email(json[keys::reviewer_email].stringValue()),
      verified(json[keys::verified].boolValue()),
      review(json[keys::review].stringValue()),
      review_parent(json[keys::review_parent].stringValue()),
      child(parse(json[keys::child]).value_or(std::vector<CommentsModel>())) {}

std::optional<std::vector<CommentsModel>> CommentsModel::parse(const kit::JSON& json) {
    std::vector<CommentsModel> comments;
    for (const auto& element : json.arrayValue()) comments.emplace_back(element);
    if (comments.empty()) return std::nullopt;
    return comments;
}

// A review A with a reply B, itself answered by C, gives A at 0, B at 1 and C at 2, in that order.
// Only A's copy loses its child list; B's copy still carries C.
std::vector<CommentsModel> CommentsModel::flatten(const std::vector<CommentsModel>& comments) {
    std::vector<CommentsModel> out;
    for (const auto& review : comments) {
        appendAtLevel(out, review, 0);
        out.back().child.reset();
        if (!review.child) continue;
        for (const auto& reply : *review.child) {
            appendAtLevel(out, reply, 1);
            if (!reply.child) continue;
            for (const auto& answer : *reply.child) appendAtLevel(out, answer, 2);
        }
    }
    return out;
}

}  // namespace app
