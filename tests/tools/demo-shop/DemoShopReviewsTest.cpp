#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoShopFixture.h"
#include "models/CommentsModel.h"
#include "net/JSON.h"

namespace {

using namespace demo_shop_testing;

constexpr const char* kPost = "/zephlon/post_comment";

class DemoShopReviewsTest : public DemoShopFixture {
  protected:
    // The reviews of a list as the app reads them, flattened as the threaded list shows them.
    std::vector<std::int64_t> shownIds(const std::string& path) {
        const Answer answer = get(path);
        EXPECT_EQ(answer.status, 200) << answer.raw;
        const auto parsed = app::CommentsModel::parse(kit::JSON::parse(answer.raw)["product_reviews"]);
        std::vector<std::int64_t> ids;
        if (!parsed) return ids;
        for (const auto& review : app::CommentsModel::flatten(*parsed)) ids.push_back(review.id);
        return ids;
    }
    Answer postRaw(const std::string& body, const std::string& type = "application/x-www-form-urlencoded") {
        return answerOf(client_->Post(kPost, {{"Authorization", kAuthorization}}, body, type.c_str()));
    }
    static httplib::Params review(const std::string& content) {
        return {{"comment_content", content},
                {"post_id", "101"},
                {"comment_author", "سارا نوری"},
                {"comment_author_email", "sara.nouri@example.com"}};
    }
};

TEST_F(DemoShopReviewsTest, Lists_FlatAndThreaded_AsTheAppReadsThem) {
    const struct {
        const char* path;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {"/zephlon/products/101/reviews", {801, 805, 806}},
        // The reply to a reply's reply (804) is in the list but not shown.
        {"/zephlon/products/101/reviews/v2", {801, 802, 803, 805, 806, 807}},
        {"/zephlon/products/203/reviews", {}},
        {"/zephlon/products/203/reviews/v2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(shownIds(c.path), c.ids);
    }
    const Json flat = get("/zephlon/products/101/reviews").body["product_reviews"];
    for (const Json& entry : flat) EXPECT_FALSE(entry.contains("child")) << entry.dump();
    EXPECT_TRUE(get("/zephlon/products/203/reviews").body["product_reviews"].is_array());
    EXPECT_EQ(get("/zephlon/products/999/reviews").status, 404);
    EXPECT_EQ(get("/zephlon/products/999/reviews/v2").status, 404);
}

TEST_F(DemoShopReviewsTest, Post_AWholeForm_IsListedFirstWithItsTextIntact) {
    const std::string text = "جنس خوب & قیمت=مناسب + ارسال سریع ۱۰۰٪";
    const Answer answer = postForm(kPost, review(text));
    ASSERT_EQ(answer.status, 200) << answer.raw;
    EXPECT_EQ(answer.body["success"], true);
    const std::int64_t id = answer.body["data"]["comment_id"].get<std::int64_t>();
    EXPECT_GT(id, 807);
    for (const char* path : {"/zephlon/products/101/reviews", "/zephlon/products/101/reviews/v2"}) {
        SCOPED_TRACE(path);
        const Json first = get(path).body["product_reviews"][0];
        EXPECT_EQ(first["id"], id);
        EXPECT_EQ(first["review"], text);
        EXPECT_EQ(first["reviewer_name"], "سارا نوری");
        EXPECT_EQ(first["rating"], "");
    }
    EXPECT_EQ(shownIds("/zephlon/products/201/reviews"), (std::vector<std::int64_t>{811, 812}))
        << "other products keep theirs";
}

TEST_F(DemoShopReviewsTest, Post_WhatTheFormCannotHold_IsRefusedAndNotStored) {
    const std::string email = "comment_author_email=sara%40example.com";
    const struct {
        const char* name;
        std::string body;
        std::string type;
        int status;
    } cases[] = {
        {"a JSON body",
         R"({"comment_content":"خوب","post_id":101,"comment_author":"سارا",)"
         R"("comment_author_email":"sara@example.com"})",
         "application/json", 400},
        {"a value split at an ampersand",
         "comment_content=%D8%AE%D9%88%D8%A8&post_id=9&post_id=101&comment_author=x&" + email,
         "application/x-www-form-urlencoded", 400},
        {"a field missing", "comment_content=x&post_id=101&" + email, "application/x-www-form-urlencoded",
         400},
        {"an unknown field", "comment_content=x&post_id=101&comment_author=x&rating=5&" + email,
         "application/x-www-form-urlencoded", 400},
        {"a blank author", "comment_content=x&post_id=101&comment_author=%20%20&" + email,
         "application/x-www-form-urlencoded", 400},
        {"a blank text", "comment_content=%09&post_id=101&comment_author=x&" + email,
         "application/x-www-form-urlencoded", 400},
        {"no at sign", "comment_content=x&post_id=101&comment_author=x&comment_author_email=sara.example.com",
         "application/x-www-form-urlencoded", 400},
        {"an unknown product", "comment_content=x&post_id=999&comment_author=x&" + email,
         "application/x-www-form-urlencoded", 404},
        {"a product id that is no number", "comment_content=x&post_id=abc&comment_author=x&" + email,
         "application/x-www-form-urlencoded", 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = postRaw(c.body, c.type);
        EXPECT_EQ(answer.status, c.status) << answer.raw;
        ASSERT_TRUE(answer.body["errors"].is_array()) << answer.raw;
        EXPECT_FALSE(answer.body["errors"][0]["message"].get<std::string>().empty());
    }
    EXPECT_EQ(shownIds("/zephlon/products/101/reviews"), (std::vector<std::int64_t>{801, 805, 806}));
    // The locale the app adds to every address is allowed beside the four fields.
    const Answer withLocale = answerOf(client_->Post(
        std::string(kPost) + "?locale=fa", {{"Authorization", kAuthorization}}, review("عالی بود")));
    EXPECT_EQ(withLocale.status, 200) << withLocale.raw;
}

}  // namespace
