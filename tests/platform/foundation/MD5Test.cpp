/*
 * Checks kit::MD5::hexDigest against a table of inputs with known digests, from the empty string
 * to 1000 bytes. One loop runs the table, and each expected digest is lower-case hex, so a change
 * of case fails just as a wrong hash does.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/MD5.h"
#include "foundation/Testing.h"

namespace {

class MD5Test : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(MD5Test, HexDigest_KnownVectors_GivesLowerCaseHex) {
    struct Vector {
        // A std::string rather than a C string, so that an input can carry a zero byte: the "a\0b"
        // row passes its length of 3 to keep what follows the zero.
        std::string bytes;
        const char* digest;
    };
    // A block is 64 bytes, and padding needs a marker byte and eight length bytes: 55 + 1 + 8
    // fills one block exactly, while 56 spills into a second and 120 into a third.
    const Vector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"سلام", "78903c575b0dda53c4a7644a2dd36d0e"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        // Around the padding's edges: the length fits in the last block, or takes one more.
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    };
    for (const auto& v : vectors) EXPECT_EQ(kit::MD5::hexDigest(v.bytes), v.digest) << v.bytes;
}

}  // namespace
