/*
 * Tests the invite page: how its code comes from the user name, how placeholders in its texts are
 * filled, and what it shows and shares. The text functions are first called directly, without a
 * page. The fixture then stages a page with the same settings, and sets these and the customer
 * before creating it, so they are in place whenever the page reads them.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "account/IntroduceToFreindViewController.h"
#include "core/IntroduceTofriendsModel.h"
#include "models/CustomerModel.h"
#include "services/Effects.h"
#include "services/UIActivityViewController.h"
#include "ui/PaddingLabel.h"
#include "ui/UIColorExt.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationItem.h"

namespace {

using app::IntroduceToFreindViewController;
using app::IntroduceTofriendsModel;
using namespace accounttest;

// The digest is MD5 over the bytes of the name, cut to 7 of its 32 hex digits. The empty name has
// a code too, and the last row has letters outside ASCII, so it also pins the byte encoding.
TEST(ReferralCode, IsTheFirstSevenHexDigitsOfTheNamesDigest) {
    const struct {
        const char* username;
        const char* code;
    } cases[] = {
        {"", "d41d8cd"},                // a signed-out shopper
        {"a", "0cc175b"},               // RFC 1321 test suite
        {"abc", "9001509"},             // RFC 1321 test suite
        {"message digest", "f96b697"},  // RFC 1321 test suite
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d"},
        {"سارا", "f796d5a"},
    };
    for (const auto& c : cases) EXPECT_EQ(IntroduceToFreindViewController::referralCode(c.username), c.code);
}

// The page text holds one placeholder twice, to catch a replacement that stops at the first. Each
// text also holds a placeholder that its function must leave alone. One value has Latin digits and
// the other Persian ones, so a digit conversion would show.
IntroduceTofriendsModel referSettings() {
    IntroduceTofriendsModel model;
    model.sidebar_title = "معرفی به دوستان";
    model.share_page_text =
        "با معرفی هر دوست [referrer_point] امتیاز بگیرید؛ دوستتان [referred_user_point] امتیاز. "
        "باز هم [referrer_point]! کد: [refere_code]";
    model.shared_text =
        "با کد [refere_code] ثبت نام کن و [referred_user_point] امتیاز بگیر. [referrer_point]";
    model.referrer_point = "50";
    model.referred_user_point = "۲۰";
    return model;
}

TEST(ReferralTexts, ReplaceOnlyTheirOwnPlaceholdersWithTheValuesAsTheyStand) {
    const auto model = referSettings();
    // Both points are filled in, 50 in two places, while the code's placeholder stays.
    EXPECT_EQ(IntroduceToFreindViewController::pageText(model),
              "با معرفی هر دوست 50 امتیاز بگیرید؛ دوستتان ۲۰ امتیاز. باز هم 50! کد: [refere_code]");
    // The other way round: the code and the friend's points are filled in and the referrer's
    // points stay.
    EXPECT_EQ(IntroduceToFreindViewController::sharedText(model, "0cc175b"),
              "با کد 0cc175b ثبت نام کن و ۲۰ امتیاز بگیر. [referrer_point]");
    // A text without placeholders comes back unchanged, even with the point values unset.
    IntroduceTofriendsModel plain;
    plain.share_page_text = "متن بدون جایگزین";
    EXPECT_EQ(IntroduceToFreindViewController::pageText(plain), "متن بدون جایگزین");
}

class IntroduceToFreindViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAccount("http://127.0.0.1:9/");
        shop().introduce_to_friends = referSettings();
        app::currentCustomer().id = 7;
        app::currentCustomer().username = "abc";
        page_ = scene<IntroduceToFreindViewController>("IntroduceToFreindViewController");
        stage_ = Stage::around(page_);
    }

    std::shared_ptr<IntroduceToFreindViewController> page_;
    Stage stage_;
};

TEST_F(IntroduceToFreindViewControllerTest, Page_ShowsTheCodeTheTextAndTheTitle) {
    // The code of the customer "abc" from the table above.
    EXPECT_EQ(page_->lbl_referer_code.lock()->text(), "9001509");
    EXPECT_EQ(page_->lbl_share_page_text.lock()->text(),
              "با معرفی هر دوست 50 امتیاز بگیرید؛ دوستتان ۲۰ امتیاز. باز هم 50! کد: [refere_code]");
    EXPECT_EQ(page_->navigationItem()->title(), "معرفی به دوستان");
    EXPECT_EQ(page_->btn_send.lock()->titleColor(kit::UIControlState::normal),
              app::UIColorExt::color(app::UIColorExt::my::bluedark));
}

TEST_F(IntroduceToFreindViewControllerTest,
       Send_SharesTheMessageWithTheShownCodeWithoutAirDropOrReadingList) {
    // This is not the customer's code. Finding it in the shared message proves that sending reads
    // the label; a code computed again would be 9001509.
    page_->lbl_referer_code.lock()->setText(std::string("ABCDEFG"));
    page_->btn_send.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    stage_.settle();
    auto sheet = std::dynamic_pointer_cast<kit::UIActivityViewController>(
        stage_.navigation->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->activityItems(),
              std::vector<std::string>{"با کد ABCDEFG ثبت نام کن و ۲۰ امتیاز بگیر. [referrer_point]"});
    // Comparing whole vectors also fixes the order and rules out further exclusions.
    EXPECT_EQ(sheet->excludedActivityTypes(),
              (std::vector<std::string>{std::string(kit::UIActivityType::airDrop),
                                        std::string(kit::UIActivityType::addToReadingList)}));
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::share), 1u);
}

}  // namespace
