// The row binder's own rule for tap recognisers: a grid image gets a new one by the screen's rule, a banner
// image also when its list of them is empty; either way the mark names the row and slot again.
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "home/BannerTableCell.h"
#include "home/GridTableCell.h"
#include "home/RowBinder.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIViewController.h"

namespace {

using app::RowBinder;

// Picks which of the binder's two calls fills the single row.
enum class Row { grid, banner };

// Builds a full look in which only the grid's recogniser rule varies, so a difference between
// cases can come from nothing else. Designated initialisers must stay in the order in which the
// fields are declared.
RowBinder::Look lookWith(RowBinder::Recognizer recognizer) {
    return {.button = {.background = app::UIColorExt::my::white,
                       .radius = 5,
                       .foreground = app::UIColorExt::my::navigtionbar,
                       .postIcon = RowBinder::PostIcon::list},
            .grid = {.contentMode = kit::UIViewContentMode::scaleToFill,
                     .border = std::nullopt,
                     .recognizer = recognizer},
            .imageFit = RowBinder::ImageFit::keepRow,
            .productStripEnd = RowBinder::StripEnd::keep,
            .sliderTag = RowBinder::SliderTag::none,
            .lotteryEstimate = std::nullopt};
}

// One row of one kind, bound through the binder, in a table that reuses its cell on every reload.
class OneRowScreen : public kit::UIViewController, public kit::UITableViewDataSource {
  public:
    OneRowScreen(Row row, RowBinder::Recognizer recognizer) : binder(lookWith(recognizer)), row_(row) {}

    // Public because the test reads the marks that binding leaves here.
    RowBinder binder;

    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return 1; }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& table,
                                                     const kit::IndexPath&) override {
        // Both calls bind row 0 from the same banner record. The grid gets the whole list by
        // pointer, the banner row gets its one entry.
        if (row_ == Row::grid) return binder.grid(*this, table, 0, &banners_);
        return binder.banner(*this, table, 0, banners_[0], {});
    }

  private:
    Row row_;
    app::HomeBanners banners_{std::make_shared<app::BannerModel>()};
};

// Gives the image that carries the tap: the first one of a grid, the only one of a banner. Any
// other cell, or null, gives null, which the test's assertion catches.
std::shared_ptr<kit::UIImageView> tappableImage(const std::shared_ptr<kit::UITableViewCell>& cell) {
    if (auto grid = std::dynamic_pointer_cast<app::GridTableCell>(cell)) return grid->img_first.lock();
    if (auto banner = std::dynamic_pointer_cast<app::BannerTableCell>(cell)) return banner->img_banner.lock();
    return nullptr;
}

// Each case binds once, takes the recogniser away, and binds the same cell again. After the
// removal the list is present but empty, which is the state where the two rules differ: whenAbsent
// adds nothing and leaves 0, whenAbsentOrEmpty adds one. The banner gets one even under
// whenAbsent, as the grid's rule does not apply to it.
TEST(RowBinderTest, ReusedImage_EmptiedRecognizerList_GetsOneByItsRowsRule) {
    const struct {
        const char* what;
        Row row;
        RowBinder::Recognizer recognizer;
        std::size_t recognizers;
        int slot;
    } cases[] = {
        {"grid, only while absent", Row::grid, RowBinder::Recognizer::whenAbsent, 0, 0},
        {"grid, also while empty", Row::grid, RowBinder::Recognizer::whenAbsentOrEmpty, 1, 0},
        {"banner, whatever the grid's rule", Row::banner, RowBinder::Recognizer::whenAbsent, 1, -1},
    };
    for (const auto& c : cases) {
        kit::testing::resetPlatform();
        auto screen = kit::make<OneRowScreen>(c.row, c.recognizer);
        auto table = RowBinder::makeTable({0, 0, 375, 667});
        RowBinder::registerPrototypes(*table);
        // The table gets a weak reference, so the local screen must live until the last reload.
        table->setDataSource(std::weak_ptr<kit::UITableViewDataSource>(screen));
        table->reloadData();
        auto cell = table->cellForRow(kit::IndexPath::forRow(0, 0));
        auto image = tappableImage(cell);
        ASSERT_TRUE(image) << c.what;
        ASSERT_EQ(image->gestureRecognizers()->size(), 1u) << c.what;
        const auto first = image->gestureRecognizers()->front();
        image->removeGestureRecognizer(first);
        table->reloadData();
        // Without the same cell coming back, the image checked below would not be the one that was
        // bound again.
        ASSERT_EQ(table->cellForRow(kit::IndexPath::forRow(0, 0)), cell) << "the cell came back: " << c.what;
        ASSERT_TRUE(image->gestureRecognizers()) << c.what;
        EXPECT_EQ(image->gestureRecognizers()->size(), c.recognizers) << c.what;
        // The mark is expected in the case without a recogniser too, since marking does not depend
        // on adding one. Slot 0 is the grid's first image, and -1 stands for a banner, which has
        // no slots.
        const auto mark = screen->binder.marks().find(image);
        ASSERT_TRUE(mark) << c.what;
        EXPECT_EQ(mark->row, 0) << c.what;
        EXPECT_EQ(mark->slot, c.slot) << c.what;
    }
}

}  // namespace
