/*
 * Builds a side-menu row in code and dims its title while it is pressed. The row's views belong to
 * the content view, and the outlets point at those same objects, so later changes made through the
 * outlets show in the row.
 */
#include "shell/RightViewCell.h"

namespace app {

namespace {

constexpr kit::CGFloat kRowWidth = 320;
constexpr kit::CGFloat kRowHeight = 50;
constexpr kit::CGFloat kIconWidth = 60;

}  // namespace

RightViewCell::RightViewCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}

RightViewCell::RightViewCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

// Sets the title to half opacity and back at once, whatever the animated argument says. A cell
// whose outlets are not connected yet has no title and is left alone.
void RightViewCell::setHighlighted(bool highlighted, bool) {
    if (lbl_title) lbl_title->setAlpha(highlighted ? 0.5 : 1);
}

std::shared_ptr<RightViewCell> RightViewCell::fromScene() {
    auto cell = kit::make<RightViewCell>(kit::Coder{});
    cell->setFrame({0, 0, kRowWidth, kRowHeight});
    const auto& content = cell->contentView();

    // Laid out for right-to-left reading: the icon at the trailing edge, the title beside it.
    auto icon = kit::make<kit::UIImageView>(kit::CGRect{kRowWidth - kIconWidth, 10, kIconWidth, 30});
    // The icon spans x 260 to 320. The title starts at 16 and is 320 - 60 - 24 = 236 wide, so it
    // ends at 252, 8 points before the icon.
    icon->setContentMode(kit::UIViewContentMode::center);
    content->addSubview(icon);
    auto title = kit::make<kit::UILabel>(kit::CGRect{16, 0, kRowWidth - kIconWidth - 24, kRowHeight});
    title->setTextAlignment(kit::NSTextAlignment::right);
    content->addSubview(title);
    auto width =
        kit::NSLayoutConstraint::constraint(icon, kit::NSLayoutAttribute::width, kit::NSLayoutRelation::equal,
                                            nullptr, kit::NSLayoutAttribute::notAnAttribute, 1, kIconWidth);
    width->setActive(true);

    cell->lbl_title = title;
    cell->img_icon = icon;
    cell->con_width_img_icon = width;
    return cell;
}

}  // namespace app
