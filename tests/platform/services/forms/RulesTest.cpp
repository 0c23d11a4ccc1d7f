/*
 * Checks the required and email rules on their own, then how rows in a shown form apply them. Rows
 * made by the fixture get their rule and validation moment in the cell set-up callback, so the
 * rule exists only once that callback has run. Validation is started by the form, by a value
 * change or by a blur, depending on the row's moment. Changes of the result are reported through a
 * callback that appends to a log shared by the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

using kit::ValidationOptions;

class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = kit::make<kit::FormViewController>();
        section = kit::make<kit::Section>();
        screen->form()->append(section);
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    std::shared_ptr<kit::TextRow> textRow(const std::string& tag, ValidationOptions moment) {
        auto row = kit::make<kit::TextRow>(tag);
        // The tests read errors and validity from rows whose only rule comes from this callback,
        // so validating has to make sure it has run.
        row->cellSetup([moment](const auto&, const auto& made) {
            made->add(kit::RuleRequired<std::string>());
            made->setValidationOptions(moment);
        });
        // The tag is captured by value because this callback outlives the call that made the row.
        row->onRowValidationChanged([this, tag](const auto&, const auto& changed) {
            changes.push_back(tag + (changed->isValid() ? " valid" : " invalid"));
        });
        section->append(row);
        return row;
    }

    std::vector<std::string> changes;
    std::shared_ptr<kit::FormViewController> screen;
    std::shared_ptr<kit::Section> section;
    std::shared_ptr<kit::UIWindow> window;
};

TEST(RuleTest, RequiredAndEmail_AcceptWhatTheyShould) {
    struct Case {
        std::optional<std::string> value;
        bool required, email;
    };
    const Case cases[] = {
        {std::nullopt, false, true},
        {std::string(""), false, true},
        {std::string("x"), true, false},
        {std::string("a@b.ir"), true, true},
        {std::string("first.last+tag@shop.example.com"), true, true},
        {std::string("a@b"), true, false},
        {std::string("@b.ir"), true, false},
        {std::string("a b@c.ir"), true, false},
        {std::string("a@.ir"), true, false},
        {std::string("a@b.i"), true, false},
        {std::string("a@b.ir2"), true, false},
        {std::string("a@b@c.ir"), true, false},
        {std::string("a@b..ir"), true, true},
        // A pasted page of text is checked without running out of stack.
        {std::string(200000, 'a') + "@shop.ir", true, true},
        {std::string(200000, 'a') + "@shop", true, false},
    };
    auto required = kit::RuleRequired<std::string>();
    auto email = kit::RuleEmail();
    for (const auto& c : cases) {
        // The value is cut to 40 characters so that a failure on the 200000-character cases stays
        // readable.
        EXPECT_EQ(required.passes(c.value), c.required) << c.value.value_or("<none>").substr(0, 40);
        EXPECT_EQ(email.passes(c.value), c.email) << c.value.value_or("<none>").substr(0, 40);
    }
    EXPECT_EQ(required.message, kit::defaultRequiredMessage());
    EXPECT_EQ(email.message, "");
    // Zero is a value like any other to the required rule; only an absent one fails.
    EXPECT_TRUE(kit::RuleRequired<int>().passes(0));
    EXPECT_FALSE(kit::RuleRequired<int>().passes(std::nullopt));
}

TEST_F(RulesTest, RulesAddedInCellSetup_AreSeenByValidateBeforeTheRowWasEverShown) {
    // Many rows, so that most are off screen when validated.
    for (int i = 0; i < 40; ++i) textRow("row" + std::to_string(i), ValidationOptions::onDemand);
    // Each of the 40 rows is empty and required, so one error per row is due, including rows whose
    // cells the table had no need to show.
    auto errors = screen->form()->validate();
    EXPECT_EQ(errors.size(), 40u);
    for (const auto& error : errors) EXPECT_EQ(error.msg, kit::defaultRequiredMessage());
}

TEST_F(RulesTest, Validate_SkipsHiddenRowsUnlessAskedToIncludeThem) {
    auto shown = textRow("shown", ValidationOptions::onDemand);
    auto hidden = textRow("hidden", ValidationOptions::onDemand);
    hidden->setHidden(true);
    // The hidden row is just as empty as the shown one, but it is skipped and so keeps its initial
    // valid state.
    EXPECT_EQ(screen->form()->validate().size(), 1u);
    EXPECT_FALSE(shown->isValid());
    EXPECT_TRUE(hidden->isValid());
    // Now both rows fail, and the hidden one changes to invalid.
    EXPECT_EQ(screen->form()->validate(kit::HiddenRows::include).size(), 2u);
    EXPECT_FALSE(hidden->isValid());
}

TEST_F(RulesTest, Moments_DecideWhichEventsValidateTheRow) {
    struct Case {
        ValidationOptions moment;
        bool afterChange, afterBlur, afterChangeFollowingBlur;
    };
    // The columns are the invalid state after a change, after a blur, and after a second change.
    // For onChangeAfterBlurred the blur itself does not validate; it only lets later changes do
    // so, hence false, false, true.
    const Case cases[] = {
        {ValidationOptions::onDemand, false, false, false},
        {ValidationOptions::onChange, true, true, true},
        {ValidationOptions::onBlur, false, true, true},
        {ValidationOptions::onChangeAfterBlurred, false, false, true},
    };
    for (const auto& c : cases) {
        // The previous case's row goes first, since every pass adds a row with the same tag.
        section->removeAll();
        auto row = textRow("name", c.moment);
        auto field = row->cell()->textField();
        // A change to an invalid value (emptied), then a blur, then another invalid change.
        row->setValue(std::string("x"));
        // Going from "x" to nothing makes this a real change to an invalid value; a new row is
        // already empty.
        row->setValue(std::nullopt);
        EXPECT_EQ(!row->isValid(), c.afterChange) << static_cast<int>(c.moment);
        // Focus has to be gained before it can be given up, and giving it up is what marks the row
        // as blurred.
        ASSERT_TRUE(screen->focus(row));
        ASSERT_TRUE(field->resignFirstResponder());
        EXPECT_TRUE(row->wasBlurred());
        EXPECT_EQ(!row->isValid(), c.afterBlur) << static_cast<int>(c.moment);
        row->setValue(std::string("y"));
        row->setValue(std::nullopt);
        // With onBlur the row can still be invalid from the blur, because changes alone do not
        // validate it.
        EXPECT_EQ(!row->isValid(), c.afterChangeFollowingBlur) << static_cast<int>(c.moment);
    }
}

TEST_F(RulesTest, ValidationChanged_RunsOnlyWhenTheResultChanges_AfterARefresh) {
    auto row = textRow("name", ValidationOptions::onDemand);
    std::vector<std::string> order;
    row->cellUpdate([&](const auto&, const auto& made) {
        // The log takes entries from both callbacks, so it shows their order as well as their
        // number.
        order.push_back(made->isValid() ? "update valid" : "update invalid");
    });
    row->onRowValidationChanged([&](const auto&, const auto&) { order.push_back("changed"); });
    screen->form()->validate();
    screen->form()->validate();
    row->setValue(std::string("filled"));
    screen->form()->validate();
    // Three validations give two pairs. The first turns the row invalid, the second finds the same
    // result and adds nothing, and the third turns it valid after the value was filled. In each
    // pair the cell is refreshed before the change is announced, and setting the value adds no
    // entry of its own.
    EXPECT_EQ(order, (std::vector<std::string>{"update invalid", "changed", "update valid", "changed"}));
}

TEST_F(RulesTest, TypingIntoTheField_SetsTheValueAndValidatesByMoment) {
    auto row = textRow("name", ValidationOptions::onChange);
    auto field = row->cell()->textField();
    ASSERT_FALSE(field->simulateTyping("Sara"));
    EXPECT_EQ(row->value(), "Sara");
    EXPECT_TRUE(row->isValid());
    ASSERT_FALSE(field->simulateTyping(""));
    // Clearing the field leaves the row without a value, not with an empty string.
    EXPECT_FALSE(row->hasValue());
    EXPECT_FALSE(row->isValid());
    // A new row counts as valid, so typing "Sara" changes no result and is not logged. Only the
    // emptying is.
    EXPECT_EQ(changes, (std::vector<std::string>{"name invalid"}));
}

}  // namespace
