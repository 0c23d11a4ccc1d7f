/*
 * Checks a multi-line text view: its editing callbacks, measuring, editability and attributed
 * typing. The delegate used here imitates a placeholder by swapping text and colour when editing
 * begins and ends, and logs the callbacks it gets, scrolling included. The other tests need no
 * delegate and work on a fresh view each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/TextMetrics.h"
#include "uikit/UITextView.h"

namespace {

using kit::CGRect;
using kit::UITextView;

// The order-message box: a grey hint while empty, black text while editing.
class MessageBox : public kit::UITextViewDelegate {
  public:
    static constexpr const char* hint = "توضیحات سفارش";
    std::vector<std::string> calls;
    void textViewDidBeginEditing(const std::shared_ptr<UITextView>& view) override {
        calls.push_back("begin");
        // The colour alone marks the text as a hint, so it must change together with the text;
        // real text left in light grey would be wiped here.
        if (view->textColor() == kit::UIColor::lightGray()) {
            view->setText("");
            view->setTextColor(kit::UIColor::black());
        }
    }
    void textViewDidEndEditing(const std::shared_ptr<UITextView>& view) override {
        calls.push_back("end");
        // Only an empty box gets the hint back; typed text stays, and stays black.
        if (view->text().empty()) {
            view->setText(hint);
            view->setTextColor(kit::UIColor::lightGray());
        }
    }
    void textViewDidChange(const std::shared_ptr<UITextView>&) override { calls.push_back("change"); }
    void scrollViewDidScroll(const std::shared_ptr<kit::UIScrollView>&) override {
        calls.push_back("scroll");
    }
};

class UITextViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UITextViewTest, HintColour_SwitchesBetweenGreyAndBlackAcrossEditing) {
    auto view = kit::make<UITextView>(CGRect{0, 0, 300, 100});
    auto box = std::make_shared<MessageBox>();
    view->setDelegate(box);
    view->setText(MessageBox::hint);
    view->setTextColor(kit::UIColor::lightGray());

    view->becomeFirstResponder();
    EXPECT_EQ(view->text(), "");
    EXPECT_EQ(view->textColor(), kit::UIColor::black());
    view->resignFirstResponder();
    EXPECT_EQ(view->text(), MessageBox::hint);
    EXPECT_EQ(view->textColor(), kit::UIColor::lightGray());

    // Typing starts editing first, so the hint is cleared before the new text goes in. Editing is
    // still on at the end, hence no second "end" in the list.
    EXPECT_EQ(view->simulateTyping("زنگ نزنید"), std::nullopt);
    EXPECT_EQ(view->text(), "زنگ نزنید");
    view->setContentOffset({0, 5});
    EXPECT_EQ(box->calls, (std::vector<std::string>{"begin", "end", "begin", "change", "scroll"}))
        << "the text-view delegate is the scroll delegate too";
}

// The app's fixed text view removes the inner margins so the text starts at the edge.
TEST_F(UITextViewTest, ZeroInsetsAndPadding_MeasureTheBareText) {
    auto view = kit::make<UITextView>(CGRect{0, 0, 100, 50});
    auto font = *kit::UIFont::named("IRANSans", 10);
    view->setFont(font);
    view->setText("aaaa bbbb cccc");
    auto padded = view->sizeThatFits({100, 0});
    view->setTextContainerInset(kit::UIEdgeInsets::zero());
    view->textContainer().lineFragmentPadding = 0;
    auto bare = view->sizeThatFits({100, 0});
    // The width comes back as the full 100 offered, even if the text is narrower; only the height
    // is measured from the text.
    EXPECT_EQ(bare, (kit::CGSize{100, kit::TextMetrics::size("aaaa bbbb cccc", font, 100, 0).height}));
    // The default top and bottom insets add 16 points together. The equality also needs the same
    // number of lines in both cases, since the side padding narrows the first measurement.
    EXPECT_EQ(padded.height, bare.height + 16);
}

TEST_F(UITextViewTest, NotEditable_TakesNoFocus) {
    auto view = kit::make<UITextView>(CGRect{0, 0, 100, 50});
    view->setEditable(false);
    EXPECT_FALSE(view->becomeFirstResponder());
    EXPECT_EQ(view->simulateTyping("x"), "cannot edit");
}

TEST_F(UITextViewTest, AttributedText_KeepsItsRunsWhenTyping) {
    auto view = kit::make<UITextView>(CGRect{0, 0, 100, 50});
    view->setAttributedText(kit::NSAttributedString("ab", {.kern = 2}));
    EXPECT_EQ(view->simulateTyping("c", kit::TypingMode::append), std::nullopt);
    EXPECT_EQ(view->text(), "abc");
    // Index 2 is the typed "c": it takes over the kerning of the run it was appended to.
    EXPECT_EQ(view->attributedText().attributes(2).kern, 2);
}

}  // namespace
