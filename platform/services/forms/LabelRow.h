/*
 * Declares a cell with a title and a text but no entry control, and the row type bound to it.
 */
#pragma once

#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"

namespace kit {

// Title and value text, read-only.
class LabelCell : public Cell<std::string> {
  public:
    using Cell::Cell;
    void setup() override;
    void update() override;
};

class LabelRow final : public TypedRow<LabelRow, LabelCell> {
  public:
    using TypedRow::TypedRow;
};

}  // namespace kit
