/*
 * Checks the names under which controls can be addressed: buttons, text fields and bar items are
 * built with some of their naming parts present, and the name worked out for them is compared with
 * the expected one. In the tables a part is left out to show which one comes next in line. The
 * last test takes plain names and checks which of them count as closing a screen.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "host/ControlName.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"

namespace {

using kit::ControlName::of;

// Passing nullopt gives a button without a title, which the table keeps apart from a blank one.
std::shared_ptr<kit::UIButton> button(std::optional<std::string> title) {
    auto made = kit::make<kit::UIButton>(kit::UIButtonType::system);
    made->setTitle(std::move(title), 0);
    return made;
}

TEST(ControlNameTest, Of_TakesTheFirstNameAPersonCanType) {
    kit::testing::resetPlatform();
    auto target = kit::make<kit::Object>();
    struct Case {
        const char* name;
        std::optional<std::string> title;
        std::optional<std::string> label;
        std::optional<std::string> outlet;
        std::string image;
        std::string action;
        std::string expected;
    };
    // The order is title, label, outlet, image, action. A title counts only if it can be typed:
    // U+E0AE lies in the private use area and U+2715 is a symbol, so both are passed over, while
    // "+" is kept. A title of one space counts as none.
    const Case cases[] = {
        {"title", "ثبت نظر", "send", "btn_add", "", "add:", "ثبت نظر"},
        {"icon glyph title: the label", "\uE0AE", "افزودن", "btn_add", "", "", "افزودن"},
        {"sign title: the outlet", "\u2715", std::nullopt, "btn_close", "", "", "btn_close"},
        {"no title: the image", std::nullopt, std::nullopt, std::nullopt, "ic_share", "share:", "ic_share"},
        {"nothing else: the action, without its colon", std::nullopt, std::nullopt, std::nullopt, "",
         "btn_increaseWithSender:", "btn_increaseWithSender"},
        {"ASCII signs are typed", "+", std::nullopt, std::nullopt, "", "", "+"},
        {"nothing at all", " ", std::nullopt, std::nullopt, "", "", ""},
    };
    for (const auto& c : cases) {
        auto shown = button(c.title);
        shown->setAccessibilityLabel(c.label);
        shown->setAccessibilityIdentifier(c.outlet);
        // An empty string in the row means that no image is set at all, not an image with an empty
        // name; the action below is treated the same way.
        if (!c.image.empty())
            shown->setImage(std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = c.image}), 0);
        if (!c.action.empty()) shown->addTarget(target, c.action, kit::UIControlEvents::touchUpInside);
        EXPECT_EQ(of(*shown), c.expected) << c.name;
    }
}

// A field has no title: its label, its outlet, those of the search bar it sits in, then its placeholder.
TEST(ControlNameTest, Of_Field_TakesLabelOutletItsBarsNamesThenPlaceholder) {
    kit::testing::resetPlatform();
    struct Case {
        const char* name;
        std::optional<std::string> label;
        std::optional<std::string> outlet;
        // Three states matter: nullopt puts the field in no bar, an empty string in a bar without
        // an identifier, and other text in a bar with that identifier.
        std::optional<std::string> barOutlet;  // in a search bar with this outlet, when set
        std::optional<std::string> placeholder;
        std::string expected;
    };
    const Case cases[] = {
        {"label first", "جستجو", "txt_search", "searchController", "نام", "جستجو"},
        {"then its outlet", std::nullopt, "txt_couponCode", "searchController", "کد تخفیف", "txt_couponCode"},
        {"then its bar's outlet", std::nullopt, std::nullopt, "searchController", "جستجو",
         "searchController"},
        {"then the placeholder", std::nullopt, std::nullopt, std::nullopt, "رمز عبور", "رمز عبور"},
        {"a bar without names: the placeholder", std::nullopt, std::nullopt, "", "جستجو", "جستجو"},
        {"nothing at all", std::nullopt, std::nullopt, "", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        std::shared_ptr<kit::UITextField> field;
        // Declared outside the branch so that the bar is still alive when of() looks for its names
        // through the field.
        std::shared_ptr<kit::UISearchBar> bar;
        if (c.barOutlet) {
            bar = kit::make<kit::UISearchBar>();
            if (!c.barOutlet->empty()) bar->setAccessibilityIdentifier(c.barOutlet);
            // Set on the bar, not on the field: the row for a bar without names expects this text
            // as the name of the bar's inner field.
            bar->setPlaceholder(c.placeholder);
            field = bar->searchField();
        } else {
            field = kit::make<kit::UITextField>();
            field->setPlaceholder(c.placeholder);
        }
        field->setAccessibilityLabel(c.label);
        field->setAccessibilityIdentifier(c.outlet);
        EXPECT_EQ(of(*field), c.expected) << c.name;
    }
}

TEST(ControlNameTest, OfBarItem_GlyphTitleFallsBackToTheAction) {
    kit::testing::resetPlatform();
    // The title is a private use glyph again and the item has neither target nor other names, so
    // only the action is left to name it.
    kit::UIBarButtonItem item(std::optional<std::string>("\uE0AE"), kit::UIBarButtonItemStyle::done, nullptr,
                              std::optional<std::string>("AddNewComment"));
    EXPECT_EQ(kit::ControlName::ofBarItem(item, nullptr), "AddNewComment");
}

TEST(ControlNameTest, Closes_KnowsCloseAndCancelNames) {
    // The match ignores case and accepts the word inside a longer name, as in "CloseMe" and
    // "cancel-icon".
    for (const char* name : {"Cancel", "انصراف", "بستن", "CloseMe", "btn_close", "cancel-icon"})
        EXPECT_TRUE(kit::ControlName::closes(name)) << name;
    // "لغو سفارش" means cancelling an order, which acts on the order and does not close a screen,
    // so it must not match. An empty name does not match either.
    for (const char* name : {"ثبت نظر", "لغو سفارش", "RightBarClick", ""})
        EXPECT_FALSE(kit::ControlName::closes(name)) << name;
}

}  // namespace
