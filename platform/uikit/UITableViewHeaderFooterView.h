#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace kit {

// A section's header or footer. The table makes one for a section that has a title and no view of its own.
class UITableViewHeaderFooterView : public UIView {
  public:
    UITableViewHeaderFooterView();
    explicit UITableViewHeaderFooterView(std::optional<std::string> reuseIdentifier);

    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    std::shared_ptr<UILabel> textLabel();

    void layoutSubviews() override;

  protected:
    void postInit() override;

  private:
    std::optional<std::string> reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
};

}  // namespace kit
