#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/Coder.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

namespace app {

// A single banner row: the image inside a rounded container with four margins, and the disabled overlay
// (the view holding lbl_disable). The image takes the proportions of the image that arrives for it.
class BannerTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kIdentifier = "BannerTableCell";

    BannerTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit BannerTableCell(const kit::Coder& coder);

    std::weak_ptr<kit::NSLayoutConstraint> top;
    std::weak_ptr<kit::NSLayoutConstraint> left;
    std::weak_ptr<kit::NSLayoutConstraint> right;
    std::weak_ptr<kit::NSLayoutConstraint> bottom;
    std::weak_ptr<kit::UIImageView> img_banner;
    std::weak_ptr<kit::UILabel> lbl_disable;

    const std::shared_ptr<kit::NSLayoutConstraint>& aspectConstraint() const { return aspectConstraint_; }
    // Removes the installed one from img_banner and installs the new one.
    void setAspectConstraint(std::shared_ptr<kit::NSLayoutConstraint> constraint);
    // Shows the image; width = (w/h) x height at priority 999. An image without area keeps the old rule.
    void setCustomImage(const std::shared_ptr<kit::UIImage>& image);

    void prepareForReuse() override;

    // The storyboard's prototype: views and outlets connected.
    static std::shared_ptr<kit::UITableViewCell> makePrototype();

  private:
    std::shared_ptr<kit::NSLayoutConstraint> aspectConstraint_;
};

}  // namespace app
