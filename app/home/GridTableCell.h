#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/Coder.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableViewCell.h"

namespace app {

// An image grid row of up to three images side by side; the first takes the proportions of its image.
class GridTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kIdentifier = "GridTableCell";

    GridTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit GridTableCell(const kit::Coder& coder);

    std::weak_ptr<kit::UIImageView> img_first;
    std::weak_ptr<kit::UIImageView> img_second;
    std::weak_ptr<kit::UIImageView> img_third;

    const std::shared_ptr<kit::NSLayoutConstraint>& aspectConstraint() const { return aspectConstraint_; }
    void setAspectConstraint(std::shared_ptr<kit::NSLayoutConstraint> constraint);
    void setCustomImage(const std::shared_ptr<kit::UIImage>& image);

    void prepareForReuse() override;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();

  private:
    std::shared_ptr<kit::NSLayoutConstraint> aspectConstraint_;
};

}  // namespace app
