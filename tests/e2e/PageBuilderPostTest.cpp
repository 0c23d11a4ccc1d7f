#include <gtest/gtest.h>

#include <string>

#include "AppScriptTest.h"

// A page-builder post through the program: from the side menu's blog to the gift guide, whose rows the demo
// shop's post builds; button rows open a site and a product, a grid image its product, and the video row
// plays until its close control leads back.
namespace {

using e2e::AppScriptTest;

constexpr const char* kToTheGuide =
    "wait 5\n"
    "expect screen ExploreViewController\n"
    "menu\n"
    "tap \"وبلاگ\"\n"
    "wait 2\n"
    "expect screen PostRSSViewController\n"
    "tap \"راهنمای هدیه نوروزی\"\n"
    "wait 3\n";

constexpr const char* kInTheGuide =
    "expect screen SinglePostBuilderViewController\n"
    // The text element that opens the post: its heading, as the page shows it.
    "expect text \"هدیه‌ای که به یاد بماند\"\n"
    "expect text \"صفحه اینستاگرام فروشگاه\"\n"
    "tap \"صفحه اینستاگرام فروشگاه\"\n"
    "wait 1\n"
    "expect effect openURL \"https://instagram.com/tulvenmark.shop\"\n"
    "tap \"تی‌شرت نخی طرح اسلیمی\"\n"
    "wait 2\n"
    "expect screen NewProductDetailsViewController\n"
    "expect text \"تی‌شرت نخی طرح اسلیمی\"\n"
    "back\n"
    "wait 1\n"
    "expect screen SinglePostBuilderViewController\n"
    // The grid on row 14: its first image is tagged 14 + 30 and leads to the leather bag.
    "scroll 14\n"
    "wait 2\n"
    "tap #44\n"
    "wait 2\n"
    "expect screen NewProductDetailsViewController\n"
    "expect text \"کیف چرمی دست‌دوز\"\n"
    "back\n"
    "wait 1\n"
    "scroll 2\n"
    "wait 1\n"
    "tap \"پخش ویدیو\"\n"
    "wait 1\n"
    "expect screen AVPlayerViewController\n"
    "effects\n";

class PageBuilderPostTest : public AppScriptTest {};

TEST_F(PageBuilderPostTest, GiftGuide_FromTheBlog_ButtonsOpenTheirPlacesAndTheVideoPlays) {
    const int port = startDemoShop();
    ASSERT_GT(port, 0);
    const auto video = "http://127.0.0.1:" + std::to_string(port) + "/videos/norooz-gift-guide.mp4";
    auto run =
        runScript(port, std::string(kToTheGuide) + kInTheGuide + "expect effect player \"" + video + "\"\n" +
                            // The player's own close control leads back to the post.
                            "tap \"✕\"\nwait 1\nexpect screen SinglePostBuilderViewController\n");
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("open \"https://instagram.com/tulvenmark.shop\" browser"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("player state \"play\" url \"" + video + "\""), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("zephlon/posts/604"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("zephlon/get_products?category_id=11&count=6"), std::string::npos) << run.err;
}

}  // namespace
