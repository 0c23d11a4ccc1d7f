#include "strips/StripOutlets.h"

namespace app::StripOutlets {

std::shared_ptr<kit::UIView> findView(const std::shared_ptr<kit::UIView>& root, const std::string& outlet) {
    if (!root) return nullptr;
    if (root->accessibilityIdentifier() == outlet) return root;
    for (const auto& child : root->subviews()) {
        if (auto found = findView(child, outlet)) return found;
    }
    return nullptr;
}

}  // namespace app::StripOutlets
