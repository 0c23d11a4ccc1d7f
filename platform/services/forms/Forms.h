#pragma once

// The form builder: a table-based form screen with sections of typed rows.
//
//     form()->removeAll();
//     form()->append(kit::make<kit::Section>(header, footer));
//     auto row = kit::make<kit::TextRow>("email", [](kit::TextRow& made) {
//         made.setTitle("E-mail");  // the build step
//     });
//     row->cellSetup([](const auto& cell, const auto& made) {
//         made->add(kit::RuleRequired<std::string>());
//     });
//     row->onChange([](const auto& made) { /* only when the value differs */ });
//     form()->lastSection()->append(row);  // the cell is made and set up here
//     form()->rowBy("email")->setBaseValue(std::string("a@b.ir"));  // a wrong type empties the row
//     auto errors = form()->validate();  // hidden rows are skipped
//
// Timing: the build step runs while the row is made (no change event). Once a row belongs to a form its cell
// is made and the cell's setup() then the set-up hook run, once. The update hook runs on every refresh: the
// table showing the row, updateCell(), reload(), and after a validation run changed the row's result (the
// validation-changed hook follows that refresh). Setting a value never refreshes the cell by itself; a
// choice the customer makes on a wheel or in an entry shows at once. A value change runs, in order: the
// hidden conditions watching the row's tag, validation by the row's moment, the change hook.

#include "services/forms/BaseCell.h"
#include "services/forms/BaseRow.h"
#include "services/forms/ButtonRow.h"
#include "services/forms/Cell.h"
#include "services/forms/CellProvider.h"
#include "services/forms/Condition.h"
#include "services/forms/FieldRow.h"
#include "services/forms/Form.h"
#include "services/forms/FormViewController.h"
#include "services/forms/LabelRow.h"
#include "services/forms/OptionsRow.h"
#include "services/forms/PickerInlineRow.h"
#include "services/forms/PresentationMode.h"
#include "services/forms/PushRow.h"
#include "services/forms/Row.h"
#include "services/forms/RowController.h"
#include "services/forms/Rules.h"
#include "services/forms/Section.h"
#include "services/forms/SelectableSection.h"
#include "services/forms/SwitchRow.h"
#include "services/forms/TextAreaRow.h"
