/*
 * Moves a button's image with transforms, sets its title face, and stores a closure under one
 * action name. Control events and triggerActionHandleBlock both reach the closure through that
 * name.
 */
#include "ui/UIButtonExt.h"

#include <utility>

#include "uikit/UIFont.h"

namespace app::UIButtonExt {

void RightImageButton(kit::UIButton& button) {
    const auto mirror = kit::CGAffineTransform::horizontalMirror();
    button.setTransform(mirror);
    // The label and image are flipped again about their own centres: two mirrors cancel, so only
    // their positions stay swapped.
    if (const auto& title = button.titleLabel()) title->setTransform(mirror);
    if (const auto& image = button.imageView()) {
        image->setTransform(mirror);
        image->setContentMode(kit::UIViewContentMode::center);
    }
}

void Bold(kit::UIButton& button, kit::CGFloat size) {
    if (const auto& title = button.titleLabel()) title->setFont(kit::UIFont::named("IRANSans-bold", size));
}

void actionHandleWithControlEvents(kit::UIButton& button, std::uint32_t events,
                                   std::function<void()> action) {
    button.registerAction(kTriggerAction, [action = std::move(action)](const kit::Object::Sender&) {
        // Calling an empty std::function would throw.
        if (action) action();
    });
    // Without a shared pointer to the button the closure is still stored, but only
    // triggerActionHandleBlock runs it.
    if (auto self = button.sharedAs<kit::Object>()) button.addTarget(self, kTriggerAction, events);
}

void triggerActionHandleBlock(kit::UIButton& button) {
    // A button without a stored block does nothing.
    (void)button.perform(kTriggerAction);
}

}  // namespace app::UIButtonExt
