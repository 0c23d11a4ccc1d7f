#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "services/forms/BaseRow.h"
#include "services/forms/CellProvider.h"
#include "services/forms/DisplayValue.h"
#include "services/forms/Rules.h"

namespace kit {

// A row holding an optional value of type T, with its rules and its display text.
template <class T>
class Row : public BaseRow {
  public:
    using Value = T;
    using DisplayValueFor = std::function<std::optional<std::string>(const std::optional<T>&)>;

    explicit Row(std::optional<std::string> tag = std::nullopt)
        : BaseRow(std::move(tag)), displayValueFor_(defaultDisplayValue<T>()) {}

    const std::optional<T>& value() const { return value_; }
    // A change (a value that differs from the one held; any value for a type without equality) runs the
    // form's conditions, the validation of the row's moment and the change hook; the same value again does
    // nothing.
    void setValue(std::optional<T> value) {
        if constexpr (std::equality_comparable<T>) {
            if (value == value_) return;
        }
        value_ = std::move(value);
        valueDidChange();
    }

    std::any baseValue() const override { return value_ ? std::any(*value_) : std::any(); }
    void setBaseValue(const std::any& value) override {
        if (const T* typed = std::any_cast<T>(&value)) return setValue(*typed);
        if constexpr (std::is_same_v<T, std::string>) {
            if (const auto* text = std::any_cast<const char*>(&value)) return setValue(std::string(*text));
        }
        setValue(std::nullopt);
    }
    bool hasValue() const override { return value_.has_value(); }

    void add(Rule<T> rule) { rules_.push_back(std::move(rule)); }
    void removeAllRules() { rules_.clear(); }
    const std::vector<Rule<T>>& rules() const { return rules_; }

    std::vector<ValidationError> validate() override {
        std::vector<ValidationError> errors;
        for (const auto& rule : rules_) {
            if (rule.passes && !rule.passes(value_)) errors.push_back({rule.message});
        }
        setValidationErrors(errors);
        return errors;
    }

    // The text the cell shows for the value; an empty function shows none.
    const DisplayValueFor& displayValueFor() const { return displayValueFor_; }
    void setDisplayValueFor(DisplayValueFor function) { displayValueFor_ = std::move(function); }
    std::optional<std::string> displayValue() const {
        return displayValueFor_ ? displayValueFor_(value_) : std::nullopt;
    }

  private:
    std::optional<T> value_;
    std::vector<Rule<T>> rules_;
    DisplayValueFor displayValueFor_;
};

// A row whose cell type is known, with its hooks. Self is the concrete row (class TextRow : public
// TypedRow<TextRow, TextCell>), so hooks receive it typed:
//
//     auto row = kit::make<kit::TextRow>("first_name", [](kit::TextRow& row) { row.setTitle("Name"); });
//     row->cellSetup([](const auto& cell, const auto& row) { row->add(kit::RuleRequired<std::string>()); });
//     row->onChange([](const auto& row) { ... });
//     section->append(row);
//
// The build step runs once while the row is made, before any hook is attached, so a value it sets sends
// no change event.
template <class Self, class CellT>
class TypedRow : public Row<typename CellT::Value> {
  public:
    using Cell = CellT;
    using Build = std::function<void(Self& row)>;
    using CellHook =
        std::function<void(const std::shared_ptr<CellT>& cell, const std::shared_ptr<Self>& row)>;
    using RowHook = std::function<void(const std::shared_ptr<Self>& row)>;

    explicit TypedRow(std::optional<std::string> tag = std::nullopt, Build build = {})
        : Row<typename CellT::Value>(std::move(tag)), build_(std::move(build)) {}

    // Once, when the cell is first made. Attached after the cell exists, it runs at once.
    Self& cellSetup(CellHook hook) {
        cellSetup_ = std::move(hook);
        if (this->hasCell() && cellSetup_) cellSetup_(cell(), self());
        return static_cast<Self&>(*this);
    }
    // Every refresh of the cell.
    Self& cellUpdate(CellHook hook) {
        cellUpdate_ = std::move(hook);
        return static_cast<Self&>(*this);
    }
    // Every change of value, program-set values included.
    Self& onChange(RowHook hook) {
        onChange_ = std::move(hook);
        return static_cast<Self&>(*this);
    }
    // When a validation run gives another result than the last one.
    Self& onRowValidationChanged(CellHook hook) {
        onValidationChanged_ = std::move(hook);
        return static_cast<Self&>(*this);
    }
    // A tap on the row.
    Self& onCellSelection(CellHook hook) {
        onCellSelection_ = std::move(hook);
        return static_cast<Self&>(*this);
    }

    std::shared_ptr<CellT> cell() { return std::static_pointer_cast<CellT>(this->baseCell()); }

    // How the cell is made: in code (the default) or from a nib. Only before the cell exists.
    const CellProvider<CellT>& cellProvider() const { return provider_; }
    void setCellProvider(CellProvider<CellT> provider) { provider_ = std::move(provider); }

  protected:
    void postInit() override {
        Row<typename CellT::Value>::postInit();
        if (auto build = std::exchange(build_, {})) build(static_cast<Self&>(*this));
    }
    std::shared_ptr<BaseCell> makeCell() override { return provider_.make(); }
    void callCellSetup() override { run(cellSetup_); }
    void callCellUpdate() override { run(cellUpdate_); }
    void callOnValidationChanged() override { run(onValidationChanged_); }
    void callOnCellSelection() override { run(onCellSelection_); }
    void callOnChange() override {
        if (auto hook = onChange_) hook(self());
    }
    std::shared_ptr<Self> self() { return this->template sharedAs<Self>(); }

  private:
    void run(const CellHook& hook) {
        // A copy, so a hook that replaces itself finishes safely.
        if (auto copy = hook) copy(cell(), self());
    }

    Build build_;
    CellProvider<CellT> provider_;
    CellHook cellSetup_;
    CellHook cellUpdate_;
    RowHook onChange_;
    CellHook onValidationChanged_;
    CellHook onCellSelection_;
};

}  // namespace kit
