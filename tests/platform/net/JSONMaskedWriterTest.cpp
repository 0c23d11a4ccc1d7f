#include <gtest/gtest.h>

#include <string>

#include "net/JSON.h"

namespace {

using kit::JSON;

bool hidden(std::string_view key) {
    return key == "secret" || key == "Secret";
}

// Every kind of value, escapes and bytes that are not UTF-8 included, comes out as the copying path writes
// it.
TEST(JSONMaskedWriterTest, Pretty_GivesTheBytesOfTheMaskedCopy) {
    const char* texts[] = {
        R"({})",
        R"([])",
        R"({"a":{},"b":[],"c":[{}],"d":[[]]})",
        R"({"secret":{"deep":[1,2]},"list":[{"Secret":"x","keep":"y"}],"n":null})",
        R"([1,-2,18446744073709551615,-9223372036854775808,1.5,1e300,-0.0,0.1,true,false,null])",
        R"({"text":"line\nbreak \"quoted\" back\\slash tab\t \u0001 \u001f ا ب 😀"})",
        R"({"key \"quoted\"":1,"\u0001":2,"کلید":3,"a\\b":{"secret":4}})",
        R"("top-level text")",
        R"(42)",
    };
    for (const char* text : texts) {
        const JSON value = JSON::parse(text);
        ASSERT_TRUE(value.exists()) << text;
        EXPECT_EQ(value.pretty(hidden, "***"), value.masked(hidden, "***").pretty()) << text;
    }
    JSON invalid = JSON::object();
    invalid.set("bad\xff", std::string("ab\xfe"));
    invalid.set("secret", "s");
    EXPECT_EQ(invalid.pretty(hidden, "\"m\""), invalid.masked(hidden, "\"m\"").pretty());
    EXPECT_EQ(JSON().pretty(hidden, "***"), "null");
}

}  // namespace
