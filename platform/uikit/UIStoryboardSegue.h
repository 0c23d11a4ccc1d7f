#pragma once

#include <memory>
#include <string>

#include "uikit/Object.h"

namespace kit {

class UIViewController;

// How a segue shows its destination: pushed on the source's navigation stack (presented when there is
// none), presented, or embedded in a container view of the source while the source's view loads.
enum class UIStoryboardSegueKind { show = 0, present = 1, embed = 2 };

// One run of a segue, handed to the source's prepare(for:sender:).
class UIStoryboardSegue : public Object {
  public:
    UIStoryboardSegue(std::string identifier, const std::shared_ptr<UIViewController>& source,
                      std::shared_ptr<UIViewController> destination, UIStoryboardSegueKind kind);

    const std::string& identifier() const { return identifier_; }
    std::shared_ptr<UIViewController> source() const { return source_.lock(); }
    const std::shared_ptr<UIViewController>& destination() const { return destination_; }
    UIStoryboardSegueKind kind() const { return kind_; }

  private:
    std::string identifier_;
    std::weak_ptr<UIViewController> source_;
    std::shared_ptr<UIViewController> destination_;
    UIStoryboardSegueKind kind_;
};

}  // namespace kit
