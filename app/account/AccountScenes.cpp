/*
 * Registers the scenes of the sign-in, refer-a-friend and lotteries screens by calling the static
 * registration of each screen class.
 */
#include "account/AccountScenes.h"

#include "account/IntroduceToFreindViewController.h"
#include "account/LoginViewController.h"
#include "account/LotteriesViewController.h"

namespace app {

void registerAccountScenes() {
    LoginViewController::registerScene();
    IntroduceToFreindViewController::registerScene();
    LotteriesViewController::registerScene();
}

}  // namespace app
