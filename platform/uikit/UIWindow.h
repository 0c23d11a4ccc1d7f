#pragma once

#include <memory>

#include "uikit/UIView.h"

namespace kit {

class UIViewController;

// The root of the view tree. It owns its root screen and shows that screen's view under any presentation
// containers. Replacing the root releases the old one, with what it presents, and shows the new one.
class UIWindow : public UIView {
  public:
    UIWindow();
    explicit UIWindow(const CGRect& frame);

    std::shared_ptr<UIViewController> rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    // Shows the window and makes it the application's key window; the root appears then.
    void makeKeyAndVisible();
    void makeKey();
    bool isKeyWindow() const;

    void layoutSubviews() override;

  protected:
    void postInit() override;

  private:
    void showRoot();

    std::shared_ptr<UIViewController> root_;
};

}  // namespace kit
