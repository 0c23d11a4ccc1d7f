// Where the page-builder buttons and images lead, against a LoopbackShop: the screen each link pushes, the
// tab it switches to, the outside address it opens, and the taps that do nothing.
#include <gtest/gtest.h>

#include "BuilderTestSupport.h"
#include "home/BannerTableCell.h"
#include "home/ButtonTableCell.h"
#include "home/GridTableCell.h"
#include "product/NewProductDetailsViewController.h"
#include "uikit/UITapGestureRecognizer.h"

namespace {

// Class names as stack() reports them. The tests compare whole stacks of these names, so renaming
// one of the screens means changing the name here as well.
constexpr const char* kScreen = "SinglePostBuilderViewController";
constexpr const char* kProductPage = "NewProductDetailsViewController";
constexpr const char* kProductList = "ActivityViewController";
constexpr const char* kCategoryList = "CategoriesTableViewController";
constexpr const char* kPost = "SingleRSSPostViewController";
constexpr const char* kPosts = "PostRSSViewController";

// The link fields of an element; `product` false leaves the product object out.
std::string fields(const std::string& type, bool product = true) {
    // Every kind of target is present at once, so the link type alone decides which one is
    // followed and a wrong choice shows up as a wrong screen. The outer braces are left to the
    // caller, which puts the type or other fields in front.
    return R"("link_type":")" + type +
           R"(","link":"chai_shop","image":"http://127.0.0.1:9/i.png","category":{"id":5},)" +
           (product ? R"("product":{"id":301},)" : "") + R"("post":{"id":602})";
}

// One tap and all it may cause. The lists are compared exactly, so an empty one states that
// nothing of that sort may happen, and a case with three empty lists is a tap that leads nowhere.
struct LinkCase {
    const char* kind;  // button, banner, or grid (its third image)
    const char* linkType;
    bool product;
    std::vector<std::string> pushed;  // after the post screen
    // Outside addresses handed over for opening, with the shop's base already put in front of the
    // link.
    std::vector<std::string> opened;
    // Indexes of the tabs switched to, in order.
    std::vector<int> tabs;
    const char* icon;  // the button's image after the tap; "" for images
};

// GoogleTest finds this through the type's namespace and uses it to name the case in a failure
// message instead of printing raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.kind << " " << c.linkType << (c.product ? "" : " without product");
}

class SinglePostBuilderViewControllerLinksTest : public buildertest::BuilderFixture,
                                                 public ::testing::WithParamInterface<LinkCase> {
  protected:
    std::string elementFor(const LinkCase& c) const {
        const auto linked = fields(c.linkType, c.product);
        if (std::string(c.kind) == "banner") return R"({"type":"banner",)" + linked + "}";
        // Two empty items come first so that the link belongs to the third image. A tap that
        // looked up the first item would find no link, so the case also checks that the image's
        // position is respected.
        if (std::string(c.kind) == "grid") return R"({"type":"grid","items":[{},{},{)" + linked + "}]}";
        return R"({"type":"button","text":"ورود به فروشگاه",)" + linked + "}";
    }
    void tap(const std::string& kind) {
        if (kind == "button") {
            auto button = cell<app::ButtonTableCell>(0)->btn.lock();
            // The look the row set, so a tap that changes nothing shows it unchanged.
            button->setImage(nullptr, kit::UIControlState::normal);
            button->sendActions(kit::UIControlEvents::touchUpInside);
        } else {
            auto image = kind == "banner" ? cell<app::BannerTableCell>(0)->img_banner.lock()
                                          : cell<app::GridTableCell>(0)->img_third.lock();
            // A failed assertion here leaves only this helper, not the test that called it, so the
            // checks after the tap still run and may fail as well.
            ASSERT_TRUE(image && image->gestureRecognizers() && !image->gestureRecognizers()->empty());
            EXPECT_TRUE(image->gestureRecognizers()->front()->fire());
        }
        // Lets the navigation set off by the tap finish before the stack, the opened addresses and
        // the tab moves are read.
        settle();
    }
};

