/*
 * Builds a lottery row in code: postInit places four labels and a picture at fixed positions and
 * keeps weak references through which the list screen fills them.
 */
#include "account/LotteryListTableCell.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace app {

namespace {

// Adds the label to the content view before returning it. The cell's fields are weak, so without
// that owner the label would be gone as soon as the assignment ended.
std::shared_ptr<kit::UILabel> label(kit::UIView& content, const kit::CGRect& frame) {
    auto made = kit::make<kit::UILabel>(kit::Coder{});
    made->setFrame(frame);
    content.addSubview(made);
    return made;
}

}  // namespace

LotteryListTableCell::LotteryListTableCell(kit::UITableViewCellStyle style,
                                           std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
LotteryListTableCell::LotteryListTableCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

// The prototype's layout: the name over the two dates, the state and its picture at the side.
void LotteryListTableCell::postInit() {
    kit::UITableViewCell::postInit();
    auto& content = *contentView();
    // The three text lines end at 78, within the scene's row height of 86. The state label (8 to
    // 52) and the picture (15 to 45) are both centred on 30, left of the text at 56.
    lbl_title = label(content, {56, 8, 300, 24});
    lbl_startdate = label(content, {56, 36, 300, 20});
    lbl_endDate = label(content, {56, 58, 300, 20});
    lbl_active = label(content, {8, 44, 44, 20});
    auto image = kit::make<kit::UIImageView>(kit::Coder{});
    image->setFrame({15, 8, 30, 30});
    content.addSubview(image);
    img_activemage = image;
}

}  // namespace app
