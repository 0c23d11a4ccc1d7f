/*
 * Loads a screen's view on demand, links it to parent and child screens, and passes appearance
 * changes down the tree. The first call of view() runs loadView and then finishLoading, which ends
 * in viewDidLoad. A container calls beginAppearanceTransition and later endAppearanceTransition;
 * the state and the animated flag stored by the first decide which did-hook the second calls.
 */
#include "uikit/UIViewController.h"

#include <algorithm>

#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UINib.h"
#include "uikit/UIPresentationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"

namespace kit {

UIViewController::UIViewController() = default;

UIViewController::UIViewController(const Coder&) {}

UIViewController::UIViewController(std::string nibName) : nibName_(std::move(nibName)) {}

UIViewController::~UIViewController() {
    // What this screen still presents leaves the window with it.
    for (auto shown = presented_; shown; shown = shown->presented_) {
        if (auto presentation = shown->presentation_) {
            if (auto container = presentation->containerView()) container->removeFromSuperview();
        }
    }
}

std::shared_ptr<UIView> UIViewController::view() {
    // While loadView runs, a nested call returns view_ as it stands, possibly null, instead of
    // starting a second load.
    if (!view_ && !loading_) {
        loading_ = true;
        loadView();
        if (!view_) view_ = make<UIView>(UIScreen::main().bounds());
        finishLoading();
    }
    return view_;
}

void UIViewController::finishLoading() {
    loading_ = false;
    // Holds the screen until the end, in case a hook drops its last other owner.
    auto keep = sharedAs<UIViewController>();
    if (afterLoad_) afterLoad_(*this);
    viewDidLoad();
}

void UIViewController::loadView() {
    if (nibName_ && UINib::exists(*nibName_)) {
        // The first view among the nib's objects wins. A nib without a view falls through to the
        // loader.
        for (auto& object : UINib(*nibName_).instantiate(sharedAs<Object>())) {
            if (auto view = std::dynamic_pointer_cast<UIView>(object)) {
                view_ = view;
                return;
            }
        }
    }
    if (viewLoader_) view_ = viewLoader_(*this);
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    view_ = std::move(view);
}

void UIViewController::setTitle(std::optional<std::string> title) {
    // Set before navigationItem() is called, since a newly made item takes its title from here.
    title_ = title;
    navigationItem()->setTitle(std::move(title));
}

const std::shared_ptr<UINavigationItem>& UIViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = make<UINavigationItem>(title_);
    return navigationItem_;
}

const std::shared_ptr<UITabBarItem>& UIViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = make<UITabBarItem>();
        // Copied once, when the item is made; setTitle updates only the navigation item.
        tabBarItem_->setTitle(title_);
    }
    return tabBarItem_;
}

void UIViewController::setTabBarItem(std::shared_ptr<UITabBarItem> item) {
    tabBarItem_ = std::move(item);
}

void UIViewController::setStoryboard(std::shared_ptr<UIStoryboard> storyboard, std::string identifier) {
    storyboard_ = std::move(storyboard);
    storyboardIdentifier_ = std::move(identifier);
}

bool UIViewController::performSegue(const std::string& identifier, const Sender& sender) {
    if (!storyboard_) return false;
    return storyboard_->performSegue(sharedAs<UIViewController>(), identifier, sender);
}

void UIViewController::addChild(const std::shared_ptr<UIViewController>& child) {
    auto self = sharedAs<UIViewController>();
    if (!child || child == self || child->parent() == self) return;
    // The old parent lets go first, so the child gets didMove(nullptr) before willMove(self).
    if (child->parent()) child->removeFromParent();
    child->willMove(self);
    children_.push_back(child);
    child->parent_ = self;
}

void UIViewController::removeFromParent() {
    auto owner = parent();
    if (!owner) return;
    // The parent's list may hold the last reference, and the erase would then destroy this screen
    // before didMove.
    auto keep = sharedAs<UIViewController>();
    auto& siblings = owner->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    didMove(nullptr);
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    // Starts at the parent, so a navigation controller asked for its own gets an enclosing one or
    // null, not itself.
    for (auto up = parent(); up; up = up->parent()) {
        if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(up)) return navigation;
    }
    return nullptr;
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    for (auto up = parent(); up; up = up->parent()) {
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(up)) return tabs;
    }
    return nullptr;
}

void UIViewController::installChildViewAtBack(const std::shared_ptr<UIViewController>& child) {
    // Does not load this screen's view; before it is loaded the call does nothing, and the child's
    // view is not loaded either.
    auto container = viewIfLoaded();
    if (!container) return;
    auto view = child->view();
    view->setFrame(container->bounds());
    // Index 0 is the back. A child view already in the container is resized but keeps its place in
    // the order.
    if (view->superview() != container) container->insertSubview(view, 0);
    container->setNeedsLayout();
}

std::vector<std::shared_ptr<UIViewController>> UIViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<UIViewController>> shown;
    if (!view_) return shown;
    for (const auto& child : children_) {
        // Reads view_ directly so that asking does not load a child. Children without a view, or
        // with one outside this view, are left out.
        if (child->view_ && child->view_->isDescendant(*view_)) shown.push_back(child);
    }
    return shown;
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated) {
    auto keep = sharedAs<UIViewController>();
    if (appearing) {
        // Appearing again while disappearing is let through: the state turns back to appearing,
        // and viewDidDisappear is not called for the interrupted transition.
        if (isVisible()) return;
        // Loads the view first, so viewDidLoad comes before viewWillAppear.
        view();
        appearance_ = AppearanceState::appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (!isVisible()) return;
        appearance_ = AppearanceState::disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Asked for after this screen's own hook, so a child whose view was added in viewWillAppear is
    // included.
    for (auto& child : childrenForAppearance()) child->beginAppearanceTransition(appearing, animated);
}

void UIViewController::endAppearanceTransition() {
    auto keep = sharedAs<UIViewController>();
    if (appearance_ == AppearanceState::appearing) {
        appearance_ = AppearanceState::appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::disappearing) {
        appearance_ = AppearanceState::disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // No transition is open, so the children are not told either.
        return;
    }
    for (auto& child : childrenForAppearance()) child->endAppearanceTransition();
}

void UIViewController::layoutViewIfNeeded() {
    if (!view_) return;
    // Keeps the screen alive through both hooks and the layout between them.
    auto keep = sharedAs<UIViewController>();
    viewWillLayoutSubviews();
    view_->layoutIfNeeded();
    viewDidLayoutSubviews();
}

}  // namespace kit
