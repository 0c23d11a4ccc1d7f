#include "product/NewProductDetailsViewController.h"

namespace app {

// FIXME: sharing and the wish-list heart come with the page's actions.
void NewProductDetailsViewController::btn_share_(const kit::Object::Sender&) {}
void NewProductDetailsViewController::btn_addWishList_(const kit::Object::Sender&) {}

}  // namespace app
