#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "services/forms/Cell.h"
#include "services/forms/Row.h"
#include "uikit/UIButton.h"

namespace app {

// Ordered as the week starts on Monday; a day's position is its hash.
enum class WeekDay { monday, tuesday, wednesday, thursday, friday, saturday, sunday };

// Seven day buttons in one cell 60 points high; a tap ticks or unticks its day in the row's set.
class WeekDayCell : public kit::Cell<std::set<WeekDay>> {
  public:
    using Cell::Cell;

    std::weak_ptr<kit::UIButton> sundayButton;
    std::weak_ptr<kit::UIButton> mondayButton;
    std::weak_ptr<kit::UIButton> tuesdayButton;
    std::weak_ptr<kit::UIButton> wednesdayButton;
    std::weak_ptr<kit::UIButton> thursdayButton;
    std::weak_ptr<kit::UIButton> fridayButton;
    std::weak_ptr<kit::UIButton> saturdayButton;

    void setup() override;
    void update() override;
    void dayTapped(const std::shared_ptr<kit::UIButton>& sender);

  protected:
    void postInit() override;
};

// A set of week days; a row without a value differs from one holding the empty set.
class WeekDayRow final : public kit::TypedRow<WeekDayRow, WeekDayCell> {
  public:
    explicit WeekDayRow(std::optional<std::string> tag = std::nullopt, Build build = {});

    // Registers the cell's nib "WeekDaysCell".
    static void registerNib();
};

}  // namespace app
