// The note to the seller: the placeholder, the keyboard toolbar and what save puts into the cart.
#include <gtest/gtest.h>

#include <string>

#include "CheckoutTestSupport.h"
#include "checkout/OrderNoteViewController.h"
#include "ui/UIColorExt.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIToolbar.h"

namespace app {
namespace {

using checkouttest::CheckoutFixture;

// Opens the note screen over another one, plays the text view's editing calls by hand, and leaves
// by the save button or by going back. The note lives in the shared cart, and only save writes it
// there. The placeholder is real text in the view, told apart from a note by its wording, so the
// tests follow text and colour together.
class OrderNoteViewControllerTest : public ::testing::Test {
  protected:
    // The note pushed over a screen, as the cart screen's segue pushes it.
    std::shared_ptr<OrderNoteViewController> open() {
        // The note needs a screen beneath it; as the root of the stack it would have nothing to go
        // back to when saved.
        fixture.show<kit::UIViewController>("IOSTestVC");
        auto note = kit::UIStoryboard("Main").instantiateViewController<OrderNoteViewController>(
            "OrderNoteViewController");
        fixture.stage.navigation->pushViewController(note, false);
        kit::RunLoop::main().runUntilIdle();
        return note;
    }

    CheckoutFixture fixture;
};

// Save replaces the earlier note, even with nothing. Text equal to the placeholder is stored as an
// empty note, while blanks and line breaks are kept as typed, without trimming.
TEST_F(OrderNoteViewControllerTest, Save_ByWhatWasTyped_StoresTheNoteAndGoesBack) {
    const struct {
        const char* name;
        bool edit;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"nothing typed", false, "", ""},
        {"a note", true, "لطفا بعد از ساعت ۵ عصر تحویل دهید", "لطفا بعد از ساعت ۵ عصر تحویل دهید"},
        {"the placeholder itself", true, OrderNoteViewController::kPlaceholder, ""},
        {"only spaces and a line break", true, "  \n ", "  \n "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier note is put in before each row, so an empty result proves that save overwrote
        // it.
        ShoppingCart::shared().commentForShopper = "یادداشت قبلی";
        auto note = open();
        auto text = note->txt_orderMessage.lock();
        EXPECT_EQ(text->text(), OrderNoteViewController::kPlaceholder) << "a saved note is not shown again";
        EXPECT_EQ(text->textColor(), kit::UIColor::lightGray());
        if (c.edit) {
            // Beginning to edit takes the placeholder away and turns the text black; it has to
            // come before setText, as it would when a shopper types.
            note->textViewDidBeginEditing(text);
            EXPECT_EQ(text->text(), "");
            EXPECT_EQ(text->textColor(), kit::UIColor::black());
            text->setText(std::string(c.typed));
        }
        ASSERT_EQ(note->btn_save.lock()->simulateTap(), std::nullopt);
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(ShoppingCart::shared().commentForShopper, c.stored);
        EXPECT_NE(fixture.stage.navigation->topViewController(), note);
    }
}

// Ending with an empty field brings the grey placeholder back. Leaving by the back road then
// writes nothing, so the earlier note survives.
TEST_F(OrderNoteViewControllerTest, Editing_EmptiedText_BringsThePlaceholderBack_AndBackKeepsTheNote) {
    ShoppingCart::shared().commentForShopper = "یادداشت قبلی";
    auto note = open();
    auto text = note->txt_orderMessage.lock();
    note->textViewDidBeginEditing(text);
    note->textViewDidEndEditing(text);
    EXPECT_EQ(text->text(), OrderNoteViewController::kPlaceholder);
    EXPECT_EQ(text->textColor(), kit::UIColor::lightGray());
    auto toolbar = std::dynamic_pointer_cast<kit::UIToolbar>(text->inputAccessoryView());
    ASSERT_TRUE(toolbar);
    // Has to end the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(toolbar->items().size(), 1u);
    const auto close = toolbar->items().front();
    EXPECT_EQ(close->title(), "بستن کیبورد");
    EXPECT_EQ(close->style(), kit::UIBarButtonItemStyle::done);
    EXPECT_EQ(close->tintColor(), UIColorExt::color(UIColorExt::my::blue));
    // The field must really be editing first, or the check after the tap would pass without the
    // button doing anything.
    ASSERT_TRUE(text->becomeFirstResponder());
    ASSERT_EQ(close->simulateTap(), std::nullopt);
    EXPECT_FALSE(text->isEditing()) << "the toolbar's button puts the keyboard away";
    fixture.stage.navigation->popViewController(false);
    EXPECT_EQ(ShoppingCart::shared().commentForShopper, "یادداشت قبلی");
}

}  // namespace
}  // namespace app
