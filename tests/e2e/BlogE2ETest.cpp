// Blog and shop-page scripts against the demo shop: the side menu's blog list to a post and a link in it,
// a shop page, and a page the shop has not published.
#include <gtest/gtest.h>

#include <string>

#include "AppScriptTest.h"
#include "ScriptSteps.h"

namespace {

using e2e::AppScriptTest;

using e2e::steps::kStarted;

using e2e::count;

class BlogE2ETest : public AppScriptTest {};

TEST_F(BlogE2ETest, SideMenu_BlogListToAPostAndALinkInIt) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) +
                                   "menu\n"
                                   "expect screen RightMenuViewController\n"
                                   "tap \"وبلاگ\"\n"
                                   "wait 2\n"
                                   "expect screen PostRSSViewController\n"
                                   "expect text \"حراج نوروزی\"\n"
                                   "expect text \"تحریریه\"\n"
                                   // The shop's display date, cut before its time in the list.
                                   "expect text \"۲۵ اسفند ۱۴۰۳\"\n"
                                   "expect no text \"۰۹:۰۰\"\n"
                                   // The second page comes while scrolling towards the end of the first.
                                   "scroll 20\n"
                                   "wait 2\n"
                                   "scroll 5\n"
                                   "expect text \"کتاب‌خوانی تابستانی کودکان\"\n"
                                   "scroll up 20\n"
                                   "tap \"حراج نوروزی\"\n"
                                   "wait 2\n"
                                   "expect screen SingleRSSPostViewController\n"
                                   "expect text \"کد تخفیف NOROOZ را فراموش نکنید.\"\n"
                                   "expect text \"تحریریه\"\n"
                                   "expect text \"۲۵ اسفند ۱۴۰۳, ۰۹:۰۰\"\n"
                                   // A phone link is no web address: the post stays, and the link is
                                   // listed as refused.
                                   "tap \"تلفن فروشگاه\"\n"
                                   "expect screen SingleRSSPostViewController\n"
                                   "expect effect refused \"tel:02112345678\"\n"
                                   "dump\n"
                                   "tap \"صفحه حراج نوروزی\"\n"
                                   "wait 1\n"
                                   "expect screen BankWebViewWVC\n"
                                   "dump\n"
                                   // The browser's cancel, in its bar's title view, brings the post back,
                                   // and so does `back`, which takes it.
                                   "tap Cancel\n"
                                   "wait 1\n"
                                   "expect screen SingleRSSPostViewController\n"
                                   "tap \"صفحه حراج نوروزی\"\n"
                                   "wait 1\n"
                                   "expect screen BankWebViewWVC\n"
                                   "back\n"
                                   "wait 1\n"
                                   "expect screen SingleRSSPostViewController\n"
                                   "expect text \"خانه\"\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    // One request a page, with the list's fields.
    const std::string list =
        "zephlon/posts?count=10&include=id%2Ctitle%2Cthumbnail%2Cauthor%2Cexcerpt%2Cdate&locale=fa&page=";
    EXPECT_EQ(count(run.err, list + "1 "), 1u) << run.err;
    EXPECT_EQ(count(run.err, list + "2 "), 1u) << run.err;
    // A short page still moves on: the third comes back empty and ends the list.
    EXPECT_EQ(count(run.err, list + "3 "), 1u) << run.err;
    EXPECT_EQ(count(run.err, list + "4 "), 0u) << run.err;
    EXPECT_EQ(count(run.err, "zephlon/posts/601"), 1u) << run.err;
    EXPECT_NE(run.out.find("Web \"/blog/norooz-sale/list/\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("refused: tel:02112345678\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  Button [2] \"Cancel\"\n"), std::string::npos) << run.out;
    // The post's paragraphs a line each.
    EXPECT_NE(run.out.find("فراموش نکنید.\"\n  \"فهرست کامل کالاهای حراج"), std::string::npos) << run.out;
}

TEST_F(BlogE2ETest, SideMenu_ShopPageShowsItsContent_AnUnpublishedOneNothing) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    auto run = runScript(port, std::string(kStarted) +
                                   "menu\n"
                                   "expect screen RightMenuViewController\n"
                                   "tap \"قوانین و مقررات\"\n"
                                   "wait 2\n"
                                   "expect screen PageviewController\n"
                                   "expect text \"کالا تا هفت روز پس از تحویل قابل بازگشت است.\"\n"
                                   "back\n"
                                   "wait 1\n"
                                   "menu\n"
                                   "tap \"سوالات متداول\"\n"
                                   "wait 2\n"
                                   "expect screen PageviewController\n"
                                   "expect no text \"در حال آماده شدن\"\n"
                                   "dump\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(count(run.err, "zephlon/pages/72"), 1u) << run.err;
    EXPECT_EQ(count(run.err, "zephlon/pages/74"), 1u) << run.err;
}

}  // namespace
