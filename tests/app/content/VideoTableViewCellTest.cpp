// The video row: what binding shows, and when play opens the player on the video's address.
#include <gtest/gtest.h>

#include "content/VideoTableViewCell.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/AVPlayerViewController.h"
#include "services/Effects.h"
#include "services/IconFont.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/TestImages.h"
#include "ui/UIColorExt.h"
#include "uikit/UINib.h"
#include "uikit/UIWindow.h"

namespace {

using app::VideoModel;
using app::VideoTableViewCell;

// Builds the record directly, without JSON, so that a test sets only the texts it is about.
std::shared_ptr<VideoModel> video(const std::string& url, const std::string& thumbnail = "") {
    auto model = std::make_shared<VideoModel>();
    model->video_url = url;
    model->thumbnail = thumbnail;
    return model;
}

class VideoTableViewCellTest : public ::testing::Test {
  protected:
    // Two tests also call this by hand for each of their cases, so it must rebuild everything:
    // platform state, cell, navigation and window.
    void SetUp() override {
        kit::testing::resetPlatform();
        VideoTableViewCell::registerNib();
        cell = kit::UINib::loadNib<VideoTableViewCell>(VideoTableViewCell::kIdentifier);
        ASSERT_TRUE(cell);
        // The player is presented from this controller, which therefore has to stand in a visible
        // window.
        navigation = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    // Sends the button's own action, so the nib's connection is tested as well, then lets the
    // presentation finish.
    void play() {
        cell->btn_playVideo.lock()->sendActions(kit::UIControlEvents::touchUpInside);
        kit::RunLoop::main().runUntilIdle();
    }
    // Null both when nothing is presented and when what is presented is not a player.
    std::shared_ptr<kit::AVPlayerViewController> player() const {
        return std::dynamic_pointer_cast<kit::AVPlayerViewController>(navigation->presentedViewController());
    }

    std::shared_ptr<VideoTableViewCell> cell;
    std::shared_ptr<kit::UINavigationController> navigation;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(VideoTableViewCellTest, Bind_SetsThePlateAndPlayGlyphAndTheLastRecordWins) {
    cell->bind(video("https://cdn.example/one.mp4"), navigation);
    // Bound twice without a pause, as happens when a table reuses a cell for another row.
    cell->bind(video("https://cdn.example/two.mp4"), navigation);
    EXPECT_EQ(cell->video->video_url, "https://cdn.example/two.mp4");
    EXPECT_EQ(cell->navigationController.lock(), navigation);
    auto plate = cell->img_viewIconTbl.lock();
    EXPECT_EQ(plate->layer()->cornerRadius(), 10);
    EXPECT_EQ(plate->backgroundColor(), app::UIColorExt::color(app::UIColorExt::my::navigtionbar));
    auto button = cell->btn_playVideo.lock();
    EXPECT_EQ(button->tintColor(), kit::UIColor::white());
    auto glyph = button->image(kit::UIControlState::normal);
    ASSERT_TRUE(glyph);
    // The expected glyph is drawn with the same call, and its description is compared field by
    // field, because two separately made images are different objects.
    const auto expected = kit::IconFont::image(504, {50, 50}, kit::UIColor::white())->descriptor();
    EXPECT_EQ(glyph->descriptor().glyph, expected.glyph);
    EXPECT_EQ(glyph->descriptor().color, expected.color);
    EXPECT_EQ(glyph->descriptor().size, expected.size);
}

// The thumbnail comes from the loopback shop through the image loader; a record without one shows nothing,
// and a cell bound again shows the later record's picture.
TEST_F(VideoTableViewCellTest, Bind_ByThumbnail_LoadsTheLastRecordsPicture) {
    // Declared outside the loop, so the one shop serves all the cases while the cells are renewed.
    support::LoopbackShop shop;
    const support::LoopbackShop::Reply png{.body = support::pngFile(8, 8), .contentType = "image/png"};
    shop.route("GET", "thumbs/one.png", png);
    shop.route("GET", "thumbs/two.png", png);
    const std::string one = shop.baseURL() + "thumbs/one.png";
    const std::string two = shop.baseURL() + "thumbs/two.png";
    const struct {
        const char* name;
        // Bound one after another on the same cell; only the last should decide the picture.
        std::vector<std::string> thumbnails;  // bound in turn
        std::string shown;                    // the picture's address; empty for none
    } cases[] = {
        {"one picture", {one}, one},
        {"bound again", {one, two}, two},
        {"no thumbnail", {""}, ""},
        {"not an address", {"تصویر"}, ""},
        {"a later record without one", {one, ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cell for each case, so a picture from the case before cannot pass for this
        // one's.
        SetUp();
        // The run loop does not turn between the binds, so the first picture may still be loading
        // when the second record comes. Its late arrival must not replace the later record's
        // picture or fill a row that has none.
        for (const auto& thumbnail : c.thumbnails) cell->bind(video("", thumbnail), navigation);
        auto picture = cell->img_viewTbl.lock();
        // A case without a picture has nothing to wait for, so it goes straight to the check once
        // the run loop is idle.
        if (!c.shown.empty()) {
            ASSERT_TRUE(support::pumpUntil([&] { return picture->image() != nullptr; }));
        }
        kit::RunLoop::main().runUntilIdle();
        // The address kept with the image tells the two pictures apart, as both routes serve the
        // same bytes.
        EXPECT_EQ(picture->image() ? picture->image()->descriptor().url : "", c.shown);
    }
}

TEST_F(VideoTableViewCellTest, Play_ByAddress_OpensThePlayerOnlyOnAWebAddress) {
    // The scheme decides, not the file's ending: http and https play, while a file address ending
    // in .mp4 does not.
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example/chai.mp4", true},
        {"http://cdn.example/chai.m3u8", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///home/a.mp4", false},
        {"not an address", false},
    };
    for (const auto& [address, plays] : cases) {
        // Also resets the recorded effects. Without this, the players opened by the first two
        // addresses would spoil the zero counts expected for the rest.
        SetUp();
        cell->bind(video(address), navigation);
        play();
        auto shown = player();
        EXPECT_EQ(shown != nullptr, plays) << address;
        if (!shown) {
            EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::player), 0u) << address;
            continue;
        }
        // Checked before use, since the controller could be presented without a player in it.
        ASSERT_TRUE(shown->player);
        EXPECT_TRUE(shown->player->isPlaying()) << "started once the player is shown";
        EXPECT_EQ(shown->player->url().absoluteString, address);
        auto effect = kit::Effects::shared().last(kit::EffectKind::player);
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->field("url"), address);
    }
}

TEST_F(VideoTableViewCellTest, Play_WithoutRecordOrNavigation_DoesNothing) {
    // The cell has not been bound yet, so there is neither a record nor a navigation controller,
    // and the tap must pass without effect.
    play();
    EXPECT_FALSE(player());
    // Now the address is playable and only the navigation controller is missing, so nothing can
    // present the player and none may be started.
    cell->bind(video("https://cdn.example/chai.mp4"), nullptr);
    play();
    EXPECT_FALSE(player());
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::player), 0u);
}

}  // namespace
