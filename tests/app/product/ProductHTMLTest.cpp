// The wrappers around the shop's HTML, compared as whole texts: the page's look depends on every piece.
#include <gtest/gtest.h>

#include "product/ProductHTML.h"

namespace app {
namespace {

// Stops just before the number of the body's width, which the test adds together with "px;".
const std::string kTabStart =
    "<!doctype html><html><head><meta name='viewport' content='width=device-width, initial-scale=1, "
    "minimum-scale=1, maximum-scale=1, user-scalable=0' /><style>*{}img {    max-width: 90%;    height: "
    "auto;text-align:center;} body {width:";
// Shared by both wrappers. It continues the body's style rule, closes the head and opens the
// container that the shop's HTML is put into.
const std::string kBodyStyle =
    "margin:8px;padding:0;word-wrap: break-word;    word-spacing: normal;    word-break: break-word; "
    "direction:rtl; text-align: justify;font-family:\"IRANSans\" !important;text-align:justify !important;} "
    "table{direction:rtl}</style></head><body><div id='iosContainer' style='text-align:justify !important; "
    "direction:rtl !important; float:right;font-size:x-small;'>";
const std::string kEnd = "</div> </body></html>";

// The body is 60 narrower than the view and is printed with a decimal even when whole: 375 gives
// "315.0", 320.5 gives "260.5", and a view of 60 gives "0.0".
TEST(ProductHTMLTest, CustomTab_ByViewWidth_PrintsTheBodyWidthAsAFloat) {
    const struct {
        kit::CGFloat viewWidth;
        const char* printed;
    } cases[] = {{375, "315.0"}, {414, "354.0"}, {320.5, "260.5"}, {60, "0.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProductHTML::customTab("<p>a</p>", c.viewWidth),
                  kTabStart + c.printed + "px;" + kBodyStyle + "<p>a</p>" + kEnd)
            << c.viewWidth;
    }
}

// The ampersand, the quotes and the script element must come through unescaped and unfiltered.
// This wrapper has no viewport tag and sets no body width.
TEST(ProductHTMLTest, Description_KeepsTheTextAsItIsWithFullWidthImages) {
    const std::string text = R"(<p class="x">a & b</p><script>s</script>)";
    EXPECT_EQ(ProductHTML::description(text),
              "<!doctype html><html><head><style>*{}img { width: 100%;    height: auto;text-align:center;} "
              "body {" +
                  kBodyStyle + text + kEnd);
}

// Inline markup must not split the words or add spaces, so "سلام <b>دنیا</b>" reads as "سلام
// دنیا". The style is taken from the first character and compared with the shared paragraph style.
TEST(ProductHTMLTest, CustomTabText_ReadsTheWordsWithTheRightToLeftStyle) {
    auto text = ProductHTML::customTabText("<p>سلام <b>دنیا</b></p><script>alert(1)</script>", 375);
    EXPECT_EQ(text.string().find("alert"), std::string::npos) << "scripts are not text";
    EXPECT_NE(text.string().find("سلام دنیا"), std::string::npos) << text.string();
    EXPECT_EQ(text.attributes(0).paragraphStyle, ProductHTML::tabParagraphStyle());
}

}  // namespace
}  // namespace app
