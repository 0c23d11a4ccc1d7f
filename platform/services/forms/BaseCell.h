#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UITableViewCell.h"

namespace kit {

class BaseRow;
class FormViewController;

// A form row's cell. The row makes it once and keeps it; the table shows it and never reuses it for another
// row. Subclasses override setup() (once, before the row's set-up hook) and update() (each refresh, before
// the row's update hook), calling the base first.
class BaseCell : public UITableViewCell {
  public:
    BaseCell();
    BaseCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit BaseCell(const Coder& coder);

    std::shared_ptr<BaseRow> baseRow() const { return row_.lock(); }

    virtual void setup();
    // The base shows the row's title in the title label.
    virtual void update();
    // A tap on the row, after the section's selection logic.
    virtual void didSelect() {}

    // A fixed height; none asks the table's usual height (or the cell's fitting size).
    std::optional<CGFloat> height() const { return height_; }
    void setHeight(std::optional<CGFloat> height) { height_ = height; }
    // The row height the form asks the table for: the fixed height unless a cell sizes itself.
    virtual std::optional<CGFloat> preferredHeight() const { return height_; }

    // Keyboard focus, for the form's row navigation. Cells without an entry cannot take it.
    virtual bool cellCanBecomeFirstResponder() const { return false; }
    virtual bool cellBecomeFirstResponder() { return false; }
    virtual bool cellResignFirstResponder() { return true; }
    virtual bool isCellFirstResponder() const { return false; }

    // The form screen that shows the cell's row.
    std::shared_ptr<FormViewController> formViewController() const;

    // The label that shows the row's title: the standard text label.
    std::shared_ptr<UILabel> titleLabel() { return textLabel(); }

  protected:
    // The row's title and value, as the host's screen dump prints them.
    std::string describeContent() const override;

  private:
    friend class BaseRow;
    std::weak_ptr<BaseRow> row_;
    std::optional<CGFloat> height_;
    bool titleShown_ = false;
};

}  // namespace kit
