/*
 * Turns the chosen language column and the theme colours into closures and stores them under
 * string keys on the appearance proxies. A caller takes the column from columnForCustomer and
 * hands it to the setters that deal with faces; the colour setters mostly start from the
 * navigation-bar colour. The closures hold values worked out when the setter ran, so a change of
 * language, palette or settings shows only after the setters run again. The status bar is the
 * exception to the proxies: its style goes straight to the application.
 */
#include "shell/ShellAppearance.h"

#include "core/GlobalVariables.h"
#include "ui/CustomerLanguage.h"
#include "ui/UIColorExt.h"
#include "ui/UIFontExt.h"
#include "ui/UILabelExt.h"
#include "uikit/HexColor.h"
#include "uikit/UIAppearance.h"
#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIControl.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarItem.h"

namespace app::ShellAppearance {

namespace {

constexpr const char* kAlertPresenter = "AlertSheetController";
constexpr const char* kFontKey = "font";
constexpr const char* kRegularKey = "substituteMyFontName";
constexpr const char* kBoldKey = "substituteFontNameBold";
constexpr const char* kTitleKey = "substituteFontNameTitle";
constexpr const char* kBarTintKey = "barTintColor";
constexpr const char* kTitleAttributesKey = "titleTextAttributes";
constexpr const char* kNormalTitleAttributesKey = "titleTextAttributes.normal";
constexpr const char* kBackgroundKey = "backgroundColor";
constexpr const char* kTintKey = "tintColor";
constexpr const char* kSemanticKey = "semanticContentAttribute";

// The values follow the field order of Faces. Several neighbours share a type, so reordering the
// struct would still compile and silently swap faces. Here the navigation title and bar buttons
// use size 11 and tab items 8; the English column uses 13, 13 and 8.
constexpr Faces kPersian{
    "IRANSans", "IRANSans-bold", "Far.Alphabet", "IRANSans-bold", 11, "IRANSans", 11, "IRANSans-bold", 8};
constexpr Faces kEnglish{
    "Helvetica", "Helvetica-bold", "Helvetica", "Helvetica-bold", 13, "Helvetica", 13, "Helvetica", 8};

// A face the bundle lacks shows the platform's default face at the same size.
kit::UIFont font(std::string_view name, kit::CGFloat size) {
    return kit::UIFont::named(name, size).value_or(kit::UIFont::defaultFont(size));
}

kit::UIColor navigationBarColor() {
    return UIColorExt::color(UIColorExt::my::navigtionbar);
}

template <class Item>
void setNormalTitleFont(const kit::UIFont& face) {
    // Bar buttons and tab items use the same key without clashing, because each Item type has its
    // own proxy. The face is captured by copy since the closure outlives this call.
    kit::appearance<Item>().set(kNormalTitleAttributesKey, [face](Item& item) {
        item.setTitleTextAttributes(kit::TextAttributes{.font = face}, kit::UIControlState::normal);
    });
}

}  // namespace

// Returns a reference to a constant that lives as long as the program, so callers may keep it.
const Faces& faces(FontColumn column) {
    return column == FontColumn::english ? kEnglish : kPersian;
}

FontColumn columnForCustomer() {
    return customerIsEnglish() ? FontColumn::english : FontColumn::persian;
}

bool navigationBarIsLight() {
    return UIColorExt::isLight(navigationBarColor());
}

void setAlertLabelFont() {
    // The font is worked out once, here, and not again for each label.
    const kit::UIFont small = UIFontExt::smallFont();
    kit::appearanceWhenContainedIn<kit::UILabel>(kAlertPresenter).set(kFontKey, [small](kit::UILabel& label) {
        label.setFont(small);
    });
}

// Gives labels all three names under separate keys, and which one counts depends on the label's
// own face. The captured names are views of string literals, so they stay valid for as long as the
// proxy keeps the closures.
void setLabelFaces(FontColumn column) {
    const Faces& f = faces(column);
    auto labels = kit::appearance<kit::UILabel>();
    labels.set(kRegularKey,
               [name = f.regular](kit::UILabel& label) { UILabelExt::setSubstituteMyFontName(label, name); });
    labels.set(kBoldKey,
               [name = f.bold](kit::UILabel& label) { UILabelExt::setSubstituteFontNameBold(label, name); });
    labels.set(kTitleKey, [name = f.title](kit::UILabel& label) {
        UILabelExt::setSubstituteFontNameTitle(label, name);
    });
}

void setStatusBarStyle() {
    kit::UIApplication::shared().setStatusBarStyle(
        navigationBarIsLight() ? kit::UIStatusBarStyle::defaultStyle : kit::UIStatusBarStyle::lightContent);
}

void setNavigationBarTint() {
    const kit::UIColor tint = navigationBarColor();
    kit::appearance<kit::UINavigationBar>().set(
        kBarTintKey, [tint](kit::UINavigationBar& bar) { bar.setBarTintColor(tint); });
}

void setNavigationBarTitle(FontColumn column) {
    const Faces& f = faces(column);
    // The colour is read from the settings now, so this has to run after the settings hold the
    // wanted APPSecondColor.
    const kit::TextAttributes attributes{
        .font = font(f.navigationTitle, f.navigationTitleSize),
        .foregroundColor = kit::HexColor::color(GlobalVariables::shared().ShopSetting.APPSecondColor),
    };
    kit::appearance<kit::UINavigationBar>().set(kTitleAttributesKey, [attributes](kit::UINavigationBar& bar) {
        bar.setTitleTextAttributes(attributes);
    });
}

void setBarButtonFont(FontColumn column) {
    const Faces& f = faces(column);
    setNormalTitleFont<kit::UIBarButtonItem>(font(f.barButton, f.barButtonSize));
}

void setTabBarBackground() {
    kit::appearance<kit::UITabBar>().set(
        kBackgroundKey, [](kit::UITabBar& bar) { bar.setBackgroundColor(kit::UIColor::white()); });
}

void setTabBarTint() {
    // The tab bar's background is white, on which a light navigation-bar colour would hardly show
    // as a tint; the second colour takes its place then.
    const kit::UIColor tint =
        navigationBarIsLight() ? UIColorExt::color(UIColorExt::my::secondColor) : navigationBarColor();
    kit::appearance<kit::UITabBar>().set(kTintKey, [tint](kit::UITabBar& bar) { bar.setTintColor(tint); });
}

void setTabItemFont(FontColumn column) {
    const Faces& f = faces(column);
    setNormalTitleFont<kit::UITabBarItem>(font(f.tabItem, f.tabItemSize));
}

// Registered for UIView itself and not for one kind of bar, so it reaches much further than the
// other setters.
void setSemanticContentAttribute(kit::UISemanticContentAttribute attribute) {
    kit::appearance<kit::UIView>().set(
        kSemanticKey, [attribute](kit::UIView& view) { view.setSemanticContentAttribute(attribute); });
}

}  // namespace app::ShellAppearance
