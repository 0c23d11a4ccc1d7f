// UIViewController: modal presentation and dismissal.
#include <vector>

#include "foundation/Console.h"
#include "foundation/RunLoop.h"
#include "uikit/UIApplication.h"
#include "uikit/UIPresentationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITransitionView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace kit {

namespace {

// Both context styles count here; presentationHost() then stops at a container that defines the
// context.
bool presentsInContext(UIModalPresentationStyle style) {
    return style == UIModalPresentationStyle::currentContext ||
           style == UIModalPresentationStyle::overCurrentContext;
}

// Not animated: the did-calls now; animated: on the next turn. The completion always comes later.
void finishTransition(bool animated, std::function<void()> finish, UIViewController::Completion completion) {
    // Running finish at once means the will and did calls are balanced before present() or
    // dismiss() returns. The completion is still posted, so callers can rely on the same order
    // whether or not they animate.
    if (!animated) {
        finish();
        if (completion) RunLoop::main().post(std::move(completion));
        return;
    }
    // One posted block runs both, so the completion sees the did-calls done. The captures keep the
    // controllers alive until that turn.
    RunLoop::main().post([finish = std::move(finish), completion = std::move(completion)] {
        finish();
        if (completion) completion();
    });
}

std::shared_ptr<UIWindow> windowFor(const UIViewController& host) {
    // viewIfLoaded() is asked so that looking for a window does not itself load the host's view.
    // The key window serves a host whose view is not loaded or not in a window.
    if (auto view = host.viewIfLoaded()) {
        if (auto window = view->window()) return window;
    }
    return UIApplication::shared().keyWindow();
}

}  // namespace

// The screen that presents on behalf of this one: the root of its containers, or the nearest one that
// defines the context for a current-context style.
std::shared_ptr<UIViewController> UIViewController::presentationHost() {
    // The walk starts at the controller itself, so one without a parent hosts its own
    // presentations.
    auto host = sharedAs<UIViewController>();
    while (auto up = host->parent()) {
        if (presentsInContext(modalStyle_) && host->definesContext_) break;
        host = up;
    }
    return host;
}

std::shared_ptr<UIPresentationController> UIViewController::makePresentationController(
    const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<UIViewController>& host) {
    std::shared_ptr<UIPresentationController> presentation;
    // The delegate is asked only for the custom style. A missing delegate or a null answer falls
    // through to the standard presentation controller, so the result is usable either way.
    if (controller->modalStyle_ == UIModalPresentationStyle::custom) {
        if (auto delegate = controller->transitioningDelegate()) {
            presentation = delegate->presentationController(controller, host, sharedAs<UIViewController>());
        }
    }
    if (!presentation) presentation = make<UIPresentationController>(controller, host);
    // Set after creation, so that a presentation controller made by the delegate carries the style
    // too.
    presentation->style_ = controller->modalStyle_;
    return presentation;
}

void UIViewController::present(const std::shared_ptr<UIViewController>& controller, bool animated,
                               Completion completion) {
    auto host = presentationHost();
    if (!controller || !host) return;
    // A host presents one controller at a time, and the newcomer must be neither presented,
    // contained in a parent, nor the host itself. A refused call changes no state and does not run
    // the completion.
    if (host->presented_ || controller->presentingViewController() || controller->parent() ||
        controller == host) {
        Console::print("kit: ignored presenting " + controller->className() + " on " + host->className() +
                       (host->presented_ ? ", which is already presenting " + host->presented_->className()
                                         : ": it is already shown"));
        return;
    }
    auto presentation = makePresentationController(controller, host);
    // These links are made before any view work or appearance call, so code run by those calls
    // already finds the presentation in place. Dismissal walks presented_ to find the chain.
    host->presented_ = controller;
    controller->presenting_ = host;
    controller->presentation_ = presentation;

    // The screen bounds are only a starting size; a window, when one is found, replaces them with
    // its own. Without a window the container stays detached, but the appearance calls still run.
    auto container = make<UITransitionView>(UIScreen::main().bounds(), presentation);
    presentation->container_ = container;
    if (auto window = windowFor(*host)) {
        container->setFrame(window->bounds());
        window->addSubview(container);
    }
    // Called once the container has its final frame and before the presented view goes in, so
    // subviews added to the container here lie beneath that view.
    presentation->presentationTransitionWillBegin();
    auto view = controller->view();
    view->setFrame(presentation->frameOfPresentedViewInContainerView());
    container->addSubview(view);

    // The host gets disappearance calls only if it is covered and was visible. The answer is kept
    // in presenterDisappeared_, so that dismissal gives back an appearance only where one was
    // taken away.
    bool hides = presentation->coversPresenter() && host->isVisible();
    presentation->presenterDisappeared_ = hides;
    controller->beingPresented_ = true;
    if (hides) host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    finishTransition(
        animated,
        [host, controller, presentation, hides] {
            if (hides) host->endAppearanceTransition();
            controller->endAppearanceTransition();
            controller->beingPresented_ = false;
            presentation->presentationTransitionDidEnd(true);
        },
        std::move(completion));
}

