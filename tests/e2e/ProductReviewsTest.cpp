#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppScriptTest.h"
#include "ChildProcess.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

// A product's reviews through the program: open the product, its reviews, write one, and find it listed
// when the reviews are opened again, against the demo shop on a free loopback port.
namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

// The add-review button's title: the icon font's glyph 174.
constexpr const char* kAddGlyph = "\uE0AE";

struct ReviewCase {
    const char* name;
    const char* variant;  // of the demo shop
    // From the started app to the product page, in script lines.
    std::string toProduct;
    const char* message;  // a push message to write beside the script, or none
    // Texts the list shows first, and one it must not show.
    std::vector<std::string> listed;
    std::string unlisted;
};

void PrintTo(const ReviewCase& c, std::ostream* os) {
    *os << c.name;
}

class ProductReviewsTest : public e2e::AppScriptTest, public ::testing::WithParamInterface<ReviewCase> {
  protected:
    ChildProcess::Finished run(const std::string& variant, const std::string& script) {
        const int port = startDemoShop(variant);
        if (port <= 0) return {.status = -1, .out = "", .err = "the demo shop did not start"};
        return runScript(port, script);
    }
};

TEST_P(ProductReviewsTest, WriteAReview_ItIsListedFirstWhenTheReviewsOpenAgain) {
    const ReviewCase& c = GetParam();
    std::string script = "wait 5\nexpect screen ExploreViewController\n";
    if (c.message) script += "push \"" + write("message.json", c.message) + "\"\n";
    script += c.toProduct +
              "wait 2\n"
              "expect screen NewProductDetailsViewController\n"
              "tap \"نظرات\"\n"
              "wait 2\n"
              "expect screen CommentsViewController\n";
    for (const auto& text : c.listed) script += "expect text \"" + text + "\"\n";
    script += "expect no text \"" + c.unlisted + "\"\n";
    // A form without a name sends nothing and stays open.
    script += std::string("tap \"") + kAddGlyph +
              "\"\n"
              "wait 1\n"
              "expect screen NewCommentViewController\n"
              "focus \"آدرس ایمیل\"\n"
              "type \"sara.nouri@example.com\"\n"
              "focus \"متن پیام\"\n"
              "type \"رنگ و جنس عالی & ارسال سریع=راضی\"\n"
              "tap \"ثبت نظر\"\n"
              "wait 1\n"
              "expect screen NewCommentViewController\n"
              "focus \"نام و نام خانوادگی\"\n"
              "type \"سارا نوری\"\n"
              "tap \"ثبت نظر\"\n"
              "wait 2\n"
              "expect effect banner \"پیام شما با موفقیت ثبت شد\"\n"
              "expect screen CommentsViewController\n"
              "expect no text \"سارا نوری\"\n"
              "back\n"
              "wait 1\n"
              "tap \"نظرات\"\n"
              "wait 2\n"
              "expect text \"سارا نوری\"\n"
              "expect text \"رنگ و جنس عالی & ارسال سریع=راضی\"\n"
              "dump\n";
    auto finished = run(c.variant, script);
    ASSERT_EQ(finished.status, 0) << finished.err << finished.out;
    // The new review is the first row of the reopened list.
    const auto last = finished.out.rfind("screen: CommentsViewController");
    ASSERT_NE(last, std::string::npos);
    EXPECT_NE(finished.out.find("Row [1] 0.0 \"سارا نوری\"", last), std::string::npos) << finished.out;
    const std::string log = support::fileText(folder.file("shop.log"));
    EXPECT_NE(log.find("POST /zephlon/post_comment 200"), std::string::npos) << log;
    EXPECT_EQ(log.find("POST /zephlon/post_comment 4"), std::string::npos) << "the shop refused a post";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ProductReviewsTest,
    ::testing::Values(
        ReviewCase{"flatFromAHomeTile",
                   "",
                   "scroll 4\ntap \"دیوان حافظ (نسخه نفیس)\"\n",
                   nullptr,
                   {"حسین موسوی", "جلد چرمی و کاغذ مرغوب؛ برای هدیه دادن عالی است.",
                    "از مجموع ‏۴۲رای"},
                   "سارا نوری"},
        ReviewCase{
            "threadedFromAPush",
            "threaded-reviews",
            "wait 1\n",
            R"({"type":"product","product":{"id":101,"name":"تی‌شرت نخی طرح اسلیمی"}})",
            {"مریم خانم عزیز، ممنون از نظر شما. خوشحالیم که راضی بودید.",
             "سایز XL را هم موجود می‌کنید؟"},
            // A reply three levels down.
            "بله، سایز XL هفته آینده می‌رسد."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
