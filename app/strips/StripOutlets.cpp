/*
 * Lays out the row that the strips share and finds its views again by outlet name. The name is
 * kept as the accessibility identifier, so changing an identifier also breaks the lookup that
 * connects the outlet.
 */
#include "strips/StripOutlets.h"

#include "ui/PaddingLabel.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UILabel.h"

namespace app::StripOutlets {

// Depth first in subview order, so of two views with the same name the earlier one is returned.
std::shared_ptr<kit::UIView> findView(const std::shared_ptr<kit::UIView>& root, const std::string& outlet) {
    if (!root) return nullptr;
    if (root->accessibilityIdentifier() == outlet) return root;
    for (const auto& child : root->subviews()) {
        if (auto found = findView(child, outlet)) return found;
    }
    return nullptr;
}

std::shared_ptr<kit::UIButton> connectButton(kit::Object& owner, const std::shared_ptr<kit::UIView>& root,
                                             std::weak_ptr<kit::UIButton>& into, const std::string& outlet,
                                             const char* action) {
    auto button = find<kit::UIButton>(root, outlet);
    // Assigned even when nothing was found, so an outlet left from an earlier tree is cleared.
    into = button;
    if (button && action)
        button->addTarget(owner.sharedAs<kit::Object>(), action, kit::UIControlEvents::touchUpInside);
    return button;
}

void layoutStripRow(kit::UIView& content, const StripRow& row) {
    constexpr kit::CGFloat kButtonHeight = kHeaderHeight - 8;
    content.addSubview(named<kit::UIView>("vw_topSeperator", {0, 0, kRowWidth, 1}));
    content.addSubview(named<kit::UIButton>("btn_title", {8, 4, 200, kButtonHeight}));
    // Lies over the title button, which spans 8 to 208, with 8 points left free at each side.
    const kit::CGRect title{16, 4, 184, kButtonHeight};
    if (row.paddedTitle) {
        content.addSubview(named<PaddingLabel>("lbl_title", title));
    } else {
        content.addSubview(named<kit::UILabel>("lbl_title", title));
    }
    auto showAll = named<kit::UIButton>(row.showAllOutlet, {kRowWidth - 88, 4, 80, kButtonHeight});
    if (row.showAllCaption) showAll->setTitle(*row.showAllCaption, kit::UIControlState::normal);
    content.addSubview(showAll);
    auto layout = kit::make<kit::UICollectionViewFlowLayout>();
    layout->setScrollDirection(kit::UICollectionViewScrollDirection::horizontal);
    if (row.itemSize) layout->setItemSize(*row.itemSize);
    // At a row height of 300 the collection starts at 44 and is 255 high, ending at 299, where the
    // bottom separator begins. The height must therefore be more than 45.
    auto strip = kit::make<kit::UICollectionView>(
        kit::CGRect{0, kHeaderHeight, kRowWidth, row.height - kHeaderHeight - 1}, layout);
    strip->setAccessibilityIdentifier(std::string("collectionView"));
    content.addSubview(strip);
    content.addSubview(named<kit::UIView>("vw_bottomSeperator", {0, row.height - 1, kRowWidth, 1}));
}

}  // namespace app::StripOutlets
