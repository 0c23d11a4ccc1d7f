// The order-placed confirmation against the loopback shop (LoopbackShop): its look, and that closing it only
// dismisses it and sends nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "OrdersTestSupport.h"
#include "account/IOSTestVC.h"
#include "services/IconFont.h"
#include "ui/UIColorExt.h"
#include "uikit/UIImage.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

class IOSTestVCTest : public orderstest::ScreenFixture {};

TEST_F(IOSTestVCTest, Present_ShowsTheCheckMarkAndARoundedClose_AndCloseOnlyDismisses) {
    show(kit::make<kit::UIViewController>());
    auto placed = kit::UIStoryboard("Main").instantiateViewController<IOSTestVC>(IOSTestVC::kIdentifier);
    ASSERT_TRUE(placed);
    navigation->present(placed, true);
    settle();
    ASSERT_EQ(navigation->presentedViewController(), placed);

    // The outlet is weak; locking it keeps the image view alive through the checks, which compare
    // the image's drawing description and not its pixels.
    auto check = placed->img_check.lock();
    ASSERT_TRUE(check && check->image());
    const auto& drawn = check->image()->descriptor();
    EXPECT_EQ(drawn.glyph, kit::IconFont::glyphText(kit::IconGlyph::check));
    EXPECT_EQ(drawn.size.width, 150);
    EXPECT_EQ(drawn.size.height, 150);
    EXPECT_EQ(drawn.color, UIColorExt::color(UIColorExt::my::whitedark));
    auto close = placed->btn_close.lock();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->layer()->cornerRadius(), 5);

    // The tap must return no value; any value ends the test here.
    ASSERT_EQ(close->simulateTap(), std::nullopt);
    settle();
    // Moves the run loop on by 1 so that timed work started by the tap has run before the checks,
    // including a request sent late.
    kit::RunLoop::main().advance(1);
    settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    // Still two: closing must not pop the stack under the confirmation.
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the stack is the presenter's business";
    // Counts requests from presenting as well as from closing.
    EXPECT_EQ(shop->requestCount(), 0u);
}

}  // namespace
}  // namespace app
