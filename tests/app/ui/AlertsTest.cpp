/*
 * Checks the one-button alert helper and the English entries of the texts it depends on. The
 * fixture resets the platform and loads a bare view controller; the alert tests hand that
 * controller to the helper and read back what it presents. Where a button is tapped, the main run
 * loop is pumped before the screen is looked at again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LocalizationTable.h"
#include "foundation/Localize.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "ui/Alerts.h"
#include "uikit/Object.h"
#include "uikit/UIAlertController.h"

namespace app {
namespace {

class AlertsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen_ = kit::make<kit::UIViewController>();
        screen_->loadViewIfNeeded();
    }

    // Null both when nothing is presented and when the presented controller is of another kind, so
    // one ASSERT_TRUE on the result covers the two cases.
    std::shared_ptr<kit::UIAlertController> presented() const {
        return std::dynamic_pointer_cast<kit::UIAlertController>(screen_->presentedViewController());
    }

    std::shared_ptr<kit::UIViewController> screen_;
};

TEST_F(AlertsTest, ShowAlert_TitleAndMessage_PresentsOneOKAction) {
    Alerts::showAlert("خطا", "رمز عبور اشتباه است", screen_);
    const auto alert = presented();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "خطا");
    EXPECT_EQ(alert->message(), "رمز عبور اشتباه است");
    EXPECT_EQ(alert->preferredStyle(), kit::UIAlertControllerStyle::alert);
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "باشه");
    EXPECT_EQ(alert->actions()[0]->style(), kit::UIAlertActionStyle::defaultStyle);
}

TEST_F(AlertsTest, ShowAlert_English_TranslatesTheButton) {
    // Title and message are passed in English below, so the button's text is the one entry the
    // table needs.
    testing::LocalizationTable table(std::map<std::string, std::string>{{"باشه", "OK"}});
    testing::LocalizationTable::speak("en");
    Alerts::showAlert("Error", "Wrong password", screen_);
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->actions()[0]->title(), "OK");
}

TEST_F(AlertsTest, TapOK_WithOrWithoutHandler_ClosesThenRunsTheHandlerOnce) {
    // The second round passes an empty handler: the alert must still close, and nothing may be
    // called.
    for (const bool withHandler : {true, false}) {
        std::vector<std::shared_ptr<kit::UIAlertAction>> heard;
        bool closedFirst = false;
        Alerts::Handler handler;
        if (withHandler) {
            handler = [this, &heard, &closedFirst](const std::shared_ptr<kit::UIAlertAction>& action) {
                // Taken at the moment of the call; a look after the pump could not tell which came
                // first.
                closedFirst = screen_->presentedViewController() == nullptr;
                heard.push_back(action);
            };
        }
        Alerts::showAlert("خطا", "پیام", screen_, handler);
        const auto alert = presented();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tapAction("باشه"), std::nullopt);
        kit::RunLoop::main().pump();
        EXPECT_EQ(screen_->presentedViewController(), nullptr) << withHandler;
        if (withHandler) {
            ASSERT_EQ(heard.size(), 1u);
            // Compares pointers: the handler gets the very action object the alert lists.
            EXPECT_EQ(heard[0], alert->actions()[0]);
            EXPECT_TRUE(closedFirst);
        } else {
            EXPECT_TRUE(heard.empty());
        }
    }
}

// The shipped English table, not a test table: every Persian text the base screens and the alert pass
// through the localisation helper must have an English entry there.
TEST_F(AlertsTest, ShippedEnglishTable_EveryLocalisedUiText_HasAnEntry) {
    const char* const texts[] = {
        "باشه",
        "اتصال به اینترنت میسر نمی باشد. تلاش مجدد؟ اینجا را لمس کنید",
        "به اینترنت وصل نیستید.برای تلاش مجدد اینجا را لمس کنید",
    };
    kit::Localize::setCurrentLanguage("en");
    for (const char* text : texts) {
        const std::string english = kit::localized(text);
        EXPECT_FALSE(english.empty()) << text;
        // A lookup that gives back its own key would pass the emptiness check, so the result must
        // also differ from the Persian text.
        EXPECT_NE(english, text) << text;
    }
}

}  // namespace
}  // namespace app
