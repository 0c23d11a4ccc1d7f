#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/LotteryModel.h"
#include "home/BannerModel.h"
#include "home/GridButton.h"
#include "home/GridPostList.h"
#include "home/GridProductList.h"
#include "home/HomeLayout.h"
#include "home/RowImageMarks.h"
#include "ui/UIColorExt.h"
#include "uikit/UITableView.h"

namespace kit {
class UIButton;
class UIImageView;
class UIViewController;
}  // namespace kit

namespace app {

class BannerTableCell;
class CollectionViewInTableViewCell;

// Fills the cells of the row kinds that the home page and the page-builder post both lay out (sliders,
// buttons, product and post strips, the lottery board, image grids and banners). Each screen gives its own
// look once and its own touches per call; the binder keeps which row and slot each tappable image stands for.
class RowBinder {
  public:
    // The icon of a button whose link leads to a post: the list icon, or the carousel a product gets.
    enum class PostIcon { list, carousel };
    // When an image view gets its tap recogniser: only while it has no list of them, or also while the list
    // is empty.
    enum class Recognizer { whenAbsent, whenAbsentOrEmpty };
    // Whether a grid's first image and a banner's image give the row their shape once loaded.
    enum class ImageFit { keepRow, resizeRow };
    // Whether a product strip that was waiting for its list scrolls to its far end once it has it.
    enum class StripEnd { keep, scrollToEnd };
    // Whether a slider cell carries its row index as its tag.
    enum class SliderTag { none, rowIndex };

    struct ButtonLook {
        UIColorExt::my background;
        kit::CGFloat radius;
        UIColorExt::my foreground;
        PostIcon postIcon;
    };
    struct GridLook {
        kit::UIViewContentMode contentMode;
        // The border of the rounded images; none for the plain rounded corners.
        std::optional<UIColorExt::my> border;
        Recognizer recognizer;
    };
    struct Look {
        ButtonLook button;
        GridLook grid;
        ImageFit imageFit;
        StripEnd productStripEnd;
        SliderTag sliderTag;
        // Set: the lottery row sets the table's estimate to it and lays its cell out at once.
        std::optional<kit::CGFloat> lotteryEstimate;
    };

    // The screen's own part of a row, run while the row is bound.
    using ButtonAction = std::function<void(const std::shared_ptr<kit::UIButton>& button)>;
    using StripHeader = std::function<void(CollectionViewInTableViewCell& cell, const GridProductList& list)>;
    using BannerFrame =
        std::function<void(BannerTableCell& cell, kit::UIImageView& image, const BannerModel& banner)>;

    explicit RowBinder(Look look) : look_(look) {}

    static std::shared_ptr<kit::UITableViewCell> plainCell();
    static const char* iconFor(const std::string& linkType, PostIcon postIcon);
    // The table of rows as both screens build it, and the prototype cells of their scenes.
    static std::shared_ptr<kit::UITableView> makeTable(const kit::CGRect& frame);
    static void registerPrototypes(kit::UITableView& table);
    // The table's source, delegate, white background and no footer, with the nibs of its strip cells.
    static void adoptTable(kit::UITableView& table, const std::shared_ptr<kit::UITableViewDataSource>& source,
                           const std::shared_ptr<kit::UITableViewDelegate>& delegate,
                           std::span<const char* const> nibs);

    std::shared_ptr<kit::UITableViewCell> slider(kit::UIViewController& owner,
                                                 const std::shared_ptr<kit::UITableView>& table, int row,
                                                 const std::string& key, const HomeBanners* banners) const;
    std::shared_ptr<kit::UITableViewCell> button(const std::shared_ptr<kit::UITableView>& table,
                                                 const std::shared_ptr<GridButton>& model,
                                                 const ButtonAction& action) const;
    std::shared_ptr<kit::UITableViewCell> products(kit::UIViewController& owner,
                                                   const std::shared_ptr<kit::UITableView>& table,
                                                   const kit::IndexPath& indexPath,
                                                   const std::shared_ptr<GridProductList>& list,
                                                   const StripHeader& header) const;
    std::shared_ptr<kit::UITableViewCell> posts(kit::UIViewController& owner,
                                                const std::shared_ptr<kit::UITableView>& table,
                                                const kit::IndexPath& indexPath,
                                                const std::shared_ptr<GridPostList>& list) const;
    std::shared_ptr<kit::UITableViewCell> lottery(kit::UIViewController& owner,
                                                  const std::shared_ptr<kit::UITableView>& table,
                                                  const kit::IndexPath& indexPath,
                                                  const std::shared_ptr<LotteryModel>& lottery) const;
    std::shared_ptr<kit::UITableViewCell> grid(kit::UIViewController& owner,
                                               const std::shared_ptr<kit::UITableView>& table, int row,
                                               const HomeBanners* banners);
    std::shared_ptr<kit::UITableViewCell> banner(kit::UIViewController& owner,
                                                 const std::shared_ptr<kit::UITableView>& table, int row,
                                                 const std::shared_ptr<BannerModel>& banner,
                                                 const BannerFrame& frame);

    const RowImageMarks& marks() const { return marks_; }

    // Whether an image view shows the address's image already, or is loading it.
    static bool keepsImage(const kit::UIImageView& image, const std::string& url);
    // Has the table measure its rows again, only when the cell's row is on screen, of automatic height, and
    // the cell now fits another height than the row has.
    static void remeasureIfChanged(kit::UITableView& table, const kit::UITableViewCell& cell);

  private:
    void markImage(kit::UIViewController& owner, const std::shared_ptr<kit::UIImageView>& image,
                   RowImageMarks::Mark mark, int tag, Recognizer recognizer);

    Look look_;
    RowImageMarks marks_;
};

}  // namespace app
