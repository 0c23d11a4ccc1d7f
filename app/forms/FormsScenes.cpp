/*
 * Makes the form's screen and its cells available by name, so it has to run before any of them is
 * loaded from its scene or nib.
 */
#include "forms/FormsScenes.h"

#include "forms/CustomImageRow.h"
#include "forms/CustomMapRow.h"
#include "forms/CustomRowMapView.h"
#include "forms/FiltersSectionHeaderView.h"
#include "forms/NewRegisterVC.h"
#include "forms/WeekDayRow.h"

namespace app {

void registerFormsScenes() {
    NewRegisterVC::registerScene();
    CustomMapRow::registerNib();
    CustomImageRow::registerNib();
    WeekDayRow::registerNib();
    CustomRowMapView::registerNib();
    FiltersSectionHeaderView::registerNib();
}

}  // namespace app
