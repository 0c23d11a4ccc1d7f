#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "net/URL.h"

namespace {

using kit::URL;

class URLTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(URLTest, Parse_AcceptsOnlyURIReferences) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", false},
        {"a b", false},
        {"tel://12 34", false},
        {"http://shop.example/تصویر.jpg", false},
        {"http://shop.example/%", false},
        {"http://shop.example/%2", false},
        {"http://shop.example/%zz", false},
        {"http://shop.example/a\"b", false},
        {"http://shop.example/a<b>", false},
        {"http://shop.example/a{b}", false},
        {"http://shop.example/a#b#c", false},
        {"http://shop.example/a[1]", false},
        {"http://shop.example:80a/", false},
        {"http://shop.example:99999/", false},
        {"http://[zz]/", false},
        {"1a:b", false},  // no scheme (it must start with a letter), so ":" may not be in the first segment
        {"a:b:c", true},
        {"./a:b", true},
        {"tel:+982112345678", true},
        {"tel://02112345678", true},
        {"http://shop.example", true},
        {"https://shop.example/wp-json/wc/v3/products?per_page=10&page=1#top", true},
        {"https://shop.example/img%20name.jpg?w=1&h=2", true},
        {"http://user:pass@127.0.0.1:8080/a;b=c/d@e", true},
        {"http://[::1]:8080/", true},
        {"http://shop.example:/", true},
        {"/relative/path?x=1", true},
        {"mailto:info@shop.example", true},
    };
    for (const auto& c : cases) EXPECT_EQ(URL::parse(c.text).has_value(), c.valid) << c.text;
}

TEST_F(URLTest, Parse_SplitsTheParts) {
    const auto url = URL::parse("HTTPS://Shop.Example:8443/wp-json/products?page=2&q=a%20b#reviews");
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->absoluteString, "HTTPS://Shop.Example:8443/wp-json/products?page=2&q=a%20b#reviews");
    EXPECT_EQ(url->scheme, "https");
    EXPECT_FALSE(url->userInfo.has_value());
    EXPECT_EQ(url->host, "Shop.Example");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/wp-json/products");
    EXPECT_EQ(url->query, "page=2&q=a%20b");
    EXPECT_EQ(url->fragment, "reviews");
    EXPECT_EQ(url->origin(), "https://shop.example:8443");
    EXPECT_TRUE(url->isWeb());

    const auto bare = URL::parse("http://shop.example");
    ASSERT_TRUE(bare.has_value());
    EXPECT_EQ(bare->path, "");
    EXPECT_FALSE(bare->port.has_value());
    EXPECT_FALSE(bare->query.has_value());
    EXPECT_FALSE(bare->fragment.has_value());
    EXPECT_EQ(bare->effectivePort(), 80);

    const auto withUser = URL::parse("http://u:p@shop.example:8080/a@b");
    ASSERT_TRUE(withUser.has_value());
    EXPECT_EQ(withUser->userInfo, "u:p");
    EXPECT_EQ(withUser->host, "shop.example");
    EXPECT_EQ(withUser->path, "/a@b");
    EXPECT_EQ(URL::parse("http://@shop.example/")->userInfo, "");
}

TEST_F(URLTest, IsWeb_NeedsHttpOrHttpsAndAHost) {
    EXPECT_TRUE(URL::parse("https://shop.example/")->isWeb());
    EXPECT_FALSE(URL::parse("tel:+98912")->isWeb());
    EXPECT_FALSE(URL::parse("ftp://shop.example/")->isWeb());
    EXPECT_FALSE(URL::parse("http:///path")->isWeb());
    EXPECT_FALSE(URL::parse("/path")->isWeb());
}

TEST_F(URLTest, SameOrigin_ComparesSchemeHostAndEffectivePort) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"http://shop.example/a", "http://SHOP.example:80/b?x", true},
        {"https://shop.example/", "https://shop.example:443/", true},
        {"http://shop.example/", "https://shop.example/", false},
        {"http://shop.example/", "http://shop.example:8080/", false},
        {"http://shop.example/", "http://evil.example/", false},
        {"http://shop.example/", "http://shop.example.evil.example/", false},
        {"/a", "/b", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kit::sameOrigin(*URL::parse(c.a), *URL::parse(c.b)), c.same) << c.a << " vs " << c.b;
    }
}

}  // namespace
