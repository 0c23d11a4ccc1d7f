/*
 * Reads a window's view tree as text and searches it for views. Controller queries walk down from
 * the root controller and prefer a presented controller to a visible child. View queries first cut
 * the window's subviews down to those from the last covering presentation on, then recurse into
 * each. Dumps stop at a hidden view, while searches go on below it and list such matches last.
 */
#include "uikit/ViewTreeText.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UITransitionView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace kit {

namespace {

bool shownHere(const UIView& view) {
    // Looks at this view alone; isShown adds the ancestors. An alpha of 0.005 counts as hidden
    // even when the hidden flag is off.
    return !view.isHidden() && view.alpha() >= 0.01;
}

void dumpInto(const UIView& view, int depth, std::vector<std::string>& lines) {
    if (!shownHere(view)) return;
    lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + view.describe());
    for (const auto& child : view.subviews()) dumpInto(*child, depth + 1, lines);
}

void collect(const std::shared_ptr<UIView>& view, const ViewTreeText::Predicate& matches,
             std::vector<std::shared_ptr<UIView>>& shown, std::vector<std::shared_ptr<UIView>>& hidden) {
    // A view with clear flags of its own under a hidden parent still lands in the hidden list,
    // because isShown climbs to the top. The descent goes on whether or not the view matches.
    if (matches(*view)) (ViewTreeText::isShown(*view) ? shown : hidden).push_back(view);
    for (const auto& child : view->subviews()) collect(child, matches, shown, hidden);
}

}  // namespace

std::shared_ptr<UIViewController> ViewTreeText::visibleController(const std::shared_ptr<UIWindow>& window) {
    if (!window) return nullptr;
    auto shown = window->rootViewController();
    while (shown) {
        if (auto presented = shown->presentedViewController()) {
            shown = presented;
        } else if (auto child = shown->visibleChildViewController()) {
            shown = child;
        } else {
            break;
        }
    }
    return shown;
}

std::vector<std::string> ViewTreeText::controllerPath(const std::shared_ptr<UIWindow>& window) {
    std::vector<std::string> path;
    // Takes the same turns as visibleController, so the last name is the class of the controller
    // that one returns. No window gives an empty path.
    auto shown = window ? window->rootViewController() : nullptr;
    while (shown) {
        path.push_back(shown->className());
        if (auto presented = shown->presentedViewController()) {
            shown = presented;
        } else {
            shown = shown->visibleChildViewController();
        }
    }
    return path;
}

std::vector<std::shared_ptr<UIView>> ViewTreeText::visibleLayers(const std::shared_ptr<UIWindow>& window) {
    if (!window) return {};
    const auto& layers = window->subviews();
    std::size_t start = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto container = std::dynamic_pointer_cast<UITransitionView>(layers[i]);
        // The last match wins. With a root view, a partial sheet, a covering screen and an alert,
        // start becomes 2 and the last two are returned. A hidden container does not count, since
        // what lies below it can still be seen; with no covering one, start stays 0.
        if (container && container->coversBelow() && shownHere(*container)) start = i;
    }
    return {layers.begin() + static_cast<std::ptrdiff_t>(start), layers.end()};
}

std::vector<std::string> ViewTreeText::dump(const std::shared_ptr<UIWindow>& window) {
    std::vector<std::string> lines;
    // visibleLayers does not look at the window's own flags, so a hidden window has to be stopped
    // here.
    if (!window || !shownHere(*window)) return lines;
    for (const auto& layer : visibleLayers(window)) dumpInto(*layer, 0, lines);
    return lines;
}

std::vector<std::string> ViewTreeText::dump(const std::shared_ptr<UIView>& root) {
    std::vector<std::string> lines;
    // Ancestors are not consulted: a root that sits in a hidden parent is still dumped.
    if (root) dumpInto(*root, 0, lines);
    return lines;
}

