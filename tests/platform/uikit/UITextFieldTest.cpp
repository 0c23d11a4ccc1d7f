/*
 * Drives two text fields through simulated typing, return keys and focus changes, then checks the
 * text, the focus and the callbacks that result. The fixture resets the platform and wires one
 * screen object in as the delegate of both fields and as the target of the username's
 * editing-changed action. That screen appends callbacks to lists, so a test can compare a whole
 * sequence and its order. simulateTyping answers with nullopt when the text went in, and otherwise
 * with the reason it did not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UITextField.h"

namespace {

using kit::CGRect;
using kit::UIControlEvents;
using kit::UITextField;

// A login-like screen: it lifts its view for one field only and chains the return key.
class FormScreen : public kit::Object, public kit::UITextFieldDelegate {
  public:
    FormScreen() {
        view = kit::make<kit::UIView>(CGRect{0, 0, 375, 667});
        username = kit::make<UITextField>(CGRect{10, 10, 300, 30});
        password = kit::make<UITextField>(CGRect{10, 50, 300, 30});
        // Both fields sit under one view, so endEditing on that view reaches whichever of them is
        // editing.
        view->addSubview(username);
        view->addSubview(password);
        // The name must match the one SetUp passes to addTarget. The lambda reads the username and
        // ignores the sender, so it suits that field only.
        registerAction("changed:", [this](const Sender&) { changes.push_back(username->text()); });
    }
    void textFieldDidBeginEditing(const std::shared_ptr<UITextField>& field) override {
        calls.push_back(field == password ? "begin password" : "begin username");
        if (field == password) view->setFrame({0, -150, 375, 667});
    }
    void textFieldDidEndEditing(const std::shared_ptr<UITextField>& field) override {
        calls.push_back(field == password ? "end password" : "end username");
        // Restores the frame given in the constructor, so the two rectangles must change together.
        if (field == password) view->setFrame({0, 0, 375, 667});
    }
    bool textFieldShouldReturn(const std::shared_ptr<UITextField>& field) override {
        // Taking the focus makes the username end first, which is why "end username" is logged
        // before "begin password".
        if (field == username) password->becomeFirstResponder();
        if (field == password) view->endEditing(true);
        return false;
    }
    bool textFieldShouldChangeCharactersIn(const std::shared_ptr<UITextField>& field, kit::NSRange,
                                           const std::string& replacement) override {
        // Looks only at the incoming piece, not at the text or the range: "a#b" is refused as a
        // whole, while an empty replacement passes.
        return replacement.find('#') == std::string::npos;
    }

    std::shared_ptr<kit::UIView> view;
    std::shared_ptr<UITextField> username;
    std::shared_ptr<UITextField> password;
    std::vector<std::string> calls;
    std::vector<std::string> changes;
};

class UITextFieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = std::make_shared<FormScreen>();
        // The delegate is passed as a shared pointer, which does not exist yet inside the
        // constructor, so the wiring is done here.
        screen->username->setDelegate(screen);
        screen->password->setDelegate(screen);
        screen->username->addTarget(screen, "changed:", UIControlEvents::editingChanged);
    }
    std::shared_ptr<FormScreen> screen;
};

TEST_F(UITextFieldTest, ReturnKeyChain_MovesToThePasswordThenCloses_LiftingOnlyForThePassword) {
    // Typing gives the field the focus by itself: nothing asks for it here, yet "begin username"
    // heads the call list.
    EXPECT_EQ(screen->username->simulateTyping("ali"), std::nullopt);
    EXPECT_EQ(screen->view->frame().origin.y, 0);
    EXPECT_FALSE(screen->username->simulateReturnKey());
    EXPECT_TRUE(screen->password->isFirstResponder());
    EXPECT_EQ(screen->view->frame().origin.y, -150);
    EXPECT_FALSE(screen->password->simulateReturnKey());
    EXPECT_EQ(kit::UIView::currentFirstResponder(), nullptr);
    EXPECT_EQ(screen->view->frame().origin.y, 0);
    EXPECT_EQ(screen->calls,
              (std::vector<std::string>{"begin username", "end username", "begin password", "end password"}));
}

TEST_F(UITextFieldTest, Typing_SendsEditingChanged_CodeDoesNot) {
    EXPECT_EQ(screen->username->simulateTyping("۱۲"), std::nullopt);
    // Appending "3" to "۱۲" gives "۱۲3". The action runs after the text has changed, so it records
    // the full new text; setText below adds no third entry.
    EXPECT_EQ(screen->username->simulateTyping("3", kit::TypingMode::append), std::nullopt);
    screen->username->setText("by code");
    EXPECT_EQ(screen->changes, (std::vector<std::string>{"۱۲", "۱۲3"}));
    EXPECT_EQ(screen->username->text(), "by code");
}

TEST_F(UITextFieldTest, Typing_RefusedByTheDelegate_LeavesTheText) {
    screen->username->setText("keep");
    EXPECT_EQ(screen->username->simulateTyping("a#b"), "refused by the delegate");
    EXPECT_EQ(screen->username->text(), "keep");
    EXPECT_TRUE(screen->changes.empty());
}

// The coupon field while a coupon applies: disabled, so it neither takes a tap nor edits.
TEST_F(UITextFieldTest, DisabledField_RefusesTypingAndFocus) {
    auto coupon = screen->username;
    coupon->setEnabled(false);
    EXPECT_EQ(coupon->simulateTyping("OFF10"), "disabled");
    EXPECT_FALSE(coupon->becomeFirstResponder());
    EXPECT_TRUE(coupon->text().empty());
}

TEST_F(UITextFieldTest, Placeholder_PlainAndAttributed_StayInStep) {
    auto field = screen->username;
    field->setPlaceholder("نام کاربری");
    ASSERT_TRUE(field->attributedPlaceholder());
    EXPECT_EQ(field->attributedPlaceholder()->string(), "نام کاربری");
    // A plain placeholder gets an attributed twin in the default placeholder colour; below, the
    // attributed setter feeds the plain text in turn.
    EXPECT_EQ(field->attributedPlaceholder()->attributes(0).foregroundColor, UITextField::placeholderColor());
    field->setAttributedPlaceholder(
        kit::NSAttributedString("رمز عبور", {.foregroundColor = kit::UIColor::white()}));
    EXPECT_EQ(field->placeholder(), "رمز عبور");
    EXPECT_NE(field->describe().find("placeholder=\"رمز عبور\""), std::string::npos);
}

TEST_F(UITextFieldTest, SecureField_NeverShowsItsTextInADump) {
    auto field = screen->password;
    field->setSecureTextEntry(true);
    field->setText("s3cret");
    EXPECT_EQ(field->describe().find("s3cret"), std::string::npos) << field->describe();
    EXPECT_NE(field->describe().find("secure"), std::string::npos);
}

TEST_F(UITextFieldTest, SideViews_ShowByTheirModes) {
    auto field = screen->username;
    auto icon = kit::make<kit::UIView>(CGRect{0, 0, 20, 20});
    field->setRightView(icon);
    field->setRightViewMode(kit::UITextFieldViewMode::whileEditing);
    // The side view becomes a subview as soon as it is set; the mode only switches its hidden
    // flag.
    EXPECT_EQ(icon->superview(), field);
    EXPECT_TRUE(icon->isHidden());
    field->becomeFirstResponder();
    EXPECT_FALSE(icon->isHidden());
    field->resignFirstResponder();
    EXPECT_TRUE(icon->isHidden());
    // The icon sits at the right edge, centred in height: in the 300 by 30 field, x is 300 - 20 =
    // 280 and y is (30 - 20) / 2 = 5.
    EXPECT_EQ(icon->frame(), (CGRect{280, 5, 20, 20}));
}

TEST_F(UITextFieldTest, ShouldEndEditingNo_KeepsTheFieldEditingUnlessForced) {
    struct Sticky : kit::UITextFieldDelegate {
        bool textFieldShouldEndEditing(const std::shared_ptr<UITextField>&) override { return false; }
    };
    auto sticky = std::make_shared<Sticky>();
    auto field = screen->username;
    field->setDelegate(sticky);
    field->becomeFirstResponder();
    // The password cannot take the focus, because the field that holds it refuses to end editing.
    EXPECT_FALSE(screen->password->becomeFirstResponder());
    EXPECT_FALSE(screen->view->endEditing(false));
    EXPECT_TRUE(field->isFirstResponder());
    // With false the delegate has a say; with true its refusal is overruled.
    EXPECT_TRUE(screen->view->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
}

}  // namespace
