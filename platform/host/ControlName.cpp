/*
 * Finds a name that can be typed for a view or bar item, by trying its texts in a fixed order and
 * taking the first that isTypeable accepts. of() hands text fields to fieldName and tries title,
 * label, identifier, image names and touch action for other views; ofBarItem ranks the item's own
 * texts and calls of() for a custom view. Action names come last and skip the isTypeable test. An
 * empty string means nothing was found. closes() looks only at a finished name.
 */
#include "host/ControlName.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <optional>

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITextField.h"

namespace kit::ControlName {

namespace {

std::string imageName(const std::shared_ptr<UIImage>& image) {
    return image ? image->descriptor().name : std::string();
}

// The first action a touch sends, without the selector's last colon.
std::string actionName(const UIControl& control) {
    // Targets without a touch-up-inside action are passed over; the first one found decides, so
    // "save:" gives "save".
    for (const auto& target : control.allTargets()) {
        auto actions = control.actions(target, UIControlEvents::touchUpInside);
        if (!actions || actions->empty()) continue;
        std::string name = actions->front();
        if (!name.empty() && name.back() == ':') name.pop_back();
        return name;
    }
    return {};
}

std::optional<std::string> typeable(const std::optional<std::string>& text) {
    if (text && isTypeable(*text)) return text;
    return std::nullopt;
}

// A field is known by its own label or outlet, else by the search bar it belongs to, else by its
// placeholder.
std::string fieldName(const UITextField& field) {
    if (auto own = typeable(field.accessibilityLabel())) return *own;
    if (auto own = typeable(field.accessibilityIdentifier())) return *own;
    for (auto up = field.superview(); up; up = up->superview()) {
        if (!dynamic_cast<const UISearchBar*>(up.get())) continue;
        if (auto bar = typeable(up->accessibilityLabel())) return *bar;
        if (auto bar = typeable(up->accessibilityIdentifier())) return *bar;
        // The nearest search bar settles it: when it has no typeable name either, the placeholder
        // is next, not a bar further out.
        break;
    }
    return typeable(field.placeholder()).value_or("");
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters stay intact.
std::string lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

}  // namespace

bool isTypeable(std::string_view text) {
    for (int32_t at = 0, length = static_cast<int32_t>(text.size()); at < length;) {
        UChar32 c = 0;
        // Moves `at` past what it read and gives a negative value for malformed UTF-8, so broken
        // bytes are skipped and the loop still ends. One accepted character is enough: "✕ 2"
        // passes by its 2.
        U8_NEXT(text.data(), at, length, c);
        if (c < 0 || u_isUWhiteSpace(c)) continue;
        // Letters and digits of any script, and what a plain keyboard has; not icon glyphs or signs such
        // as "✕" that no keyboard types.
        if ((c < 0x80 && c > 0x20) || u_isalnum(c)) return true;
    }
    return false;
}

std::string of(const UIView& view) {
    if (const auto* field = dynamic_cast<const UITextField*>(&view)) return fieldName(*field);
    const auto* button = dynamic_cast<const UIButton*>(&view);
    if (button) {
        if (auto title = button->currentTitle(); title && isTypeable(*title)) return *title;
    }
    if (const auto& label = view.accessibilityLabel(); label && isTypeable(*label)) return *label;
    if (const auto& outlet = view.accessibilityIdentifier(); outlet && isTypeable(*outlet)) return *outlet;
    if (button) {
        // A missing image gives an empty name, which isTypeable rejects, so the background image
        // gets its turn.
        for (const auto& name :
             {imageName(button->currentImage()), imageName(button->currentBackgroundImage())}) {
            if (isTypeable(name)) return name;
        }
    }
    if (const auto* control = dynamic_cast<const UIControl*>(&view)) return actionName(*control);
    return {};
}

std::string ofBarItem(const UIBarButtonItem& item, const UIView* view) {
    if (item.title() && isTypeable(*item.title())) return *item.title();
    // A custom view speaks for itself; a button the bar made only repeats the item.
    if (view && item.customView().get() == view) {
        // A custom view without a name falls through to the item's image and action.
        if (auto name = of(*view); !name.empty()) return name;
    } else if (view) {
        if (const auto& label = view->accessibilityLabel(); label && isTypeable(*label)) return *label;
    }
    if (auto name = imageName(item.image()); isTypeable(name)) return name;
    std::string action = item.action().value_or("");
    if (!action.empty() && action.back() == ':') action.pop_back();
    return action;
}

// The Persian words must equal the whole name, while the Latin ones may stand anywhere in it, in
// any case: "closeTapped" matches.
bool closes(const std::string& name) {
    static constexpr std::array<std::string_view, 4> words{"بستن", "انصراف", "لغو", "بازگشت"};
    if (std::find(words.begin(), words.end(), name) != words.end()) return true;
    const std::string latin = lower(name);
    return latin.find("cancel") != std::string::npos || latin.find("close") != std::string::npos ||
           latin.find("dismiss") != std::string::npos;
}

}  // namespace kit::ControlName
