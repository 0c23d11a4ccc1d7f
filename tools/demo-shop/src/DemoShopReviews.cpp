// Product reviews: the flat and threaded lists, and the review form's post.
#include <algorithm>
#include <array>
#include <string_view>

#include "DemoShop.h"

namespace demo_shop {

namespace {

constexpr std::array<std::string_view, 4> kReviewFields = {"comment_content", "post_id", "comment_author",
                                                           "comment_author_email"};

// One at sign with text on both sides, no spaces, and a domain that does not start or end with a dot.
bool looksLikeEmail(std::string_view text) {
    const auto at = text.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) return false;
    if (text.find('@', at + 1) != std::string_view::npos) return false;
    if (text.find_first_of(" \t\r\n") != std::string_view::npos) return false;
    const auto domain = text.substr(at + 1);
    return domain.front() != '.' && domain.back() != '.';
}

// Why the form's fields cannot be taken as they came: each of the four exactly once, and nothing else but
// the locale. A value split at an "&" or "=" shows here as a missing, doubled or unknown field.
std::string formProblem(const ShopRequest& request) {
    for (std::string_view name : kReviewFields) {
        const auto count = request.params.count(std::string(name));
        if (count != 1) return "فیلد «" + std::string(name) + "» باید دقیقاً یک بار در فرم بیاید.";
    }
    for (const auto& [key, value] : request.params) {
        if (key == "locale") continue;
        if (std::find(kReviewFields.begin(), kReviewFields.end(), key) == kReviewFields.end())
            return "فیلد «" + key + "» در فرم دیدگاه شناخته نیست.";
    }
    return {};
}

}  // namespace

ShopReply DemoShop::flatReviews(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    if (!id || !catalogue_.product(*id)) return ShopReply::error(404, "not_found", "محصول یافت نشد.");
    return ShopReply::ok({{"product_reviews", reviews_.flat(*id)}});
}

ShopReply DemoShop::threadedReviews(const ShopRequest& request) {
    const auto id = request.groupNumber(0);
    if (!id || !catalogue_.product(*id)) return ShopReply::error(404, "not_found", "محصول یافت نشد.");
    return ShopReply::ok({{"product_reviews", reviews_.threaded(*id)}});
}

ShopReply DemoShop::postComment(const ShopRequest& request) {
    if (!request.body.is_null())
        return ShopReply::error(400, "invalid_form", "دیدگاه باید به صورت فرم فرستاده شود.");
    if (auto problem = formProblem(request); !problem.empty())
        return ShopReply::error(400, "invalid_form", problem);
    const auto id = request.number("post_id");
    const Json* product = id ? catalogue_.product(*id) : nullptr;
    if (!product) return ShopReply::error(404, "not_found", "محصول یافت نشد.");
    if (!flagAt(*product, "reviews_allowed"))
        return ShopReply::error(403, "reviews_closed", "ثبت دیدگاه برای این محصول بسته است.");
    const ShopReviews::Submitted review{.productId = *id,
                                        .author = request.param("comment_author"),
                                        .email = request.param("comment_author_email"),
                                        .content = request.param("comment_content")};
    if (isBlank(review.author)) return ShopReply::error(400, "missing_author", "نام خود را وارد کنید.");
    if (isBlank(review.content)) return ShopReply::error(400, "missing_content", "متن دیدگاه خالی است.");
    if (!looksLikeEmail(review.email))
        return ShopReply::error(400, "invalid_email", "نشانی ایمیل معتبر نیست.");
    const Json stored = reviews_.add(review);
    return ShopReply::ok(
        {{"success", true}, {"data", {{"message", "دیدگاه شما ثبت شد."}, {"comment_id", stored["id"]}}}});
}

}  // namespace demo_shop
