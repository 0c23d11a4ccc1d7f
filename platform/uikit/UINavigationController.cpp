/*
 * Keeps the stack of screens, their parent links, their views and the navigation bar in step.
 * Pushes, pops and whole-stack changes each work out the next stack and hand it to transition(),
 * the one place that replaces stack_. It swaps the top views, sends the appearance calls and
 * refills the bar from the new stack. The bar's back button comes round the same way, through
 * onBack and popViewController(). The view may load later than the stack is filled; loadView()
 * then installs whichever screen is on top.
 */
#include "uikit/UINavigationController.h"

#include <algorithm>

#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "uikit/LayoutContainerView.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {

using NavigationContainerView = LayoutContainerView<UINavigationController>;

bool contains(const UINavigationController::Stack& stack,
              const std::shared_ptr<UIViewController>& controller) {
    return std::find(stack.begin(), stack.end(), controller) != stack.end();
}

// The screens of `stack` that `other` lacks, in stack order.
UINavigationController::Stack missingFrom(const UINavigationController::Stack& stack,
                                          const UINavigationController::Stack& other) {
    UINavigationController::Stack missing;
    for (const auto& controller : stack) {
        if (!contains(other, controller)) missing.push_back(controller);
    }
    return missing;
}

}  // namespace

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(const Coder& coder) : UIViewController(coder) {}

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root)
    : pendingRoot_(std::move(root)) {}

// The bar must exist before the root is set, because transition() ends in syncBar(), which uses
// bar_. This work needs a shared pointer to the controller, so it is done here and not in the
// constructors.
void UINavigationController::postInit() {
    UIViewController::postInit();
    bar_ = make<UINavigationBar>(
        CGRect{0, UIBarMetrics::statusBarHeight, UIScreen::main().bounds().width(), UINavigationBar::height});
    std::weak_ptr<UINavigationController> weak = sharedAs<UINavigationController>();
    // The controller owns the bar, and the bar owns this callback; a strong pointer would make a
    // cycle.
    bar_->onBack = [weak] {
        if (auto navigation = weak.lock()) navigation->popViewController(true);
    };
    if (auto root = std::move(pendingRoot_)) setViewControllers({root}, false);
}

void UINavigationController::loadView() {
    auto container =
        make<NavigationContainerView>(UIScreen::main().bounds(), sharedAs<UINavigationController>());
    setView(container);
    container->addSubview(bar_);
    // Screens set before the view was loaded were not installed by transition(), so the top one is
    // installed now, once setView() has given it a container.
    if (auto top = topViewController()) install(top);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childrenForAppearance() const {
    if (auto top = topViewController()) return {top};
    return {};
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

// Follows the chain of presentations to its end: if top A presents B and B presents C, the result
// is C. With an empty stack and nothing presented it is null.
std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    // What the controller itself presents covers the stack; its top may present in a context of its own.
    auto shown = presentedViewController();
    if (!shown) shown = topViewController();
    while (shown && shown->presentedViewController()) shown = shown->presentedViewController();
    return shown;
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    if (!controller) return;
    // One parent at a time: adding a screen that is already held would put it in two containers,
    // or twice in this stack. The push is dropped with a console message, and the stack stays as
    // it was.
    if (contains(stack_, controller) || controller->parent()) {
        Console::print("kit: ignored pushing " + controller->className() + ": it is already in a container");
        return;
    }
    Stack next = stack_;
    next.push_back(controller);
    transition(std::move(next), animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated) {
    // The root is never popped, so a back tap with one screen left changes nothing.
    if (stack_.size() < 2) return nullptr;
    auto popped = stack_.back();
    Stack next(stack_.begin(), stack_.end() - 1);
    transition(std::move(next), animated);
    return popped;
}

UINavigationController::Stack UINavigationController::popToViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // Also returns nothing when the screen is already on top, as there is nothing above it to
    // remove. From [A, B, C], going to A returns [B, C] and leaves [A].
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    Stack popped(it + 1, stack_.end());
    transition(Stack(stack_.begin(), it + 1), animated);
    return popped;
}

UINavigationController::Stack UINavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    // This passes a reference into stack_, which transition() replaces, so popToViewController()
    // must not read its argument after that call.
    return popToViewController(stack_.front(), animated);
}

