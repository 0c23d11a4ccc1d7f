#include <algorithm>

#include "HostSessionFixture.h"
#include "services/BannerMessenger.h"
#include "services/StarRatingView.h"

namespace hosttest {
namespace {

using Lines = std::vector<std::string>;

class HostScreenTest : public HostSessionTest {};

Lines dumpLines() {
    return kit::HostScreen::read(kit::UIApplication::shared().keyWindow()).lines();
}

TEST_F(HostScreenTest, Dump_HomeTab_ShowsScreenTitleViewsAndTabs) {
    EXPECT_EQ(dumpLines(), (Lines{
                               "screen: HomeScreen",
                               "title: خانه",
                               "Label \"سلام\"",
                               "Image \"logo\"",
                               "Button [1] \"بعدی\"",
                               "Button [2] \"بعداً\"",
                               "tab \"خانه\" selected",
                               "tab \"سبد\" badge \"2\"",
                           }));
}

TEST_F(HostScreenTest, Dump_AlertOverAPage_KeepsThePageTitleAndMasksSecrets) {
    for (const char* line : {"tap بعدی", "focus رمز", "type \"pass word\"", "tap هشدار"})
        ASSERT_EQ(session.executeLine(line).outcome, kit::HostSession::Outcome::ok) << line;
    kit::BannerMessenger::shared().showStatusBarBanner("بروزرسانی شد", kit::UIColor::green(),
                                                       kit::UIColor::white(), std::nullopt, 5);
    auto lines = dumpLines();
    EXPECT_EQ(lines, (Lines{
                         "screen: UIAlertController",
                         "title: جزئیات",
                         "Label \"چای سبز\"",
                         "Field \"نام\"",
                         "Field \"\u2022\u2022\u2022\"",
                         "Button [1] \"هشدار\"",
                         "Button [2] \"خاموش\"",
                         "tab \"خانه\" selected",
                         "tab \"سبد\" badge \"2\"",
                         "alert \"خطا\" \"ممکن نیست\"",
                         "action [3] \"باشه\"",
                         "banner \"بروزرسانی شد\"",
                     }));
    // The secret is neither shown nor found by text.
    EXPECT_EQ(session.executeLine("expect no text \"pass\"").outcome, kit::HostSession::Outcome::ok);
    // Controls behind the alert keep their numbers but take no touch.
    EXPECT_EQ(session.executeLine("tap 1").outcome, kit::HostSession::Outcome::error);
    EXPECT_EQ(session.executeLine("tap 3").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(dumpLines().front(), "screen: DetailScreen");
}

TEST_F(HostScreenTest, Dump_TableRows_AreNumberedAndSelectable) {
    ASSERT_EQ(session.executeLine("tab 1").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(dumpLines(), (Lines{
                               "screen: CartScreen",
                               "title: سبد",
                               "Row [1] 0.0 \"چای\"",
                               "Row [2] 0.1 \"قهوه\"",
                               "tab \"خانه\"",
                               "tab \"سبد\" badge \"2\" selected",
                           }));
    EXPECT_EQ(session.executeLine("select 1").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(delegate->cart->chosen, 1);
    EXPECT_EQ(session.executeLine("tap 1").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(delegate->cart->chosen, 0);
    EXPECT_EQ(session.executeLine("tap قهوه").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(delegate->cart->chosen, 1);
    EXPECT_EQ(session.executeLine("select 0 5").outcome, kit::HostSession::Outcome::error);
}

TEST_F(HostScreenTest, Dump_RatingAndRemoteImage_ShowTheValueAndTheAddress) {
    auto screen = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    auto rating = kit::make<kit::StarRatingView>(CGRect{20, 300, 100, 20});
    rating->setRating(-0.5);
    auto picture = kit::make<kit::UIImageView>(CGRect{20, 330, 40, 40});
    picture->setImage(kit::make<kit::UIImage>(kit::UIImageDescriptor{.url = "https://img.example/p.png"}));
    screen->view()->addSubview(rating);
    screen->view()->addSubview(picture);
    auto lines = dumpLines();
    const Lines expected{"Rating \"-0.5\"", "Image \"https://img.example/p.png\"", "tab \"خانه\" selected"};
    auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << "the stars themselves are not listed";
}

}  // namespace
}  // namespace hosttest
