/*
 * Provides a form row whose value is an image, together with the cell that shows it. The row names
 * a nib, and registerNib supplies that nib as a builder in code, which creates the cell and its
 * image view. The cell can then show the row's own image through setup, or one from an address
 * through SetImageFrom.
 */
#include "forms/CustomImageRow.h"

#include "net/URL.h"
#include "services/ImageLoader.h"
#include "ui/UIViewExt.h"
#include "uikit/UINib.h"

namespace app {

namespace {

constexpr const char* kNib = "CustomRowImage";

}  // namespace

void CustomCellImage::setup() {
    Cell::setup();
    setHeight(100);
    // The cell refers to its image view weakly, so the view may be gone; the height is already set
    // by then.
    auto view = img.lock();
    if (!view) return;
    UIViewExt::roundCorners(*view);
    auto held = row();
    // A row without a value sets a null image, so a picture shown earlier does not remain.
    view->setImage(held && held->value() ? *held->value() : nullptr);
}

void CustomCellImage::SetImageFrom(const std::string& url) {
    auto view = img.lock();
    if (!view) return;
    std::optional<std::string> address;
    // Text that does not parse as a URL leaves the address empty, and the loader is still called,
    // with no address.
    if (kit::URL::parse(url)) address = url;
    kit::ImageLoader::shared().setImage(view, address);
}

CustomImageRow::CustomImageRow(std::optional<std::string> tag, Build build)
    : TypedRow(std::move(tag), std::move(build)) {
    // The name must match the one registerNib uses, which is why both take it from kNib.
    setCellProvider(kit::CellProvider<CustomCellImage>::fromNib(kNib));
    setDisplayValueFor({});
}

void CustomImageRow::registerNib() {
    // Makes repeated calls harmless: a nib already registered under this name is kept.
    if (kit::UINib::exists(kNib)) return;
    kit::UINib::registerNib(kNib,
                            {.build =
                                 [](const std::shared_ptr<kit::Object>&) {
                                     auto cell = kit::make<CustomCellImage>(
                                         kit::UITableViewCellStyle::default_, std::optional<std::string>{});
                                     cell->setFrame({0, 0, 375, 100});
                                     // Leaves margins of 8 at the sides and 4 above and below: 375
                                     // - 2 * 8 = 359 and 100 - 2 * 4 = 92. The height of 100
                                     // matches the one setup sets.
                                     auto image = kit::make<kit::UIImageView>(kit::CGRect{8, 4, 359, 92});
                                     image->setContentMode(kit::UIViewContentMode::scaleAspectFill);
                                     cell->contentView()->addSubview(image);
                                     // Only a weak reference; the content view keeps the image
                                     // view alive, so it has to be added there before the local
                                     // pointer ends.
                                     cell->img = image;
                                     return kit::NibContents::Objects{cell};
                                 },
                             .connect = {}});
}

}  // namespace app
