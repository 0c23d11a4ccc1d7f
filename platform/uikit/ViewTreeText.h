#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class UIView;
class UIViewController;
class UIWindow;

// What the user sees in a window, as text and as views to act on: shared by the test probes and the
// terminal front end. No addresses or times appear in the text.
class ViewTreeText {
  public:
    using Predicate = std::function<bool(const UIView& view)>;

    // The screen the user looks at: from the window's root through each container's visible child and each
    // presented screen.
    static std::shared_ptr<UIViewController> visibleController(const std::shared_ptr<UIWindow>& window);
    // The class names on the way there, root first.
    static std::vector<std::string> controllerPath(const std::shared_ptr<UIWindow>& window);

    // The parts of the window that can be seen, back to front: the window's content and its presentations,
    // starting at the last presentation that covers everything below it.
    static std::vector<std::shared_ptr<UIView>> visibleLayers(const std::shared_ptr<UIWindow>& window);

    // One line per shown view (hidden and transparent subtrees are left out), two spaces a level.
    static std::vector<std::string> dump(const std::shared_ptr<UIWindow>& window);
    static std::vector<std::string> dump(const std::shared_ptr<UIView>& root);

    // The text a view shows: a label's text, a button's title, a field's text, else its placeholder.
    static std::optional<std::string> textOf(const UIView& view);

    // Matches in the visible layers, front layer first, each depth first in index order; views that are
    // shown come before hidden ones.
    static std::vector<std::shared_ptr<UIView>> findAll(const std::shared_ptr<UIWindow>& window,
                                                        const Predicate& matches);
    static std::vector<std::shared_ptr<UIView>> findAll(const std::shared_ptr<UIView>& root,
                                                        const Predicate& matches);
    static std::shared_ptr<UIView> find(const std::shared_ptr<UIWindow>& window, const Predicate& matches);

    static Predicate withText(std::string text);
    static Predicate containingText(std::string text);
    static Predicate withTag(int tag);
    static Predicate withClass(std::string className);
    static Predicate withAccessibilityIdentifier(std::string identifier);
    static Predicate withAccessibilityHint(std::string hint);

    // Whether the view and everything above it are shown.
    static bool isShown(const UIView& view);
};

}  // namespace kit