void UIViewController::dismiss(bool animated, Completion completion) {
    std::shared_ptr<UIViewController> presenter;
    // A controller that presents something dismisses that. Otherwise the search climbs its
    // containers to the nearest presented one: if A presents B and B contains C, C.dismiss() finds
    // A through B and takes the whole of B away.
    if (presented_) {
        presenter = sharedAs<UIViewController>();
    } else {
        for (auto shown = sharedAs<UIViewController>(); shown && !presenter; shown = shown->parent()) {
            presenter = shown->presentingViewController();
        }
    }
    if (!presenter) {
        // With nothing to dismiss the completion still runs, on a later turn, so callers waiting
        // for it go on.
        if (completion) RunLoop::main().post(std::move(completion));
        return;
    }
    presenter->dismissPresented(animated, std::move(completion));
}

// Takes the chain's containers out of the window and the chain off this presenter, at once.
void UIViewController::unlinkPresented(const std::vector<std::shared_ptr<UIViewController>>& chain) {
    // presentation_ is left in place because the finish step still has to tell it that the
    // dismissal ended. The caller's chain holds the controllers while the links between them are
    // cut.
    for (const auto& shown : chain) {
        if (shown->presentation_ && shown->presentation_->container_) {
            shown->presentation_->container_->removeFromSuperview();
        }
        shown->presenting_.reset();
        shown->presented_.reset();
    }
    presented_.reset();
}

void UIViewController::dismissPresented(bool animated, Completion completion) {
    auto self = sharedAs<UIViewController>();
    std::vector<std::shared_ptr<UIViewController>> chain;
    // Nearest first: if this presents A and A presents B, the chain is A, B. It is collected up
    // front because unlinkPresented() clears the links it follows.
    for (auto shown = presented_; shown; shown = shown->presented_) chain.push_back(shown);
    if (chain.empty()) return;
    auto first = chain.front()->presentation_;
    // Only the nearest presentation can have hidden this controller, so the later ones in the
    // chain are not asked.
    bool reappears = first && first->presenterDisappeared_;

    std::vector<std::shared_ptr<UIViewController>> leaving;
    // Walked backwards, so the topmost controller starts leaving first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->beingDismissed_ = true;
        if ((*it)->presentation_) (*it)->presentation_->dismissalTransitionWillBegin();
        // A controller already hidden by the one above it has had its disappearance calls and must
        // not get them twice. Those that begin here are kept in leaving, so each begin meets one
        // end.
        if ((*it)->isVisible()) {
            (*it)->beginAppearanceTransition(false, animated);
            leaving.push_back(*it);
        }
    }
    if (reappears) beginAppearanceTransition(true, animated);
    // Comes after the begin calls, which can therefore still see who presents whom.
    unlinkPresented(chain);
    finishTransition(
        animated,
        [self, chain, leaving, reappears] {
            // The did-calls follow the order of the will-calls: those leaving first, then the
            // presenter that reappears.
            for (auto& shown : leaving) shown->endAppearanceTransition();
            if (reappears) self->endAppearanceTransition();
            for (auto& shown : chain) {
                shown->beingDismissed_ = false;
                // Moving the pointer out empties presentation_ before dismissalTransitionDidEnd()
                // runs, while the local one keeps the object alive for that call.
                if (auto presentation = std::move(shown->presentation_)) {
                    presentation->dismissalTransitionDidEnd(true);
                    presentation->container_.reset();
                }
            }
        },
        std::move(completion));
}

}  // namespace kit
