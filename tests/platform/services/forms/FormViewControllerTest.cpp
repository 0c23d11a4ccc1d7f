/*
 * Drives a whole form screen: moving the keyboard between rows, header and footer views, selection
 * and taps, the text dump, and rebuilding the form. The fixture puts its section into the form
 * first; tests then add rows and, where they need the table laid out, call show(). Focus is read
 * from the screen and selection from the table, and the two are checked separately. The last test
 * uses its own screen class, which fills its form when the view loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "support/ScreenProbe.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"
#include "uikit/ViewTreeText.h"

namespace {

using kit::FocusDirection;
using kit::RowNavigationOptions;

// A screen that builds its form when its view loads, as form screens do.
class BuiltForm : public kit::FormViewController {
  public:
    int builds = 0;
    void viewDidLoad() override {
        FormViewController::viewDidLoad();
        build();
    }
    void build() {
        ++builds;
        // Makes build() repeatable. Without it a second call would add another section after the
        // old one, and look-ups by tag would have two rows to choose from.
        form()->removeAll();
        form()->append(kit::make<kit::Section>());
        for (const char* tag : {"first", "second", "third"}) {
            // lastSection() is the section appended just above. The tag is a pointer to a string
            // literal, so capturing it by value is enough.
            form()->lastSection()->append(
                kit::make<kit::TextRow>(tag, [tag](kit::TextRow& row) { row.setTitle(tag); }));
        }
    }
};

class FormViewControllerTest : public formtest::FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Rows added by a test therefore join the form at once and are set up before the screen is
        // shown.
        screen->form()->append(section);
    }
    // Uses the tag as the title too, so R needs setTitle() and a constructor taking a tag and a
    // build step. Unlike the add() of ShownFormFixture it does no layout, so rows are normally
    // added before show().
    template <class R>
    std::shared_ptr<R> add(const std::string& tag) {
        auto row = kit::make<R>(tag, [tag](R& made) { made.setTitle(tag); });
        section->append(row);
        return row;
    }
    // Gives "none" for no row and "?" for a row without a tag, so the end of the form can be an
    // expected value like any other.
    std::string tagOf(const std::shared_ptr<kit::BaseRow>& row) {
        return row ? row->tag().value_or("?") : "none";
    }
};

TEST_F(FormViewControllerTest, Navigation_PassesOverRowsThatCannotTakeTheKeyboard) {
    add<kit::TextRow>("name");
    add<kit::SwitchRow>("flag");
    add<kit::ButtonRow>("button");
    add<kit::EmailRow>("email");
    add<kit::PickerInlineRow>("province");
    auto disabled = add<kit::PhoneRow>("phone");
    disabled->setDisabled(true);
    auto hidden = add<kit::IntRow>("count");
    hidden->setHidden(true);
    add<kit::TextAreaRow>("address");
    add<kit::ZipCodeRow>("postcode");
    show();

    struct Case {
        std::uint32_t options;
        std::string from;
        FocusDirection direction;
        std::string expected;
    };
    const auto skip = RowNavigationOptions::enabled | RowNavigationOptions::skipCanNotBecomeFirstResponderRow;
    // Going on from "name" passes the switch and the button and lands on "email". From "email" it
    // passes the inline picker, the disabled phone row and the hidden count row, and lands on
    // "address". Past either end there is no neighbour.
    const Case cases[] = {
        {skip, "name", FocusDirection::next, "email"},
        {skip, "email", FocusDirection::next, "address"},
        {skip, "address", FocusDirection::next, "postcode"},
        {skip, "postcode", FocusDirection::next, "none"},
        {skip, "address", FocusDirection::previous, "email"},
        {skip, "name", FocusDirection::previous, "none"},
        {skip | RowNavigationOptions::stopDisabledRow, "email", FocusDirection::next, "phone"},
        {RowNavigationOptions::enabled, "name", FocusDirection::next, "flag"},
    };
    for (const auto& c : cases) {
        screen->setNavigationOptions(c.options);
        auto next = screen->neighbourRow(screen->form()->rowBy(c.from), c.direction);
        EXPECT_EQ(tagOf(next), c.expected) << c.from;
    }
}

TEST_F(FormViewControllerTest, Navigate_MovesTheKeyboardAndBlursTheRowLeft) {
    auto name = add<kit::TextRow>("name");
    add<kit::SwitchRow>("flag");
    auto email = add<kit::EmailRow>("email");
    auto address = add<kit::TextAreaRow>("address");
    show();
    screen->setNavigationOptions(RowNavigationOptions::enabled |
                                 RowNavigationOptions::skipCanNotBecomeFirstResponderRow);
    // No row has the focus yet, so there is nowhere to start from and the call reports false.
    EXPECT_FALSE(screen->navigate(FocusDirection::next));

    ASSERT_TRUE(screen->focus(name));
    EXPECT_EQ(screen->focusedRow(), name);
    ASSERT_TRUE(screen->navigate(FocusDirection::next));
    EXPECT_EQ(screen->focusedRow(), email);
    EXPECT_TRUE(name->wasBlurred());
    ASSERT_TRUE(screen->navigate(FocusDirection::next));
    EXPECT_EQ(screen->focusedRow(), address);
    // "address" is the last row, so the move fails and the focus has to stay where it is.
    EXPECT_FALSE(screen->navigate(FocusDirection::next));
    EXPECT_EQ(screen->focusedRow(), address);

    // With no option set, navigation is off: the move fails although "email" lies before the
    // focused row.
    screen->setNavigationOptions(0);
    EXPECT_FALSE(screen->navigate(FocusDirection::previous));
}

TEST_F(FormViewControllerTest, KeyboardSettings_AreKept) {
    screen->setNavigationOptions(RowNavigationOptions::enabled);
    screen->setAnimateScroll(true);
    screen->setRowKeyboardSpacing(40);
    EXPECT_EQ(screen->navigationOptions(), RowNavigationOptions::enabled);
    EXPECT_TRUE(screen->animateScroll());
    EXPECT_EQ(screen->rowKeyboardSpacing(), 40);
}

TEST_F(FormViewControllerTest, SectionViews_AreMadeWhenAskedWithTheGivenOrTheViewsHeight) {
    int made = 0;
    kit::HeaderFooterView header{std::nullopt,
                                 [&](const auto&) {
                                     ++made;
                                     // The width is read when the view is made, not when the
                                     // header is described, so the view matches the table as laid
                                     // out.
                                     auto width = screen->tableView()->frame().size.width;
                                     return kit::make<kit::UIImageView>(kit::CGRect{0, 0, width, 200});
                                 },
                                 200};
    kit::HeaderFooterView footer{std::nullopt,
                                 [&](const auto&) {
                                     ++made;
                                     return kit::make<kit::UIButton>(kit::CGRect{0, 0, 100, 40});
                                 },
                                 std::nullopt};
    // Both descriptions are handed over before show(); the count of 0 below proves that this alone
    // makes no view.
    section->setHeader(header);
    section->setFooter(footer);
    add<kit::TextRow>("name");
    EXPECT_EQ(made, 0);
    show();
    auto table = screen->tableView();
    ASSERT_NE(table->headerView(0), nullptr);
    EXPECT_EQ(table->headerView(0)->frame().size.width, table->frame().size.width);
    EXPECT_EQ(table->rectForHeader(0).size.height, 200);
    // The footer was given no height, so the table takes the 40 from the button's own frame. The
    // header's 200 was given outright.
    EXPECT_EQ(table->rectForFooter(0).size.height, 40);
    EXPECT_NE(std::dynamic_pointer_cast<kit::UIButton>(table->footerView(0)), nullptr);
    table->reloadData();
    // One header and one footer make 2. A reload must reuse them, or the count would rise.
    EXPECT_EQ(made, 2);
}

TEST_F(FormViewControllerTest, Dump_ShowsTitlesValuesAndMasksPasswords) {
    auto name = add<kit::TextRow>("name");
    name->setValue(std::string("Sara"));
    auto password = add<kit::PasswordRow>("password");
    password->setValue(std::string("hunter2"));
    auto flag = add<kit::SwitchRow>("flag");
    flag->setValue(true);
    auto province = add<kit::PickerInlineRow>("province");
    province->setValue(std::string("Tehran"));
    show();
    auto lines = kit::ViewTreeText::dump(window);
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    // The quotes are part of the search, since the dump writes texts in quotes.
    EXPECT_NE(all.find("\"Sara\""), std::string::npos) << all;
    EXPECT_NE(all.find("\"Tehran\""), std::string::npos) << all;
    EXPECT_NE(all.find("row=\"password\""), std::string::npos) << all;
    EXPECT_NE(all.find("secure"), std::string::npos) << all;
    // The password row must be listed and marked as secure, yet its text may appear nowhere in the
    // dump. Each check prints the whole dump when it fails.
    EXPECT_EQ(all.find("hunter2"), std::string::npos) << all;
    EXPECT_TRUE(password->cell()->textField()->isSecureTextEntry());
}

TEST_F(FormViewControllerTest, RowActions_ReloadSelectAndDeselectInTheTable) {
    auto first = add<kit::LabelRow>("first");
    auto second = add<kit::LabelRow>("second");
    show();
    auto table = screen->tableView();
    // forRow() takes the row before the section, so this is the second row of section 0.
    EXPECT_EQ(second->indexPath(), kit::IndexPath::forRow(1, 0));
    second->select();
    EXPECT_EQ(table->indexPathForSelectedRow(), kit::IndexPath::forRow(1, 0));
    second->deselect();
    EXPECT_FALSE(table->indexPathForSelectedRow());

    int updates = 0;
    // Attached after the screen is shown, so refreshes from the first layout are not counted. At
    // least one is required, because a reload may cause more.
    first->cellUpdate([&](const auto&, const auto&) { ++updates; });
    first->reload();
    EXPECT_GE(updates, 1);
    first->setValue(std::string("shown"));
    // Setting the value does not touch the label; this call writes it.
    first->updateCell();
    EXPECT_EQ(first->cell()->detailTextLabel()->text(), "shown");
}

TEST_F(FormViewControllerTest, Probe_DrivesRowsAsAPersonWould) {
    auto name = add<kit::TextRow>("name");
    auto flag = add<kit::SwitchRow>("flag");
    auto province = add<kit::PickerInlineRow>("province");
    province->setOptions({"Tehran", "Fars"});
    show();
    support::ScreenProbe probe(window);

    ASSERT_EQ(probe.type(name->cell()->textField(), "Sara"), std::nullopt);
    EXPECT_EQ(name->value(), "Sara");
    ASSERT_EQ(probe.tap(flag->cell()->switchControl()), std::nullopt);
    EXPECT_EQ(flag->value(), true);
    // The arguments here are section, then row, the reverse of forRow(): section 0, row 2 is the
    // province.
    ASSERT_EQ(probe.selectRow(0, 2), std::nullopt);
    ASSERT_TRUE(province->isExpanded());
    // The wheel is reached through the row that opening created, hence the check that it is
    // expanded. Index 1 of the two options is "Fars".
    ASSERT_EQ(province->inlineRow()->cell()->picker()->simulateSelect(1), std::nullopt);
    EXPECT_EQ(province->value(), "Fars");
    EXPECT_NE(probe.findText("Fars"), nullptr);
}

TEST_F(FormViewControllerTest, TappingARow_FocusesItsEntryOrBlursTheFocusedOne) {
    auto name = add<kit::TextRow>("name");
    auto email = add<kit::EmailRow>("email");
    auto go = add<kit::ButtonRow>("go");
    show();
    auto table = screen->tableView();
    ASSERT_FALSE(table->simulateTapRow(kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(screen->focusedRow(), name);
    ASSERT_FALSE(table->simulateTapRow(kit::IndexPath::forRow(1, 0)));
    EXPECT_EQ(screen->focusedRow(), email);
    EXPECT_TRUE(name->wasBlurred());
    // A button row takes no keyboard, so tapping it leaves no row focused and blurs the email row.
    ASSERT_FALSE(table->simulateTapRow(kit::IndexPath::forRow(2, 0)));
    EXPECT_EQ(screen->focusedRow(), nullptr);
    EXPECT_TRUE(email->wasBlurred());
    // The tapped row does not stay selected.
    EXPECT_FALSE(table->indexPathForSelectedRow());
}

TEST(FormScreenTest, FormBuiltWhenTheViewLoads_ShowsItsRows_AndABuildAgainStartsOver) {
    kit::testing::resetPlatform();
    auto screen = kit::make<BuiltForm>();
    auto window = kit::make<kit::UIWindow>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    auto table = screen->tableView();
    ASSERT_EQ(table->numberOfRows(0), 3);
    // Holding the old row keeps it alive through the rebuild, so a new row cannot reuse its
    // address and pass for it in the comparison below.
    auto old = screen->form()->rowBy("first");
    EXPECT_EQ(table->cellForRow(kit::IndexPath::forRow(0, 0)), old->baseCell());

    screen->build();
    window->layoutIfNeeded();
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRows(0), 3);
    EXPECT_NE(screen->form()->rowBy("first"), old);
    // The row outlives its removal here, but it must no longer point to the form.
    EXPECT_EQ(old->form(), nullptr);
    // The table has to show the new row's cell, not the one left from the first build.
    EXPECT_EQ(table->cellForRow(kit::IndexPath::forRow(0, 0)), screen->form()->rowBy("first")->baseCell());
}

}  // namespace