// Nulls are dropped and a repeated screen keeps its first place: {A, B, A} becomes [A, B], with B
// on top.
void UINavigationController::setViewControllers(Stack controllers, bool animated) {
    std::erase(controllers, nullptr);
    Stack unique;
    for (auto& controller : controllers) {
        if (!contains(unique, controller)) unique.push_back(controller);
    }
    transition(std::move(unique), animated);
}

// Every stack change: the screens that leave hear willMove(none) first, the old top disappears and the new
// top appears, and didMove follows with the did-calls.
void UINavigationController::transition(Stack next, bool animated) {
    auto self = sharedAs<UINavigationController>();
    auto oldTop = topViewController();
    // Both lists must be taken before stack_ is replaced. Going from [A, B] to [A, C] gives
    // leaving [B] and arriving [C]; A is in neither and hears no move calls.
    Stack leaving = missingFrom(stack_, next);
    Stack arriving = missingFrom(next, stack_);
    for (auto& controller : arriving) {
        controller->setMovingToParent(true);
        addChild(controller);
    }
    for (auto& controller : leaving) {
        controller->setMovingFromParent(true);
        controller->willMove(nullptr);
    }
    stack_ = std::move(next);
    auto newTop = topViewController();
    // Removing a screen from the middle, as from [A, B, C] to [A, C], leaves the top alone: B
    // still gets its move calls, but no view is swapped and no appearance call is made.
    bool changesTop = newTop != oldTop;
    // If the view is not loaded yet, loadView() installs the top later; installing here would be
    // too early.
    if (changesTop && newTop && isViewLoaded()) install(newTop);
    // Decided once and captured by finish, so each begin call below gets its matching end call
    // even if the controller's visibility changes in between.
    bool visible = isVisible() && changesTop;
    if (visible && oldTop) oldTop->beginAppearanceTransition(false, animated);
    if (visible && newTop) newTop->beginAppearanceTransition(true, animated);
    if (changesTop && oldTop) uninstall(oldTop);
    syncBar();
    // Holds self and the screens strongly: an animated finish runs after this method returns, when
    // stack_ no longer keeps the popped ones alive.
    auto finish = [self, oldTop, newTop, visible, leaving, arriving] {
        if (visible && oldTop) oldTop->endAppearanceTransition();
        if (visible && newTop) newTop->endAppearanceTransition();
        for (auto& controller : leaving) {
            controller->setMovingFromParent(false);
            controller->removeFromParent();
        }
        for (auto& controller : arriving) {
            controller->setMovingToParent(false);
            controller->didMove(self);
        }
    };
    // An animated change only posts its finish to the main run loop; no animation is run here.
    // Callers get control back before removeFromParent() and didMove() are called, while an
    // unanimated change has done both on return.
    if (animated) {
        RunLoop::main().post(std::move(finish));
    } else {
        finish();
    }
}

// Looks at the view only if it is loaded, so a screen is not made to load one just to leave, and
// skips a view that has since moved to another parent.
void UINavigationController::uninstall(const std::shared_ptr<UIViewController>& controller) {
    auto view = controller->viewIfLoaded();
    if (view && view->superview() == viewIfLoaded()) view->removeFromSuperview();
}

void UINavigationController::install(const std::shared_ptr<UIViewController>& controller) {
    installChildViewAtBack(controller);
}

// Items go in stack order, so the bar's top and back items match the top screen and the one below
// it.
void UINavigationController::syncBar() {
    std::vector<std::shared_ptr<UINavigationItem>> items;
    for (auto& controller : stack_) items.push_back(controller->navigationItem());
    bar_->setItems(std::move(items));
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool) {
    bar_->setHidden(hidden);
}

// The screen's view gets the whole area, running beneath the bar, so hiding the bar needs no new
// frame for it. Its frame is set before its layout runs, which would otherwise work with the old
// size.
void UINavigationController::layoutContent() {
    auto container = viewIfLoaded();
    if (!container) return;
    CGRect area = container->bounds();
    bar_->setFrame(
        {area.minX(), area.minY() + UIBarMetrics::statusBarHeight, area.width(), UINavigationBar::height});
    if (auto top = topViewController()) {
        if (auto view = top->viewIfLoaded(); view && view->superview() == container) {
            view->setFrame(area);
            top->layoutViewIfNeeded();
        }
    }
}

}  // namespace kit
