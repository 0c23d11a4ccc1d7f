#include "placeholders/CartViewController.h"
#include "placeholders/ChooseShippingMethodTVC.h"
#include "placeholders/IntroduceToFreindViewController.h"
#include "placeholders/LoginViewController.h"
#include "placeholders/LotteriesViewController.h"
#include "placeholders/NewRegisterVC.h"
#include "placeholders/PageviewController.h"
#include "placeholders/PaymentResultVc.h"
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
    registerPlaceholderScene<LoginViewController>(kMainStoryboard, "LoginViewController");
    registerPlaceholderScene<IntroduceToFreindViewController>(kMainStoryboard,
                                                              "IntroduceToFreindViewController");
    registerPlaceholderScene<PostRSSViewController>(kMainStoryboard, "PostRSSViewController");
    registerPlaceholderScene<LotteriesViewController>(kMainStoryboard, "LotteriesViewController");
    registerPlaceholderScene<PageviewController>(kMainStoryboard, "PageviewController");
    registerPlaceholderScene<CartViewController>(kMainStoryboard, "CartViewController");
    registerPlaceholderScene<PaymentResultVc>(kMainStoryboard, "PaymentResultVc");
    registerPlaceholderScene<NewRegisterVC>(kMainStoryboard, "NewRegisterVC");
    registerPlaceholderScene<ChooseShippingMethodTVC>(kMainStoryboard, "ChooseShippingMethodTVC");
}

}  // namespace app
