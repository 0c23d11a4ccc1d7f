#pragma once

#include <memory>

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// The three prototypes of the order history table: they only carry their outlets, which the screen fills.
class OrderItemHeaderTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "OrderItemHeaderTableCell";
    OrderItemHeaderTableCell();

    std::weak_ptr<kit::UILabel> lbl_date;
    std::weak_ptr<kit::UILabel> lbl_orderId;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

class OrderItemTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "OrderItemTableCell";
    OrderItemTableCell();

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_count;
    std::weak_ptr<kit::UIImageView> img_image;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

class OrderItemFooterTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "OrderItemFooterTableCell";
    OrderItemFooterTableCell();

    std::weak_ptr<kit::UILabel> lbl_finalPrice;
    std::weak_ptr<kit::UILabel> lbl_finalPriceTitle;
    std::weak_ptr<kit::UILabel> lbl_address;
    std::weak_ptr<kit::UILabel> lbl_statusTitle;
    std::weak_ptr<kit::UILabel> lbl_status;
    std::weak_ptr<kit::UILabel> lbl_deliverType;
    std::weak_ptr<kit::UILabel> lbl_deliverTypeTitle;
    std::weak_ptr<kit::UILabel> lbl_shippingType;
    std::weak_ptr<kit::UILabel> lbl_shippingTypeTitle;
    std::weak_ptr<kit::UIButton> btn_repay;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

}  // namespace app
