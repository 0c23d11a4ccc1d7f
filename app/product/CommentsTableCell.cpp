/*
 * Builds a review row in code and places its views by arithmetic. makePrototype creates the views,
 * hangs them in the content view and connects the weak outlets, among them the width rule between
 * container and content view. layoutSubviews then reads that rule's constant and derives the
 * container's frame and the frames inside it. A new constant therefore shows up only after another
 * layout pass, so code that changes it on a reused cell has to ask for one.
 */
#include "product/CommentsTableCell.h"

#include <algorithm>

#include "strips/StripOutlets.h"
#include "uikit/UIImage.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewConstraints.h"

namespace app {

namespace {

constexpr kit::CGFloat kRowHeight = 110;
constexpr kit::CGFloat kInset = 8;
constexpr kit::CGFloat kLineHeight = 22;
constexpr kit::CGFloat kStarsWidth = 100;

using StripOutlets::named;

}  // namespace

CommentsTableCell::CommentsTableCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

CommentsTableCell::CommentsTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

std::shared_ptr<kit::UITableViewCell> CommentsTableCell::makePrototype() {
    auto cell = kit::make<CommentsTableCell>();
    const kit::CGFloat width = kit::UIScreen::main().bounds().size.width;
    cell->setFrame({0, 0, width, kRowHeight});
    cell->contentView()->setFrame(cell->bounds());
    auto container = named<kit::UIView>("container", {0, 0, width, kRowHeight});
    auto name = named<kit::UILabel>("lbl_name", {});
    auto date = named<kit::UILabel>("lbl_date", {});
    auto stars = named<kit::StarRatingView>("lbl_stars", {});
    stars->setFilledImage(kit::UIImage::named("ic_stars_filled_second"));
    stars->setEmptyImage(kit::UIImage::named("ic_stars_empty_second"));
    auto text = named<kit::UILabel>("lbl_text", {});
    name->setTextAlignment(kit::NSTextAlignment::right);
    date->setTextAlignment(kit::NSTextAlignment::left);
    text->setTextAlignment(kit::NSTextAlignment::right);
    // Zero lifts the line limit, so a long review wraps within the text frame instead of staying
    // on one line.
    text->setNumberOfLines(0);
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::UIView>>{name, date, stars, text})
        container->addSubview(view);
    cell->contentView()->addSubview(container);
    // The rule reads container width = content width * 1 + 0. The constant starts at 0, which is a
    // full-width row, and is the one term the list changes later.
    auto widthRule = kit::make<kit::NSLayoutConstraint>(container, kit::NSLayoutAttribute::width,
                                                        kit::NSLayoutRelation::equal, cell->contentView(),
                                                        kit::NSLayoutAttribute::width, 1, 0);
    cell->contentView()->addConstraint(widthRule);
    // The outlets are weak pointers, so the views outlive this function through the view tree and
    // not through these members.
    cell->container_ = container;
    cell->lbl_name = name;
    cell->lbl_date = date;
    cell->lbl_stars = stars;
    cell->lbl_text = text;
    cell->container_width = widthRule;
    return cell;
}

// Nothing solves constraints here, so the width rule is applied by hand: the container keeps the left
// edge and gives up `constant` points on the right, where a reply's indent shows in a right-to-left list.
void CommentsTableCell::layoutSubviews() {
    kit::UITableViewCell::layoutSubviews();
    auto container = container_.lock();
    if (!container) return;
    const kit::CGRect content = contentView()->bounds();
    const kit::CGFloat constant = container_width.expired() ? 0 : container_width.lock()->constant();
    // With content 375 wide and a constant of -32 the container is 343 wide and `inner` is 327.
    // The name then starts at 108 and is 227 wide, ending at 335, one inset short of the
    // container's edge. The clamp keeps a large negative constant from giving a negative width.
    const kit::CGFloat width = std::max<kit::CGFloat>(0, content.width() + constant);
    container->setFrame({0, 0, width, content.height()});
    const kit::CGFloat inner = std::max<kit::CGFloat>(0, width - 2 * kInset);
    if (auto name = lbl_name.lock())
        name->setFrame({kInset + kStarsWidth, kInset, inner - kStarsWidth, kLineHeight});
    if (auto stars = lbl_stars.lock()) stars->setFrame({kInset, kInset, kStarsWidth, kLineHeight});
    if (auto date = lbl_date.lock()) date->setFrame({kInset, kInset + kLineHeight, inner, kLineHeight});
    // The text starts below two lines, at 8 + 2 * 22 = 52. In a row 110 high that leaves 110 - 52
    // - 8 = 50 points for it.
    const kit::CGFloat textTop = kInset + 2 * kLineHeight;
    if (auto text = lbl_text.lock())
        text->setFrame(
            {kInset, textTop, inner, std::max<kit::CGFloat>(0, content.height() - textTop - kInset)});
}

}  // namespace app
