#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"
#include "uikit/UISwitch.h"

namespace kit {

// Title and a switch; turning the switch sets the row's value to on or off.
class SwitchCell : public Cell<bool> {
  public:
    using Cell::Cell;

    const std::shared_ptr<UISwitch>& switchControl() const { return switch_; }

    void setup() override;
    void update() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    void switchChanged();
    std::shared_ptr<UISwitch> switch_;
};

// On, off or unset (no value).
class SwitchRow final : public TypedRow<SwitchRow, SwitchCell> {
  public:
    using TypedRow::TypedRow;
};

}  // namespace kit
