/*
 * Checks how PostModel and its nested author are read from a page of blog posts. The posts fixture
 * holds one full and one sparse entry, and two tests read it to cover both ends. Parsing gives no
 * list for an empty or wrong kind of value, but once there is an array its elements are kept, even
 * when nothing in them can be read.
 */
#include <gtest/gtest.h>

#include "core/PostModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class PostModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Texts are stored as sent, with tags and even the "more" comment left in, so whoever displays a
// title or content has to deal with the markup. title_plain is the variant without tags.
TEST_F(PostModelTest, Parse_PostsFixture_ReadsEveryFieldUnchanged) {
    const auto posts = PostModel::parse(support::fixture("posts-page1.json")["data"]);
    ASSERT_TRUE(posts);
    ASSERT_EQ(posts->size(), 2u);
    const auto& post = *(*posts)[0];
    EXPECT_EQ(post.id, 101);
    EXPECT_EQ(post.type, "post");
    EXPECT_EQ(post.slug, "spring-sale");
    EXPECT_EQ(post.url, "http://127.0.0.1:8080/spring-sale/");
    EXPECT_EQ(post.status, "publish");
    EXPECT_EQ(post.title, "حراج <b>بهاره</b>");
    EXPECT_EQ(post.title_plain, "حراج بهاره");
    EXPECT_EQ(post.content, "<p>تا ۵۰% تخفیف <!-- more --> روی همه کالاها</p>");
    EXPECT_EQ(post.excerpt, "<p>تا ۵۰% تخفیف</p>");
    EXPECT_EQ(post.date, "2025-03-10 09:15:00");
    EXPECT_EQ(post.modified, "2025-03-11 10:00:00");
    EXPECT_EQ(post.thumbnail, "http://127.0.0.1:8080/img/sale-150.jpg");
    EXPECT_EQ(post.thumbnail_size, "thumbnail");
    EXPECT_EQ(post.medium_large, "http://127.0.0.1:8080/img/sale-768.jpg");
    EXPECT_EQ(post.zephlon_video_post, "");
    EXPECT_TRUE(post.post_builder);

    ASSERT_TRUE(post.author);
    EXPECT_EQ(post.author->id, 3);
    EXPECT_EQ(post.author->slug, "editor");
    EXPECT_EQ(post.author->name, "سردبیر");
    EXPECT_EQ(post.author->first_name, "نرگس");
    EXPECT_EQ(post.author->last_name, "رضایی");
    EXPECT_EQ(post.author->nickname, "narges");
    EXPECT_EQ(post.author->url, "http://127.0.0.1:8080/author/editor");
    EXPECT_EQ(post.author->description, "نویسنده وبلاگ");
}

// The second post lacks details that the first one has. The missing parts become 0 or empty texts,
// and the author is still present, with id 0.
TEST_F(PostModelTest, Parse_SparsePost_AuthorPresentAndBuilderOnlyFromItsKey) {
    const auto posts = PostModel::parse(support::fixture("posts-page1.json")["data"]);
    // The size is read only after the presence test, since && stops at an absent list. Being
    // fatal, the check also protects the index below.
    ASSERT_TRUE(posts && posts->size() == 2);
    const auto& sparse = *(*posts)[1];
    EXPECT_EQ(sparse.id, 102);
    EXPECT_EQ(sparse.medium_large, "");  // no medium_large inside thumbnail_images
    EXPECT_FALSE(sparse.post_builder);   // "post_builder" is not the key
    ASSERT_TRUE(sparse.author);
    EXPECT_EQ(sparse.author->id, 0);
    EXPECT_EQ(sparse.author->name, "");
}

// An absent author means that the post was never read from JSON. Reading creates one even from the
// text "x", so its presence does not show that the server sent an author.
TEST_F(PostModelTest, Init_Defaults_HaveNoAuthor) {
    const PostModel post;
    EXPECT_FALSE(post.author);
    EXPECT_FALSE(post.post_builder);
    EXPECT_TRUE(PostModel(kit::JSON("x")).author.has_value());
}

TEST_F(PostModelTest, Parse_Table_AbsentUnlessSomethingWasRead) {
    struct Case {
        kit::JSON value;
        std::optional<std::size_t> count;
    };
    const Case cases[] = {
        {kit::JSON(), std::nullopt},
        {kit::JSON::parse("[]"), std::nullopt},
        {kit::JSON::object({{"id", 1}}), std::nullopt},
        {kit::JSON::array({kit::JSON(1), kit::JSON::object({{"id", 2}})}), 2},
    };
    for (const auto& c : cases) {
        const auto posts = PostModel::parse(c.value);
        ASSERT_EQ(posts.has_value(), c.count.has_value()) << c.value.compact();
        // Rows without a count end here, because there is no list to dereference.
        if (!c.count) continue;
        EXPECT_EQ(posts->size(), *c.count);
        EXPECT_TRUE((*posts)[0]->author.has_value());  // a number element still gets an empty author
        // An unreadable first element does not shift or drop the one after it.
        EXPECT_EQ((*posts)[1]->id, 2);
    }
}

}  // namespace
}  // namespace app
