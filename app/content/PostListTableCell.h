#pragma once

#include <memory>

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// One row of the blog list: the post's picture, title, author and date. The list fills it.
class PostListTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "PostListTableCell";
    static constexpr kit::CGFloat kRowHeight = 120;

    PostListTableCell();

    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_date;
    std::weak_ptr<kit::UILabel> lbl_authorName;
    std::weak_ptr<kit::UIImageView> img_authorImage;
    std::weak_ptr<kit::UIImageView> img_calendarImage;
    std::weak_ptr<kit::UIImageView> img_banner;

    // A cell as the scene's prototype lays it out, with its outlets connected.
    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

}  // namespace app
