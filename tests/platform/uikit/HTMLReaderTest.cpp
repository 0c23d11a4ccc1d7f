/*
 * Feeds HTML to the reader and checks the attributed string that comes back. A table of small
 * inputs fixes the plain text: which tags break lines, which content is dropped, how spaces
 * collapse and how entities decode. Separate tests then look at the attributes that bold, italic
 * and links leave on the runs, at a very long run of ampersands, and at a full page read with a
 * paragraph style.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/Testing.h"
#include "uikit/HTMLReader.h"

namespace {

using kit::HTMLReader;
using kit::NSParagraphStyle;

class HTMLReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// use only letters, digits and underscores, as GoogleTest demands.
struct TextCase {
    const char* name;
    const char* html;
    const char* text;
};

class HTMLReaderTextTest : public HTMLReaderTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(HTMLReaderTextTest, Read_KeepsTheTextTheTagsStandFor) {
    EXPECT_EQ(HTMLReader::read(GetParam().html).string(), GetParam().text);
}

// Line breaks stand between blocks, with none after the last. Text that only resembles markup
// stays as written, such as a lone ampersand, an unknown entity or a spaced less-than sign, while
// an unclosed tag at the end disappears. In "&amp is &amp;" the first ampersand must not claim the
// distant semicolon, or the real entity after it would be lost. The zero-padded numeric entities
// have nine characters between ampersand and semicolon and must still decode.
INSTANTIATE_TEST_SUITE_P(
    Tags, HTMLReaderTextTest,
    ::testing::Values(
        TextCase{"plain", "hello", "hello"}, TextCase{"spacesCollapse", "  a \n\t b  ", "a b"},
        TextCase{"br", "a<br>b<br/>c", "a\nb\nc"}, TextCase{"paragraphs", "<p>one</p><p>two</p>", "one\ntwo"},
        TextCase{"list", "<ul><li>x</li><li>y</li></ul>", "\u2022 x\n\u2022 y"},
        TextCase{"unknownTagsDropped", "<span class='a'>in</span><font>side</font>", "inside"},
        TextCase{"styleAndScriptDropped", "<style>b{}</style>a<script>alert(1)</script>b", "ab"},
        TextCase{"headDropped", "<html><head><title>T</title></head><body>B</body></html>", "B"},
        TextCase{"entities", "&lt;&amp;&gt; &quot;x&quot; &#1587;&#x633;", "<&> \"x\" سس"},
        TextCase{"unknownEntityKept", "a &bogus; b", "a &bogus; b"},
        TextCase{"ampersandsWithoutSemicolon", "AT&T && &amp", "AT&T && &amp"},
        TextCase{"semicolonPastEntityLength", "&amp is &amp;", "&amp is &"},
        TextCase{"longestNumericEntity", "&#x0000633;&#00001587;", "سس"},
        TextCase{"zwnj", "می&zwnj;خواهم", "می\u200Cخواهم"},
        TextCase{"comment", "a<!-- <b>hidden</b> -->b", "ab"},
        TextCase{"quotedGreaterThan", "<a href='x>y'>link</a>", "link"},
        TextCase{"lessThanAsText", "1 < 2", "1 < 2"}, TextCase{"unclosedTag", "text<b", "text"},
        TextCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTMLReaderTest, Read_BoldItalicAndLinks_BecomeAttributes) {
    // Tags take up no positions, so indexes 0 to 3 are the plain, bold, bold italic and linked
    // letters.
    auto text = HTMLReader::read("a<b>b<i>c</i></b><a href=\"https://x.test/p\">d</a>");
    EXPECT_EQ(text.string(), "abcd");
    auto plain = text.attributes(0);
    auto bold = text.attributes(1);
    auto boldItalic = text.attributes(2);
    EXPECT_NE(plain.font, bold.font);
    // Italic shows as obliqueness, not as another font, so both bold letters share one font.
    EXPECT_EQ(bold.font, boldItalic.font);
    EXPECT_FALSE(bold.obliqueness);
    EXPECT_TRUE(boldItalic.obliqueness);
    EXPECT_EQ(text.attributes(3).link, "https://x.test/p");
    EXPECT_EQ(text.attributes(3).font, plain.font) << "the bold ended with its tag";
}

TEST_F(HTMLReaderTest, Read_MillionAmpersandsWithoutSemicolon_ComeBackWhole) {
    // Each ampersand could start an entity. Looking for a semicolon through all the remaining text
    // each time would take about half a million million steps, so the scan has to stop early for
    // the test to finish in reasonable time.
    const std::string html(1'000'000, '&');
    EXPECT_EQ(HTMLReader::read(html).string(), html);
}

// A product's custom tab: the fixed wrapper around the shop's text, read with the tab's paragraph style.
TEST_F(HTMLReaderTest, Read_CustomTabTemplate_GivesTheTabTextWithTheParagraphStyleOnEveryRun) {
    // The doctype, the head with its style sheet, and the space between the closing div and body
    // tags must leave nothing in the text.
    std::string html =
        "<!doctype html><html><head><meta name='viewport' content='width=device-width, initial-scale=1, "
        "minimum-scale=1, maximum-scale=1, user-scalable=0' /><style>*{}img {    max-width: 90%;    height: "
        "auto;text-align:center;} body {width:315.0px;margin:8px;padding:0;word-wrap: break-word;    "
        "word-spacing: normal;    word-break: break-word; direction:rtl; text-align: justify;font-family:"
        "\"IRANSans\" !important;text-align:justify !important;} "
        "table{direction:rtl}</style></head><body><div "
        "id='iosContainer' style='text-align:justify !important; direction:rtl !important; "
        "float:right;font-size:x-small;'>"
        "<p>جنس <strong>بدنه</strong>: فلز</p><p>رنگ: مشکی</p>"
        "</div> </body></html>";
    NSParagraphStyle style;
    style.lineSpacing = 15;
    style.baseWritingDirection = kit::NSWritingDirection::rightToLeft;
    style.alignment = kit::NSTextAlignment::right;

    // The style is passed as an option, not taken from the CSS in the page, and must also reach
    // the run made by the strong tag.
    auto text = HTMLReader::read(html, {.paragraphStyle = style});
    EXPECT_EQ(text.string(), "جنس بدنه: فلز\nرنگ: مشکی");
    // Without a run the loop below would check nothing and still pass.
    ASSERT_FALSE(text.runs().empty());
    for (const auto& run : text.runs()) EXPECT_EQ(run.attributes.paragraphStyle, style);
}

}  // namespace
