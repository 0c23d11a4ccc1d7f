#pragma once

#include <memory>

#include "uikit/UICollectionReusableView.h"

namespace kit {

// One item of a collection view. Content goes into contentView. The collection view owns the selection:
// an override of setSelected or setHighlighted may skip the base.
class UICollectionViewCell : public UICollectionReusableView {
  public:
    UICollectionViewCell();
    explicit UICollectionViewCell(const CGRect& frame);
    explicit UICollectionViewCell(const Coder& coder);

    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    // Behind the content; the selected one shows only while the cell is selected or highlighted.
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    void layoutSubviews() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    void updateSelectionBackground();

    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace kit
