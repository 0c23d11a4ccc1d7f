#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Localize.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "shell/ShellScenes.h"
#include "ui/MyLocalizeButton.h"
#include "ui/MyLocalizeLabel.h"
#include "ui/MyLocalizeTextField.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

// The app's scenes as their interface files make them, with the shipped English table: what their
// localising controls show, by the customer's language.
namespace {

struct Shown {
    std::string outlet;
    std::string text;
};

bool hasPersianLetter(const std::string& text) {
    // Arabic-script letters are two bytes from 0xD8 0xA1 (U+0621) up to 0xDB 0xBF (U+06FF); Persian digits
    // (U+06F0..U+06F9, 0xDB 0xB0..0xB9) are not letters.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead < 0xD8 || lead > 0xDB) continue;
        if (lead == 0xD8 && next < 0xA1) continue;
        if (lead == 0xDB && next >= 0xB0 && next <= 0xB9) continue;
        return true;
    }
    return false;
}

// The texts of the localising controls of the tree: a label's text, a button's normal title, a field's
// placeholder.
void collect(const std::shared_ptr<kit::UIView>& view, std::vector<Shown>& shown) {
    if (!view) return;
    std::optional<std::string> text;
    if (auto label = std::dynamic_pointer_cast<app::MyLocalizeLabel>(view)) text = label->text();
    if (auto button = std::dynamic_pointer_cast<app::MyLocalizeButton>(view))
        text = button->title(kit::UIControlState::normal);
    if (auto field = std::dynamic_pointer_cast<app::MyLocalizeTextField>(view)) text = field->placeholder();
    if (std::dynamic_pointer_cast<app::MyLocalizeLabel>(view) ||
        std::dynamic_pointer_cast<app::MyLocalizeButton>(view) ||
        std::dynamic_pointer_cast<app::MyLocalizeTextField>(view))
        shown.push_back({view->accessibilityIdentifier().value_or(""), text.value_or("")});
    for (const auto& child : view->subviews()) collect(child, shown);
}

struct Scene {
    const char* storyboard;
    const char* identifier;
};
constexpr Scene kScenes[] = {
    {"Main", "LoginViewController"},
    {"Main", "LotteriesViewController"},
    {"Main", "IntroduceToFreindViewController"},
    {"Main", "CartViewController"},
    {"Main", "OrderNoteViewController"},
    {"Main", "ChoosePaymentMethodVC"},
    {"Main", "PayWithWalletVC"},
    {"Main", "PaymentResultVc"},
    {"Main", "AddToCartViewController"},
    {"Main", "MyMapViewController"},
    {"ChooseCountViewController", "ChooseCountViewController"},
};

class ShellScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        app::registerAppScenes();
    }

    static void speak(const std::string& language) {
        app::currentCustomer().default_language = language;
        kit::Localize::setCurrentLanguage(language == "en" ? "en"
                                                           : std::string(kit::Localize::kDefaultLanguage));
    }

    // The scene's views only, as the interface file builds and wakes them; the screen's own code (its
    // viewDidLoad) does not run.
    static std::vector<Shown> shownBy(const Scene& scene) {
        auto screen = kit::UIStoryboard(scene.storyboard).instantiateViewController(scene.identifier);
        std::vector<Shown> shown;
        if (!screen) return shown;
        screen->loadView();
        collect(screen->viewIfLoaded(), shown);
        return shown;
    }
};

TEST_F(ShellScenesTest, InterfaceTexts_ForAnEnglishCustomer_AreAllEnglish) {
    speak("en");
    for (const auto& scene : kScenes) {
        const auto shown = shownBy(scene);
        EXPECT_FALSE(shown.empty()) << scene.identifier << " has no localising control";
        for (const auto& item : shown) {
            EXPECT_FALSE(hasPersianLetter(item.text))
                << scene.identifier << " " << item.outlet << " shows " << nlohmann::json(item.text).dump()
                << ", which the English table lacks";
        }
    }
}

TEST_F(ShellScenesTest, InterfaceTexts_ForAPersianCustomer_StayAsTheInterfaceFileHasThem) {
    speak("fa");
    for (const auto& scene : kScenes) {
        bool persian = false;
        for (const auto& item : shownBy(scene)) persian = persian || hasPersianLetter(item.text);
        EXPECT_TRUE(persian) << scene.identifier;
    }
}

}  // namespace
