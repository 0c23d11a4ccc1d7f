/*
 * Makes one process-wide status, which a test reset overwrites in place, so references from
 * shared() stay valid.
 */
#include "services/ActivityStatus.h"

#include "foundation/Testing.h"

namespace kit {

ActivityStatus& ActivityStatus::shared() {
    static ActivityStatus& instance = []() -> ActivityStatus& {
        static ActivityStatus made;
        testing::registerReset("kit.services.ActivityStatus", [] { shared() = ActivityStatus(); });
        return made;
    }();
    return instance;
}

}  // namespace kit
