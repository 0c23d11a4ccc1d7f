#include "product/ProductScenes.h"

#include "product/CommentsViewController.h"
#include "product/NewCommentViewController.h"
#include "product/NewProductDetailsViewController.h"
#include "product/ProductMoreInfoViewController.h"

namespace app {

void registerProductScenes() {
    NewProductDetailsViewController::registerScene();
    ProductMoreInfoViewController::registerScene();
    CommentsViewController::registerScene();
    NewCommentViewController::registerScene();
}

}  // namespace app
