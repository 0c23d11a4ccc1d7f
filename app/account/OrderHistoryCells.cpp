#include "account/OrderHistoryCells.h"

#include <string>

#include "uikit/UIScreen.h"

namespace app {

namespace {

constexpr kit::CGFloat kInset = 8;
constexpr kit::CGFloat kHeaderHeight = 44;
constexpr kit::CGFloat kLineHeight = 60;
constexpr kit::CGFloat kFooterHeight = 230;
constexpr kit::CGFloat kFooterRow = 28;

kit::CGFloat screenWidth() {
    return kit::UIScreen::main().bounds().size.width;
}

std::shared_ptr<kit::UILabel> label(kit::UIView& parent, kit::CGRect frame, std::string text = {}) {
    auto made = kit::make<kit::UILabel>(frame);
    made->setTextAlignment(kit::NSTextAlignment::right);
    if (!text.empty()) made->setText(text);
    parent.addSubview(made);
    return made;
}

}  // namespace

OrderItemHeaderTableCell::OrderItemHeaderTableCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

std::shared_ptr<kit::UITableViewCell> OrderItemHeaderTableCell::makePrototype() {
    auto cell = kit::make<OrderItemHeaderTableCell>();
    const kit::CGFloat half = (screenWidth() - 3 * kInset) / 2;
    cell->setFrame({0, 0, screenWidth(), kHeaderHeight});
    auto& content = *cell->contentView();
    cell->lbl_orderId = label(content, {kInset * 2 + half, 0, half, kHeaderHeight});
    cell->lbl_date = label(content, {kInset, 0, half, kHeaderHeight});
    return cell;
}

OrderItemTableCell::OrderItemTableCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

std::shared_ptr<kit::UITableViewCell> OrderItemTableCell::makePrototype() {
    auto cell = kit::make<OrderItemTableCell>();
    const kit::CGFloat width = screenWidth();
    cell->setFrame({0, 0, width, kLineHeight});
    auto& content = *cell->contentView();
    auto image = kit::make<kit::UIImageView>(kit::CGRect{width - kInset - 44, 8, 44, 44});
    content.addSubview(image);
    cell->img_image = image;
    cell->lbl_title = label(content, {kInset, 4, width - 3 * kInset - 44, 28});
    cell->lbl_count = label(content, {kInset, 32, width - 3 * kInset - 44, 24});
    return cell;
}

OrderItemFooterTableCell::OrderItemFooterTableCell()
    : kit::UITableViewCell(kit::UITableViewCellStyle::default_, std::string(kReuseIdentifier)) {}

// Each caption sits on the right with its value to its left; the address takes two rows and the repay
// button closes the footer.
std::shared_ptr<kit::UITableViewCell> OrderItemFooterTableCell::makePrototype() {
    auto cell = kit::make<OrderItemFooterTableCell>();
    const kit::CGFloat width = screenWidth();
    const kit::CGFloat caption = 110;
    const kit::CGFloat value = width - caption - 3 * kInset;
    cell->setFrame({0, 0, width, kFooterHeight});
    auto& content = *cell->contentView();
    const auto row = [&](int index, const char* title, std::weak_ptr<kit::UILabel>& captionOutlet,
                         std::weak_ptr<kit::UILabel>& valueOutlet) {
        const kit::CGFloat y = kInset + index * kFooterRow;
        captionOutlet = label(content, {width - kInset - caption, y, caption, kFooterRow}, title);
        valueOutlet = label(content, {kInset, y, value, kFooterRow});
    };
    row(0, "وضعیت سفارش :", cell->lbl_statusTitle, cell->lbl_status);
    row(1, "مبلغ کل :", cell->lbl_finalPriceTitle, cell->lbl_finalPrice);
    // lbl_shippingType shows the payment method, lbl_deliverType the shipping method.
    row(2, "روش پرداخت :", cell->lbl_shippingTypeTitle, cell->lbl_shippingType);
    row(3, "روش ارسال :", cell->lbl_deliverTypeTitle, cell->lbl_deliverType);
    auto address = label(content, {kInset, kInset + 4 * kFooterRow, width - 2 * kInset, 2 * kFooterRow});
    address->setNumberOfLines(0);
    cell->lbl_address = address;
    auto repay = kit::make<kit::UIButton>(kit::CGRect{kInset, kFooterHeight - 48, width - 2 * kInset, 40});
    repay->setTitle(std::string("پرداخت مجدد"), kit::UIControlState::normal);
    content.addSubview(repay);
    cell->btn_repay = repay;
    return cell;
}

}  // namespace app
