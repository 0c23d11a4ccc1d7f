#pragma once

#include <memory>

#include "services/forms/BaseCell.h"
#include "services/forms/Row.h"

namespace kit {

// A cell over a value of type T; row() is its typed row.
template <class T>
class Cell : public BaseCell {
  public:
    using Value = T;
    using BaseCell::BaseCell;

    std::shared_ptr<Row<T>> row() const { return std::dynamic_pointer_cast<Row<T>>(baseRow()); }
};

}  // namespace kit
