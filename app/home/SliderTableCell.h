#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    // Shows these slides for the row of this key. A cell scrolled back to the row whose slides it shows keeps
    // its slideshow running; one reused for another row is bound afresh.
    void showSlides(const std::vector<std::shared_ptr<BannerModel>>& slides, const std::string& rowKey,
                    const std::shared_ptr<kit::UINavigationController>& navigation);

    void awakeFromNib() override;

    static std::shared_ptr<kit::UITableViewCell> makePrototype();

  private:
    std::optional<std::string> slidesKey_;
};

}  // namespace app
