// The post wrapper and the shop page's head, checked against their pieces character for character.
#include <gtest/gtest.h>

#include <string>

#include "content/PostHTML.h"

namespace app {
namespace {

// Rebuilds the two HTML heads from short pieces and compares them with the strings PostHTML gives
// out, then checks that wrapping puts content between head and tail untouched. The font and the
// closing piece are shared, so the two heads differ only in what comes before them. Spaces count:
// the runs of four inside the pieces are part of the expected text.
const std::string kFont = "\"IRANSans\"";
// Starts in the middle of the font-family declaration, so it has to follow the font name directly.
// The div it opens is the one the tail closes.
const std::string kClose =
    " !important;direction:rtl;text-align:justify !important;}</style></head><body><div id='iosContainer' "
    "style='text-align:justify !important;'>";

// Images are stretched to the full width here, and there is no viewport tag.
std::string postHeadFromPieces() {
    return std::string(
               "<!doctype html><html><head><style>*{} img{height: auto;width:100%;text-align:center;} "
               "body {margin:8px;padding:0;word-wrap: break-word;") +
           "    word-spacing: normal;" + "    word-break: break-word;" +
           "    text-align: justify;font-family:" + kFont + kClose;
}

// Adds a viewport tag that fixes the scale at 1, and leaves out the full image width of the post
// head.
std::string pageHeadFromPieces() {
    return std::string(
               "<!doctype html><html><head><meta name='viewport' content='width=device-width, "
               "initial-scale=1, minimum-scale=1, maximum-scale=1, user-scalable=0' /><style>*{}img {") +
           "     height: auto;text-align:center;} body {margin:8px;padding:0;word-wrap: break-word;" +
           "    word-spacing: normal;" + "    word-break: break-word;" +
           "    text-align: justify;font-family:" + kFont + kClose;
}

TEST(PostHTMLTest, Heads_AreTheirPiecesExactly) {
    EXPECT_EQ(PostHTML::postHead(), postHeadFromPieces());
    EXPECT_EQ(PostHTML::postHead().size(), 373u);
    EXPECT_EQ(PostHTML::pageHead(), pageHeadFromPieces());
    EXPECT_EQ(PostHTML::pageHead().size(), 488u);
    EXPECT_EQ(PostHTML::tail(), "</div> </body></html>");
    // Six characters for the div, one space, and seven each for body and html make 21.
    EXPECT_EQ(PostHTML::tail().size(), 21u);
}

struct WrapCase {
    const char* name;
    std::string inner;
};

class PostHTMLWrapTest : public ::testing::TestWithParam<WrapCase> {};

// The shop's HTML goes in unchanged: no escaping, no trimming, markup and scripts included.
TEST_P(PostHTMLWrapTest, Wrap_KeepsTheContentAsItCame) {
    const auto& inner = GetParam().inner;
    EXPECT_EQ(PostHTML::post(inner), postHeadFromPieces() + inner + "</div> </body></html>");
    EXPECT_EQ(PostHTML::page(inner), pageHeadFromPieces() + inner + "</div> </body></html>");
}

// The entity in the Persian text must be neither decoded nor escaped again, blanks must survive,
// and content that closes the container early is passed on as it is.
INSTANTIATE_TEST_SUITE_P(
    Contents, PostHTMLWrapTest,
    ::testing::Values(WrapCase{"Empty", ""}, WrapCase{"Blank", "  \n "},
                      WrapCase{"Persian", "<p>چای را ده دقیقه دم بگذارید &amp; نوش جان</p>"},
                      WrapCase{"Markup",
                               "<a href=\"https://shop.test/x?a=1&b=2\">لینک</a><script>x()</script>"},
                      WrapCase{"UnclosedTags", "</div></body><div>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
