/*
 * Checks how the registration form turns a shop's field list into rows for its register, checkout
 * and lottery modes. The tests put fields, provinces and customer values into the shared shop and
 * customer, then open the screen, which builds its form from them; settings made on the screen
 * itself go into the callback passed to open. Results are read back as row tags, row kinds, values
 * and cell texts. Several tests are tables of cases, with a separate stage for each.
 */
#include <gtest/gtest.h>

#include "FormStage.h"
#include "forms/CustomMapRow.h"
#include "forms/NewRegisterVC.h"
#include "support/FixtureFile.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "uikit/UIImageView.h"

namespace {

using formtest::field;
using formtest::FormStage;
using Kind = app::CustomFieldsEnum;
using Mode = app::NewRegisterVC::RegisterPageTypeEnum;

// One field of each kind the mode tests need. Row tags repeat these names and keep this order; the
// username is a mobile field, and the password field is the one the two switches act on.
std::vector<app::CustomFieldModel> registerFields() {
    return {field({.name = "first_name"}), field({.name = "last_name"}),
            field({.name = "email", .kind = Kind::email}),
            field({.name = "password", .kind = Kind::password}),
            field({.name = "username", .kind = Kind::mobile})};
}

// One screen setup and the tags it must produce, in order. An empty referer stands for a customer
// who has none yet, which is what brings in row_referer.
struct BuildCase {
    const char* name;
    Mode mode;
    bool edit;
    bool showPassword;
    bool showRepeat;
    std::string referer;
    std::vector<std::string> tags;
};

class NewRegisterVCBuildTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(NewRegisterVCBuildTest, Build_ByModeAndSwitches_MakesTheRowsInOrder) {
    FormStage stage;
    const auto& c = GetParam();
    // The form is built while the screen opens, so the shared shop and customer have to be filled
    // before the call to open.
    formtest::shop().custom_register_fields = registerFields();
    app::currentCustomer().referer = c.referer;
    auto form = stage.open([&](app::NewRegisterVC& screen) {
        screen.pageType = c.mode;
        screen.isEditOrNewUser = c.edit;
        screen.showPassword = c.showPassword;
        screen.showRepeatPassword = c.showRepeat;
        // The lottery mode is given its field list on the screen itself; the other modes take
        // theirs from the shop.
        if (c.mode == Mode::Lottery) screen.customfieds = registerFields();
    });
    EXPECT_EQ(stage.allTags(), c.tags);
}

// The cases show that "repassword" needs both switches: with the repeat alone neither password row
// appears, and with the password alone the repeat is missing. The referer row depends on the
// customer's referer and not on editing, as the lottery case has edit set and still gets
// row_referer.
INSTANTIATE_TEST_SUITE_P(
    Modes, NewRegisterVCBuildTest,
    ::testing::Values(BuildCase{"signUp",
                                Mode::Register,
                                false,
                                true,
                                true,
                                "",
                                {"first_name", "last_name", "email", "password", "repassword", "username",
                                 "row_referer"}},
                      BuildCase{"edit",
                                Mode::Register,
                                true,
                                false,
                                false,
                                "R1",
                                {"first_name", "last_name", "email", "username"}},
                      BuildCase{"repeatWithoutPassword",
                                Mode::Register,
                                false,
                                false,
                                true,
                                "R1",
                                {"first_name", "last_name", "email", "username"}},
                      BuildCase{"passwordWithoutRepeat",
                                Mode::Register,
                                false,
                                true,
                                false,
                                "R1",
                                {"first_name", "last_name", "email", "password", "username"}},
                      BuildCase{"lottery",
                                Mode::Lottery,
                                true,
                                false,
                                false,
                                "",
                                {"first_name", "last_name", "email", "username", "row_referer"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No field list is set for the modes tried here, so the form must cope with its absence and still
// give one section with header, footer and save button.
TEST(NewRegisterVCBuildTest, Build_NoFieldList_OnlyHeaderAndSaveButton) {
    for (const Mode mode : {Mode::Register, Mode::Checkout, Mode::Lottery}) {
        FormStage stage;
        auto form = stage.open([&](app::NewRegisterVC& screen) { screen.pageType = mode; });
        EXPECT_TRUE(form->form()->allRows().empty());
        ASSERT_EQ(form->form()->allSections().size(), 1u);
        auto section = form->form()->lastSection();
        EXPECT_EQ(section->headerHeight(), 200);
        EXPECT_EQ(section->footerHeight(), 40);
        auto button = stage.saveButton();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->title(kit::UIControlState::normal), "ذخیره و ادامه");
        // Confirms that the button has an action aimed at this very screen, so the form can be
        // sent even with no rows.
        EXPECT_TRUE(button->actions(form, kit::UIControlEvents::touchUpInside));
    }
}

TEST(NewRegisterVCBuildTest, Build_Section_HeaderImageOverWhiteAndTheSaveButtonsLook) {
    FormStage stage;
    auto form = stage.open();
    using app::UIColorExt::my;
    EXPECT_EQ(form->tableView()->backgroundColor(), std::optional(app::UIColorExt::color(my::white)));
    // The header has to be an image view with an image; the cast gives null otherwise, and the
    // assertion stops before the image is used.
    auto header = std::dynamic_pointer_cast<kit::UIImageView>(form->form()->lastSection()->headerView());
    ASSERT_TRUE(header && header->image());
    EXPECT_EQ(header->image()->name(), "user");
    // The width comes from the table and the height equals the section's header height of 200, so
    // the picture fills the header.
    EXPECT_EQ(header->frame().size, (kit::CGSize{form->tableView()->frame().width(), 200}));
    // Without clipping, a picture larger than its frame would be drawn over the rows below.
    EXPECT_TRUE(header->clipsToBounds());
    auto button = stage.saveButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame().size, (kit::CGSize{form->tableView()->frame().width(), 40}));
    EXPECT_EQ(button->backgroundColor(), std::optional(app::UIColorExt::color(my::navigtionbar)));
    EXPECT_EQ(button->tintColor(), kit::UIColor::white());
    EXPECT_EQ(button->titleColor(kit::UIControlState::normal), app::UIColorExt::color(my::blacklight));
    EXPECT_EQ(button->titleLabel()->font(), app::UIFontExt::mediumFont());
}

TEST(NewRegisterVCBuildTest, Build_CheckoutFields_HideCountryAndAddTheCityAndMapRows) {
    FormStage stage;
    formtest::shop().States = formtest::provinces();
    formtest::shop().custom_checkout_fields = std::vector<app::CustomFieldModel>{
        field({.name = "billing_first_name"}), field({.name = "billing_country", .visible = false}),
        field({.name = "billing_state", .kind = Kind::states}),
        field({.name = "billing_city", .kind = Kind::city})};
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    // A field marked not visible gets no row, so billing_country is missing. The single city field
    // gives three rows: a switch, a text row and a list. The address rows at the end come from the
    // checkout mode and not from the field list. These tags include rows that are hidden at the
    // moment.
    EXPECT_EQ(stage.allTags(), (std::vector<std::string>{
                                   "billing_first_name", "billing_state", "city_showTextBox", "billing_city",
                                   "billing_city_dropdown", "-", "row_addressBannerIsShowing",
                                   "row_userAddressBanner", "row_userAddress"}));
}

TEST(NewRegisterVCBuildTest, Build_Direction_FollowsTheCustomersLanguage) {
    struct Case {
        const char* language;
        kit::UISemanticContentAttribute semantic;
        kit::NSTextAlignment alignment;
    };
    // An empty language is treated like "fa": right to left with right alignment. English leaves
    // the direction unspecified and aligns to the left.
    for (const auto& c :
         {Case{"en", kit::UISemanticContentAttribute::unspecified, kit::NSTextAlignment::left},
          Case{"fa", kit::UISemanticContentAttribute::forceRightToLeft, kit::NSTextAlignment::right},
          Case{"", kit::UISemanticContentAttribute::forceRightToLeft, kit::NSTextAlignment::right}}) {
        // A new stage for each language, because the direction is decided when the form is built.
        FormStage stage;
        formtest::shop().custom_register_fields = registerFields();
        app::currentCustomer().default_language = c.language;
        auto form = stage.open();
        EXPECT_EQ(form->tableView()->semanticContentAttribute(), c.semantic) << c.language;
        EXPECT_EQ(form->defaultAlignment, c.alignment) << c.language;
    }
}

TEST(NewRegisterVCBuildTest, Build_Edit_FillsTheCustomersValues) {
    FormStage stage;
    formtest::shop().custom_register_fields = registerFields();
    auto& customer = app::currentCustomer();
    customer.first_name = "سارا";
    customer.last_name = "رضایی";
    customer.email = "sara@example.com";
    customer.username = "09121234567";
    // The edit switch is what makes the build copy the customer's values into the rows.
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.isEditOrNewUser = true; });
    for (const auto& [tag, expected] :
         std::vector<std::pair<std::string, std::string>>{{"first_name", "سارا"},
                                                          {"last_name", "رضایی"},
                                                          {"email", "sara@example.com"},
                                                          {"username", "09121234567"}}) {
        auto value = form->form()->rowBy(tag)->baseValue();
        // Checked before the cast, since std::any_cast throws on an empty value and would end the
        // test without naming the tag.
        ASSERT_TRUE(value.has_value()) << tag;
        EXPECT_EQ(std::any_cast<std::string>(value), expected) << tag;
    }
}

TEST(NewRegisterVCBuildTest, Build_NewCustomer_FillsNothing) {
    FormStage stage;
    formtest::shop().custom_register_fields = registerFields();
    // The customer does have a first name, so the empty row shows that a form not opened for
    // editing leaves such values alone.
    app::currentCustomer().first_name = "سارا";
    auto form = stage.open();
    EXPECT_FALSE(form->form()->rowBy("first_name")->hasValue());
}

// A saved province code and city, with what the province row, the switch and the city list must
// then hold.
struct BillingCase {
    const char* name;
    std::string savedState;
    std::string savedCity;
    std::string province;
    // False means the city is picked from the list, true that it is typed because the province has
    // none, and nullopt that the switch gets no value at all.
    std::optional<bool> flag;
    std::string listCity;
};

class NewRegisterVCBillingTest : public ::testing::TestWithParam<BillingCase> {};

TEST_P(NewRegisterVCBillingTest, Build_SavedProvinceAndCity_ChoosesTheRowsValues) {
    FormStage stage;
    const auto& c = GetParam();
    formtest::shop().States = formtest::provinces();
    formtest::shop().custom_checkout_fields =
        std::vector<app::CustomFieldModel>{field({.name = "billing_state", .kind = Kind::states}),
                                           field({.name = "billing_city", .kind = Kind::city}),
                                           field({.name = "billing_phone", .kind = Kind::mobile})};
    auto& billing = *app::currentCustomer().billing_address;
    billing.state = c.savedState;
    billing.city = c.savedCity;
    billing.phone = "0912";
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    auto province = form->form()->rowBy<kit::PickerInlineRow>("billing_state");
    EXPECT_EQ(province->value().value_or("<none>"), c.province);
    EXPECT_EQ(form->form()->rowBy<kit::SwitchRow>("city_showTextBox")->value(), c.flag);
    auto list = form->form()->rowBy<kit::PickerInlineRow>("billing_city_dropdown");
    // Here a missing value and an empty string count as the same, unlike in the province check
    // above.
    EXPECT_EQ(list->value().value_or(""), c.listCity);
    // The text row keeps the saved city in each case, even where the list shows another: "کرج"
    // stays in the text row while the list holds "تهران".
    EXPECT_EQ(std::any_cast<std::string>(form->form()->rowBy("billing_city")->baseValue()), c.savedCity);
    EXPECT_EQ(std::any_cast<std::string>(form->form()->rowBy("billing_phone")->baseValue()), "0912");
}

// The province's fill reloads the table, so the rows filled after it already have their cells: those show
// the saved values too, not an empty field.
TEST(NewRegisterVCBillingCellsTest, Build_RowsFilledAfterTheProvince_ShowTheirValuesInTheirCells) {
    FormStage stage;
    formtest::shop().States = formtest::provinces();
    // The order matters: the company is filled before the province, the postcode and phone after
    // it, so the test covers rows on both sides of the table reload.
    formtest::shop().custom_checkout_fields = std::vector<app::CustomFieldModel>{
        field({.name = "billing_company"}), field({.name = "billing_state", .kind = Kind::states}),
        field({.name = "billing_postcode", .kind = Kind::zipcode}),
        field({.name = "billing_phone", .kind = Kind::mobile})};
    auto& billing = *app::currentCustomer().billing_address;
    billing.state = "TE";
    billing.company = "نشر بهار";
    billing.postcode = "1234567890";
    billing.phone = "09120000000";
    auto form = stage.open([](app::NewRegisterVC& screen) { screen.pageType = Mode::Checkout; });
    const std::pair<std::shared_ptr<kit::BaseRow>, std::string> shown[] = {
        {form->form()->rowBy("billing_company"), "نشر بهار"},
        {form->form()->rowBy("billing_postcode"), "1234567890"},
        {form->form()->rowBy("billing_phone"), "09120000000"}};
    for (const auto& [row, expected] : shown) {
        ASSERT_TRUE(row);
        SCOPED_TRACE(row->tag().value_or(""));
        // Asked before the cell is fetched, to make sure the row already had one and the text
        // below comes from a cell that is on screen.
        ASSERT_TRUE(row->hasCell()) << "on screen";
        auto cell = std::dynamic_pointer_cast<kit::TextCell>(row->baseCell());
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->textField()->text(), expected);
    }
}

