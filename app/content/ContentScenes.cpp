/*
 * Passes the work to each screen's own registerScene and keeps no record itself of what has run.
 */
#include "content/ContentScenes.h"

#include "content/PageviewController.h"
#include "content/PostRSSViewController.h"
#include "content/SingleRSSPostViewController.h"

namespace app {

void registerContentScenes() {
    PostRSSViewController::registerScene();
    SingleRSSPostViewController::registerScene();
    PageviewController::registerScene();
}

}  // namespace app
