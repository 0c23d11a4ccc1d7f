/*
 * Lays out a blog list row in code, with the picture at the right and the texts to its left.
 * Frames are worked out once from the screen width, when the cell is made.
 */
#include "content/PostListTableCell.h"

#include "uikit/UIScreen.h"

namespace app {

namespace {

constexpr kit::CGFloat kInset = 8;
// With an inset above and below this fills the row: 8 + 104 + 8 = 120, the row height.
constexpr kit::CGFloat kImageSide = 104;
constexpr kit::CGFloat kIcon = 20;

}  // namespace

PostListTableCell::PostListTableCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

std::shared_ptr<kit::UITableViewCell> PostListTableCell::makePrototype() {
    auto cell = kit::make<PostListTableCell>();
    const kit::CGFloat width = kit::UIScreen::main().bounds().width();
    cell->setFrame({0, 0, width, kRowHeight});
    // The picture sits at the right, in a frame whose corners the list rounds.
    auto frame =
        kit::make<kit::UIView>(kit::CGRect{width - kImageSide - kInset, kInset, kImageSide, kImageSide});
    auto banner = kit::make<kit::UIImageView>(frame->bounds());
    frame->addSubview(banner);
    // The three insets are the left edge, the gap before the picture and the right edge. A width
    // of 320 gives 192, so the texts end at 200 and the picture starts at 208.
    const kit::CGFloat textWidth = width - kImageSide - 3 * kInset;
    auto title = kit::make<kit::UILabel>(kit::CGRect{kInset, kInset, textWidth, 48});
    title->setNumberOfLines(2);
    // Leaves room for the icon and a gap of 4, so the icon's right edge lines up with the title's.
    const kit::CGFloat lineWidth = textWidth - kIcon - 4;
    auto author = kit::make<kit::UILabel>(kit::CGRect{kInset, 60, lineWidth, kIcon});
    auto authorIcon = kit::make<kit::UIImageView>(kit::CGRect{kInset + lineWidth + 4, 60, kIcon, kIcon});
    auto date = kit::make<kit::UILabel>(kit::CGRect{kInset, 88, lineWidth, kIcon});
    auto calendar = kit::make<kit::UIImageView>(kit::CGRect{kInset + lineWidth + 4, 88, kIcon, kIcon});
    auto content = cell->contentView();
    content->addSubview(frame);
    content->addSubview(title);
    content->addSubview(author);
    content->addSubview(authorIcon);
    content->addSubview(date);
    content->addSubview(calendar);
    // The outlets are weak; once this method returns, the content view keeps the views alive.
    cell->img_banner = banner;
    cell->lbl_title = title;
    cell->lbl_authorName = author;
    cell->img_authorImage = authorIcon;
    cell->lbl_date = date;
    cell->img_calendarImage = calendar;
    return cell;
}

}  // namespace app
