#include "forms/FormsScenes.h"

#include "forms/CustomImageRow.h"
#include "forms/CustomMapRow.h"
#include "forms/NewRegisterVC.h"
#include "forms/WeekDayRow.h"

namespace app {

void registerFormsScenes() {
    NewRegisterVC::registerScene();
    CustomMapRow::registerNib();
    CustomImageRow::registerNib();
    WeekDayRow::registerNib();
}

}  // namespace app
