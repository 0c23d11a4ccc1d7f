/*
 * Builds a table row out of a content view, standard labels and an image view made on demand, an
 * accessory and two backgrounds, and places them all. postInit has to run first, because methods
 * such as textLabel and layoutSubviews use the content view without a null check. Setters that
 * affect placement store their value and ask for layout; layoutSubviews then cuts the accessory's
 * width off the content view and arranges the standard views in what is left. Selected and
 * highlighted are separate flags that meet in updateSelectionBackground.
 */
#include "uikit/UITableViewCell.h"

#include <algorithm>

#include "uikit/DescribeText.h"

namespace kit {

namespace {

constexpr CGFloat kMargin = 15;
// What a standard accessory (chevron, checkmark, info button) takes from the content's width.
constexpr CGFloat kAccessoryTypeWidth = 38;
constexpr CGFloat kCodeCellWidth = 320;

const char* accessoryName(UITableViewCellAccessoryType type) {
    switch (type) {
        case UITableViewCellAccessoryType::none:
            return "none";
        case UITableViewCellAccessoryType::disclosureIndicator:
            return "disclosure";
        case UITableViewCellAccessoryType::detailDisclosureButton:
            return "detail-disclosure";
        case UITableViewCellAccessoryType::checkmark:
            return "checkmark";
        case UITableViewCellAccessoryType::detailButton:
            return "detail";
    }
    return "none";
}

}  // namespace

UITableViewCell::UITableViewCell() : UITableViewCell(UITableViewCellStyle::default_, std::nullopt) {}

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::optional<std::string> reuseIdentifier)
    : UIView(CGRect(0, 0, kCodeCellWidth, defaultHeight)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

// Style and reuse identifier start from their member defaults here: default style, no identifier.
UITableViewCell::UITableViewCell(const Coder& coder) : UIView(coder) {}

void UITableViewCell::postInit() {
    UIView::postInit();
    contentView_ = make<UIView>(bounds());
    contentView_->setAutoresizingMask(UIViewAutoresizing::flexibleWidth | UIViewAutoresizing::flexibleHeight);
    addSubview(contentView_);
}

// Reading creates: the first call adds the label and asks for layout. Code in this class that must
// not create one tests textLabel_ instead.
std::shared_ptr<UILabel> UITableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = make<UILabel>();
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<UILabel> UITableViewCell::detailTextLabel() {
    if (style_ == UITableViewCellStyle::default_) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = make<UILabel>();
        if (style_ == UITableViewCellStyle::value1)
            detailTextLabel_->setTextAlignment(NSTextAlignment::right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

std::shared_ptr<UIImageView> UITableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = make<UIImageView>();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view) {
    if (view == accessoryView_) return;
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    // Goes into the cell, not the content view, because the content view is narrowed to make room
    // for it.
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view) {
    if (view == backgroundView_) return;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        backgroundView_->setFrame(bounds());
        // Index 0 keeps it behind the selected background too, which is inserted directly below
        // the content view.
        insertSubview(backgroundView_, 0);
    }
}

void UITableViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view) {
    if (view == selectedBackgroundView_) return;
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateSelectionBackground();
}

void UITableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    updateSelectionBackground();
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    if (imageView_) imageView_->setHighlighted(highlighted);
    updateSelectionBackground();
}

void UITableViewCell::setEditing(bool editing, bool) {
    editing_ = editing;
}

// Either flag is enough to show the view. When the highlight ends on a selected row, shows stays
// true and the superview test returns early, so the view keeps its place. It is detached when a
// call finds both flags false or the selection style none.
void UITableViewCell::updateSelectionBackground() {
    if (!selectedBackgroundView_) return;
    bool shows = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::none;
    if (!shows) {
        selectedBackgroundView_->removeFromSuperview();
        return;
    }
    if (selectedBackgroundView_->superview().get() == this) return;
    selectedBackgroundView_->setFrame(bounds());
    insertSubviewBelow(selectedBackgroundView_, contentView_);
}

