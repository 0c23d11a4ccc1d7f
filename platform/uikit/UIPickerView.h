#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UIView.h"

namespace kit {

class UIPickerView;

class UIPickerViewDataSource {
  public:
    virtual ~UIPickerViewDataSource() = default;
    virtual int numberOfComponents(const std::shared_ptr<UIPickerView>& pickerView) = 0;
    virtual int numberOfRowsInComponent(const std::shared_ptr<UIPickerView>& pickerView, int component) = 0;
};

class UIPickerViewDelegate {
  public:
    virtual ~UIPickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(const std::shared_ptr<UIPickerView>& pickerView, int row,
                                                   int component) {
        return std::nullopt;
    }
    // Only when the shopper picks a row, never for selectRow().
    virtual void didSelectRow(const std::shared_ptr<UIPickerView>& pickerView, int row, int component) {}
};

// Spinning wheels of rows. Counts come from the data source whenever asked; a reload keeps each wheel's
// selection inside its rows.
class UIPickerView : public UIView {
  public:
    UIPickerView();
    explicit UIPickerView(const CGRect& frame);
    explicit UIPickerView(const Coder& coder);

    std::shared_ptr<UIPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<UIPickerViewDataSource> source) { dataSource_ = std::move(source); }
    std::shared_ptr<UIPickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIPickerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    int numberOfComponents() const;
    int numberOfRows(int component) const;
    // The delegate's title; none when it gives none or the row does not exist.
    std::optional<std::string> title(int row, int component) const;

    // Moves the wheel; a row outside the wheel's rows is clamped into them. No delegate call.
    void selectRow(int row, int component, bool animated = false);
    // -1 for a wheel without rows or one that does not exist.
    int selectedRow(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);

    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows) { showsSelectionIndicator_ = shows; }

    // The shopper picks a row: it is selected and the delegate hears of it. Gives the reason when refused.
    [[nodiscard]] std::optional<std::string> simulateSelect(int row, int component = 0);

  protected:
    std::string describeContent() const override;

  private:
    int clampedRow(int row, int component) const;

    std::weak_ptr<UIPickerViewDataSource> dataSource_;
    std::weak_ptr<UIPickerViewDelegate> delegate_;
    std::vector<int> selected_;
    bool showsSelectionIndicator_ = false;
};

}  // namespace kit
