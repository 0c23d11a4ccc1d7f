#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/forms/Form.h"
#include "uikit/UITableViewController.h"

namespace kit {

// Keyboard row navigation of a form screen; flags combine with |.
struct RowNavigationOptions {
    static constexpr std::uint32_t enabled = 1u << 0;
    // Previous and next pass over rows whose cell cannot take the keyboard (buttons, switches, pickers).
    static constexpr std::uint32_t skipCanNotBecomeFirstResponderRow = 1u << 1;
    // Previous and next stop at a disabled row instead of passing over it.
    static constexpr std::uint32_t stopDisabledRow = 1u << 2;
};

enum class FocusDirection { previous, next };

// A screen that shows one form as a table. Subclasses build the form in viewDidLoad:
//
//     form()->removeAll();
//     auto section = kit::make<kit::Section>(header, footer);
//     form()->append(section);
//     form()->lastSection()->append(kit::make<kit::TextRow>("email"));
//
// Every change of the shown rows reloads the table. The screen is the table's data source and delegate.
class FormViewController : public UITableViewController {
  public:
    FormViewController();
    explicit FormViewController(UITableViewStyle style);
    explicit FormViewController(const Coder& coder);
    explicit FormViewController(std::string nibName);

    const std::shared_ptr<Form>& form() const { return form_; }
    void setForm(std::shared_ptr<Form> form);

    // Row navigation. There is no real keyboard: these settings and the focus order are kept for the
    // host and tests.
    std::uint32_t navigationOptions() const { return navigationOptions_; }
    void setNavigationOptions(std::uint32_t options) { navigationOptions_ = options; }
    bool animateScroll() const { return animateScroll_; }
    void setAnimateScroll(bool animate) { animateScroll_ = animate; }
    // Points kept between the focused row and the keyboard.
    CGFloat rowKeyboardSpacing() const { return rowKeyboardSpacing_; }
    void setRowKeyboardSpacing(CGFloat spacing) { rowKeyboardSpacing_ = spacing; }

    // The row whose cell holds the keyboard, if any.
    std::shared_ptr<BaseRow> focusedRow() const;
    // The row previous or next would move to from the row, under the navigation options; none at an end.
    std::shared_ptr<BaseRow> neighbourRow(const std::shared_ptr<BaseRow>& row,
                                          FocusDirection direction) const;
    // Moves the keyboard from the focused row to its neighbour; false when there is none or navigation is
    // off.
    bool navigate(FocusDirection direction);
    // Gives the row's cell the keyboard (scrolling to it); false when it cannot take it.
    bool focus(const std::shared_ptr<BaseRow>& row);

    // The table's answers, from the form.
    int numberOfSections(const std::shared_ptr<UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<UITableView>& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRow(const std::shared_ptr<UITableView>& tableView,
                                                const IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(const std::shared_ptr<UITableView>& tableView,
                                              int section) override;
    std::optional<std::string> titleForFooter(const std::shared_ptr<UITableView>& tableView,
                                              int section) override;
    std::optional<CGFloat> heightForRow(const std::shared_ptr<UITableView>& tableView,
                                        const IndexPath& indexPath) override;
    std::optional<CGFloat> heightForHeader(const std::shared_ptr<UITableView>& tableView,
                                           int section) override;
    std::optional<CGFloat> heightForFooter(const std::shared_ptr<UITableView>& tableView,
                                           int section) override;
    std::shared_ptr<UIView> viewForHeader(const std::shared_ptr<UITableView>& tableView,
                                          int section) override;
    std::shared_ptr<UIView> viewForFooter(const std::shared_ptr<UITableView>& tableView,
                                          int section) override;
    // Focus moves to the tapped row's entry, or away from every entry, before the row hears the tap.
    void didSelectRow(const std::shared_ptr<UITableView>& tableView, const IndexPath& indexPath) override;

    // Called by the form when the shown rows changed.
    virtual void rowsHaveChanged();

  protected:
    void postInit() override;

  private:
    std::shared_ptr<Section> sectionAt(int section) const;
    std::shared_ptr<BaseRow> rowAt(const IndexPath& indexPath) const;

    std::shared_ptr<Form> form_;
    std::uint32_t navigationOptions_ = 0;
    bool animateScroll_ = false;
    CGFloat rowKeyboardSpacing_ = 0;
};

}  // namespace kit