void UITableViewCell::rememberBuiltHeight() {
    // The first call wins: content built 60 high and then squeezed into a 44-high row still
    // reports 60.
    if (!builtHeight_) builtHeight_ = contentView_->frame().height();
}

CGSize UITableViewCell::systemLayoutSizeFitting(const CGSize& targetSize) const {
    return {targetSize.width, builtHeight_.value_or(contentView_->frame().height())};
}

// A custom view takes precedence over the type: one 20 wide takes 20 + 15 = 35, while a checkmark
// without a view takes 38.
CGFloat UITableViewCell::accessoryWidth() const {
    if (accessoryView_) return accessoryView_->frame().width() + kMargin;
    return accessoryType_ == UITableViewCellAccessoryType::none ? 0 : kAccessoryTypeWidth;
}

void UITableViewCell::layoutSubviews() {
    CGRect whole = bounds();
    // A 320-wide cell with a 20-wide accessory view leaves 285 for the content, and the view
    // starts at 320 - 20 - 15 = 285, right where the content ends. The floor of 0 covers an
    // accessory wider than the cell.
    CGFloat width = std::max<CGFloat>(0, whole.width() - accessoryWidth());
    contentView_->setFrame({0, 0, width, whole.height()});
    if (backgroundView_) backgroundView_->setFrame(whole);
    if (selectedBackgroundView_) selectedBackgroundView_->setFrame(whole);
    if (accessoryView_) {
        CGSize size = accessoryView_->frame().size;
        accessoryView_->setFrame({whole.width() - size.width - kMargin, (whole.height() - size.height) / 2,
                                  size.width, size.height});
    }
    layoutStandardViews(contentView_->bounds());
}

// Plain frames for the standard views: image at the leading edge, then the texts as the style places them.
void UITableViewCell::layoutStandardViews(const CGRect& content) {
    CGFloat x = kMargin;
    // An image view without an image takes no room, so the text then starts at the margin.
    if (imageView_ && imageView_->image()) {
        CGSize size = imageView_->image()->size();
        imageView_->setFrame({x, (content.height() - size.height) / 2, size.width, size.height});
        x += size.width + kMargin;
    }
    // For content 320 wide, no image gives x = 15 and width 290; a 30-wide image gives x = 60 and
    // width 245.
    CGFloat width = std::max<CGFloat>(0, content.width() - x - kMargin);
    CGFloat height = content.height();
    if (!detailTextLabel_) {
        if (textLabel_) textLabel_->setFrame({x, 0, width, height});
        return;
    }
    switch (style_) {
        case UITableViewCellStyle::subtitle:
            if (textLabel_) textLabel_->setFrame({x, 0, width, height / 2});
            detailTextLabel_->setFrame({x, height / 2, width, height / 2});
            break;
        case UITableViewCellStyle::value2:
            if (textLabel_) textLabel_->setFrame({x, 0, width / 3, height});
            detailTextLabel_->setFrame({x + width / 3, 0, width * 2 / 3, height});
            break;
        // This is value1 in practice, as detailTextLabel() makes no label for the default style. A
        // width of 290 gives halves of 145, the detail starting at 15 + 145 = 160 when there is no
        // image.
        default:
            if (textLabel_) textLabel_->setFrame({x, 0, width / 2, height});
            detailTextLabel_->setFrame({x + width / 2, 0, width / 2, height});
            break;
    }
}

std::string UITableViewCell::describeContent() const {
    std::string line;
    if (reuseIdentifier_) appendPart(line, "reuse=" + describeText(*reuseIdentifier_));
    if (selected_) appendPart(line, "selected");
    if (highlighted_) appendPart(line, "highlighted");
    if (editing_) appendPart(line, "editing");
    // A custom view replaces the type on screen, so the type is left out then.
    if (accessoryType_ != UITableViewCellAccessoryType::none && !accessoryView_) {
        appendPart(line, std::string("accessory=") + accessoryName(accessoryType_));
    }
    return line;
}

}  // namespace kit
