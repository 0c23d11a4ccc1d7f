/*
 * Gathers the registration of the cart and checkout scenes in one call that hands over to each
 * screen's own registerScene; a new checkout screen has to be added to this list to be registered
 * with them.
 */
#include "checkout/CheckoutScenes.h"

#include "checkout/CartViewController.h"
#include "checkout/ChoosePaymentMethodVC.h"
#include "checkout/ChooseShippingMethodTVC.h"
#include "checkout/OrderNoteViewController.h"
#include "checkout/PayWithWalletVC.h"
#include "checkout/PaymentResultVc.h"
#include "checkout/ShippingMethodsTable.h"

namespace app {

void registerCheckoutScenes() {
    CartViewController::registerScene();
    OrderNoteViewController::registerScene();
    ShippingMethodsTable::registerScene();
    ChooseShippingMethodTVC::registerScene();
    ChoosePaymentMethodVC::registerScene();
    PayWithWalletVC::registerScene();
    PaymentResultVc::registerScene();
}

}  // namespace app
