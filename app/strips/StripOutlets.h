#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/Coder.h"
#include "uikit/Geometry.h"
#include "uikit/Object.h"
#include "uikit/UIView.h"

namespace kit {
class UIButton;
}

// What the strips' nibs and scenes share: views made as an interface file makes them, named by their
// outlet, and found again by that name when the outlets are connected.
namespace app::StripOutlets {

// A view of the kind, made through the interface-file road, with its frame and its outlet name.
template <class View>
std::shared_ptr<View> named(const char* outlet, const kit::CGRect& frame) {
    auto view = kit::make<View>(kit::Coder{});
    view->setFrame(frame);
    view->setAccessibilityIdentifier(std::string(outlet));
    return view;
}

// The first view of the subtree, the root included, whose outlet name is `outlet`.
std::shared_ptr<kit::UIView> findView(const std::shared_ptr<kit::UIView>& root, const std::string& outlet);

template <class View>
std::shared_ptr<View> find(const std::shared_ptr<kit::UIView>& root, const std::string& outlet) {
    return std::dynamic_pointer_cast<View>(findView(root, outlet));
}

// The button named `outlet`, kept in `into`, its touch-up sent to the owner's `action` (none when null).
std::shared_ptr<kit::UIButton> connectButton(kit::Object& owner, const std::shared_ptr<kit::UIView>& root,
                                             std::weak_ptr<kit::UIButton>& into, const std::string& outlet,
                                             const char* action);

// The row every strip's interface file lays out: separators above and below, the header's title button,
// title label and show-all button, and the horizontal collection "collectionView" under the header.
struct StripRow {
    kit::CGFloat height = 0;
    const char* showAllOutlet = "btn_showAll";
    // Set by the interface file; none when the code sets it.
    std::optional<std::string> showAllCaption = std::nullopt;
    std::optional<kit::CGSize> itemSize = std::nullopt;
    // A padded title label in place of a plain one.
    bool paddedTitle = false;
};
inline constexpr kit::CGFloat kRowWidth = 375;
inline constexpr kit::CGFloat kHeaderHeight = 44;
void layoutStripRow(kit::UIView& content, const StripRow& row);

}  // namespace app::StripOutlets
