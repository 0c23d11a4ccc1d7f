#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "foundation/Testing.h"
#include "support/TempFolder.h"

// A product's reviews through the program: open the product, its reviews, write one, and find it listed
// when the reviews are opened again, against the demo shop on a free loopback port.
namespace {

using namespace std::chrono_literals;
using e2e::ChildProcess;

constexpr auto kRunBound = 120s;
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

class ProductReviewsTest : public ::testing::TestWithParam<ReviewCase> {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(folder.file(name), std::ios::binary) << text;
        return folder.file(name);
    }

    ChildProcess::Finished run(const std::string& variant, const std::string& script) {
        std::vector<std::string> command{DEMO_SHOP_EXE, "--port", "0"};
        if (!variant.empty()) command.insert(command.end(), {"--variant", variant});
        const int port = e2e::startListening(shop_, command, folder.file("shop.log"));
        if (port <= 0) return {.status = -1, .out = "", .err = "the demo shop did not start"};
        auto settings =
            write("settings.json", "{\"ServerName\": \"http://127.0.0.1:" + std::to_string(port) + "/\"}");
        auto app = ChildProcess::spawn({TULVENMARK_EXE, "--settings", settings, "--data-dir",
                                        folder.file("data"), "--script", write("script.txt", script)});
        if (!app) return {.status = -1, .out = "", .err = "the app did not start"};
        auto finished = app->finish(kRunBound);
        if (!finished) return {.status = -1, .out = "", .err = "the run did not end within the bound"};
        return *finished;
    }

    support::TempFolder folder;

  private:
    std::unique_ptr<ChildProcess> shop_;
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
    const std::string log = [&] {
        std::ifstream in(folder.file("shop.log"));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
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
