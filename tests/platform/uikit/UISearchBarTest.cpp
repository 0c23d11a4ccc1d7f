/*
 * Checks how a search bar passes typing and button presses on to its delegate, and how its inner
 * text field and cancel button can be reached. Listener turns each delegate call into a short line
 * with its text, so one comparison covers both order and content. simulateTyping and
 * simulateCancelButton stand in for the user and give nullopt when the act is accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "uikit/UIKeyboard.h"
#include "uikit/UISearchBar.h"

namespace {

using kit::UISearchBar;

class Listener : public kit::UISearchBarDelegate {
  public:
    std::vector<std::string> calls;
    void searchBarTextDidBeginEditing(const std::shared_ptr<UISearchBar>&) override {
        calls.push_back("begin");
    }
    void searchBarTextDidEndEditing(const std::shared_ptr<UISearchBar>&) override { calls.push_back("end"); }
    void searchBarTextDidChange(const std::shared_ptr<UISearchBar>&, const std::string& text) override {
        calls.push_back("change " + text);
    }
    void searchBarSearchButtonClicked(const std::shared_ptr<UISearchBar>& bar) override {
        // Takes the text from the bar itself, so the bar must already hold what was typed when the
        // search call arrives.
        calls.push_back("search " + bar->text());
    }
    void searchBarCancelButtonClicked(const std::shared_ptr<UISearchBar>&) override {
        calls.push_back("cancel");
    }
};

class UISearchBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        bar = kit::make<UISearchBar>(kit::CGRect{0, 0, 375, 44});
        listener = std::make_shared<Listener>();
        bar->setDelegate(listener);
    }
    std::shared_ptr<UISearchBar> bar;
    std::shared_ptr<Listener> listener;
};

TEST_F(UISearchBarTest, TypingThenSearchKey_TellsTheDelegateInOrder) {
    // Nothing focuses the field beforehand: typing does that too, which is why "begin" comes
    // before the change in the expected list.
    EXPECT_EQ(bar->searchField()->simulateTyping("کفش"), std::nullopt);
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_TRUE(kit::UIKeyboard::isVisible());
    bar->simulateSearchButton();
    bar->resignFirstResponder();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"begin", "change کفش", "search کفش", "end"}));
}

TEST_F(UISearchBarTest, TheFirstSubview_HoldsTheTextField) {
    // An assertion rather than an expectation, because indexing an empty list below would be
    // undefined.
    ASSERT_FALSE(bar->subviews().empty());
    std::shared_ptr<kit::UITextField> found;
    for (const auto& view : bar->subviews()[0]->subviews()) {
        if (auto field = std::dynamic_pointer_cast<kit::UITextField>(view)) found = field;
    }
    ASSERT_TRUE(found);
    // Set through the field that was found and read through searchField, then the other way round
    // for the placeholder, which shows that both lead to the same field.
    found->setTextAlignment(kit::NSTextAlignment::right);
    EXPECT_EQ(bar->searchField()->textAlignment(), kit::NSTextAlignment::right);
    bar->setPlaceholder("جستجو");
    EXPECT_EQ(found->placeholder(), "جستجو");
}

TEST_F(UISearchBarTest, CancelButton_OnlyWhenShown_WithItsText) {
    // The press is refused while the button is not shown, and the single "cancel" at the end shows
    // that the refusal did not reach the delegate.
    EXPECT_EQ(bar->simulateCancelButton(), "no cancel button");
    bar->setShowsCancelButton(true);
    bar->setCancelButtonText("لغو");
    EXPECT_EQ(bar->cancelButton()->title(kit::UIControlState::normal), "لغو");
    EXPECT_EQ(bar->simulateCancelButton(), std::nullopt);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"cancel"});
}

TEST_F(UISearchBarTest, SizeToFit_KeepsTheWidthTakesTheBarHeight) {
    // Width and height both differ from the fixture's 375 by 44, so the check can tell a kept
    // width from a reset one and a fitted height from an untouched one.
    bar->setFrame({0, 0, 300, 10});
    bar->sizeToFit();
    EXPECT_EQ(bar->frame().size, (kit::CGSize{300, 44}));
}

TEST_F(UISearchBarTest, DelegateGone_TypingStillWorks) {
    listener.reset();
    EXPECT_EQ(bar->searchField()->simulateTyping("a"), std::nullopt);
    bar->simulateSearchButton();
    EXPECT_EQ(bar->text(), "a");
}

}  // namespace
