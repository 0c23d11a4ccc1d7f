#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/Object.h"
#include "uikit/UIView.h"

namespace kit {

class BaseRow;
class Form;

// A section's header or footer: a title, or a view made when the table asks for it, with a height or, when
// none is given, the height of the view's frame.
struct HeaderFooterView {
    using ViewMaker = std::function<std::shared_ptr<UIView>(const std::shared_ptr<class Section>& section)>;

    std::optional<std::string> title;
    ViewMaker viewMaker;
    std::optional<CGFloat> height;
};

// A group of rows in a form. allRows() holds every appended row; rows() the ones shown now (not hidden).
class Section : public Object {
  public:
    Section() = default;
    explicit Section(std::string headerTitle);
    Section(std::optional<HeaderFooterView> header, std::optional<HeaderFooterView> footer);

    const std::optional<HeaderFooterView>& header() const { return header_; }
    void setHeader(std::optional<HeaderFooterView> header);
    const std::optional<HeaderFooterView>& footer() const { return footer_; }
    void setFooter(std::optional<HeaderFooterView> footer);
    // The views, made by their makers the first time they are asked for; none without a maker.
    std::shared_ptr<UIView> headerView();
    std::shared_ptr<UIView> footerView();
    // The given height, else the view's frame height; none for a title or nothing.
    std::optional<CGFloat> headerHeight();
    std::optional<CGFloat> footerHeight();

    // In a section that belongs to a form the row's cell is made and set up at once.
    void append(const std::shared_ptr<BaseRow>& row);
    void removeAll();

    const std::vector<std::shared_ptr<BaseRow>>& allRows() const { return rows_; }
    std::vector<std::shared_ptr<BaseRow>> rows() const;

    std::shared_ptr<Form> form() const { return form_.lock(); }
    // Among the form's sections; none outside a form.
    std::optional<int> index() const;

    // A tap on one of the section's rows, before the row's cell hears it; selectable sections set values
    // here.
    virtual void rowWasSelected(const std::shared_ptr<BaseRow>& row) {}

  private:
    friend class Form;
    void attach(const std::shared_ptr<Form>& form);
    void detach();

    std::optional<HeaderFooterView> header_;
    std::optional<HeaderFooterView> footer_;
    std::shared_ptr<UIView> headerView_;
    std::shared_ptr<UIView> footerView_;
    std::vector<std::shared_ptr<BaseRow>> rows_;
    std::weak_ptr<Form> form_;
};

}  // namespace kit