TEST_P(SinglePostBuilderViewControllerLinksTest, Tap_ByElementAndLinkType_OpensItsDestination) {
    const auto& c = GetParam();
    show("[" + elementFor(c) + "]");
    tap(c.kind);
    // The post screen stays at the bottom of the stack, so a case lists only what comes on top of
    // it.
    std::vector<std::string> expected{kScreen};
    expected.insert(expected.end(), c.pushed.begin(), c.pushed.end());
    EXPECT_EQ(stack(), expected);
    EXPECT_EQ(opened(), c.opened);
    EXPECT_EQ(tabMoves, c.tabs);
    // Images have no icon to compare, so their cases leave the field empty and it is not looked
    // at.
    if (std::string(c.kind) == "button") {
        EXPECT_EQ(iconOf(cell<app::ButtonTableCell>(0)->btn.lock()), c.icon);
    }
    // The name of the page alone would not show which product it got, so the id is compared with
    // the 301 that fields() wrote.
    if (!c.pushed.empty() && c.pushed.front() == kProductPage) {
        auto page =
            std::dynamic_pointer_cast<app::NewProductDetailsViewController>(navigation->topViewController());
        ASSERT_TRUE(page && page->product);
        EXPECT_EQ(page->product->id, 301);
    }
}

// For a button, an empty or unlisted type such as "link" acts like categories_page: it shows the
// list icon and moves to tab 3. Search only sets its icon, and a product link without its product
// does not even do that.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SinglePostBuilderViewControllerLinksTest,
    ::testing::Values(
        LinkCase{"button", "instagram", true, {}, {"https://insta.example/chai_shop"}, {}, "ic_arrow_right"},
        LinkCase{"button", "telegram", true, {}, {"http://tg.example/chai_shop"}, {}, "ic_arrow_right"},
        LinkCase{"button", "single_category", true, {kProductList}, {}, {}, "ic_format_list_bulleted"},
        LinkCase{"button", "product", true, {kProductPage}, {}, {}, "ic_view_carousel"},
        LinkCase{"button", "product", false, {}, {}, {}, ""},
        LinkCase{"button", "post", true, {kPost}, {}, {}, "ic_view_carousel"},
        LinkCase{"button", "posts", true, {kPosts}, {}, {}, "ic_format_list_bulleted"},
        LinkCase{"button", "search", true, {}, {}, {}, "ic_search"},
        LinkCase{"button", "categories_page", true, {}, {}, {3}, "ic_format_list_bulleted"},
        LinkCase{"button", "", true, {}, {}, {3}, "ic_format_list_bulleted"},
        LinkCase{"button", "link", true, {}, {}, {3}, "ic_format_list_bulleted"}));

// Images do not follow the same rules as buttons. Here categories_page pushes the category list
// instead of switching tabs, and post and posts do nothing although a button opens a screen for
// both. A change to one set of rules must not be carried over to the other unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Images, SinglePostBuilderViewControllerLinksTest,
    ::testing::Values(LinkCase{"banner", "product", true, {kProductPage}, {}, {}, ""},
                      LinkCase{"grid", "product", true, {kProductPage}, {}, {}, ""},
                      LinkCase{"banner", "product", false, {}, {}, {}, ""},
                      LinkCase{"grid", "single_category", true, {kProductList}, {}, {}, ""},
                      LinkCase{"banner", "categories_page", true, {kCategoryList}, {}, {}, ""},
                      LinkCase{"grid", "instagram", true, {}, {"https://insta.example/chai_shop"}, {}, ""},
                      LinkCase{"banner", "telegram", true, {}, {"http://tg.example/chai_shop"}, {}, ""},
                      LinkCase{"banner", "post", true, {}, {}, {}, ""},
                      LinkCase{"grid", "posts", true, {}, {}, {}, ""},
                      LinkCase{"banner", "search", true, {}, {}, {}, ""}));

using SinglePostBuilderViewControllerRoutesTest = buildertest::BuilderFixture;

TEST_F(SinglePostBuilderViewControllerRoutesTest, ButtonFallback_OutsideTheTabBar_OnlySetsTheImage) {
    // The false puts the screen outside the tab bar, where there is no tab 3 to move to. The same
    // link type inside it gives the tab move expected in the button cases above.
    show(R"([{"type":"button","link_type":"categories_page"}])", false);
    auto button = cell<app::ButtonTableCell>(0)->btn.lock();
    button->setImage(nullptr, kit::UIControlState::normal);
    button->sendActions(kit::UIControlEvents::touchUpInside);
    settle();
    EXPECT_TRUE(tabMoves.empty());
    EXPECT_EQ(iconOf(button), "ic_format_list_bulleted");
    EXPECT_EQ(stack(), std::vector<std::string>{kScreen});
}

