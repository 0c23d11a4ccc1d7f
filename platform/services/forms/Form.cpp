/*
 * Holds the sections of a form in order and answers lookups by walking them and their rows.
 * Changes to the section list end in rowsHaveChanged(), which passes them to the delegate screen
 * if there is one. Value changes come in through rowValueHasBeenChanged(), which re-evaluates the
 * dependent hidden conditions.
 */
#include "services/forms/Form.h"

#include <algorithm>

#include "services/forms/FormViewController.h"

namespace kit {

void Form::removeAll() {
    for (const auto& section : sections_) section->detach();
    sections_.clear();
    rowsHaveChanged();
}

void Form::append(const std::shared_ptr<Section>& section) {
    if (!section) return;
    sections_.push_back(section);
    section->attach(sharedAs<Form>());
    rowsHaveChanged();
}

std::shared_ptr<Section> Form::lastSection() const {
    return sections_.empty() ? nullptr : sections_.back();
}

std::shared_ptr<BaseRow> Form::rowBy(const std::string& tag) const {
    for (const auto& section : sections_) {
        for (const auto& row : section->allRows()) {
            // A row without a tag holds no string to compare, so it does not match even an empty
            // tag.
            if (row->tag() == tag) return row;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<BaseRow>> Form::allRows() const {
    std::vector<std::shared_ptr<BaseRow>> all;
    for (const auto& section : sections_) {
        all.insert(all.end(), section->allRows().begin(), section->allRows().end());
    }
    return all;
}

std::vector<std::shared_ptr<BaseRow>> Form::rows() const {
    std::vector<std::shared_ptr<BaseRow>> shown;
    for (const auto& section : sections_) {
        auto rows = section->rows();
        shown.insert(shown.end(), rows.begin(), rows.end());
    }
    return shown;
}

std::vector<ValidationError> Form::validate(HiddenRows hidden) {
    std::vector<ValidationError> errors;
    for (const auto& row : allRows()) {
        // A skipped row's validate() is not run at all, so its errors are not refreshed either.
        if (hidden == HiddenRows::skip && row->isHidden()) continue;
        auto found = row->validate();
        errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
}

void Form::rowValueHasBeenChanged(const std::shared_ptr<BaseRow>& row) {
    if (!row || !row->tag()) return;
    const std::string& tag = *row->tag();
    // Hidden rows are walked too, which is how one can come back. allRows() returns a copy, so the
    // loop stays valid whatever evaluateHidden() changes in the sections.
    for (const auto& other : allRows()) {
        const auto& condition = other->hidden();
        if (!condition) continue;
        const auto& watched = condition->watchedTags();
        if (std::find(watched.begin(), watched.end(), tag) != watched.end()) other->evaluateHidden();
    }
}

void Form::rowsHaveChanged() {
    if (auto screen = delegate()) screen->rowsHaveChanged();
}

std::optional<IndexPath> Form::indexPath(const BaseRow& row) const {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        auto rows = sections_[s]->rows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Matches the object itself, not its tag. Positions count shown rows: with A, a hidden
            // B and C in a section, C is at row 1 and B has no path.
            if (rows[r].get() == &row) return IndexPath::forRow(static_cast<int>(r), static_cast<int>(s));
        }
    }
    return std::nullopt;
}

}  // namespace kit