// A saved city missing from the province's list falls back to "تهران", and so does an empty
// province code. A province without cities turns the switch on and leaves the list empty. An
// unknown code empties the province and sets neither switch nor list.
INSTANTIATE_TEST_SUITE_P(
    Saved, NewRegisterVCBillingTest,
    ::testing::Values(BillingCase{"savedCityListed", "TE", "ری", "تهران", false, "ری"},
                      BillingCase{"savedCityNotListed", "TE", "کرج", "تهران", false, "تهران"},
                      BillingCase{"provinceWithoutCities", "QM", "قم", "قم", true, ""},
                      BillingCase{"unknownProvince", "XX", "کرج", "", std::nullopt, ""},
                      BillingCase{"noSavedProvince", "", "کرج", "تهران", false, "تهران"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The two lists run in parallel: the kind at each position belongs to the tag at the same
// position, so a new row needs an entry in both.
struct FixtureCase {
    const char* name;
    Mode mode;
    std::vector<std::string> shown;
    std::vector<std::string> kinds;
};

class NewRegisterVCFixtureTest : public ::testing::TestWithParam<FixtureCase> {};

// The row kinds by class name, so a kind that changes shows in the table.
std::vector<std::string> rowKinds(const app::NewRegisterVC& form) {
    // Read from rows(), whose entries line up with the shown tags, so hidden rows such as the
    // city's text row are not listed.
    std::vector<std::string> kinds;
    for (const auto& row : form.form()->rows()) kinds.push_back(row->className());
    return kinds;
}

TEST_P(NewRegisterVCFixtureTest, Build_FromTheShopsFieldList_ShowsOneRowKindPerField) {
    FormStage stage;
    const auto& c = GetParam();
    // One file serves both modes: the registration fields sit under "register", the checkout
    // fields one level deeper under "checkout" and "billing".
    const kit::JSON fields = support::fixture("custom_fields-every-kind.json");
    formtest::shop().custom_register_fields = app::CustomFieldModel::arrayFrom(fields["register"]);
    formtest::shop().custom_checkout_fields = app::CustomFieldModel::arrayFrom(fields["checkout"]["billing"]);
    formtest::shop().States = formtest::provinces();
    auto form = stage.open([&](app::NewRegisterVC& screen) {
        screen.pageType = c.mode;
        screen.showPassword = true;
        screen.showRepeatPassword = true;
    });
    EXPECT_EQ(stage.shownTags(), c.shown);
    EXPECT_EQ(rowKinds(*form), c.kinds);
}

// The tag "-" does not identify a row by itself: it is a PickerInlineRow in the registration list
// and a ButtonRow at checkout. The checkout list shows billing_city_dropdown but neither the city
// switch nor its text row, which are hidden here.
INSTANTIATE_TEST_SUITE_P(
    Modes, NewRegisterVCFixtureTest,
    ::testing::Values(
        FixtureCase{
            "register",
            Mode::Register,
            {"first_name", "email", "password", "repassword", "username", "-", "row_referer"},
            {"TextRow", "EmailRow", "PasswordRow", "PasswordRow", "PhoneRow", "PickerInlineRow", "TextRow"}},
        FixtureCase{"checkout",
                    Mode::Checkout,
                    {"billing_first_name", "billing_state", "billing_city_dropdown", "billing_address_1",
                     "billing_address_2", "billing_postcode", "billing_phone", "billing_email", "-",
                     "row_userAddressBanner"},
                    {"TextRow", "PickerInlineRow", "PickerInlineRow", "TextAreaRow", "TextAreaRow",
                     "ZipCodeRow", "PhoneRow", "EmailRow", "ButtonRow", "CustomImageRow"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(NewRegisterVCRebuildTest, Build_RunAgain_RebuildsFromScratch) {
    FormStage stage;
    formtest::shop().States = formtest::provinces();
    formtest::shop().custom_register_fields =
        std::vector<app::CustomFieldModel>{field({.name = "billing_state", .kind = Kind::states}),
                                           field({.name = "billing_city", .kind = Kind::city})};
    // With a referer set, no row_referer is added, so the expected list after the second build is
    // just the new field.
    app::currentCustomer().referer = "R1";
    auto form = stage.open();
    formtest::shop().custom_register_fields =
        std::vector<app::CustomFieldModel>{field({.name = "first_name"})};
    // Builds a second time on the same screen after the shop's fields have changed. The state row
    // and the rows made for the city must all be gone, or their tags would still stand before
    // "first_name".
    form->GetCreateOption();
    EXPECT_EQ(stage.allTags(), (std::vector<std::string>{"first_name"}));
}

}  // namespace
