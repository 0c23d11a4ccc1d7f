#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/AVPlayerViewController.h"
#include "services/Effects.h"
#include "uikit/UIButton.h"
#include "uikit/UIWindow.h"

namespace {

std::shared_ptr<kit::UIButton> closeButtonOf(kit::UIViewController& screen) {
    for (const auto& view : screen.view()->subviews()) {
        auto button = std::dynamic_pointer_cast<kit::UIButton>(view);
        if (button && button->title(kit::UIControlState::normal) == "\u2715") return button;
    }
    return nullptr;
}

// A presented player is left by its own close control, which also stops the playback; a screen without a
// player closes too.
TEST(AVPlayerViewControllerTest, Close_FromThePresentedPlayer_StopsItAndDismisses) {
    for (const bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer);
        kit::testing::resetPlatform();
        auto window = kit::make<kit::UIWindow>();
        auto host = kit::make<kit::UIViewController>();
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        auto screen = kit::make<kit::AVPlayerViewController>();
        if (withPlayer)
            screen->player =
                std::make_shared<kit::AVPlayer>(*kit::URL::parse("https://cdn.example/chai.mp4"));
        auto player = screen->player;
        host->present(screen, true, [player] {
            if (player) player->play();
        });
        kit::RunLoop::main().runUntilIdle();
        ASSERT_EQ(host->presentedViewController(), screen);

        auto close = closeButtonOf(*screen);
        ASSERT_TRUE(close);
        close->sendActions(kit::UIControlEvents::touchUpInside);
        kit::RunLoop::main().runUntilIdle();
        EXPECT_FALSE(host->presentedViewController());
        const auto states = kit::Effects::shared().entries(kit::EffectKind::player);
        ASSERT_EQ(states.size(), withPlayer ? 2u : 0u);
        if (withPlayer) {
            EXPECT_EQ(states[1].field("state"), "pause");
        }
    }
}

}  // namespace
