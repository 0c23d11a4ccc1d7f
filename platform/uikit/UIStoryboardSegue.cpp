/*
 * Builds one segue run, which holds its source weakly and its destination strongly, so source()
 * gives null once nothing else owns the source.
 */
#include "uikit/UIStoryboardSegue.h"

#include "uikit/UIViewController.h"

namespace kit {

UIStoryboardSegue::UIStoryboardSegue(std::string identifier, const std::shared_ptr<UIViewController>& source,
                                     std::shared_ptr<UIViewController> destination,
                                     UIStoryboardSegueKind kind)
    : identifier_(std::move(identifier)),
      source_(source),
      destination_(std::move(destination)),
      kind_(kind) {}

}  // namespace kit
