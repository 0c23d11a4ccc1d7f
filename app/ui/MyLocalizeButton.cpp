/*
 * Translates the button's title once, at the point where the title can be there: postInit for a
 * button made with a frame, awakeFromNib for one made from a coder, with fromCoder_ choosing
 * between them.
 */
#include "ui/MyLocalizeButton.h"

#include <optional>
#include <string>

#include "foundation/Localize.h"
#include "ui/CustomerLanguage.h"

namespace app {

MyLocalizeButton::MyLocalizeButton() : MyLocalizeButton(kit::CGRect::zero()) {}

MyLocalizeButton::MyLocalizeButton(const kit::CGRect& frame) : kit::UIButton(frame) {}

MyLocalizeButton::MyLocalizeButton(const kit::Coder& coder) : kit::UIButton(coder), fromCoder_(true) {}

void MyLocalizeButton::postInit() {
    kit::UIButton::postInit();
    if (!fromCoder_) commonInit();
}

void MyLocalizeButton::awakeFromNib() {
    kit::UIButton::awakeFromNib();
    if (fromCoder_) commonInit();
}

void MyLocalizeButton::commonInit() {
    if (!customerIsEnglish()) return;
    const auto& label = titleLabel();
    if (!label) return;
    // Stays empty when the label has no text, and the title for the normal state is then set to
    // none.
    std::optional<std::string> translated;
    if (auto current = label->text()) translated = kit::localized(*current);
    setTitle(std::move(translated), kit::UIControlState::normal);
    layoutIfNeeded();
}

}  // namespace app
