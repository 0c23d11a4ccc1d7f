#include "shell/NoInternetViewController.h"

namespace app {

// FIXME: stand-in bodies until the screen lands.
void NoInternetViewController::viewDidLoad() { kit::UIViewController::viewDidLoad(); }
void NoInternetViewController::btn_tryagain_(const kit::Object::Sender&) {}

}  // namespace app
