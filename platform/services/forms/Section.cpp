/*
 * Keeps the ordered rows of one part of a form and answers what a table asks about them: the rows
 * to show, and the header and footer views with their heights. Adding or clearing rows changes the
 * list and the rows' own links first, then tells the form, if there is one. The form is held
 * weakly, and rows added before the section joins a form are caught up when it does.
 */
#include "services/forms/Section.h"

#include <algorithm>

#include "services/forms/BaseRow.h"
#include "services/forms/Form.h"

namespace kit {

Section::Section(std::string headerTitle) : header_(HeaderFooterView{std::move(headerTitle), {}, {}}) {}

Section::Section(std::optional<HeaderFooterView> header, std::optional<HeaderFooterView> footer)
    : header_(std::move(header)), footer_(std::move(footer)) {}

void Section::setHeader(std::optional<HeaderFooterView> header) {
    header_ = std::move(header);
    // The cached view came from the old header; without this the new maker would not run.
    headerView_.reset();
}

void Section::setFooter(std::optional<HeaderFooterView> footer) {
    footer_ = std::move(footer);
    footerView_.reset();
}

namespace {

std::shared_ptr<UIView> madeView(const std::optional<HeaderFooterView>& given, std::shared_ptr<UIView>& cache,
                                 const std::shared_ptr<Section>& section) {
    // A maker that returns null leaves the cache empty, so it is called again at the next request.
    if (!cache && given && given->viewMaker) cache = given->viewMaker(section);
    return cache;
}

std::optional<CGFloat> heightOf(const std::optional<HeaderFooterView>& given,
                                const std::shared_ptr<UIView>& view) {
    if (!given) return std::nullopt;
    if (given->height) return given->height;
    if (view) return view->frame().size.height;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<UIView> Section::headerView() {
    return madeView(header_, headerView_, sharedAs<Section>());
}

std::shared_ptr<UIView> Section::footerView() {
    return madeView(footer_, footerView_, sharedAs<Section>());
}

std::optional<CGFloat> Section::headerHeight() {
    // The view is fetched first, so asking for the height can run the maker even when a height is
    // given.
    return heightOf(header_, headerView());
}

std::optional<CGFloat> Section::footerHeight() {
    return heightOf(footer_, footerView());
}

void Section::append(const std::shared_ptr<BaseRow>& row) {
    if (!row) return;
    rows_.push_back(row);
    row->attach(sharedAs<Section>());
    if (auto owner = form()) owner->rowsHaveChanged();
}

void Section::removeAll() {
    for (const auto& row : rows_) row->detach();
    rows_.clear();
    if (auto owner = form()) owner->rowsHaveChanged();
}

std::vector<std::shared_ptr<BaseRow>> Section::rows() const {
    std::vector<std::shared_ptr<BaseRow>> shown;
    for (const auto& row : rows_) {
        if (row->isHidden()) continue;
        shown.push_back(row);
        // An inline row directly follows its owner and is left out with a hidden one: A, hidden B,
        // and C with inline X give A, C, X.
        if (auto extra = row->shownInlineRow()) shown.push_back(extra);
    }
    return shown;
}

std::optional<int> Section::index() const {
    auto owner = form();
    if (!owner) return std::nullopt;
    const auto& all = owner->allSections();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].get() == this) return static_cast<int>(i);
    }
    return std::nullopt;
}

void Section::attach(const std::shared_ptr<Form>& form) {
    // Set before the loop, so form() already answers while the rows see to their cells.
    form_ = form;
    for (const auto& row : rows_) row->ensureCellInForm();
}

void Section::detach() {
    form_.reset();
}

}  // namespace kit
