/*
 * Registers the screens from the placeholders headers as storyboard scenes, so that they can be
 * made by storyboard name and identifier. Most go into the main storyboard under their class
 * names. The push-messages list gets a storyboard of its own, which is filled only when none of
 * that name exists.
 */
#include "placeholders/CartViewController.h"
#include "placeholders/ChooseShippingMethodTVC.h"
#include "placeholders/IntroduceToFreindViewController.h"
#include "placeholders/LoginViewController.h"
#include "placeholders/LotteriesViewController.h"
#include "placeholders/NewRegisterVC.h"
#include "placeholders/NotificationsViewController.h"
#include "placeholders/OrderHistoryViewController.h"
#include "placeholders/PaymentResultVc.h"
#include "placeholders/PlaceholderScreen.h"
#include "placeholders/SinglePostBuilderViewController.h"
#include "shell/ShellScenes.h"
#include "ui/MainStoryboard.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewController.h"

namespace app {

namespace {

// Serves both as the storyboard's name and as the identifier of its one scene registered here.
constexpr const char* kNotifications = "NotificationsViewController";

}  // namespace

// The identifiers are matched as text, so a spelling such as "Freind" has to be the same wherever
// the scene is asked for.
void registerPlaceholderScenes() {
    registerPlaceholderScene<SinglePostBuilderViewController>(kMainStoryboard,
                                                              "SinglePostBuilderViewController");
    registerPlaceholderScene<LoginViewController>(kMainStoryboard, "LoginViewController");
    registerPlaceholderScene<OrderHistoryViewController>(kMainStoryboard, "OrderHistoryViewController");
    registerPlaceholderScene<IntroduceToFreindViewController>(kMainStoryboard,
                                                              "IntroduceToFreindViewController");
    registerPlaceholderScene<LotteriesViewController>(kMainStoryboard, "LotteriesViewController");
    registerPlaceholderScene<CartViewController>(kMainStoryboard, "CartViewController");
    registerPlaceholderScene<PaymentResultVc>(kMainStoryboard, "PaymentResultVc");
    registerPlaceholderScene<NewRegisterVC>(kMainStoryboard, "NewRegisterVC");
    registerPlaceholderScene<ChooseShippingMethodTVC>(kMainStoryboard, "ChooseShippingMethodTVC");
    // The push-messages list is the initial scene of a storyboard of its own; a storyboard that already has
    // scenes keeps its own initial one.
    if (!kit::UIStoryboard(kNotifications).exists()) {
        registerPlaceholderScene<NotificationsViewController>(kNotifications, kNotifications);
        kit::UIStoryboard::setInitialScene(kNotifications, kNotifications);
    }
}

}  // namespace app
