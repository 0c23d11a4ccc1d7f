#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/forms/Row.h"

namespace kit {

// A row whose value is one of its options, chosen on a screen it opens; selectorTitle is that screen's
// title.
template <class Self, class CellT>
class OptionsRow : public TypedRow<Self, CellT> {
  public:
    using Value = typename CellT::Value;
    using TypedRow<Self, CellT>::TypedRow;

    const std::vector<Value>& options() const { return options_; }
    void setOptions(std::vector<Value> options) { options_ = std::move(options); }
    const std::optional<std::string>& selectorTitle() const { return selectorTitle_; }
    void setSelectorTitle(std::optional<std::string> title) { selectorTitle_ = std::move(title); }

  private:
    std::vector<Value> options_;
    std::optional<std::string> selectorTitle_;
};

}  // namespace kit
