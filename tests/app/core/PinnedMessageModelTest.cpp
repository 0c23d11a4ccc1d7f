/*
 * Checks that PinnedMessageModel reads its texts and percent-encodes the download link while
 * reading, so the stored link is already encoded.
 */
#include <gtest/gtest.h>

#include "core/PinnedMessageModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class PinnedMessageModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(PinnedMessageModelTest, Init_OptionsFixture_ReadsTextsAndEncodesTheLink) {
    const auto options = support::fixture("get_options_v2-full.json");
    const PinnedMessageModel pinned(options.at("data.pinned_message2"));
    EXPECT_EQ(pinned.message, "ارسال رایگان برای خریدهای بالای ۵۰۰ هزار تومان");
    EXPECT_EQ(pinned.color, "#ffffff");
    EXPECT_EQ(pinned.backgroundcolor, "#4caf50");
    EXPECT_EQ(pinned.download_link, "");

    // The same model serves the update message. The Persian file name is encoded byte by byte,
    // while the scheme, slashes and "?v=2" stay as they are.
    const PinnedMessageModel update(options.at("data.update_message"));
    EXPECT_EQ(
        update.download_link,
        "https://example.test/app/%D8%AF%D8%A7%D9%86%D9%84%D9%88%D8%AF%20%D9%86%D8%B3%D8%AE%D9%87.apk?v=2");
}

// Encoding is not idempotent: "%20" turns into "%2520", so the server has to send raw links and
// callers must not encode the result again. A "#" becomes "%23" and no longer starts a fragment.
// Text that is not valid UTF-8, like the lone byte FF, gives an empty link.
TEST_F(PinnedMessageModelTest, Init_LinkTable_EncodedOnceWhileReading) {
    struct Case {
        kit::JSON link;
        const char* expected;
    };
    const Case cases[] = {
        {kit::JSON("http://a.test/x y"), "http://a.test/x%20y"},
        {kit::JSON("http://a.test/x%20y"), "http://a.test/x%2520y"},  // already encoded: encoded again
        {kit::JSON("http://a.test/?a=1&b=2#top"), "http://a.test/?a=1&b=2%23top"},
        {kit::JSON(), ""},
        {kit::JSON("bad \xff"), ""},
    };
    for (const auto& c : cases) {
        const PinnedMessageModel message(kit::JSON::object({{"download_link", c.link}}));
        EXPECT_EQ(message.download_link, c.expected) << c.link.compact();
    }
}

}  // namespace
}  // namespace app
