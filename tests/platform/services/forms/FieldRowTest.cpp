/*
 * Tests rows edited through a text field: how typed text becomes a value, which keyboard and
 * masking each kind has, and what a refresh writes into the cell. Typing updates the row at once,
 * while a value set on the row reaches the field only through updateCell(), and not while the
 * field is being edited. The form is already on screen, so a field can be typed into as soon as
 * its row is added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

using FieldRowTest = formtest::ShownFormFixture;

TEST_F(FieldRowTest, IntRow_TypedTextBecomesANumberOrEmptiesTheRow) {
    struct Case {
        std::string typed;
        std::optional<int> value;
    };
    // The whole text must be a number in plain ASCII digits that fits an int. "4a" is not cut to
    // 4, " 1" is not trimmed, and 99999999999 is above the 32-bit limit of 2147483647, so each
    // empties the row.
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"0", 0},
        {"", std::nullopt},
        {"4a", std::nullopt},
        {"۴۲", std::nullopt},
        {"99999999999", std::nullopt},
        {" 1", std::nullopt},
    };
    auto row = add<kit::IntRow>("count");
    auto field = row->cell()->textField();
    for (const auto& c : cases) {
        ASSERT_FALSE(field->simulateTyping(c.typed));
        EXPECT_EQ(row->value(), c.value) << c.typed;
        // What was typed stays in the field while it is edited, even when the row could not hold it.
        row->updateCell();
        EXPECT_EQ(field->text(), c.typed);
    }
    // Once editing ends, the refresh may write to the field again, and 12 replaces the leftover "
    // 1".
    ASSERT_TRUE(field->resignFirstResponder());
    row->setValue(12);
    row->updateCell();
    EXPECT_EQ(field->text(), "12");
}

TEST_F(FieldRowTest, Kinds_GiveTheirKeyboardAndMasking) {
    struct Case {
        std::shared_ptr<kit::UITextField> field;
        kit::UIKeyboardType keyboard;
        bool secure;
    };
    const Case cases[] = {
        {add<kit::TextRow>("text")->cell()->textField(), kit::UIKeyboardType::default_, false},
        {add<kit::EmailRow>("email")->cell()->textField(), kit::UIKeyboardType::emailAddress, false},
        {add<kit::PasswordRow>("password")->cell()->textField(), kit::UIKeyboardType::asciiCapable, true},
        {add<kit::PhoneRow>("phone")->cell()->textField(), kit::UIKeyboardType::phonePad, false},
        {add<kit::ZipCodeRow>("zip")->cell()->textField(), kit::UIKeyboardType::numbersAndPunctuation, false},
        {add<kit::IntRow>("int")->cell()->textField(), kit::UIKeyboardType::numberPad, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.field->keyboardType(), c.keyboard);
        EXPECT_EQ(c.field->isSecureTextEntry(), c.secure);
    }
}

TEST_F(FieldRowTest, Refresh_ShowsTitleValueAndRowPlaceholderButKeepsTheFieldsOwn) {
    auto row = add<kit::ZipCodeRow>("zip");
    // The row has no placeholder yet, so a refresh must leave this text in place.
    row->cell()->textField()->setPlaceholder("set on the field");
    row->setTitle("Postcode");
    row->setValue(std::string("12345"));
    row->updateCell();
    EXPECT_EQ(row->cell()->titleLabel()->text(), "Postcode");
    EXPECT_EQ(row->cell()->textField()->text(), "12345");
    EXPECT_EQ(row->cell()->textField()->placeholder(), "set on the field");
    // From now on the row's own placeholder wins, but it reaches the field only at the next
    // updateCell(), as the disabled state does.
    row->setPlaceholder("from the row");
    row->setDisabled(true);
    row->updateCell();
    EXPECT_EQ(row->cell()->textField()->placeholder(), "from the row");
    EXPECT_FALSE(row->cell()->textField()->isEnabled());
    EXPECT_FALSE(row->canBecomeFocused());
}

}  // namespace
