/*
 * Checks the appearance proxies, which hold keyed setters per class and run them on objects as
 * these are made. Setters reach subclasses too, and those bound to a container run only for
 * objects made while a matching scope is open. Styling happens once, at creation or when a
 * deferral applies its queue, so existing objects and values set later by code stay as they are.
 * The registered setters are shared state, which the fixture clears before each test.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIAppearance.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

namespace {

using kit::UIFont;
using kit::UILabel;

class UIAppearanceTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Gives a concrete font to compare with; the name must resolve, since the result is
    // dereferenced directly.
    static UIFont face(const char* name, double size) { return *UIFont::named(name, size); }
};

// Adds nothing of its own, so any styling seen on it must come from the proxy of its base class.
class TitleLabel : public UILabel {};

TEST_F(UIAppearanceTest, Proxy_StylesNewInstancesAndSubclassesButNotExistingOnes) {
    // Made before the setter is registered, so it keeps the default font at size 17.
    auto before = kit::make<UILabel>();
    kit::appearance<UILabel>().set("font", [](UILabel& label) { label.setFont(face("IRANSans", 11)); });

    EXPECT_EQ(before->font(), UIFont::defaultFont(17));
    EXPECT_EQ(kit::make<UILabel>()->font(), face("IRANSans", 11));
    EXPECT_EQ(kit::make<TitleLabel>()->font(), face("IRANSans", 11));
}

TEST_F(UIAppearanceTest, SameKeyAgain_ReplacesItsSetterInPlace) {
    auto proxy = kit::appearance<UILabel>();
    proxy.set("font", [](UILabel& label) { label.setFont(face("IRANSans", 11)); });
    proxy.set("color", [](UILabel& label) { label.setTextColor(kit::UIColor::red()); });
    // The second font setter takes over the first one's place in the list. The keys stay font,
    // color; appending would give color, font or a third entry.
    proxy.set("font", [](UILabel& label) { label.setFont(face("Helvetica", 13)); });

    EXPECT_EQ(proxy.keys(), (std::vector<std::string>{"font", "color"}));
    auto label = kit::make<UILabel>();
    EXPECT_EQ(label->font(), face("Helvetica", 13));
    EXPECT_EQ(label->textColor(), kit::UIColor::red());
}

TEST_F(UIAppearanceTest, ValueSetByCodeAfterwards_Wins) {
    kit::appearance<UILabel>().set("font", [](UILabel& label) { label.setFont(face("IRANSans", 11)); });
    auto label = kit::make<UILabel>();
    label->setFont(face("Far.Alphabet", 20));
    // Joining a visible window would be the moment for a late styling pass, so the label is put
    // through it to show that its own font survives.
    auto window = kit::make<kit::UIWindow>();
    window->addSubview(label);
    window->makeKeyAndVisible();
    EXPECT_EQ(label->font(), face("Far.Alphabet", 20));
}

TEST_F(UIAppearanceTest, ContainedInProxy_AppliesOnlyInsideItsScopeAndAfterThePlainOne) {
    // Both setters change the same property, so the final size tells which ran last: 11 from the
    // plain one, then 9 from the contained one.
    kit::appearance<UILabel>().set("font", [](UILabel& label) { label.setFont(face("IRANSans", 11)); });
    kit::appearanceWhenContainedIn<UILabel>("AlertSheetController").set("font", [](UILabel& label) {
        label.setFont(face("IRANSans", 9));
    });

    std::shared_ptr<UILabel> inside;
    {
        // The scope lasts until the closing brace. The label must be made inside it, while the
        // check can wait, because the styling is not undone when the scope ends.
        kit::UIAppearance::ContainerScope scope("AlertSheetController");
        inside = kit::make<UILabel>();
    }
    EXPECT_EQ(inside->font(), face("IRANSans", 9));
    EXPECT_EQ(kit::make<UILabel>()->font(), face("IRANSans", 11));
}

TEST_F(UIAppearanceTest, NavigationBarProxy_StylesTheBarOfANewNavigationController) {
    auto tint = kit::UIColor(0.2, 0.4, 0.6, 1);
    auto old = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
    kit::appearance<kit::UINavigationBar>().set(
        "barTintColor", [tint](kit::UINavigationBar& bar) { bar.setBarTintColor(tint); });
    auto rebuilt = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
    EXPECT_EQ(rebuilt->navigationBar()->barTintColor(), tint);
    // The bar made before the setter has no tint at all, rather than some default colour.
    EXPECT_EQ(old->navigationBar()->barTintColor(), std::nullopt);
}

TEST_F(UIAppearanceTest, Deferral_StylesQueuedObjectsInTheOrderTheyWereMade) {
    std::vector<int> styled;
    // Records the tag each label has at the moment it is styled, which shows both the order and
    // whether the caller's attributes were set by then.
    kit::appearance<UILabel>().set("tag", [&](UILabel& label) { styled.push_back(label.tag()); });
    {
        kit::UIAppearance::Deferral deferral;
        // Each of these labels is released at the end of its own statement, so nothing is left to
        // style when the queue is applied.
        for (int tag : {1, 2, 3}) kit::make<UILabel>()->setTag(tag);
        auto kept = kit::make<UILabel>();
        // Set after the label was made and queued. Without the deferral the setter would have run
        // first and recorded the tag from before this line.
        kept->setTag(4);
        EXPECT_TRUE(styled.empty());
        deferral.applyQueued();
        // Labels already released are skipped; the one still held is styled with its attributes in place.
        EXPECT_EQ(styled, std::vector<int>{4});
    }
}

}  // namespace
