#include "home/BannerTableCell.h"
#include "home/GridTableCell.h"
#include "home/RowBinder.h"
#include "services/ImageLoader.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewController.h"

// The image rows: grids of up to three images and single banners, each image tappable.
namespace app {

namespace {

constexpr const char* kGoToLink = "GoToLink:";
constexpr int kFirstTag = 30;
constexpr int kSecondTag = 50;
constexpr int kThirdTag = 70;

// Whether the image view already carries this image with the proportions the cell gave it.
template <class Cell>
bool isShaped(const Cell& cell, const kit::UIImageView& view, const kit::UIImage& image) {
    const auto& constraint = cell.aspectConstraint();
    const auto size = image.size();
    const auto& shown = view.image();
    return constraint && size.height > 0 && constraint->multiplier() == size.width / size.height && shown &&
           (shown.get() == &image ||
            (!image.descriptor().url.empty() && shown->descriptor().url == image.descriptor().url));
}

template <class Cell>
std::shared_ptr<kit::UIImageView> shapedView(const Cell& cell);
template <>
std::shared_ptr<kit::UIImageView> shapedView(const BannerTableCell& cell) {
    return cell.img_banner.lock();
}
template <>
std::shared_ptr<kit::UIImageView> shapedView(const GridTableCell& cell) {
    return cell.img_first.lock();
}

// Gives the cell the image's proportions; false when it had them already.
template <class Cell>
bool shape(Cell& cell, const std::shared_ptr<kit::UIImage>& image) {
    auto view = shapedView(cell);
    if (!view || isShaped(cell, *view, *image)) return false;
    cell.setCustomImage(image);
    return true;
}

// Sets the image and, when that changes its row's height, has the table measure its rows again; then drops
// the cell's spinner. An image the cell shows already changes nothing, so a refill of the rows cannot
// start another round of measuring.
template <class Cell>
kit::ImageCompletion resizingCompletion(const std::shared_ptr<Cell>& cell,
                                        const std::weak_ptr<kit::UITableView>& table) {
    std::weak_ptr<Cell> weakCell = cell;
    return [weakCell, table](std::shared_ptr<kit::UIImage> image, const std::optional<std::string>&,
                             kit::ImageCacheType, const std::optional<std::string>&) {
        auto shown = weakCell.lock();
        if (!image || !shown) return;
        if (shape(*shown, image)) {
            if (auto rows = table.lock()) RowBinder::remeasureIfChanged(*rows, *shown);
        }
        UIViewExt::deleteActivityIndicatory(shown);
    };
}

// A view that shows the address's image, or is loading it, keeps it: a row filled again with the same data
// starts no load. An image at hand shapes the row before the table measures it.
template <class Cell>
void loadShaping(const std::shared_ptr<kit::UIImageView>& image, const std::string& url,
                 const std::shared_ptr<Cell>& cell, const std::shared_ptr<kit::UITableView>& table,
                 RowBinder::ImageFit fit) {
    auto& loader = kit::ImageLoader::shared();
    const bool keeps = RowBinder::keepsImage(*image, url);
    if (fit == RowBinder::ImageFit::keepRow) {
        if (!keeps) loader.setImage(image, url);
        return;
    }
    auto atHand = keeps ? image->image() : loader.cachedImage(url);
    if (atHand && !(keeps && image->pendingLoad())) {
        shape(*cell, atHand);
        UIViewExt::deleteActivityIndicatory(cell);
    }
    if (!keeps) loader.setImage(image, url, nullptr, resizingCompletion(cell, table));
}

void styleGridImage(kit::UIImageView& image, const RowBinder::GridLook& look) {
    image.setContentMode(look.contentMode);
    if (look.border)
        UIViewExt::roundCorners(image, 10, UIColorExt::color(*look.border, "FF"));
    else
        UIViewExt::roundCorners(image, 10);
    image.setClipsToBounds(true);
    image.setUserInteractionEnabled(true);
}

}  // namespace

bool RowBinder::keepsImage(const kit::UIImageView& image, const std::string& url) {
    if (image.pendingLoad()) return kit::ImageLoader::shared().isLoading(image, url);
    const auto& shown = image.image();
    return shown && !url.empty() && shown->descriptor().url == url;
}

void RowBinder::remeasureIfChanged(kit::UITableView& table, const kit::UITableViewCell& cell) {
    auto self = table.sharedAs<kit::UITableView>();
    const auto at = table.indexPathForCell(
        std::const_pointer_cast<kit::UITableViewCell>(cell.sharedAs<kit::UITableViewCell>()));
    if (!self || !at) return;
    // A row of fixed height keeps it, whatever its cell would fit.
    auto delegate = table.delegate();
    const auto asked = delegate ? delegate->heightForRow(self, *at) : std::nullopt;
    if (asked.value_or(table.rowHeight()) != kit::UITableView::automaticDimension) return;
    const auto fitting = cell.systemLayoutSizeFitting({table.bounds().width(), 0}).height;
    if (fitting <= 0 || fitting == table.rectForRow(*at).height()) return;
    table.beginUpdates();
    table.endUpdates();
}

void RowBinder::markImage(kit::UIViewController& owner, const std::shared_ptr<kit::UIImageView>& image,
                          RowImageMarks::Mark mark, int tag, Recognizer recognizer) {
    const auto& recognizers = image->gestureRecognizers();
    const bool empty = recognizers && recognizers->empty();
    if (!recognizers || (empty && recognizer == Recognizer::whenAbsentOrEmpty))
        image->addGestureRecognizer(
            kit::make<kit::UITapGestureRecognizer>(owner.sharedAs<kit::Object>(), kGoToLink));
    image->setTag(tag);
    marks_.mark(image, mark);
}

std::shared_ptr<kit::UITableViewCell> RowBinder::grid(kit::UIViewController& owner,
                                                      const std::shared_ptr<kit::UITableView>& table, int row,
                                                      const HomeBanners* banners) {
    auto cell =
        std::dynamic_pointer_cast<GridTableCell>(table->dequeueReusableCell(GridTableCell::kIdentifier));
    if (!cell || !banners) return cell;
    cell->setBackgroundColor(kit::UIColor::white());
    if (banners->empty()) return cell;
    auto first = cell->img_first.lock();
    auto second = cell->img_second.lock();
    auto third = cell->img_third.lock();
    if (!first || !second || !third) return cell;
    const auto& look = look_.grid;
    loadShaping(first, (*banners)[0]->image, cell, table, look_.imageFit);
    for (const auto& image : {first, second, third}) styleGridImage(*image, look);
    markImage(owner, first, {row, 0}, row + kFirstTag, look.recognizer);
    // A short grid hides the images it does not use, so a longer grid can show them again.
    second->setHidden(banners->size() < 2);
    third->setHidden(banners->size() < 3);
    auto& loader = kit::ImageLoader::shared();
    if (banners->size() >= 2) {
        if (!keepsImage(*second, (*banners)[1]->image)) loader.setImage(second, (*banners)[1]->image);
        markImage(owner, second, {row, 1}, row + kSecondTag, look.recognizer);
    }
    if (banners->size() >= 3) {
        markImage(owner, third, {row, 2}, row + kThirdTag, look.recognizer);
        if (!keepsImage(*third, (*banners)[2]->image)) loader.setImage(third, (*banners)[2]->image);
    }
    return cell;
}

std::shared_ptr<kit::UITableViewCell> RowBinder::banner(kit::UIViewController& owner,
                                                        const std::shared_ptr<kit::UITableView>& table,
                                                        int row, const std::shared_ptr<BannerModel>& banner,
                                                        const BannerFrame& frame) {
    auto cell =
        std::dynamic_pointer_cast<BannerTableCell>(table->dequeueReusableCell(BannerTableCell::kIdentifier));
    auto image = cell ? cell->img_banner.lock() : nullptr;
    if (!banner || !image) return cell;
    if (frame) frame(*cell, *image, *banner);
    loadShaping(image, banner->image, cell, table, look_.imageFit);
    image->setClipsToBounds(true);
    image->setUserInteractionEnabled(true);
    markImage(owner, image, {row, -1}, row, Recognizer::whenAbsentOrEmpty);
    return cell;
}

}  // namespace app
