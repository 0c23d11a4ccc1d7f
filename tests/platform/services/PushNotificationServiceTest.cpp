/*
 * Drives the shared push service through starting, opening a message and asking for identifiers.
 * Results come back through callbacks, some of them on a later turn of the main run loop, so the
 * tests pump the loop before they look. What the service asked of the platform is read from the
 * recorded effects.
 */
#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"
#include "services/PushNotificationService.h"

namespace {

using kit::JSON;
using kit::PushNotificationService;

class PushNotificationServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    // Turns each opened message into one string, with "none" for a message without data, so a
    // whole sequence can be compared at once.
    PushNotificationService::OpenedHandler recorder() {
        return [this](const kit::PushOpenedResult& result) {
            opened.push_back(result.additionalData ? result.additionalData->compact() : "none");
        };
    }
    std::vector<std::string> opened;
};

TEST_F(PushNotificationServiceTest, Start_IsRecordedAndTheLaunchMessageArrivesOnTheNextTurn) {
    kit::LaunchOptions options;
    options[PushNotificationService::launchMessageKey] = JSON::object({{"type", "product"}});
    PushNotificationService::shared().start(&options, "app-id", recorder());

    EXPECT_EQ(kit::Effects::shared().last(kit::EffectKind::pushStart)->field("applicationId"), "app-id");
    // The launch message must not reach the handler from inside `start`; it arrives with the pump
    // below.
    EXPECT_TRUE(opened.empty());
    kit::RunLoop::main().pump();
    EXPECT_EQ(opened, std::vector<std::string>{R"({"type":"product"})"});
}

TEST_F(PushNotificationServiceTest, DeliverOpened_ReachesTheHandlerOnlyAfterStart) {
    // This message comes before any handler exists. It is dropped, not queued: after the pump only
    // the later one, which has no data, is heard.
    PushNotificationService::shared().deliverOpened(JSON::object({{"type", "post"}}));
    PushNotificationService::shared().start(nullptr, "app-id", recorder());
    PushNotificationService::shared().deliverOpened(std::nullopt);
    kit::RunLoop::main().pump();
    EXPECT_EQ(opened, std::vector<std::string>{"none"});
}

TEST_F(PushNotificationServiceTest, Identifiers_AreAStableLocalIdUntilOthersAreProvided) {
    std::vector<std::string> heard;
    // The callback stays registered after its first answer. It first gets the local id without a
    // token, then the provided pair, which makes two entries in `heard`.
    PushNotificationService::shared().requestIdentifiers(
        [&](const std::optional<std::string>& user, const std::optional<std::string>& token) {
            heard.push_back(user.value_or("-") + "/" + token.value_or("-"));
        });
    EXPECT_TRUE(heard.empty());
    kit::RunLoop::main().pump();
    auto local = PushNotificationService::localUserId();
    EXPECT_EQ(local, PushNotificationService::localUserId());
    EXPECT_EQ(local.size(), 36u);
    PushNotificationService::shared().provideIds("user-1", "token-1");
    EXPECT_EQ(heard, (std::vector<std::string>{local + "/-", "user-1/token-1"}));
    // The token reaches the callback but is kept out of the recorded effect.
    EXPECT_EQ(kit::Effects::shared().last(kit::EffectKind::pushIdentifiers)->fields.count("token"), 0u);
}

}  // namespace
