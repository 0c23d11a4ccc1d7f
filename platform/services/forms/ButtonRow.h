#pragma once

#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"

namespace kit {

// A tappable line showing the row's title, centred.
class ButtonCell : public Cell<std::string> {
  public:
    using Cell::Cell;
    void setup() override;
    void update() override;
    // The tap does not leave the row selected.
    void didSelect() override;
};

// No value of its own; the selection hook is what a tap does.
class ButtonRow final : public TypedRow<ButtonRow, ButtonCell> {
  public:
    using TypedRow::TypedRow;
};

}  // namespace kit
