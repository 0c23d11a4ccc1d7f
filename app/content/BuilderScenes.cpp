/*
 * Hands the page-builder post screen over to its own scene registration.
 */
#include "content/BuilderScenes.h"

#include "content/SinglePostBuilderViewController.h"

namespace app {

void registerBuilderScenes() {
    SinglePostBuilderViewController::registerScene();
}

}  // namespace app
