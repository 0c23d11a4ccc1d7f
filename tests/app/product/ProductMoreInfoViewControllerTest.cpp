// The attribute table, bound from a recorded product with every shape of attribute.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "../strips/StripTestSupport.h"
#include "product/ProductMoreInfoViewController.h"
#include "support/FixtureFile.h"
#include "ui/UIFontExt.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIView.h"

namespace app {
namespace {

// show() puts a product on a screen inside a stage, and the tests then question the screen and its
// table. The product is shared with the screen, so a test that keeps its pointer can change the
// record under it.
class ProductMoreInfoViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { striptest::resetStrips(); }
    // The stage is emptied before the platform is reset, so that what it holds is let go while the
    // platform's state still stands.
    void TearDown() override {
        stage_ = {};
        kit::testing::resetPlatform();
    }

    // The product is handed over before the stage is built around the screen, because the screen
    // reads it when it appears. A null product is allowed. A further call replaces both the screen
    // and the stage.
    std::shared_ptr<ProductMoreInfoViewController> show(std::shared_ptr<ProductsModel> product) {
        screen_ = kit::UIStoryboard("Main").instantiateViewController<ProductMoreInfoViewController>(
            "ProductMoreInfoViewController");
        screen_->product = std::move(product);
        stage_ = striptest::Stage::around(screen_);
        return screen_;
    }
    // Reads the fixture anew on each call, so a test may alter its product without affecting
    // another one.
    static std::shared_ptr<ProductsModel> recorded() {
        return std::make_shared<ProductsModel>(support::fixture("products-attributes.json"));
    }
    std::shared_ptr<kit::UITableView> table() const { return screen_->tableView.lock(); }

    std::shared_ptr<ProductMoreInfoViewController> screen_;
    striptest::Stage stage_;
};

// Options are joined with " , ", so S, M and L read "S , M , L". The last two attributes differ:
// one has a text that is empty and still gets the font and alignment, while the other has none and
// its cell is left unstyled.
TEST_F(ProductMoreInfoViewControllerTest, Rows_EachAttribute_OneSectionHeadedByItsNameWithItsOptions) {
    const struct {
        const char* header;
        std::optional<std::string> text;  // none: a bare cell, not styled
    } cases[] = {
        {"رنگ", "فیروزه‌ای , زرشکی"},
        {"سایز", "S , M , L"},
        {"جنس", "پنبه ۱۰۰٪"},
        {"کشور سازنده", ""},
        {"گارانتی", std::nullopt},
    };
    show(recorded());
    auto shown = table();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->numberOfSections(), static_cast<int>(std::size(cases)));
    for (int section = 0; section < static_cast<int>(std::size(cases)); ++section) {
        const auto& c = cases[section];
        SCOPED_TRACE(c.header);
        EXPECT_EQ(shown->numberOfRows(section), 1);
        EXPECT_EQ(screen_->titleForHeader(shown, section), std::optional<std::string>(c.header));
        auto cell = shown->cellForRow(kit::IndexPath::forRow(0, section));
        ASSERT_TRUE(cell);
        // Without an identifier a cell is not put up for reuse, so the styling of one section
        // cannot turn up in a bare cell of another.
        EXPECT_FALSE(cell->reuseIdentifier().has_value());
        auto label = cell->textLabel();
        if (c.text) {
            EXPECT_EQ(label->text().value_or("<none>"), *c.text);
            EXPECT_EQ(label->textAlignment(), kit::NSTextAlignment::right);
            EXPECT_EQ(label->font(), UIFontExt::mediumFont());
        } else {
            // A bare cell may have no text or an empty one; the alignment and font below are what
            // set it apart from a styled empty cell.
            EXPECT_FALSE(label->text().has_value() && !label->text()->empty());
            EXPECT_NE(label->textAlignment(), kit::NSTextAlignment::right);
            EXPECT_NE(label->font(), UIFontExt::mediumFont());
        }
    }
}

// The second half changes the product the screen already holds and calls viewWillAppear by hand.
// The new title and the drop from five sections to four show that both are read again on each
// appearance and not kept from the first.
TEST_F(ProductMoreInfoViewControllerTest, Appear_EveryTime_SetsTheTitleAndForcesRightToLeft) {
    auto product = recorded();
    show(product);
    EXPECT_EQ(screen_->navigationItem()->title(),
              std::optional<std::string>("تی‌شرت نخی طرح اسلیمی"));
    EXPECT_EQ(table()->semanticContentAttribute(), kit::UISemanticContentAttribute::forceRightToLeft);
    EXPECT_EQ(table()->dataSource().get(), static_cast<kit::UITableViewDataSource*>(screen_.get()));

    product->title = "تی‌شرت نخی (حراج)";
    product->attributes->pop_back();
    screen_->viewWillAppear(false);
    EXPECT_EQ(screen_->navigationItem()->title(),
              std::optional<std::string>("تی‌شرت نخی (حراج)"));
    EXPECT_EQ(table()->numberOfSections(), 4) << "each appearance reloads the table";
}

TEST_F(ProductMoreInfoViewControllerTest, MissingRecords_GiveAnEmptyTableAndTitle) {
    // The product stays and only its list is taken away, so this case should lose its sections but
    // keep its title.
    auto noList = recorded();
    noList->attributes.reset();
    const struct {
        const char* name;
        std::shared_ptr<ProductsModel> product;
        std::string title;
    } cases[] = {
        {"no attributes", noList, "تی‌شرت نخی طرح اسلیمی"},
        {"no product", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.product);
        EXPECT_EQ(table()->numberOfSections(), 0);
        EXPECT_EQ(screen_->navigationItem()->title(), std::optional<std::string>(c.title));
        // Section 0 does not exist in either case, so asking for its header must give nothing
        // instead of reaching into a missing list.
        EXPECT_FALSE(screen_->titleForHeader(table(), 0).has_value());
    }
}

}  // namespace
}  // namespace app
