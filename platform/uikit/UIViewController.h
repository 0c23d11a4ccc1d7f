#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Coder.h"
#include "uikit/UIResponder.h"
#include "uikit/UIView.h"

namespace kit {

class UINavigationController;
class UINavigationItem;
class UIPresentationController;
class UIStoryboard;
class UIStoryboardSegue;
class UITabBarController;
class UITabBarItem;
class UIViewController;

enum class UIModalPresentationStyle {
    automatic = -2,
    none = -1,
    fullScreen = 0,
    pageSheet = 1,
    formSheet = 2,
    currentContext = 3,
    custom = 4,
    overFullScreen = 5,
    overCurrentContext = 6,
    popover = 7,
};

enum class UIModalTransitionStyle {
    coverVertical = 0,
    flipHorizontal = 1,
    crossDissolve = 2,
    partialCurl = 3
};

enum class UIStatusBarStyle { defaultStyle = 0, lightContent = 1 };

// Asked for the presentation controller of a custom presentation. The presented screen holds it weakly.
class UIViewControllerTransitioningDelegate {
  public:
    virtual ~UIViewControllerTransitioningDelegate() = default;
    // None gives the plain presentation controller.
    virtual std::shared_ptr<UIPresentationController> presentationController(
        const std::shared_ptr<UIViewController>& presented,
        const std::shared_ptr<UIViewController>& presenting,
        const std::shared_ptr<UIViewController>& source) {
        return nullptr;
    }
};

// A screen: it owns a view that loads on first access, gets the appearance calls when it comes and goes, and
// may hold child screens and present others. Transitions change the structure at once; when animated, the
// did-calls come on the next turn of the run loop, and a completion never runs inside the call that asked
// for it. Subclasses may skip the base in any hook.
class UIViewController : public UIResponder {
  public:
    using Completion = std::function<void()>;
    using ViewLoader = std::function<std::shared_ptr<UIView>(UIViewController& owner)>;
    enum class AppearanceState { disappeared, appearing, appeared, disappearing };

    UIViewController();
    explicit UIViewController(const Coder& coder);
    // The view then comes from the nib of that name when one is registered.
    explicit UIViewController(std::string nibName);
    ~UIViewController() override;

    // View. The first access loads it: loadView(), the embed segues of a scene, then viewDidLoad() once.
    std::shared_ptr<UIView> view();
    std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Replaces the view; a screen set up this way is loaded and gets no viewDidLoad().
    void setView(std::shared_ptr<UIView> view);
    // Builds the view from the nib, else the loader, else a plain view of the screen's size.
    virtual void loadView();
    // Scene factories say here how the screen's views are made, and what follows once the view is set
    // (embed segues), before viewDidLoad().
    void setViewLoader(ViewLoader loader) { viewLoader_ = std::move(loader); }
    void setAfterViewLoad(std::function<void(UIViewController& owner)> afterLoad) {
        afterLoad_ = std::move(afterLoad);
    }
    const std::optional<std::string>& nibName() const { return nibName_; }

    // Hooks.
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void willMove(const std::shared_ptr<UIViewController>& parent) {}
    virtual void didMove(const std::shared_ptr<UIViewController>& parent) {}
    virtual void didReceiveMemoryWarning() {}
    virtual void awakeFromNib() {}
    virtual void prepare(const std::shared_ptr<UIStoryboardSegue>& segue, const Sender& sender) {}
    virtual bool shouldPerformSegue(const std::string& identifier, const Sender& sender) { return true; }
    virtual UIStatusBarStyle preferredStatusBarStyle() const { return UIStatusBarStyle::defaultStyle; }

    // Runs the segue of this screen's scene: asks shouldPerformSegue, makes the destination, calls
    // prepare(), and shows it. False when nothing was shown.
    bool performSegue(const std::string& identifier, const Sender& sender = nullptr);

    // Identity. The title is mirrored into the navigation item.
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const std::shared_ptr<UINavigationItem>& navigationItem();
    const std::shared_ptr<UITabBarItem>& tabBarItem();
    void setTabBarItem(std::shared_ptr<UITabBarItem> item);
    // None when the screen was made in code.
    std::shared_ptr<UIStoryboard> storyboard() const { return storyboard_; }
    const std::string& storyboardIdentifier() const { return storyboardIdentifier_; }
    void setStoryboard(std::shared_ptr<UIStoryboard> storyboard, std::string identifier);

