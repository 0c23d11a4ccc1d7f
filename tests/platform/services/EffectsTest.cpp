/*
 * Checks the log in which the platform notes outward actions such as opened addresses and banners.
 * Each entry keeps a kind, text fields and the run loop's clock time, and can be read back whole,
 * by kind or as the latest of a kind. Observers hear entries as they are recorded.
 */
#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"

namespace {

using kit::Effects;

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(EffectsTest, Record_KeepsKindFieldsAndClockTime) {
    kit::RunLoop::main().advance(2.5);
    Effects::shared().record(kit::EffectKind::openURL, {{"url", "https://shop.example/pay/7"}});
    Effects::shared().record(kit::EffectKind::banner, {{"title", "a"}});
    Effects::shared().record(kit::EffectKind::openURL, {{"url", "tel:021"}});

    ASSERT_EQ(Effects::shared().entries().size(), 3u);
    EXPECT_EQ(Effects::shared().entries()[0].time, 2.5);
    auto opened = Effects::shared().entries(kit::EffectKind::openURL);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].field("url"), "tel:021");
    // An absent field reads as empty text, so callers cannot tell it from a field set to empty.
    EXPECT_EQ(opened[1].field("missing"), "");
    EXPECT_EQ(Effects::shared().last(kit::EffectKind::banner)->field("title"), "a");
    // A kind with no entries gives nullopt, so last() must be checked before it is dereferenced.
    EXPECT_EQ(Effects::shared().last(kit::EffectKind::share), std::nullopt);
    EXPECT_EQ(Effects::shared().count(kit::EffectKind::openURL), 2u);
}

TEST_F(EffectsTest, Observer_HearsNewEntriesUntilRemoved) {
    std::vector<std::string> heard;
    int id = Effects::shared().addObserver([&](const kit::Effect& effect) { heard.push_back(effect.kind); });
    Effects::shared().record(kit::EffectKind::share);
    // The id from addObserver is the handle for removal. The observer captures a local list by
    // reference, so it must be removed before that list goes away.
    Effects::shared().removeObserver(id);
    Effects::shared().record(kit::EffectKind::player);
    EXPECT_EQ(heard, std::vector<std::string>{"share"});
}

}  // namespace
