/*
 * Hosts the blog post strip in a table and checks what it shows and which screens it opens. host()
 * hands the stage a row builder that dequeues the strip, gives it the posts and reloads its
 * collection view; the builder also stores a weak reference to the strip, which card() and the
 * tests read afterwards. So host() has to come first in a test, and the stage has to stay alive
 * while the strip is used. Navigation is judged by what lies on the stage's stack after a tap or a
 * direct call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StripTestSupport.h"
#include "content/PostRSSViewController.h"
#include "content/SingleRSSPostViewController.h"
#include "core/PostModel.h"
#include "strips/BlogPostCarouselCollectionViewCell.h"
#include "strips/BlogPostCollectionInTableViewCell.h"
#include "support/ScreenProbe.h"
#include "ui/UIColorExt.h"
#include "uikit/UIImage.h"

namespace app {
namespace {

constexpr const char* kNib = "BlogPostCollectionInTableViewCell";

// Every call makes a new object, so comparing a page's post with a held pointer tests identity,
// not equal text.
std::shared_ptr<PostModel> fakePost(const std::string& title, const std::string& thumbnail = {}) {
    auto post = std::make_shared<PostModel>();
    post->title = title;
    post->thumbnail = thumbnail;
    return post;
}

class BlogPostCollectionInTableViewCellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        striptest::resetStrips();
        kit::UIImage::registerNamed(
            "img_blog_placeholder",
            std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "img_blog_placeholder"}));
    }

    void host(std::optional<std::vector<std::shared_ptr<PostModel>>> posts) {
        // The lambda copies posts, so the table may ask for the row at a later time; it holds a
        // plain this, so the fixture has to outlive the stage's use of it.
        stage_ = striptest::Stage::hosting(kNib, [=, this](striptest::StripHostScreen& screen,
                                                           const std::shared_ptr<kit::UITableView>& table) {
            auto cell = std::dynamic_pointer_cast<BlogPostCollectionInTableViewCell>(
                table->dequeueReusableCell(kNib, kit::IndexPath::forRow(0, 0)));
            cell->setData(screen.sharedAs<kit::UIViewController>(), "تازه ها", posts, nullptr);
            cell->collectionView.lock()->reloadData();
            strip_ = cell;
            return std::static_pointer_cast<kit::UITableViewCell>(cell);
        });
        stage_.settle();
    }
    std::shared_ptr<BlogPostCarouselCollectionViewCell> card(int item) {
        return std::dynamic_pointer_cast<BlogPostCarouselCollectionViewCell>(
            strip_.lock()->collectionView.lock()->cellForItem(kit::IndexPath::forItem(item, 0)));
    }

    striptest::Stage stage_;
    std::weak_ptr<BlogPostCollectionInTableViewCell> strip_;
};

TEST_F(BlogPostCollectionInTableViewCellTest, Bind_Posts_ShowsOneCardEachWithTitleAsHeldAndPlaceholder) {
    // The spaces around the first title must survive to the label, and the second post's
    // thumbnail, which is no usable address, must leave the placeholder in place.
    host(std::vector{fakePost(" پست ۱۲ "), fakePost("دوم", "not an address"), fakePost("سوم")});
    auto strip = strip_.lock();
    EXPECT_EQ(strip->collectionView.lock()->numberOfItems(0), 3);
    EXPECT_TRUE(strip->vw_topSeperator.lock()->isHidden());
    EXPECT_EQ(strip->lbl_title.lock()->text(), "تازه ها");
    EXPECT_EQ(strip->btn_title.lock()->titleColor(kit::UIControlState::normal),
              UIColorExt::color(UIColorExt::my::navigtionbarTitle, "FF"));

    auto first = card(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->lbl_title.lock()->text(), " پست ۱۲ ");
    auto image = card(1)->img_post.lock();
    ASSERT_TRUE(image->image());
    EXPECT_EQ(image->image()->name(), "img_blog_placeholder");
    auto container = first->vw_container.lock();
    EXPECT_EQ(container->layer()->cornerRadius(), 10);
    EXPECT_EQ(container->superview()->layer()->borderColor(),
              UIColorExt::color(UIColorExt::my::whitedark, "FF"));
}

TEST_F(BlogPostCollectionInTableViewCellTest, Background_SetAfterSetData_ShowsAtTheNextBindInfo) {
    host(std::vector{fakePost("یک")});
    auto strip = strip_.lock();
    // Assigning the background changes nothing on screen by itself: the collection view stays
    // clear until BindInfo() applies the value.
    strip->collectionViewBackground = kit::UIColor::white();
    EXPECT_EQ(strip->collectionView.lock()->backgroundColor(), kit::UIColor::clear());
    strip->BindInfo();
    EXPECT_EQ(strip->collectionView.lock()->backgroundColor(), kit::UIColor::white());
}

TEST_F(BlogPostCollectionInTableViewCellTest, CardTapAndShowAll_PushThePostPageAndTheList) {
    auto second = fakePost("دوم");
    host(std::vector{fakePost("یک"), second});
    support::ScreenProbe probe(stage_.window);
    ASSERT_EQ(strip_.lock()->collectionView.lock()->simulateTapItem(kit::IndexPath::forItem(1, 0)),
              std::nullopt);
    auto page =
        std::dynamic_pointer_cast<SingleRSSPostViewController>(stage_.navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->post, second);

    // The post page has to leave the stack first, so the strip's screen is on top again for the
    // second tap.
    stage_.navigation->popViewController(false);
    stage_.settle();
    ASSERT_EQ(probe.tap(strip_.lock()->btn_showAll.lock()), std::nullopt);
    EXPECT_TRUE(std::dynamic_pointer_cast<PostRSSViewController>(stage_.navigation->topViewController()));
}

TEST_F(BlogPostCollectionInTableViewCellTest, CardAction_OpensThePostPageFromTheMainStoryboard) {
    auto post = fakePost("یک");
    host(std::vector{post});
    // Calls the card's own action, a second way to the post page beside selection in the
    // collection view, and shows that it works without a sender.
    card(0)->GoToPostPageWithSender(nullptr);
    auto page =
        std::dynamic_pointer_cast<SingleRSSPostViewController>(stage_.navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->post, post);
}

TEST_F(BlogPostCollectionInTableViewCellTest, Posts_NoneOrRowBeyondThem_ShowNothingAndOpenNothing) {
    host(std::nullopt);
    auto strip = strip_.lock();
    EXPECT_EQ(strip->collectionView.lock()->numberOfItems(0), 0);
    // Called directly because there is no item to tap; item 2 of 0 posts must leave the stack at
    // its one root screen.
    strip->didSelectItem(strip->collectionView.lock(), kit::IndexPath::forItem(2, 0));
    EXPECT_EQ(stage_.stack().size(), 1u);
    // The strip must still return a cell for an item without a post, left unbound with PostProduct
    // empty.
    auto unbound = std::dynamic_pointer_cast<BlogPostCarouselCollectionViewCell>(
        strip->cellForItem(strip->collectionView.lock(), kit::IndexPath::forItem(2, 0)));
    ASSERT_TRUE(unbound);
    EXPECT_FALSE(unbound->PostProduct);
}

}  // namespace
}  // namespace app
