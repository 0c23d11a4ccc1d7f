#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "services/AVPlayer.h"
#include "services/Effects.h"

namespace {

TEST(AVPlayerTest, PlayAndPause_ByAddress_PlayOnlyWebAddressesAndRecordEachChange) {
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example/chai.mp4", true},
        {"HTTP://cdn.example/chai.mp4", true},
        {"file:///tmp/chai.mp4", false},
        {"javascript:play()", false},
    };
    for (const auto& [address, plays] : cases) {
        kit::testing::resetPlatform();
        kit::AVPlayer player(*kit::URL::parse(address));
        EXPECT_FALSE(player.isPlaying());
        player.play();
        player.play();
        EXPECT_EQ(player.isPlaying(), plays) << address;
        EXPECT_EQ(player.rate(), plays ? 1.0f : 0.0f) << address;
        player.pause();
        EXPECT_FALSE(player.isPlaying());
        const auto effects = kit::Effects::shared().entries(kit::EffectKind::player);
        ASSERT_EQ(effects.size(), plays ? 2u : 0u) << address;
        if (!plays) continue;
        EXPECT_EQ(effects[0].field("state"), "play");
        EXPECT_EQ(effects[1].field("state"), "pause");
        EXPECT_EQ(effects[0].field("url"), address);
    }
}

}  // namespace
