/*
 * Checks that an image source is made only from an address that is already properly encoded, and
 * that it keeps the address and placeholder it was given.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/RemoteImageSource.h"
#include "uikit/Object.h"

namespace {

using kit::RemoteImageSource;

struct SourceCase {
    const char* text;
    bool made;
};

// The same rule as the app's address check: what the query encoder writes passes, raw server text may not.
constexpr SourceCase kSourceCases[] = {
    {"https://shop.example/img/a.png", true},
    {"http://127.0.0.1:8080/img/%D8%AA.png", true},
    {"https://shop.example/img/a.png?w=300&h=200", true},
    {"", false},
    {"https://shop.example/img/a b.png", false},
    {" https://shop.example/a.png", false},
    {"https://shop.example/img/\xD8\xAA.png", false},
    {"https://shop.example/img/%zz.png", false},
};

// A refused address gives an empty optional, so the url and placeholder are read only when a
// source exists. The address must come back character for character, with its escapes and query
// untouched.
TEST(RemoteImageSourceTest, Make_ValidAndInvalidAddresses_GivesSourceOnlyForValid) {
    auto placeholder = kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "placeholder"});
    for (const auto& c : kSourceCases) {
        auto source = RemoteImageSource::make(c.text, placeholder);
        EXPECT_EQ(source.has_value(), c.made) << '"' << c.text << '"';
        if (source) {
            EXPECT_EQ(source->url(), c.text);
            EXPECT_EQ(source->placeholder(), placeholder);
        }
    }
}

}  // namespace
