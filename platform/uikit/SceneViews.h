#pragma once

#include <functional>
#include <memory>

namespace kit {

class UIView;
class UIViewController;

// How a scene makes a screen's views, in two steps: first the views with their storyboard attributes (the
// first returned is the root), then, after the appearance proxies have styled them, the outlets, cells, bar
// items and actions. awakeFromNib() follows on every view of the tree.
struct SceneViews {
    std::function<std::shared_ptr<UIView>(UIViewController& owner)> build;
    std::function<void(UIViewController& owner, const std::shared_ptr<UIView>& root)> connect;
};

// Runs the steps for a scene view loader; installs it on the controller.
void setSceneViews(UIViewController& controller, SceneViews views);

// awakeFromNib() on the view and its subtree, parents first.
void awakeTree(const std::shared_ptr<UIView>& root);

}  // namespace kit