TEST_F(SinglePostBuilderViewControllerRoutesTest, OutsideLink_NotAWebAddress_OpensNothing) {
    // The base goes in front of the element's link, which makes "javascript:alert(1)//chai_shop".
    // The address has to be judged by its scheme after joining, since the link on its own looks
    // harmless.
    buildertest::shop().InstagramLinkBase = "javascript:alert(1)//";
    show(R"([{"type":"button",)" + fields("instagram") + "}]");
    cell<app::ButtonTableCell>(0)->btn.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    settle();
    EXPECT_TRUE(opened().empty());
}

// Rows past the tag scheme's range: a banner at row 30 is tagged like a grid's first image at row 0, and a
// grid at row 21 like the second image of the grid at row 1. Taps follow each image's own row.
TEST_F(SinglePostBuilderViewControllerRoutesTest, ImageTap_TagsCollide_FollowsTheImagesOwnRow) {
    std::string elements = R"([{"type":"grid","items":[{"link_type":"instagram","link":"grid0"}]},
        {"type":"grid","items":[{},{"link_type":"instagram","link":"grid1"}]})";
    // Twenty-eight buttons fill rows 2 to 29, which puts the banner in row 30.
    for (int row = 2; row < 30; ++row) elements += R"(,{"type":"button"})";
    elements += R"(,{"type":"banner","link_type":"telegram","link":"banner30"}])";
    show(elements);
    // The button rows alone take 28 x 70 = 1960 points, so the banner is far below the first
    // screenful and the table has to be scrolled before it has a cell for that row.
    table()->setContentOffset({0, 2000});
    settle();
    auto bannerCell = cell<app::BannerTableCell>(30);
    ASSERT_TRUE(bannerCell);
    auto image = bannerCell->img_banner.lock();
    // The first image of the grid in row 0 also has the tag 30 + 0 = 30. Finding the row from the
    // tag alone could open grid0's link, so the different link texts tell which row was really
    // followed.
    EXPECT_EQ(image->tag(), 30);
    EXPECT_TRUE(image->gestureRecognizers()->front()->fire());
    settle();
    EXPECT_EQ(opened(), std::vector<std::string>{"http://tg.example/banner30"});

    // A view tagged by hand with no row behind it leads nowhere.
    auto stray = kit::make<kit::UIImageView>(kit::CGRect{0, 0, 10, 10});
    // By number alone 31 would fit the first image of the grid in row 1 or a banner in row 31, but
    // this view sits in no cell.
    stray->setTag(31);
    auto recognizer = kit::make<kit::UITapGestureRecognizer>(screen, "GoToLink:");
    stray->addGestureRecognizer(recognizer);
    screen->GoToLink(recognizer);
    settle();
    // Still only the banner's address from the tap before.
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(SinglePostBuilderViewControllerRoutesTest, ImageTap_RowNowAnotherKind_DoesNothing) {
    show(R"([{"type":"grid","items":[{},{},{"link_type":"instagram","link":"x"}]}])");
    // The image is kept while the elements are replaced beneath it without a reload, as when a tap
    // arrives before the table has caught up with a new reply.
    auto third = cell<app::GridTableCell>(0)->img_third.lock();
    // The new grid has one item, so the third image's position, index 2, is past its end and must
    // not be read.
    ASSERT_TRUE(screen->elements.read(kit::JSON::parse(
        buildertest::postReply(R"([{"type":"grid","items":[{"link_type":"instagram","link":"y"}]}])"))));
    // The recogniser still fires and reaches its action; it is the action that has to find no link
    // and stop.
    EXPECT_TRUE(third->gestureRecognizers()->front()->fire());
    // Now row 0 is a banner with a link of its own. The tap came from a grid image, so that link
    // must not be followed in place of the missing one. The links x, y and z differ, so a wrong
    // opening would name its source.
    ASSERT_TRUE(screen->elements.read(kit::JSON::parse(
        buildertest::postReply(R"([{"type":"banner","link_type":"instagram","link":"z"}])"))));
    EXPECT_TRUE(third->gestureRecognizers()->front()->fire());
    settle();
    EXPECT_TRUE(opened().empty()) << "the grid is shorter now, then a banner";
}

}  // namespace
