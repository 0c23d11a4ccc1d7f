/*
 * Edits a row's text in a multi-line text view and keeps the two in step both ways. update()
 * carries the row's value, placeholder and disabled state into the views, while the delegate calls
 * carry typing and the start and end of editing back to the row. The cell's height follows from
 * the row's height setting, and a growing area prompts the table to measure again after each
 * change.
 */
#include "services/forms/TextAreaRow.h"

#include <algorithm>

#include "services/forms/FormViewController.h"

namespace kit {

namespace {

// Space above and below the text view inside the cell.
constexpr CGFloat verticalPadding = 8;

std::shared_ptr<TextAreaRow> areaRow(const BaseCell& cell) {
    return std::dynamic_pointer_cast<TextAreaRow>(cell.baseRow());
}

}  // namespace

void TextAreaCell::postInit() {
    Cell::postInit();
    // The title label comes first among the content, so readers meet the title before the text.
    textLabel();
    textView_ = make<UITextView>(CGRect{15, verticalPadding, 290, 50});
    placeholderLabel_ = make<UILabel>(CGRect{20, verticalPadding, 280, 20});
    contentView()->addSubview(textView_);
    contentView()->addSubview(placeholderLabel_);
    // Held weakly: the cell owns the text view, so a strong link back would keep both alive for
    // good.
    textView_->setDelegate(std::weak_ptr<UITextViewDelegate>(sharedAs<TextAreaCell>()));
}

void TextAreaCell::setup() {
    Cell::setup();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

void TextAreaCell::update() {
    Cell::update();
    auto row = areaRow(*this);
    if (!row) return;
    // During editing the text view holds the newest text, so a refresh must not write over it.
    if (!textView_->isEditing()) textView_->setText(row->value().value_or(""));
    placeholderLabel_->setText(row->placeholder());
    placeholderLabel_->setHidden(!textView_->text().empty());
    textView_->setEditable(!row->isDisabled());
}

bool TextAreaCell::cellCanBecomeFirstResponder() const {
    auto row = baseRow();
    return row && !row->isDisabled() && textView_->canBecomeFirstResponder();
}

bool TextAreaCell::cellBecomeFirstResponder() {
    return textView_->becomeFirstResponder();
}

bool TextAreaCell::cellResignFirstResponder() {
    return textView_->resignFirstResponder();
}

bool TextAreaCell::isCellFirstResponder() const {
    return textView_->isFirstResponder();
}

// A height set on the cell wins, then a fixed area, then the measured text. With a dynamic area of
// 50, text measuring 34 gives 50 + 16 = 66, and text measuring 120 gives 136. Measuring uses the
// text view's current width, which is 290 until a layout changes it.
std::optional<CGFloat> TextAreaCell::preferredHeight() const {
    if (height()) return height();
    auto row = areaRow(*this);
    if (!row) return std::nullopt;
    const auto& area = row->textAreaHeight();
    if (area.kind == TextAreaHeight::Kind::fixed) return area.height + 2 * verticalPadding;
    CGFloat width = textView_->frame().size.width;
    CGFloat text = textView_->sizeThatFits({width, 100000}).height;
    return std::max(area.height, text) + 2 * verticalPadding;
}

void TextAreaCell::layoutSubviews() {
    Cell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // Leaves 15 on each side, so 320 gives 290; the clamps keep a very small cell from producing
    // negative sizes.
    const CGFloat width = std::max<CGFloat>(0, bounds.size.width - 30);
    textView_->setFrame(
        {15, verticalPadding, width, std::max<CGFloat>(0, bounds.size.height - 2 * verticalPadding)});
    placeholderLabel_->setFrame({20, verticalPadding, std::max<CGFloat>(0, width - 10), 20});
}

void TextAreaCell::textViewDidBeginEditing(const std::shared_ptr<UITextView>&) {
    if (auto row = baseRow()) row->cellDidBeginEditing();
}

void TextAreaCell::textViewDidEndEditing(const std::shared_ptr<UITextView>&) {
    if (auto row = baseRow()) row->cellDidEndEditing();
}

void TextAreaCell::textViewDidChange(const std::shared_ptr<UITextView>&) {
    auto row = areaRow(*this);
    if (!row) return;
    const auto& text = textView_->text();
    placeholderLabel_->setHidden(!text.empty());
    // Emptied text is stored as no value, not as an empty string.
    row->setValue(text.empty() ? std::nullopt : std::optional<std::string>(text));
    // A growing area asks the table for its new height.
    auto screen = formViewController();
    if (screen && screen->isViewLoaded() && row->textAreaHeight().kind == TextAreaHeight::Kind::dynamic) {
        if (auto table = screen->tableView()) {
            // An empty update pair makes the table ask for row heights again without reloading the
            // cell, so editing goes on.
            table->beginUpdates();
            table->endUpdates();
        }
    }
}

}  // namespace kit
