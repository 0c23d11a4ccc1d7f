#pragma once

#include <memory>

#include "services/StarRatingView.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// One review row of the reviews list: date, stars, text and name in a container whose width the
// `container_width` constant narrows for replies. The list fills it.
class CommentsTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "CommentsTableCell";

    CommentsTableCell();
    explicit CommentsTableCell(const kit::Coder& coder);

    std::weak_ptr<kit::UILabel> lbl_date;
    std::weak_ptr<kit::StarRatingView> lbl_stars;
    std::weak_ptr<kit::UILabel> lbl_text;
    std::weak_ptr<kit::UILabel> lbl_name;
    std::weak_ptr<kit::NSLayoutConstraint> container_width;

    // A cell as the scene's prototype lays it out, with its outlets connected.
    static std::shared_ptr<kit::UITableViewCell> makePrototype();

    void layoutSubviews() override;

  private:
    std::weak_ptr<kit::UIView> container_;
};

}  // namespace app
