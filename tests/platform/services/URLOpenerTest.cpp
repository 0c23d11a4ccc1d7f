/*
 * Checks how addresses given to the application are sorted into browser, dialler or refused. The
 * fixture installs the opener as the application's handler, so most calls go through
 * `UIApplication` and are then checked against the recorded effects. The opener's own sorting
 * function, `canOpenURL` and `openURL` have to agree for each address in a table. The remaining
 * tests cover the delayed completion, a device without a dialler, and what a platform reset keeps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "uikit/UIApplication.h"

namespace {

using kit::DiallerPresence;
using kit::Effects;
using kit::URLDestination;
using kit::URLOpener;

class URLOpenerTest : public ::testing::Test {
  protected:
    // The reset comes first so that each test starts from default settings, then the opener is
    // installed to handle the application's calls.
    void SetUp() override {
        kit::testing::resetPlatform();
        URLOpener::install();
    }
    void TearDown() override { kit::testing::resetPlatform(); }
};

// Schemes match in either case, as "HTTPS" and "TEL" show. A web address needs a host and may not
// hold a raw space. A phone address may have slashes after the colon and signs such as + * # , and
// ; among the digits, but not a space, letters or nothing at all.
struct DestinationCase {
    const char* url;
    URLDestination destination;
};

// Payment, repay, download, update and social addresses are web addresses; a built phone address dials.
constexpr DestinationCase kDestinationCases[] = {
    {"https://bank.example/pay?order=57", URLDestination::browser},
    {"http://shop.example/download/file.zip", URLDestination::browser},
    {"HTTPS://instagram.example/shopname", URLDestination::browser},
    {"https://t.me/shopname", URLDestination::browser},
    {"tel:02188776655", URLDestination::dialler},
    {"tel://+98912*1#2,3;4", URLDestination::dialler},
    {"TEL:0912", URLDestination::dialler},
    {"tel:", URLDestination::refused},
    {"tel:0912 345", URLDestination::refused},
    {"tel:0912abc", URLDestination::refused},
    {"https:///nohost", URLDestination::refused},
    {"https://", URLDestination::refused},
    {"javascript:alert(1)", URLDestination::refused},
    {"file:///etc/passwd", URLDestination::refused},
    {"data:text/html,hi", URLDestination::refused},
    {"mailto:shop@example.com", URLDestination::refused},
    {"shopapp://product/3", URLDestination::refused},
    {"//shop.example/a", URLDestination::refused},
    {"", URLDestination::refused},
    {"https://shop.example/a b", URLDestination::refused},
};

TEST_F(URLOpenerTest, Open_EachScheme_GoesToItsDestinationOrIsRefused) {
    for (const auto& c : kDestinationCases) {
        // Without this, effects from earlier rows would add to the count and the exact 1 or 0
        // below would not hold.
        Effects::shared().clear();
        EXPECT_EQ(URLOpener::destinationFor(c.url), c.destination) << c.url;
        const bool opens = c.destination != URLDestination::refused;
        EXPECT_EQ(kit::UIApplication::shared().canOpenURL(c.url), opens) << c.url;
        EXPECT_EQ(kit::UIApplication::shared().openURL(c.url), opens) << c.url;
        // Only `openURL` may leave an effect. If `canOpenURL` recorded one too, an accepted
        // address would count 2.
        EXPECT_EQ(Effects::shared().count(kit::EffectKind::openURL), opens ? 1u : 0u) << c.url;
        if (opens) {
            auto opened = Effects::shared().last(kit::EffectKind::openURL);
            EXPECT_EQ(opened->field("url"), c.url);
            EXPECT_EQ(opened->field("destination"), URLOpener::nameOf(c.destination));
        }
    }
}

TEST_F(URLOpenerTest, Open_RefusedScheme_IsRecordedAsRefusedAndCompletesWithFalseLater) {
    // The optional keeps "not called yet" apart from "called with false".
    std::optional<bool> result;
    kit::UIApplication::shared().open("javascript:alert(1)", {}, [&](bool opened) { result = opened; });
    EXPECT_FALSE(result.has_value()) << "the completion runs on a later turn";
    kit::RunLoop::main().pump();
    EXPECT_EQ(result, false);
    // A refusal is recorded under a kind of its own, so counting opened addresses never includes
    // it.
    EXPECT_EQ(Effects::shared().count(kit::EffectKind::openURL), 0u);
    ASSERT_EQ(Effects::shared().count(kit::EffectKind::openRefused), 1u);
    EXPECT_EQ(Effects::shared().last(kit::EffectKind::openRefused)->field("url"), "javascript:alert(1)");
}

TEST_F(URLOpenerTest, Open_WebAddress_CompletesWithTrue) {
    std::optional<bool> result;
    kit::UIApplication::shared().open("https://bank.example/pay", {}, [&](bool opened) { result = opened; });
    kit::RunLoop::main().pump();
    EXPECT_EQ(result, true);
}

TEST_F(URLOpenerTest, CanOpen_TelWithoutDialler_IsFalseAndOpenIsRefused) {
    // The number is well formed, so the missing dialler is what refuses it. Web addresses are not
    // affected.
    URLOpener::shared()->setDiallerPresence(DiallerPresence::absent);
    EXPECT_FALSE(kit::UIApplication::shared().canOpenURL("tel://02188776655"));
    EXPECT_FALSE(kit::UIApplication::shared().openURL("tel://02188776655"));
    EXPECT_TRUE(kit::UIApplication::shared().canOpenURL("https://shop.example/"));
}

TEST_F(URLOpenerTest, Reset_AfterInstall_KeepsTheHandlerAndRestoresDefaults) {
    // Both settings are moved away from their defaults first, otherwise the checks after the reset
    // would prove nothing.
    URLOpener::shared()->setDiallerPresence(DiallerPresence::absent);
    URLOpener::shared()->setExternalBrowser(kit::ExternalBrowser::desktop);
    kit::testing::resetPlatform();
    EXPECT_EQ(URLOpener::shared()->diallerPresence(), DiallerPresence::present);
    EXPECT_EQ(URLOpener::shared()->externalBrowser(), kit::ExternalBrowser::recordOnly);
    // Opening works without a second `install`, which shows that the reset cleared the settings
    // but left the handler in place.
    EXPECT_TRUE(kit::UIApplication::shared().openURL("tel:0912"));
}

}  // namespace
