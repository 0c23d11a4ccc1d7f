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
        std::string bytes;
        const char* digest;
    };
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
    };
    for (const auto& v : vectors) EXPECT_EQ(kit::MD5::hexDigest(v.bytes), v.digest) << v.bytes;
}

}  // namespace
