/*
 * Lays out the menu's header cell in code on a fixed 320 by 240 area and hands the picture and
 * both labels to the cell's outlets at the end, so a cell made through a constructor alone has
 * null outlets and whoever fills it has to test them.
 */
#include "shell/MenuTableViewUserInfo.h"

#include "uikit/UIImage.h"

namespace app {

namespace {

constexpr kit::CGFloat kRowWidth = 320;
constexpr kit::CGFloat kRowHeight = 240;
constexpr kit::CGFloat kAvatarSide = 100;
constexpr const char* kAvatarImage = "ic_avatar";

}  // namespace

MenuTableViewUserInfo::MenuTableViewUserInfo(kit::UITableViewCellStyle style,
                                             std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}

MenuTableViewUserInfo::MenuTableViewUserInfo(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

std::shared_ptr<MenuTableViewUserInfo> MenuTableViewUserInfo::fromScene() {
    auto cell = kit::make<MenuTableViewUserInfo>(kit::Coder{});
    cell->setFrame({0, 0, kRowWidth, kRowHeight});
    const auto& content = cell->contentView();

    // Centred across the row: (320 - 100) / 2 puts the left edge at 110. The picture runs from y
    // 40 to 140, which leaves 15 points above the name at 155.
    auto avatar =
        kit::make<kit::UIImageView>(kit::CGRect{(kRowWidth - kAvatarSide) / 2, 40, kAvatarSide, kAvatarSide});
    avatar->setContentMode(kit::UIViewContentMode::scaleAspectFit);
    avatar->setImage(kit::UIImage::named(kAvatarImage));
    content->addSubview(avatar);
    auto name = kit::make<kit::UILabel>(kit::CGRect{16, 155, kRowWidth - 32, 30});
    name->setTextAlignment(kit::NSTextAlignment::right);
    content->addSubview(name);
    auto value = kit::make<kit::UILabel>(kit::CGRect{16, 190, kRowWidth - 32, 25});
    value->setTextAlignment(kit::NSTextAlignment::right);
    content->addSubview(value);

    cell->lbl_name = name;
    cell->lbl_value = value;
    cell->img_avatar = avatar;
    return cell;
}

}  // namespace app