    // Containment. The parent owns its children; a child sees its parent weakly.
    std::shared_ptr<UIViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
    // Calls willMove(toParent: this) on the child; the caller adds the child's view and calls didMove.
    void addChild(const std::shared_ptr<UIViewController>& child);
    // Calls didMove(toParent: none) after taking the screen out of its parent.
    void removeFromParent();
    // The nearest navigation or tab-bar controller among the ancestors.
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    // Presentation. The presenter owns what it presents; a second presentation while one is up is ignored
    // and logged. Dismissing a presenter also dismisses everything above it.
    void present(const std::shared_ptr<UIViewController>& controller, bool animated,
                 Completion completion = {});
    void dismiss(bool animated, Completion completion = {});
    std::shared_ptr<UIViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<UIViewController> presentingViewController() const { return presenting_.lock(); }
    // Kept from the presentation until the dismissal.
    std::shared_ptr<UIPresentationController> presentationController() const { return presentation_; }
    UIModalPresentationStyle modalPresentationStyle() const { return modalStyle_; }
    void setModalPresentationStyle(UIModalPresentationStyle style) { modalStyle_ = style; }
    UIModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(UIModalTransitionStyle style) { transitionStyle_ = style; }
    std::shared_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    void setTransitioningDelegate(std::weak_ptr<UIViewControllerTransitioningDelegate> delegate) {
        transitioningDelegate_ = std::move(delegate);
    }
    bool definesPresentationContext() const { return definesContext_; }
    void setDefinesPresentationContext(bool defines) { definesContext_ = defines; }

    // True only during the appearance calls of the transition that sets them.
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParent() const { return movingToParent_; }
    bool isMovingFromParent() const { return movingFromParent_; }

    // Appearance forwarding, for containers: begin calls the will-hook, end the did-hook; repeated or
    // mismatched calls are ignored. The screen's registered children follow.
    AppearanceState appearanceState() const { return appearance_; }
    bool isVisible() const {
        return appearance_ == AppearanceState::appeared || appearance_ == AppearanceState::appearing;
    }
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // The child that shows what this screen shows now: a container's top, selected or open screen. None
    // for a plain screen.
    virtual std::shared_ptr<UIViewController> visibleChildViewController() const { return nullptr; }

    // Runs the layout hooks around a layout of the view; containers call it for the screens they show.
    void layoutViewIfNeeded();

    // Transition flags, for containers.
    void setMovingToParent(bool moving) { movingToParent_ = moving; }
    void setMovingFromParent(bool moving) { movingFromParent_ = moving; }

  protected:
    // Puts the child's view behind this screen's other views, filling them, once this view is loaded.
    void installChildViewAtBack(const std::shared_ptr<UIViewController>& child);
    // The children whose appearance follows this screen's: by default the registered children whose views
    // are inside this screen's view.
    virtual std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const;

  private:
    friend class UIPresentationController;
    void finishLoading();
    void dismissPresented(bool animated, Completion completion);
    void unlinkPresented(const std::vector<std::shared_ptr<UIViewController>>& chain);
    std::shared_ptr<UIViewController> presentationHost();
    std::shared_ptr<UIPresentationController> makePresentationController(
        const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<UIViewController>& host);

    std::shared_ptr<UIView> view_;
    std::optional<std::string> nibName_;
    ViewLoader viewLoader_;
    std::function<void(UIViewController&)> afterLoad_;
    bool loading_ = false;

    std::optional<std::string> title_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    std::shared_ptr<UITabBarItem> tabBarItem_;
    std::shared_ptr<UIStoryboard> storyboard_;
    std::string storyboardIdentifier_;

    std::weak_ptr<UIViewController> parent_;
    std::vector<std::shared_ptr<UIViewController>> children_;

    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    std::shared_ptr<UIPresentationController> presentation_;
    UIModalPresentationStyle modalStyle_ = UIModalPresentationStyle::fullScreen;
    UIModalTransitionStyle transitionStyle_ = UIModalTransitionStyle::coverVertical;
    std::weak_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate_;
    bool definesContext_ = false;

    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    AppearanceState appearance_ = AppearanceState::disappeared;
    bool appearanceAnimated_ = false;
};

}  // namespace kit
