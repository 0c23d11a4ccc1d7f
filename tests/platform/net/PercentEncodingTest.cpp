#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "net/PercentEncoding.h"

namespace {

using kit::CharacterSet;

class PercentEncodingTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(PercentEncodingTest, Encode_FollowsTheCharacterSet) {
    struct Case {
        const char* text;
        CharacterSet set;
        const char* encoded;
    };
    const Case cases[] = {
        {"", CharacterSet::unreserved, ""},
        {"a b", CharacterSet::unreserved, "a%20b"},
        {"100%", CharacterSet::unreserved, "100%25"},
        {"100%25", CharacterSet::unreserved, "100%2525"},
        {"AZaz09-._~", CharacterSet::unreserved, "AZaz09-._~"},
        {"a&b=c+d/e?f", CharacterSet::unreserved, "a%26b%3Dc%2Bd%2Fe%3Ff"},
        {"✓", CharacterSet::unreserved, "%E2%9C%93"},
        {"https://shop.example/img name.jpg?w=1&h=2", CharacterSet::urlQueryAllowed,
         "https://shop.example/img%20name.jpg?w=1&h=2"},
        {"!$&'()*+,;=:@/?", CharacterSet::urlQueryAllowed, "!$&'()*+,;=:@/?"},
        {"#[]%\"<>", CharacterSet::urlQueryAllowed, "%23%5B%5D%25%22%3C%3E"},
        {"تصویر", CharacterSet::urlQueryAllowed, "%D8%AA%D8%B5%D9%88%DB%8C%D8%B1"},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::percentEncode(c.text, c.set), c.encoded) << c.text;
}

TEST_F(PercentEncodingTest, EncodeTwice_EscapesThePercentSignAgain) {
    const auto once = kit::percentEncode(" ", CharacterSet::urlQueryAllowed);
    EXPECT_EQ(once, "%20");
    EXPECT_EQ(kit::percentEncode(once, CharacterSet::urlQueryAllowed), "%2520");
}

TEST_F(PercentEncodingTest, Decode_ChecksEscapesAndUTF8) {
    struct Case {
        const char* text;
        std::optional<std::string> decoded;
    };
    const Case cases[] = {
        {"%E2%9C%93", "✓"},
        {"a%20b", "a b"},
        {"a+b", "a+b"},
        {"%2520", "%20"},
        {"%e2%9c%93", "✓"},
        {"plain", "plain"},
        {"", ""},
        {"%", std::nullopt},
        {"100%", std::nullopt},
        {"%2", std::nullopt},
        {"%G0", std::nullopt},
        {"%FF", std::nullopt},
        {"%E2%9C", std::nullopt},
        {"%C0%AF", std::nullopt},     // overlong "/"
        {"%ED%A0%80", std::nullopt},  // a lone surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(kit::percentDecode(c.text), c.decoded) << c.text;
}

TEST_F(PercentEncodingTest, RoundTrip_GivesTheTextBack) {
    for (const char* text : {"نام کاربر & co", "a=b&c", "100% ✓", "~"}) {
        for (auto set : {CharacterSet::unreserved, CharacterSet::urlQueryAllowed}) {
            EXPECT_EQ(kit::percentDecode(kit::percentEncode(text, set)), std::optional<std::string>(text));
        }
    }
}

}  // namespace