std::optional<std::string> ViewTreeText::textOf(const UIView& view) {
    if (auto* label = dynamic_cast<const UILabel*>(&view)) {
        // A button's own title label: the button is what shows the text.
        auto button = std::dynamic_pointer_cast<UIButton>(label->superview());
        // Without this, a search for a button's title would find both the button and its inner
        // label.
        if (button && button->titleLabel().get() == label) return std::nullopt;
        return label->text();
    }
    if (auto* button = dynamic_cast<const UIButton*>(&view)) return button->currentTitle();
    if (auto* field = dynamic_cast<const UITextField*>(&view)) {
        // Typed text wins over the placeholder. An empty field without a placeholder gives an
        // empty string, not nullopt, so it still counts as having text.
        if (!field->text().empty() || !field->placeholder()) return field->text();
        return field->placeholder();
    }
    if (auto* textView = dynamic_cast<const UITextView*>(&view)) return textView->text();
    if (auto* searchBar = dynamic_cast<const UISearchBar*>(&view)) {
        if (!searchBar->text().empty() || !searchBar->placeholder()) return searchBar->text();
        return searchBar->placeholder();
    }
    return std::nullopt;
}

std::vector<std::shared_ptr<UIView>> ViewTreeText::findAll(const std::shared_ptr<UIWindow>& window,
                                                           const Predicate& matches) {
    std::vector<std::shared_ptr<UIView>> shown, hidden;
    auto layers = visibleLayers(window);
    // Layers come back to front, hence the reverse walk. Both lists span all layers, so a hidden
    // match in the front layer comes after a shown one further back.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) collect(*it, matches, shown, hidden);
    shown.insert(shown.end(), hidden.begin(), hidden.end());
    return shown;
}

std::vector<std::shared_ptr<UIView>> ViewTreeText::findAll(const std::shared_ptr<UIView>& root,
                                                           const Predicate& matches) {
    std::vector<std::shared_ptr<UIView>> shown, hidden;
    if (root) collect(root, matches, shown, hidden);
    shown.insert(shown.end(), hidden.begin(), hidden.end());
    return shown;
}

std::shared_ptr<UIView> ViewTreeText::find(const std::shared_ptr<UIWindow>& window,
                                           const Predicate& matches) {
    auto found = findAll(window, matches);
    // This can be a hidden view when no shown one matches; callers that need a visible view must
    // check isShown.
    return found.empty() ? nullptr : found.front();
}

ViewTreeText::Predicate ViewTreeText::withText(std::string text) {
    // A view without text gives nullopt, which equals no string, so an empty search text matches
    // only views whose text is empty.
    return [text = std::move(text)](const UIView& view) { return textOf(view) == text; };
}

ViewTreeText::Predicate ViewTreeText::containingText(std::string text) {
    return [text = std::move(text)](const UIView& view) {
        auto shown = textOf(view);
        // An empty search text is found at position 0 and so matches each view that has text at
        // all.
        return shown && shown->find(text) != std::string::npos;
    };
}

ViewTreeText::Predicate ViewTreeText::withTag(int tag) {
    return [tag](const UIView& view) { return view.tag() == tag; };
}

ViewTreeText::Predicate ViewTreeText::withClass(std::string className) {
    return [className = std::move(className)](const UIView& view) { return view.className() == className; };
}

ViewTreeText::Predicate ViewTreeText::withAccessibilityIdentifier(std::string identifier) {
    return [identifier = std::move(identifier)](const UIView& view) {
        return view.accessibilityIdentifier() == identifier;
    };
}

ViewTreeText::Predicate ViewTreeText::withAccessibilityHint(std::string hint) {
    return [hint = std::move(hint)](const UIView& view) { return view.accessibilityHint() == hint; };
}

bool ViewTreeText::isShown(const UIView& view) {
    if (!shownHere(view)) return false;
    // The climb includes the window, so all views in a hidden window count as hidden.
    for (auto up = view.superview(); up; up = up->superview()) {
        if (!shownHere(*up)) return false;
    }
    return true;
}

}  // namespace kit
