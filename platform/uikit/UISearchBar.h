#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UIButton.h"
#include "uikit/UITextField.h"
#include "uikit/UIView.h"

namespace kit {

class UISearchBar;

// What a search bar tells its delegate; the defaults allow everything and do nothing.
class UISearchBarDelegate {
  public:
    virtual ~UISearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(const std::shared_ptr<UISearchBar>& searchBar) { return true; }
    virtual void searchBarTextDidBeginEditing(const std::shared_ptr<UISearchBar>& searchBar) {}
    virtual bool searchBarShouldEndEditing(const std::shared_ptr<UISearchBar>& searchBar) { return true; }
    virtual void searchBarTextDidEndEditing(const std::shared_ptr<UISearchBar>& searchBar) {}
    // After typing changed the text.
    virtual void searchBarTextDidChange(const std::shared_ptr<UISearchBar>& searchBar,
                                        const std::string& text) {}
    virtual bool searchBarShouldChangeTextIn(const std::shared_ptr<UISearchBar>& searchBar, NSRange range,
                                             const std::string& replacement) {
        return true;
    }
    virtual void searchBarSearchButtonClicked(const std::shared_ptr<UISearchBar>& searchBar) {}
    virtual void searchBarCancelButtonClicked(const std::shared_ptr<UISearchBar>& searchBar) {}
};

enum class UISearchBarStyle { default_ = 0, prominent = 1, minimal = 2 };

// A search field with an optional cancel button. Its first subview holds the text field (and the cancel
// button), which the app reaches to restyle; typing goes into that field, its return key is the search
// button.
class UISearchBar : public UIView {
  public:
    static constexpr CGFloat barHeight = 44;

    UISearchBar();
    explicit UISearchBar(const CGRect& frame);
    explicit UISearchBar(const Coder& coder);

    std::string text() const;
    // Sends nothing to the delegate.
    void setText(std::string text);
    std::optional<std::string> placeholder() const;
    void setPlaceholder(std::optional<std::string> placeholder);

    std::shared_ptr<UISearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UISearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    // The cancel button's title.
    const std::string& cancelButtonText() const { return cancelText_; }
    void setCancelButtonText(std::string text);
    bool enablesReturnKeyAutomatically() const;
    void setEnablesReturnKeyAutomatically(bool enables);
    UISearchBarStyle searchBarStyle() const { return style_; }
    void setSearchBarStyle(UISearchBarStyle style) { style_ = style; }
    const std::optional<UIColor>& barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<UIColor> color) { barTint_ = color; }

    const std::shared_ptr<UITextField>& searchField() const { return field_; }
    const std::shared_ptr<UIButton>& cancelButton() const { return cancel_; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isFirstResponder() const override;

    // The keyboard's search key and a tap on cancel, from the host or tests.
    void simulateSearchButton();
    [[nodiscard]] std::optional<std::string> simulateCancelButton();

    // Keeps the width, takes the bar height.
    CGSize sizeThatFits(const CGSize& size) const override;
    void layoutSubviews() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    class FieldRelay;
    void buildContent();

    std::shared_ptr<UIView> content_;
    std::shared_ptr<UITextField> field_;
    std::shared_ptr<UIButton> cancel_;
    std::shared_ptr<FieldRelay> relay_;
    std::weak_ptr<UISearchBarDelegate> delegate_;
    bool showsCancel_ = false;
    std::string cancelText_ = "Cancel";
    UISearchBarStyle style_ = UISearchBarStyle::default_;
    std::optional<UIColor> barTint_;
};

}  // namespace kit
