#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"
#include "uikit/UILabel.h"
#include "uikit/UITextView.h"

namespace kit {

// How tall a text area is: fixed, or growing with its text from an initial height.
struct TextAreaHeight {
    enum class Kind { fixed, dynamic };
    Kind kind = Kind::dynamic;
    CGFloat height = 50;

    static TextAreaHeight fixed(CGFloat height) { return {Kind::fixed, height}; }
    static TextAreaHeight dynamic(CGFloat initialTextViewHeight) {
        return {Kind::dynamic, initialTextViewHeight};
    }
};

// A cell with a text view and a placeholder label, both directly inside the content view. The cell is the
// text view's delegate: the text becomes the row's value at every change.
class TextAreaCell : public Cell<std::string>, public UITextViewDelegate {
  public:
    using Cell::Cell;

    const std::shared_ptr<UITextView>& textView() const { return textView_; }
    const std::shared_ptr<UILabel>& placeholderLabel() const { return placeholderLabel_; }

    void setup() override;
    void update() override;
    bool cellCanBecomeFirstResponder() const override;
    bool cellBecomeFirstResponder() override;
    bool cellResignFirstResponder() override;
    bool isCellFirstResponder() const override;
    // The text's height, no lower than the initial one, for a dynamic area.
    std::optional<CGFloat> preferredHeight() const override;
    void layoutSubviews() override;

    void textViewDidBeginEditing(const std::shared_ptr<UITextView>& textView) override;
    void textViewDidEndEditing(const std::shared_ptr<UITextView>& textView) override;
    void textViewDidChange(const std::shared_ptr<UITextView>& textView) override;

  protected:
    void postInit() override;

  private:
    std::shared_ptr<UITextView> textView_;
    std::shared_ptr<UILabel> placeholderLabel_;
};

// Several lines of text.
class TextAreaRow final : public TypedRow<TextAreaRow, TextAreaCell> {
  public:
    using TypedRow::TypedRow;

    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder) { placeholder_ = std::move(placeholder); }
    const TextAreaHeight& textAreaHeight() const { return textAreaHeight_; }
    void setTextAreaHeight(TextAreaHeight height) { textAreaHeight_ = height; }

  private:
    std::optional<std::string> placeholder_;
    TextAreaHeight textAreaHeight_ = TextAreaHeight::dynamic(50);
};

}  // namespace kit
