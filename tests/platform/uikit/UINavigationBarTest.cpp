/*
 * Checks what a navigation bar displays for its stack of items: the title or title view, the back
 * button and the buttons made from bar items. The last item given is the one on display, and the
 * item beneath it supplies the back button. Taps are followed from the generated button through
 * the bar item to a target's named action, including the cases where the target is gone or the
 * item is disabled.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationItem.h"

namespace {

using kit::UIBarButtonItem;
using kit::UINavigationBar;
using kit::UINavigationItem;

// Counts the taps its named action gets.
class Target : public kit::Object {
  public:
    Target() {
        // Actions are looked up by this string, so an item must name it exactly, with the trailing
        // colon.
        registerAction("AddNewComment:", [this](const Sender& sender) {
            ++taps;
            lastSender = sender;
        });
    }
    int taps = 0;
    Sender lastSender;
};

class UINavigationBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        bar = kit::make<UINavigationBar>();
        below = kit::make<UINavigationItem>(std::string("Shop"));
        top = kit::make<UINavigationItem>(std::string("Cart"));
    }
    std::shared_ptr<UINavigationBar> bar;
    std::shared_ptr<UINavigationItem> below;
    std::shared_ptr<UINavigationItem> top;
};

TEST_F(UINavigationBarTest, BarMadeInCode_SpansTheScreenAt44) {
    // The bar was made without a frame, so it supplies this one itself.
    EXPECT_EQ(bar->frame(), (kit::CGRect{0, 0, 375, 44}));
}

TEST_F(UINavigationBarTest, TopItem_ShowsItsTitleUntilATitleViewHidesIt) {
    bar->setItems({top});
    ASSERT_NE(bar->titleLabel(), nullptr);
    EXPECT_EQ(bar->titleLabel()->text(), "Cart");
    // The title view is set after the items were given to the bar, so the bar has to follow later
    // changes to an item without another setItems call.
    top->setTitleView(kit::make<kit::UIView>(kit::CGRect{0, 0, 100, 30}));
    EXPECT_EQ(bar->titleLabel(), nullptr);
    EXPECT_EQ(top->titleView()->superview(), bar);
}

// One row per reason for the back button to be absent, plus the plain case with neither. The name
// becomes the test's suffix, so it must be unique and made of letters, digits or underscores.
struct BackCase {
    const char* name;
    bool hides;
    bool leftItem;
    bool shown;
};

class BackButtonTest : public UINavigationBarTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackButtonTest, BackButton_ShowsOnlyWhenAnItemLiesBelowAndNothingReplacesIt) {
    // Both switches sit on the top item, while the button's existence also depends on the item
    // below. They are set before the bar receives its items.
    top->setHidesBackButton(GetParam().hides);
    if (GetParam().leftItem) {
        top->setLeftBarButtonItem(kit::make<UIBarButtonItem>(
            std::string("menu"), kit::UIBarButtonItemStyle::plain, nullptr, std::nullopt));
    }
    bar->setItems({below, top});
    EXPECT_EQ(bar->backButton() != nullptr, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackButtonTest,
                         ::testing::Values(BackCase{"plain", false, false, true},
                                           BackCase{"hidden", true, false, false},
                                           BackCase{"leftItem", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UINavigationBarTest, BackButton_TakesTheBackItemsTitleFirst) {
    // The back title is read from the item below, not the one on display. Its back item wins over
    // its own title, so the button does not say Shop.
    below->setBackBarButtonItem(kit::make<UIBarButtonItem>(
        std::string("بازگشت"), kit::UIBarButtonItemStyle::plain, nullptr, std::nullopt));
    bar->setItems({below, top});
    EXPECT_EQ(bar->backButton()->currentTitle(), "بازگشت");
}

TEST_F(UINavigationBarTest, ItemButton_FiresTheActionOnItsTargetWithTheItem) {
    auto target = kit::make<Target>();
    auto item = kit::make<UIBarButtonItem>(std::string("add"), kit::UIBarButtonItemStyle::done, target,
                                           std::string("AddNewComment:"));
    // The second item has no target or action, so the tap below has to reach the right button and
    // not just any button in the bar.
    top->setRightBarButtonItems(
        {item, kit::make<UIBarButtonItem>(std::string("search"), kit::UIBarButtonItemStyle::plain, nullptr,
                                          std::nullopt)});
    bar->setItems({top});
    auto button = std::dynamic_pointer_cast<kit::UIButton>(bar->viewForItem(item));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->currentTitle(), "add");

    EXPECT_EQ(button->simulateTap(), std::nullopt);
    EXPECT_EQ(target->taps, 1);
    // The action receives the bar item as its sender, not the button the bar made for it.
    EXPECT_EQ(target->lastSender, item);
}

TEST_F(UINavigationBarTest, ItemTap_WithTheTargetGoneOrDisabled_DoesNothing) {
    auto item = kit::make<UIBarButtonItem>(std::string("add"), kit::UIBarButtonItemStyle::plain, nullptr,
                                           std::string("AddNewComment:"));
    {
        // The inner scope destroys the target while the item still refers to it. The item does not
        // own its target, so the tap finds no one to call and reports that there is no action.
        auto target = kit::make<Target>();
        item->setTarget(target);
    }
    EXPECT_EQ(item->simulateTap(), "no action");
    auto target = kit::make<Target>();
    item->setTarget(target);
    // The target is alive again here, so the disabled flag is the one thing that stops the tap.
    item->setEnabled(false);
    EXPECT_EQ(item->simulateTap(), "disabled");
    EXPECT_EQ(target->taps, 0);
}

TEST_F(UINavigationBarTest, SystemDoneItem_HasTheDoneStyleAndTitle) {
    // The system kind alone decides both style and title; no target or action is needed to read
    // them.
    UIBarButtonItem done(kit::UIBarButtonSystemItem::done, nullptr, std::nullopt);
    EXPECT_EQ(done.style(), kit::UIBarButtonItemStyle::done);
    EXPECT_EQ(done.title(), "Done");
    // Fixes the numeric value of the style, so that reordering the enumeration shows up here.
    EXPECT_EQ(static_cast<int>(kit::UIBarButtonItemStyle::done), 2);
}

TEST_F(UINavigationBarTest, TitleTextAttributes_StyleTheTitle) {
    kit::TextAttributes attributes;
    attributes.font = kit::UIFont::named("IRANSans-bold", 11);
    attributes.foregroundColor = kit::UIColor::red();
    // The attributes are set before any item exists, so the bar must keep them and apply them when
    // it makes the title label.
    bar->setTitleTextAttributes(attributes);
    bar->setItems({top});
    EXPECT_EQ(bar->titleLabel()->font(), *kit::UIFont::named("IRANSans-bold", 11));
    EXPECT_EQ(bar->titleLabel()->textColor(), kit::UIColor::red());
}

}  // namespace
