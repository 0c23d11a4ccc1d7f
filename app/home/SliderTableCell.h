#pragma once

#include <memory>
#include <optional>
#include <string>

#include "home/MainSlideShowView.h"
#include "uikit/Coder.h"
#include "uikit/UITableViewCell.h"

namespace app {

// An image slider row: the slideshow view fills the cell.
class SliderTableCell : public kit::UITableViewCell {
  public:
    static constexpr const char* kIdentifier = "SliderTableCell";

    SliderTableCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit SliderTableCell(const kit::Coder& coder);

    std::weak_ptr<MainSlideShowView> container;

    void awakeFromNib() override;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();
};

}  // namespace app
