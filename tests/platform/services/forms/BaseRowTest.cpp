/*
 * Exercises the life of a form row: when its build step and hooks run, which assignments count as
 * a change, how untyped values are taken, and how rows are found, selected and removed. Many tests
 * make a row whose callbacks append to one log, then compare that log with the exact lines and
 * order expected. The section starts outside the form, so a test picks the moment its rows join by
 * appending the section before or after them.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

using Lines = std::vector<std::string>;

class BaseRowTest : public formtest::FormFixture {
  protected:
    // A text row whose build step and hooks write to the log.
    std::shared_ptr<kit::TextRow> loggedRow(const std::string& tag) {
        // The build step runs inside make(), before the hooks below are attached, so setting
        // "first" here leaves no change line in the log.
        auto row = kit::make<kit::TextRow>(tag, [this, tag](kit::TextRow& made) {
            log.push_back(tag + " build");
            made.setValue(std::string("first"));
        });
        row->cellSetup([this, tag](const auto&, const auto&) { log.push_back(tag + " setup"); });
        row->cellUpdate([this, tag](const auto&, const auto&) { log.push_back(tag + " update"); });
        row->onChange([this, tag](const auto& changed) {
            log.push_back(tag + " change " + changed->value().value_or("<none>"));
        });
        return row;
    }

    Lines log;
};

TEST_F(BaseRowTest, Build_RunsBeforeHooksAndSendsNoChange_SetupRunsOnceWhenTheRowJoinsTheForm) {
    auto row = loggedRow("name");
    EXPECT_EQ(log, (Lines{"name build"}));
    EXPECT_FALSE(row->hasCell());

    screen->form()->append(section);
    section->append(row);
    // The section is already in the form, so appending the row sets it up at once, without the
    // screen being shown.
    EXPECT_EQ(log, (Lines{"name build", "name setup"}));

    row->updateCell();
    row->updateCell();
    EXPECT_EQ(log, (Lines{"name build", "name setup", "name update", "name update"}));
}

TEST_F(BaseRowTest, RowsOfASectionAppendedLater_AreSetUpWhenTheSectionJoinsTheForm) {
    section->append(loggedRow("a"));
    section->append(loggedRow("b"));
    EXPECT_EQ(log, (Lines{"a build", "b build"}));
    // Rows already in the section are set up now, in section order: "a", then "b".
    screen->form()->append(section);
    EXPECT_EQ(log, (Lines{"a build", "b build", "a setup", "b setup"}));
}

TEST_F(BaseRowTest, ShowingTheForm_RefreshesEachShownRow) {
    screen->form()->append(section);
    section->append(loggedRow("a"));
    // Drops the build and setup lines, so what remains comes from show() alone.
    log.clear();
    show();
    ASSERT_FALSE(log.empty());
    // The number of refreshes is left open; a build, setup or change line here would fail the
    // test.
    for (const auto& line : log) EXPECT_EQ(line, "a update");
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 1);
    // The table has to show the very cell the row owns, so the pointers are compared.
    EXPECT_EQ(screen->tableView()->cellForRow(kit::IndexPath::forRow(0, 0)),
              section->allRows()[0]->baseCell());
}

TEST_F(BaseRowTest, OnChange_FiresOnlyForADifferentValue_ProgramSetValuesIncluded) {
    auto row = loggedRow("name");
    log.clear();
    // The row already holds "first" from its build step, so this is no change. Of the five calls
    // only two alter the value: "first" to "second", and "second" to empty.
    row->setValue(std::string("first"));
    row->setValue(std::string("second"));
    row->setValue(std::string("second"));
    row->setValue(std::nullopt);
    row->setValue(std::nullopt);
    EXPECT_EQ(log, (Lines{"name change second", "name change <none>"}));
}

TEST_F(BaseRowTest, SettingAValue_DoesNotRefreshTheCell) {
    screen->form()->append(section);
    auto row = loggedRow("name");
    section->append(row);
    log.clear();
    row->setValue(std::string("other"));
    // A refresh would add "name update" here. Code that sets a value has to call updateCell()
    // itself to see it in the cell.
    EXPECT_EQ(log, (Lines{"name change other"}));
}

TEST_F(BaseRowTest, UntypedValue_OfAnotherTypeEmptiesTheRow) {
    struct Case {
        const char* what;
        std::any given;
        std::optional<int> expected;
    };
    // Only an int is accepted. The text "42" is not parsed and 4.2 is not rounded; both empty the
    // row.
    const Case cases[] = {
        {"an integer", std::any(42), 42},           {"a text", std::any(std::string("42")), std::nullopt},
        {"a C text", std::any("42"), std::nullopt}, {"a double", std::any(4.2), std::nullopt},
        {"nothing", std::any(), std::nullopt},
    };
    for (const auto& c : cases) {
        auto row = kit::make<kit::IntRow>("count");
        // Starting from 7 tells a row that was emptied from one that ignored the call.
        row->setValue(7);
        row->setBaseValue(c.given);
        EXPECT_EQ(row->value(), c.expected) << c.what;
        EXPECT_EQ(row->baseValue().has_value(), c.expected.has_value()) << c.what;
    }
}

TEST_F(BaseRowTest, UntypedValue_ATextRowTakesStdAndCTexts) {
    auto row = kit::make<kit::TextRow>("city");
    row->setBaseValue(std::string("Tabriz"));
    EXPECT_EQ(row->value(), "Tabriz");
    row->setBaseValue("Qom");
    EXPECT_EQ(row->value(), "Qom");
    // The C text went in as a pointer but comes back as std::string; any_cast would throw if
    // another type were stored.
    EXPECT_EQ(std::any_cast<std::string>(row->baseValue()), "Qom");
    row->setBaseValue(true);
    EXPECT_FALSE(row->hasValue());
}

TEST_F(BaseRowTest, RowBy_FindsTaggedRowsOfAnyStateAndGivesNoneOtherwise) {
    screen->form()->append(section);
    auto shown = kit::make<kit::TextRow>("shown");
    auto hidden = kit::make<kit::SwitchRow>("flag");
    hidden->setHidden(true);
    section->append(shown);
    section->append(hidden);
    // A row without a tag still counts: allRows() gives 3, while rows() gives 2 because the hidden
    // switch is left out.
    section->append(kit::make<kit::TextRow>());
    EXPECT_EQ(screen->form()->rowBy("shown"), shown);
    EXPECT_EQ(screen->form()->rowBy("flag"), hidden);
    EXPECT_EQ(screen->form()->rowBy<kit::SwitchRow>("flag"), hidden);
    // A tag that belongs to a row of another type gives null rather than a wrongly typed pointer.
    EXPECT_EQ(screen->form()->rowBy<kit::PickerInlineRow>("flag"), nullptr);
    EXPECT_EQ(screen->form()->rowBy("missing"), nullptr);
    EXPECT_EQ(screen->form()->allRows().size(), 3u);
    EXPECT_EQ(screen->form()->rows().size(), 2u);
}

TEST_F(BaseRowTest, Selection_RunsTheHookForEnabledRowsOnly) {
    screen->form()->append(section);
    auto button = kit::make<kit::ButtonRow>("go", [](kit::ButtonRow& row) { row.setTitle("Go"); });
    int taps = 0;
    button->onCellSelection([&](const auto& cell, const auto& row) {
        EXPECT_EQ(cell, row->cell());
        ++taps;
    });
    section->append(button);
    show();
    ASSERT_FALSE(screen->tableView()->simulateTapRow(kit::IndexPath::forRow(0, 0)));
    button->setDisabled(true);
    // Calls the row directly, without the table, so the row itself must refuse while disabled. The
    // count stays at 1, from the tap above.
    button->didSelect();
    EXPECT_EQ(taps, 1);
}

TEST_F(BaseRowTest, RemoveAll_EmptiesTheFormAndTheTable) {
    screen->form()->append(section);
    section->append(kit::make<kit::TextRow>("a"));
    show();
    EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
    screen->form()->removeAll();
    // The count drops from 1 to 0 with no layout call in between, so the table must follow the
    // form right away.
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_EQ(screen->form()->rowBy("a"), nullptr);
    EXPECT_EQ(screen->form()->lastSection(), nullptr);
}

}  // namespace
