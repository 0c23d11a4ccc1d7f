#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "host/HostSession.h"
#include "net/HTTPClient.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

using Outcome = kit::HostSession::Outcome;

// A script's `wait` against a real server: the session waits on the HTTP client's own pending requests.
class HostSessionWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(kit::make<kit::UIViewController>());
        window->makeKeyAndVisible();
    }

    void ask(const std::string& path, std::function<void()> then) {
        kit::HTTPClient::shared()
            .request(shop.baseURL() + path, kit::HTTPMethod::GET, std::nullopt,
                     kit::ParameterEncoding::queryString, {})
            .validate()
            .responseJSON([then = std::move(then)](const kit::DataResponse&) { then(); });
    }

    support::LoopbackShop shop;
    std::shared_ptr<kit::UIWindow> window;
    kit::HostSession session;
};

// The start-up retries: each failure schedules the next request 2, 4, 6 and 8 s later. One long wait must see
// all of them, each reply handled at about the time its request went out.
TEST_F(HostSessionWaitTest, Wait_RetriesScheduledByReplies_AllHappenInsideOneWait) {
    shop.route("GET", "/options", {.status = 500, .body = "{}"});
    std::vector<double> repliedAt;
    std::function<void()> attempt = [&] {
        ask("options", [&] {
            repliedAt.push_back(kit::RunLoop::main().now());
            if (repliedAt.size() < 5) kit::RunLoop::main().schedule(2.0 * double(repliedAt.size()), attempt);
        });
    };
    attempt();
    ASSERT_EQ(session.executeLine("wait 30").outcome, Outcome::ok);

    EXPECT_EQ(shop.requestCount(), 5u);
    const double sentAt[] = {0, 2, 6, 12, 20};
    ASSERT_EQ(repliedAt.size(), 5u);
    for (std::size_t i = 0; i < repliedAt.size(); ++i) {
        // Each reply may land one step after its request; the delays add up over the chain.
        EXPECT_GE(repliedAt[i], sentAt[i] - 1e-9) << i;
        EXPECT_LE(repliedAt[i], sentAt[i] + 0.1 * double(i) + 1e-6) << i;
    }
    EXPECT_DOUBLE_EQ(kit::RunLoop::main().now(), 30);
}

TEST_F(HostSessionWaitTest, Wait_HeldReply_FailsThenGoesOnOnceItArrives) {
    shop.route("GET", "/slow", {.body = "{}"});
    shop.hold("/slow");
    bool replied = false;
    ask("slow", [&replied] { replied = true; });
    ASSERT_TRUE(support::pumpUntil([&] { return shop.requestCount() == 1; }));
    session.setRealTimeBound(std::chrono::milliseconds(50));

    auto stuck = session.executeLine("wait 5");
    EXPECT_EQ(stuck.outcome, Outcome::error);
    EXPECT_NE(stuck.message.find("pending"), std::string::npos);
    EXPECT_EQ(kit::RunLoop::main().now(), 0);  // no app time passes while a reply is out

    shop.release("/slow");
    session.setRealTimeBound(std::chrono::seconds(10));
    EXPECT_EQ(session.executeLine("wait 5").outcome, Outcome::ok);
    EXPECT_TRUE(replied);
    EXPECT_DOUBLE_EQ(kit::RunLoop::main().now(), 5);
}

}  // namespace
