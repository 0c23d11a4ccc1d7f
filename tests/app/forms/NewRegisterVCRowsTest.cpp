/*
 * Checks how custom field descriptions turn into form rows: titles, placeholders, validity
 * colours, the link between province and city, and the writing of changed values back into the
 * field list. Fields are handed over before the form opens, through the shop settings for
 * registration or directly on the screen for the lottery mode. The tests then change row values
 * and read rows and cells. Colours are mostly read after updateCell(), because the cell is
 * repainted on a refresh rather than on each change of validity.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/NewRegisterVC.h"
#include "services/forms/TextAreaRow.h"
#include "ui/UIColorExt.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

namespace {

using formtest::field;
using formtest::FieldShape;
using formtest::FormStage;
using Kind = app::CustomFieldsEnum;
using Mode = app::NewRegisterVC::RegisterPageTypeEnum;

// Both password switches are set before the form is built, so a password field also produces its
// "repassword" row. That extra row counts in validation results and has to be included when errors
// are counted.
std::shared_ptr<app::NewRegisterVC> openRegister(FormStage& stage,
                                                 std::vector<app::CustomFieldModel> fields) {
    formtest::shop().custom_register_fields = std::move(fields);
    app::currentCustomer().referer = "R1";
    return stage.open([](app::NewRegisterVC& screen) {
        screen.showPassword = true;
        screen.showRepeatPassword = true;
    });
}

// A placeholder can sit in three places, tried in this order: the row itself, the text field of
// its cell, and the text area row. The cell is the fallback for field rows that hold none of their
// own. Pickers match none of these and give nullopt, which the title cases expect for province,
// city list and option.
std::optional<std::string> placeholderOf(const std::shared_ptr<kit::BaseRow>& row) {
    if (auto conformance = std::dynamic_pointer_cast<kit::FieldRowConformance>(row)) {
        if (conformance->placeholder()) return conformance->placeholder();
        if (auto cell = std::dynamic_pointer_cast<kit::FieldCell<std::string>>(row->baseCell()))
            return cell->textField()->placeholder();
    }
    if (auto area = std::dynamic_pointer_cast<kit::TextAreaRow>(row)) return area->placeholder();
    return std::nullopt;
}

// The tag "-" marks a row that has no tag and is found as the first row of the form instead.
struct TitleCase {
    const char* name;
    FieldShape shape;
    std::string tag;
    std::string title;
    std::optional<std::string> placeholder;
};

class NewRegisterVCRowTitleTest : public ::testing::TestWithParam<TitleCase> {};

// Titles from a label end in " *" when required and in a single space when not. The province row
// does neither, and the repeat row has a fixed title. Provinces are supplied before opening for
// the cases with province and city rows.
TEST_P(NewRegisterVCRowTitleTest, Setup_ByKindAndRequired_GivesTitleAndPlaceholder) {
    FormStage stage;
    const auto& c = GetParam();
    formtest::shop().States = formtest::provinces();
    auto form = openRegister(stage, {field(c.shape)});
    auto row = form->form()->rowBy(c.tag);
    if (c.tag == "-") row = form->form()->allRows().front();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title().value_or("<none>"), c.title);
    EXPECT_EQ(placeholderOf(row), c.placeholder);
}

// The label " " shows that a label of blanks only counts as missing: the province row then uses
// its own word. A text field without a placeholder falls back to a general one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewRegisterVCRowTitleTest,
    ::testing::Values(
        TitleCase{"requiredText",
                  {.name = "first_name", .require = true, .label = "نام", .placeholder = "نام را"},
                  "first_name",
                  "نام *",
                  "نام را"},
        TitleCase{"optionalText", {.name = "first_name", .label = "نام"}, "first_name", "نام ", "عنوان"},
        TitleCase{
            "email", {.name = "email", .kind = Kind::email, .label = "ایمیل"}, "email", "ایمیل ", "عنوان"},
        TitleCase{"zipcode", {.name = "zip", .kind = Kind::zipcode, .label = "کد"}, "zip", "کد ", "عنوان"},
        TitleCase{"repeat",
                  {.name = "password", .kind = Kind::password, .require = true},
                  "repassword",
                  "تکرار",
                  "تکرار"},
        TitleCase{
            "address", {.name = "addr", .kind = Kind::address, .label = "آدرس"}, "addr", "آدرس ", "آدرس"},
        TitleCase{"province",
                  {.name = "billing_state", .kind = Kind::states, .require = true, .label = "استان من"},
                  "billing_state",
                  "استان من",
                  std::nullopt},
        TitleCase{"provinceBlank",
                  {.name = "billing_state", .kind = Kind::states, .label = " "},
                  "billing_state",
                  "استان",
                  std::nullopt},
        TitleCase{"cityListBlank",
                  {.name = "billing_city", .kind = Kind::city, .require = true, .label = ""},
                  "billing_city_dropdown",
                  "شهر *",
                  std::nullopt},
        TitleCase{"option",
                  {.name = "size", .kind = Kind::option, .require = true, .label = "اندازه"},
                  "-",
                  "اندازه *",
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewRegisterVCRowsTest, Validate_EmptyRequiredAndBadEmail_TurnRedUntilFixed) {
    FormStage stage;
    auto form = openRegister(
        stage, {field({.name = "first_name", .require = true}), field({.name = "email", .kind = Kind::email}),
                field({.name = "password", .kind = Kind::password})});
    auto email = form->form()->rowBy<kit::EmailRow>("email");
    // Setting a bad address does not make the row invalid yet; the validate() call below checks
    // every row regardless of whether it was edited.
    email->setValue("not-an-address");
    EXPECT_TRUE(email->isValid()) << "an optional e-mail is not checked before it was first left";
    const auto errors = form->form()->validate();
    // The repeat row is among the errors although the password field is not marked as required.
    EXPECT_EQ(errors.size(), 3u) << "first name, e-mail and the repeat row";
    const auto red = app::UIColorExt::color(app::UIColorExt::my::danger, "88");
    const auto grey = app::UIColorExt::color(app::UIColorExt::my::blacklight, "88");
    struct Seen {
        const char* tag;
        kit::UIColor colour;
    };
    // The repeat row is invalid too but keeps the grey title, so colour alone does not tell
    // whether a row stops the save. Each cell is refreshed first, because its colour may still be
    // from before the validation.
    for (const auto& seen : {Seen{"first_name", red}, Seen{"email", red}, Seen{"repassword", grey}}) {
        auto row = form->form()->rowBy(seen.tag);
        row->updateCell();
        EXPECT_EQ(row->baseCell()->titleLabel()->textColor(), seen.colour) << seen.tag;
    }
    auto name = form->form()->rowBy<kit::TextRow>("first_name");
    name->setValue("سارا");
    // Validation runs again and the cell is refreshed, so the grey title reflects the corrected
    // value.
    form->form()->validate();
    name->updateCell();
    EXPECT_EQ(name->baseCell()->titleLabel()->textColor(), grey);
}

// The province row and the text areas show no validity: an empty required one stops the save but stays grey.
TEST(NewRegisterVCRowsTest, Validate_EmptyRequiredProvinceOrAddress_StopsTheSaveButStaysGrey) {
    FormStage stage;
    // Without provinces the required province row has nothing to preset and stays empty, which is
    // what makes it invalid here.
    formtest::shop().States.clear();
    auto form = openRegister(stage, {field({.name = "billing_state", .kind = Kind::states, .require = true}),
                                     field({.name = "addr", .kind = Kind::address, .require = true})});
    EXPECT_EQ(form->form()->validate().size(), 2u);
    const auto grey = app::UIColorExt::color(app::UIColorExt::my::blacklight, "88");
    auto province = form->form()->rowBy("billing_state");
    province->updateCell();
    EXPECT_FALSE(province->isValid());
    EXPECT_EQ(province->baseCell()->titleLabel()->textColor(), grey);
    auto address = form->form()->rowBy("addr");
    address->updateCell();
    EXPECT_FALSE(address->isValid());
    // The counters keep the loop from passing without having checked anything: if the cell had no
    // label or no text view, the colour expectations would never run.
    int labels = 0;
    int texts = 0;
    for (const auto& view : address->baseCell()->contentView()->subviews()) {
        if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view)) {
            EXPECT_EQ(label->textColor(), grey);
            ++labels;
        } else if (auto text = std::dynamic_pointer_cast<kit::UITextView>(view)) {
            EXPECT_EQ(text->textColor(), app::UIColorExt::color(app::UIColorExt::my::blacklight, "FF"));
            ++texts;
        }
    }
    EXPECT_GT(labels, 0);
    EXPECT_EQ(texts, 1);
}

TEST(NewRegisterVCRowsTest, OptionalEmail_AfterItWasLeft_EachChangeIsChecked) {
    FormStage stage;
    auto form = openRegister(stage, {field({.name = "email", .kind = Kind::email})});
    auto email = form->form()->rowBy<kit::EmailRow>("email");
    email->setValue("bad");
    EXPECT_TRUE(email->isValid()) << "not yet left";
    // Ending the edit switches the row to checking on each change. From here "still-bad" turns it
    // invalid without a call to validate(), and a valid or empty value makes it valid again at
    // once.
    email->cellDidEndEditing();
    email->setValue("still-bad");
    EXPECT_FALSE(email->isValid());
    email->updateCell();
    EXPECT_EQ(email->baseCell()->titleLabel()->textColor(),
              app::UIColorExt::color(app::UIColorExt::my::danger, "88"));
    email->setValue("sara@shop.ir");
    EXPECT_TRUE(email->isValid());
    email->setValue("");
    EXPECT_TRUE(email->isValid()) << "an optional address may stay empty";
}

TEST(NewRegisterVCRowsTest, Email_ValidationTurnsBad_TitleFullRedUntilTheNextRefresh) {
    FormStage stage;
    auto form = openRegister(stage, {field({.name = "email", .kind = Kind::email})});
    auto email = form->form()->rowBy<kit::EmailRow>("email");
    email->setValue("bad");
    form->form()->validate();
    // Read before any refresh: the validation itself paints the title in the plain danger colour,
    // and the next updateCell() replaces it with the "88" variant. A refresh before this line
    // would hide the first state.
    EXPECT_EQ(email->baseCell()->titleLabel()->textColor(),
              app::UIColorExt::color(app::UIColorExt::my::danger));
    email->updateCell();
    EXPECT_EQ(email->baseCell()->titleLabel()->textColor(),
              app::UIColorExt::color(app::UIColorExt::my::danger, "88"));
}

TEST(NewRegisterVCRowsTest, Password_RowsMaskTheirEntry) {
    FormStage stage;
    auto form = openRegister(stage, {field({.name = "password", .kind = Kind::password})});
    for (const char* tag : {"password", "repassword"}) {
        // Masking is a property of the text field inside the cell, so the test goes through the
        // cell and asserts the cast before using it.
        auto cell =
            std::dynamic_pointer_cast<kit::FieldCell<std::string>>(form->form()->rowBy(tag)->baseCell());
        ASSERT_TRUE(cell) << tag;
        EXPECT_TRUE(cell->textField()->isSecureTextEntry()) << tag;
    }
}

// The expected state after one province was chosen. flag is the value of the city_showTextBox
// switch, which goes together with the visible row: true shows the free text row, false the list.
struct ProvinceStep {
    std::string province;
    std::optional<bool> flag;
    std::string listCity;
    bool textShown;
    bool listShown;
};

TEST(NewRegisterVCRowsTest, ProvinceChange_RefillsTheCityRows) {
    FormStage stage;
    // Three kinds of province: several cities, none, and one. The one without cities is what
    // brings up the free text row.
    formtest::shop().States = {formtest::state("TE", "تهران", {"تهران", "ری"}),
                               formtest::state("QM", "قم", {}), formtest::state("AL", "البرز", {"کرج"})};
    auto form = openRegister(stage, {field({.name = "billing_state", .kind = Kind::states}),
                                     field({.name = "billing_city", .kind = Kind::city})});
    auto province = form->form()->rowBy<kit::PickerInlineRow>("billing_state");
    auto list = form->form()->rowBy<kit::PickerInlineRow>("billing_city_dropdown");
    auto text = form->form()->rowBy("billing_city");
    auto flag = form->form()->rowBy<kit::SwitchRow>("city_showTextBox");
    // A province with cities presets the first of them. One without cities switches to the text
    // row, while the hidden list keeps its last value. A name not in the list changes nothing, so
    // "کرج" from the step before remains.
    const std::vector<ProvinceStep> steps = {
        {"تهران", false, "تهران", false, true}, {"قم", true, "تهران", true, false},
        {"البرز", false, "کرج", false, true},   {"ناشناخته", false, "کرج", false, true},
        {"تهران", false, "تهران", false, true},
    };
    // The first step is the preset province, whose cities show from the start.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        if (i > 0) province->setValue(step.province);
        EXPECT_EQ(flag->value(), step.flag) << step.province;
        EXPECT_EQ(list->value().value_or(""), step.listCity) << step.province;
        EXPECT_EQ(!text->isHidden(), step.textShown) << step.province;
        EXPECT_EQ(!list->isHidden(), step.listShown) << step.province;
    }
    list->setValue("ری");
    // The detour through the province without cities leaves the picked city in the hidden list.
    // Returning must still reset it to the first city instead of reviving that pick.
    province->setValue("قم");
    province->setValue("تهران");
    EXPECT_EQ(list->value(), "تهران") << "a province chosen again starts at its first city";
}

TEST(NewRegisterVCRowsTest, Province_EmptyStates_GivesAnEmptyRow) {
    FormStage stage;
    formtest::shop().States.clear();
    auto form = openRegister(stage, {field({.name = "billing_state", .kind = Kind::states}),
                                     field({.name = "billing_city", .kind = Kind::city})});
    auto province = form->form()->rowBy<kit::PickerInlineRow>("billing_state");
    EXPECT_TRUE(province->options().empty());
    // The value is present but empty: an absent value would not compare equal to "".
    EXPECT_EQ(province->value(), "");
}

// A field, a change made through its row, and the text expected in the field's value afterwards.
// The values are kept as text whatever the kind, so numbers are compared as strings.
struct WriteCase {
    const char* name;
    FieldShape shape;
    std::function<void(app::NewRegisterVC&)> act;
    std::string written;
};

class NewRegisterVCWriteBackTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(NewRegisterVCWriteBackTest, Lottery_Change_WritesIntoTheFieldAtItsPosition) {
    FormStage stage;
    const auto& c = GetParam();
    // The invisible field comes first so that field positions and row positions differ: the tested
    // field is at 1 in the list, while its row can be the first in the form. A write by row
    // position would land in the hidden field, whose value is checked to stay empty.
    std::vector<app::CustomFieldModel> fields = {field({.name = "hidden", .visible = false}), field(c.shape)};
    auto form = stage.open([&](app::NewRegisterVC& screen) {
        screen.pageType = Mode::Lottery;
        screen.isEditOrNewUser = true;
        screen.showPassword = true;
        screen.customfieds = fields;
    });
    c.act(*form);
    // The list has to be present before it is indexed, as it is optional and stays absent in
    // registration mode.
    ASSERT_TRUE(form->customfieds);
    EXPECT_EQ((*form->customfieds)[1].value, c.written);
    EXPECT_EQ((*form->customfieds)[0].value, "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NewRegisterVCWriteBackTest,
    ::testing::Values(WriteCase{"emptiedText",
                                {.name = "code", .value = "old"},
                                [](app::NewRegisterVC& s) {
                                    s.form()->rowBy("code")->setBaseValue(std::string("x"));
                                    // An empty std::any clears the row. The value set just before
                                    // makes this a real change from "x" to nothing, and the field
                                    // must not keep "x" or its old text.
                                    s.form()->rowBy("code")->setBaseValue(std::any());
                                },
                                ""},
                      WriteCase{"emptiedNumber",
                                {.name = "age", .kind = Kind::number},
                                [](app::NewRegisterVC& s) {
                                    s.form()->rowBy("age")->setBaseValue(7);
                                    // Text in a number row is not a number, so it is treated as
                                    // cleared and written as "0", replacing the 7 set before.
                                    s.form()->rowBy("age")->setBaseValue(std::string("هفت"));
                                },
                                "0"},
                      WriteCase{"optionKey",
                                {.name = "size",
                                 .kind = Kind::option,
                                 .options = {{{"s", "کوچک"}, {"m", "متوسط"}, {"m2", "متوسط"}}}},
                                [](app::NewRegisterVC& s) {
                                    // The row works with labels while the field stores keys. Two
                                    // keys share this label, and the first in the list wins: "m",
                                    // not "m2". The row is taken by position, since option rows
                                    // have no tag.
                                    s.form()->allRows().front()->setBaseValue(std::string("متوسط"));
                                },
                                "m"},
                      WriteCase{"password",
                                {.name = "secret", .kind = Kind::password, .value = "server"},
                                [](app::NewRegisterVC& s) {
                                    // The field must keep its server value after a password was
                                    // typed. The check on the row lets the case hold whether or
                                    // not this mode builds one.
                                    if (auto row = s.form()->rowBy("secret"))
                                        row->setBaseValue(std::string("hunter2"));
                                },
                                "server"}),
    [](const auto& info) { return std::string(info.param.name); });

// A field without an option list still builds a row. The server's value is shown as it is and not
// dropped for being outside the choices.
TEST(NewRegisterVCRowsTest, OptionRow_ShowsTheServersValueEvenWhenNotAChoice) {
    FormStage stage;
    auto form = openRegister(stage, {field({.name = "size", .kind = Kind::option, .value = "بزرگ"})});
    auto row = std::dynamic_pointer_cast<kit::PickerInlineRow>(form->form()->allRows().front());
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->options().empty()) << "no option list gives no choices";
    EXPECT_EQ(row->value(), "بزرگ");
}

TEST(NewRegisterVCRowsTest, RegisterMode_Changes_LeaveTheFieldListAbsent) {
    FormStage stage;
    auto form = openRegister(stage, {field({.name = "first_name"})});
    form->form()->rowBy("first_name")->setBaseValue(std::string("سارا"));
    // Writing back belongs to the lottery mode, where the screen was given its own list. In
    // registration a change must not create one as a side effect.
    EXPECT_FALSE(form->customfieds);
}

}  // namespace
