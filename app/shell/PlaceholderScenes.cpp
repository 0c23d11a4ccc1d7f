#include "placeholders/PageviewController.h"
#include "placeholders/PlaceholderScreen.h"
#include "placeholders/PostRSSViewController.h"
#include "placeholders/SingleRSSPostViewController.h"
#include "shell/ShellScenes.h"
#include "ui/MainStoryboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewController.h"

namespace app {

void registerPlaceholderScenes() {
    registerPlaceholderScene<SingleRSSPostViewController>(kMainStoryboard, "SingleRSSPostViewController");
    registerPlaceholderScene<PostRSSViewController>(kMainStoryboard, "PostRSSViewController");
    registerPlaceholderScene<PageviewController>(kMainStoryboard, "PageviewController");
}

}  // namespace app
