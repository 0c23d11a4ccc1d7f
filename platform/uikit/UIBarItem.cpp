/*
 * Keeps title attributes per control state; setting none removes the entry, so a lookup for that
 * state falls back to the entry under 0, then to none.
 */
#include "uikit/UIBarItem.h"

namespace kit {

void UIBarItem::setTitleTextAttributes(std::optional<TextAttributes> attributes, std::uint32_t state) {
    if (attributes) {
        titleAttributes_[state] = *attributes;
    } else {
        titleAttributes_.erase(state);
    }
}

std::optional<TextAttributes> UIBarItem::titleTextAttributes(std::uint32_t state) const {
    if (auto it = titleAttributes_.find(state); it != titleAttributes_.end()) return it->second;
    if (auto it = titleAttributes_.find(0); it != titleAttributes_.end()) return it->second;
    return std::nullopt;
}

}  // namespace kit
