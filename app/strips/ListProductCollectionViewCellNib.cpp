// The tile's two nibs: the strip and grid tile, and the full-width row of the single-column list.
#include <string>

#include "strips/ListProductCollectionViewCell.h"
#include "strips/StripOutlets.h"
#include "uikit/UIControl.h"
#include "uikit/UINib.h"

namespace app {

namespace {

using StripOutlets::named;

// These strings are the keys under which the nibs are registered, so code that loads a tile has to
// use the same names.
constexpr const char* kGridNib = "ListProductCollectionViewCell";
constexpr const char* kRowNib = "ListProductSingleColCollectionViewCell";

struct TileLayout {
    kit::CGSize size;
    kit::CGRect image;
    kit::CGRect text;  // the column of title, prices and controls
};

// The grid tile stacks its parts: the image ends at y 148 and the text column runs from 152 to 302
// of 310.
constexpr TileLayout kGrid{{180, 310}, {8, 8, 164, 140}, {8, 152, 164, 150}};
// The row puts the image on the right, from x 227 to 367 of 375, and the text on the left, ending
// at 223, which leaves a gap of 4.
constexpr TileLayout kRow{{375, 150}, {227, 8, 140, 134}, {8, 8, 215, 134}};

// The label must stay a direct child of this view, because the tile hides, colours and rounds the
// badge through the label's superview. It starts hidden and bindSale shows the one the shop chose.
std::shared_ptr<kit::UIView> badge(const char* outlet, kit::CGFloat x) {
    auto view = kit::make<kit::UIView>(kit::Coder{});
    view->setFrame({x, 8, 56, 24});
    view->setHidden(true);
    auto label = named<kit::UILabel>(outlet, {0, 0, 56, 24});
    label->setTextAlignment(kit::NSTextAlignment::center);
    view->addSubview(label);
    return view;
}

// Lays out minus, count and plus in one row with square buttons as high as the frame. At 164 by 36
// the count is 164 - 72 = 92 wide and plus starts at x 128. The tile finds this group as the
// superview of btn_increase, so that button must be a direct child.
std::shared_ptr<kit::UIView> countGroup(const kit::CGRect& frame) {
    auto group = named<kit::UIView>("vw_countGroup", frame);
    group->setHidden(true);
    const kit::CGFloat side = frame.height();
    group->addSubview(named<kit::UIButton>("btn_minus", {0, 0, side, side}));
    auto count = named<kit::UILabel>("lbl_procuctCount", {side, 0, frame.width() - 2 * side, side});
    count->setTextAlignment(kit::NSTextAlignment::center);
    group->addSubview(count);
    group->addSubview(named<kit::UIButton>("btn_increase", {frame.width() - side, 0, side, side}));
    return group;
}

// Nests cell, card and container, then places the parts by the layout. The names given here are
// the ones connectTile looks up, and the container must sit directly in the card, because setData
// rounds the container's superview.
kit::NibContents::Objects buildTile(const TileLayout& layout) {
    auto cell = kit::make<ListProductCollectionViewCell>(kit::Coder{});
    cell->setFrame({0, 0, layout.size.width, layout.size.height});
    auto card = named<kit::UIView>("vw_card", cell->bounds());
    cell->contentView()->addSubview(card);
    auto container = named<kit::UIView>("vw_container", card->bounds());
    card->addSubview(container);
    container->addSubview(named<kit::UIImageView>("img_product", layout.image));
    const kit::CGRect& text = layout.text;
    const kit::CGFloat x = text.minX();
    const kit::CGFloat width = text.width();
    container->addSubview(named<kit::UILabel>("lbl_title", {x, text.minY(), width, 40}));
    container->addSubview(named<kit::UILabel>("lbl_oldPrice", {x, text.minY() + 44, width, 20}));
    container->addSubview(named<kit::UILabel>("lbl_newprice", {x, text.minY() + 66, width, 22}));
    // Added after the image so the badges lie on top of it. Each is 56 wide and the second starts
    // 60 further on, so they do not overlap: x 8 and 68 in the grid.
    container->addSubview(badge("lbl_discountV1", layout.image.minX()));
    container->addSubview(badge("lbl_discountV2", layout.image.minX() + 60));
    // A strip 36 high at the foot of the text column: in the grid y is 152 + 150 - 36 = 266, in
    // the row 8 + 134 - 36 = 106.
    const kit::CGRect controls{x, text.minY() + text.height() - 36, width, 36};
    container->addSubview(named<kit::UIButton>("btn_AddToCart", controls));
    // Shares its frame with the add button; bindCartControls shows one of the two at most.
    container->addSubview(countGroup(controls));
    return {cell};
}

// Fills the outlets by name from the first object. Plus and minus get their targets here once,
// while the add button gets its own in bindCartControls, where the shop's style decides whether it
// is used.
void connectTile(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell =
        objects.empty() ? nullptr : std::dynamic_pointer_cast<ListProductCollectionViewCell>(objects[0]);
    if (!cell) return;
    using StripOutlets::find;
    cell->img_product = find<kit::UIImageView>(cell, "img_product");
    cell->lbl_title = find<kit::UILabel>(cell, "lbl_title");
    cell->lbl_newprice = find<kit::UILabel>(cell, "lbl_newprice");
    cell->vw_container = find<kit::UIView>(cell, "vw_container");
    cell->lbl_oldPrice = find<kit::UILabel>(cell, "lbl_oldPrice");
    cell->btn_AddToCart = find<kit::UIButton>(cell, "btn_AddToCart");
    cell->lbl_procuctCount = find<kit::UILabel>(cell, "lbl_procuctCount");
    cell->lbl_discountV1 = find<kit::UILabel>(cell, "lbl_discountV1");
    cell->lbl_discountV2 = find<kit::UILabel>(cell, "lbl_discountV2");
    auto plus = find<kit::UIButton>(cell, "btn_increase");
    auto minus = find<kit::UIButton>(cell, "btn_minus");
    cell->btn_increase = plus;
    cell->btn_minus = minus;
    const auto target = cell->sharedAs<kit::Object>();
    if (plus) plus->addTarget(target, "btn_increaseWithSender:", kit::UIControlEvents::touchUpInside);
    if (minus) minus->addTarget(target, "btn_decreaseWithSender:", kit::UIControlEvents::touchUpInside);
}

}  // namespace

void ListProductCollectionViewCell::registerNibs() {
    // The check makes repeated calls harmless: a name that is already registered is left as it is.
    if (!kit::UINib::exists(kGridNib))
        kit::UINib::registerNib(kGridNib, {[](const auto&) { return buildTile(kGrid); }, connectTile});
    if (!kit::UINib::exists(kRowNib))
        kit::UINib::registerNib(kRowNib, {[](const auto&) { return buildTile(kRow); }, connectTile});
}

}  // namespace app
