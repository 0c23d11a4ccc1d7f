#pragma once

// The form builder: a table-based form screen with sections of typed rows. Start at FormViewController.h
// (the screen), Form.h and Section.h (the structure), Row.h (values, rules and hooks) and the row kinds.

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
