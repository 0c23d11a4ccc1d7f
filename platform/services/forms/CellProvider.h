#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "uikit/Object.h"
#include "uikit/UINib.h"
#include "uikit/UITableViewCell.h"

namespace kit {

// How a row's cell is made: in code, with the value-one style and no reuse identifier (the row keeps its
// one cell), or as the first cell of the right type in a nib.
template <class CellT>
class CellProvider {
  public:
    CellProvider() = default;

    static CellProvider fromNib(std::string nibName) {
        CellProvider provider;
        provider.nibName_ = nibName;
        provider.make_ = [nibName] { return UINib(nibName).template firstInstance<CellT>(); };
        return provider;
    }
    static CellProvider inCode(std::function<std::shared_ptr<CellT>()> maker) {
        CellProvider provider;
        provider.make_ = std::move(maker);
        return provider;
    }

    const std::optional<std::string>& nibName() const { return nibName_; }

    // A nib without such a cell is a programming error.
    std::shared_ptr<CellT> make() const {
        auto cell = make_ ? make_() : defaultCell();
        if (!cell) throw std::logic_error("no cell of the row's type in nib " + nibName_.value_or(""));
        return cell;
    }

  private:
    static std::shared_ptr<CellT> defaultCell() {
        if constexpr (std::is_constructible_v<CellT, UITableViewCellStyle, std::optional<std::string>>) {
            return kit::make<CellT>(UITableViewCellStyle::value1, std::nullopt);
        } else {
            return kit::make<CellT>();
        }
    }

    std::optional<std::string> nibName_;
    std::function<std::shared_ptr<CellT>()> make_;
};

}  // namespace kit
