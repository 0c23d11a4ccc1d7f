/*
 * Loads a controller's views in a fixed order: build, connect, then awakeFromNib() from the root
 * down.
 */
#include "uikit/SceneViews.h"

#include "uikit/UIAppearance.h"
#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

namespace kit {

void awakeTree(const std::shared_ptr<UIView>& root) {
    if (!root) return;
    root->awakeFromNib();
    // Children are listed only after the parent has awoken, so subviews it adds there are
    // included.
    auto children = root->subviews();
    for (auto& child : children) awakeTree(child);
}

void setSceneViews(UIViewController& controller, SceneViews views) {
    controller.setViewLoader([views = std::move(views)](UIViewController& owner) -> std::shared_ptr<UIView> {
        std::shared_ptr<UIView> root;
        {
            // The inner scope ends the deferral before connect runs.
            UIAppearance::Deferral deferral;
            if (views.build) root = views.build(owner);
        }
        if (!root) return nullptr;
        if (views.connect) views.connect(owner, root);
        awakeTree(root);
        return root;
    });
}

}  // namespace kit
