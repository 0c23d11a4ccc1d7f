#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIView.h"

namespace kit {

template <class View>
class ReusePool;
class UITableView;

enum class UITableViewCellStyle { default_ = 0, value1 = 1, value2 = 2, subtitle = 3 };
enum class UITableViewCellAccessoryType {
    none = 0,
    disclosureIndicator = 1,
    detailDisclosureButton = 2,
    checkmark = 3,
    detailButton = 4,
};
enum class UITableViewCellSelectionStyle { none = 0, blue = 1, gray = 2, default_ = 3 };
enum class UITableViewCellEditingStyle { none = 0, delete_ = 1, insert = 2 };

// One row of a table. Content goes into contentView; the standard labels and image view are made on first
// use, so a custom cell that never touches them carries none. The table owns the selection: a subclass may
// override setSelected or setHighlighted without calling the base, and the table still knows which row is
// selected. Reuse clears nothing: prepareForReuse is the subclass's hook, and the base does nothing there.
class UITableViewCell : public UIView {
  public:
    // A cell made in code is 320 × 44 until its table sizes it.
    static constexpr CGFloat defaultHeight = 44;

    UITableViewCell();
    UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit UITableViewCell(const Coder& coder);

    UITableViewCellStyle style() const { return style_; }
    // The identifier it was made with or registered under; none for a cell that cannot be reused.
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }

    const std::shared_ptr<UIView>& contentView() const { return contentView_; }
    std::shared_ptr<UILabel> textLabel();
    // None for the default style, which has one line of text.
    std::shared_ptr<UILabel> detailTextLabel();
    std::shared_ptr<UIImageView> imageView();

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    // Shown at the trailing edge in place of the accessory type.
    const std::shared_ptr<UIView>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<UIView> view);
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style) { selectionStyle_ = style; }
    // Behind the content; the selected one shows only while the cell is selected or highlighted.
    const std::shared_ptr<UIView>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<UIView> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated = false);

    // Called when the table hands the cell out again for another row.
    virtual void prepareForReuse() {}

    // The size the cell asks for when its row height is automatic: the target width and the height its
    // content was built with (the content view's height before a table first sized the cell). Cells whose
    // content decides its own height override this.
    virtual CGSize systemLayoutSizeFitting(const CGSize& targetSize) const;

    void layoutSubviews() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    template <class View>
    friend class ReusePool;
    friend class UITableView;

    // The table calls this before it sizes the cell for the first time.
    void rememberBuiltHeight();
    void updateSelectionBackground();
    void layoutStandardViews(const CGRect& content);
    CGFloat accessoryWidth() const;

    UITableViewCellStyle style_ = UITableViewCellStyle::default_;
    std::optional<std::string> reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<UIImageView> imageView_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::none;
    std::shared_ptr<UIView> accessoryView_;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::default_;
    std::shared_ptr<UIView> backgroundView_;
    std::shared_ptr<UIView> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
    std::optional<CGFloat> builtHeight_;
};

}  // namespace kit
