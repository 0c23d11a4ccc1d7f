/*
 * Checks encoding and decoding against fixed pairs of bytes and text, then long input, then text
 * that must be refused. Decoding gives an optional: malformed text yields nullopt, while empty
 * text is valid and yields empty bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Base64.h"
#include "foundation/Testing.h"

namespace {

class Base64Test : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

struct Vector {
    std::string bytes;
    std::string text;
};

// The length is given where the bytes hold a zero, since a plain literal would end there. For fb
// ff the six-bit groups are 62, 63 and 60, hence "+/8" and one "=" to fill four characters.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {":", "Og=="},
    {"user:secret", "dXNlcjpzZWNyZXQ="},
    {"سلام", "2LPZhNin2YU="},
    {std::string("\xff\xfe\x00", 3), "//4A"},
    {"\xfb\xff", "+/8="},
};

TEST_F(Base64Test, KnownVectors_EncodeAndDecodeBothWays) {
    for (const auto& v : kVectors) {
        EXPECT_EQ(kit::Base64::encode(v.bytes), v.text) << v.text;
        EXPECT_EQ(kit::Base64::decode(v.text), v.bytes) << v.text;
    }
}

TEST_F(Base64Test, Encode_LongInput_HasNoLineBreaks) {
    const std::string bytes(1000, '\x7f');
    const auto text = kit::Base64::encode(bytes);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    // 333 groups of three bytes give 1332 characters, and the last byte with its padding gives 4
    // more.
    EXPECT_EQ(text.size(), 1336u);
    EXPECT_EQ(kit::Base64::decode(text), bytes);
}

TEST_F(Base64Test, Decode_MalformedText_GivesNone) {
    const char* const malformed[] = {
        "Zg",        // padding missing
        "Zg=",       // length not a multiple of four
        "Z===",      // too much padding
        "====",      // padding only
        "=Zg=",      // padding first
        "Zg==Zg==",  // padding in the middle
        "Zm9v\n",    // line break
        "Zm 9v",     // space
        "Zm9-",      // the URL alphabet
        "Zm9_",
        "Zm9\xc3",  // a byte outside ASCII
    };
    for (const char* text : malformed) EXPECT_EQ(kit::Base64::decode(text), std::nullopt) << text;
}

}  // namespace
