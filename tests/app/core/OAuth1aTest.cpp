/*
 * Checks the text building blocks of OAuth1a: percent encoding, the sorted query string, random
 * text and the header line. The query builds on the encoding and also depends on shared state,
 * since the current customer's default_language supplies a locale parameter. Tests set that
 * language before they build a query, and the fixture resets the platform so that it does not leak
 * into the next test.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/OAuth1a.h"
#include "foundation/Random.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"

namespace app {
namespace {

class OAuth1aTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

struct EncodingCase {
    const char* text;
    const char* encoded;
};

// Encoding works on UTF-8 bytes, not characters: "ا" is the two bytes D8 A7 and becomes "%D8%A7".
// The percent sign is encoded as well, so text must pass through only once. A space becomes %20,
// never a plus sign.
TEST_F(OAuth1aTest, PercentEncodedRFC3986_KeepsOnlyUnreserved) {
    const EncodingCase cases[] = {
        {"", ""},
        {"abcXYZ019.~_-", "abcXYZ019.~_-"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"x=y&z", "x%3Dy%26z"},
        {"/?:#%", "%2F%3F%3A%23%25"},
        {"!$'()*,;@", "%21%24%27%28%29%2A%2C%3B%40"},
        {"ا", "%D8%A7"},
        {"سلام دنیا", "%D8%B3%D9%84%D8%A7%D9%85%20%D8%AF%D9%86%DB%8C%D8%A7"},
        {"\xC3\xBC", "%C3%BC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExt::percentEncodedRFC3986(c.text), c.encoded) << c.text;
    }
}

struct QueryCase {
    const char* name;
    const char* language;
    std::optional<OAuth1a::Parameters> parameters;
    const char* query;
};

// Sorting compares whole encoded pairs, not keys. "id2=3" comes before "id=5" because '2' is less
// than '=', while "page=2" comes before "page_size=10" because '=' is less than '_'. The locale is
// added only when the customer has a language and the caller passed no locale.
TEST_F(OAuth1aTest, QueryString_AddsLocaleEncodesAndSortsWholePairs) {
    const QueryCase cases[] = {
        {"nothing", "", std::nullopt, ""},
        {"empty parameters", "", OAuth1a::Parameters{}, ""},
        {"language only", "fa", std::nullopt, "locale=fa"},
        {"paging", "fa", OAuth1a::Parameters{{"page", "2"}, {"count", "10"}}, "count=10&locale=fa&page=2"},
        {"caller's locale wins", "fa", OAuth1a::Parameters{{"locale", "en"}}, "locale=en"},
        {"caller's locale without language", "", OAuth1a::Parameters{{"locale", "en"}}, "locale=en"},
        {"prefix key sorts by pair", "", OAuth1a::Parameters{{"id", "5"}, {"id2", "3"}}, "id2=3&id=5"},
        {"underscore after equals", "", OAuth1a::Parameters{{"page_size", "10"}, {"page", "2"}},
         "page=2&page_size=10"},
        {"upper case first", "", OAuth1a::Parameters{{"a", "1"}, {"Z", "1"}}, "Z=1&a=1"},
        {"values cannot add pairs", "", OAuth1a::Parameters{{"q", "x=y&z"}, {"s", "a+b c"}},
         "q=x%3Dy%26z&s=a%2Bb%20c"},
        {"encoded keys", "", OAuth1a::Parameters{{"a b", "ا"}}, "a%20b=%D8%A7"},
        {"language is encoded", "fa IR", std::nullopt, "locale=fa%20IR"},
    };
    for (const auto& c : cases) {
        // Set for each row, empty ones included, because the language of the previous row would
        // otherwise still apply.
        currentCustomer().default_language = c.language;
        EXPECT_EQ(OAuth1a().queryString(kit::HTTPMethod::GET, "http://shop/x", c.parameters), c.query)
            << c.name;
        // Same expected text with another method and no URL: neither of them affects the query.
        EXPECT_EQ(OAuth1a().queryString(kit::HTTPMethod::POST, std::nullopt, c.parameters), c.query)
            << c.name;
    }
}

// The language is set here to show that this function does not add a locale; queryString does
// that. Without a dictionary the result is empty even for a customer with "fa".
TEST_F(OAuth1aTest, SortedEncodedQuery_NoDictionary_GivesEmptyText) {
    currentCustomer().default_language = "fa";
    EXPECT_EQ(OAuth1a().sortedEncodedQuery(std::nullopt), "");
    EXPECT_EQ(OAuth1a().sortedEncodedQuery(OAuth1a::Parameters{{"b", "2"}, {"a", "1"}}), "a=1&b=2");
}

TEST_F(OAuth1aTest, RandomString_GivesLengthCharactersFromAlphabet) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A fixed seed makes the draws repeatable, so the coverage check at the end cannot fail by
    // chance on some runs.
    kit::Random::setSeed(7);
    // A negative length is treated like 0 and gives an empty text.
    const std::pair<std::int64_t, std::size_t> lengths[] = {{-5, 0}, {0, 0}, {1, 1}, {8, 8}, {2000, 2000}};
    std::set<char> seen;
    for (auto [length, expected] : lengths) {
        std::string text = OAuth1a().randomString(length);
        ASSERT_EQ(text.size(), expected) << length;
        for (char ch : text) {
            ASSERT_NE(alphabet.find(ch), std::string::npos) << ch;
            seen.insert(ch);
        }
    }
    // 2,000 uniform draws reach every one of the 62 characters, the first and the last included.
    EXPECT_EQ(seen.size(), alphabet.size());
}

// The object passed to the second constructor changes none of these fields. The joined condition
// is false only when all four credentials are unset.
TEST_F(OAuth1aTest, Fields_HaveTheirFixedValues) {
    for (const OAuth1a& oauth : {OAuth1a(), OAuth1a(std::make_shared<int>(3))}) {
        EXPECT_EQ(oauth.signatureMethod, "HMAC-SHA1");
        EXPECT_EQ(oauth.oauthVersion, "1.0");
        EXPECT_FALSE(oauth.oauthConsumerKey || oauth.oauthConsumerSecret || oauth.oauthToken ||
                     oauth.oauthTokenSecret);
    }
}

// Parameters keep the order in which they were added, unlike the sorted query. Only values are
// encoded: "z key" keeps its space while "x=y" becomes "x%3Dy". With both name and parameters
// gone, the separating space still remains.
TEST_F(OAuth1aTest, HeaderText_JoinsEncodedParamsInOrder) {
    OAuth1a::OAuth1aHeader header("OAuth");
    EXPECT_EQ(header.text(), "OAuth ");
    header.addParam("oauth_nonce", "a b");
    EXPECT_EQ(header.text(), "OAuth oauth_nonce=\"a%20b\"");
    header.addParam("z key", "x=y");
    header.addParam("a", "");
    EXPECT_EQ(header.text(), "OAuth oauth_nonce=\"a%20b\", z key=\"x%3Dy\", a=\"\"");
    header.hName.reset();
    header.params.reset();
    EXPECT_EQ(header.text(), " ");
}

}  // namespace
}  // namespace app
