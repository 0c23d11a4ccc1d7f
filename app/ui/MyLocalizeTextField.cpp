/*
 * Translates the placeholder in commonInit, run from postInit or awakeFromNib as fromCoder_
 * decides, and turns a right alignment left in setText. The two steps are separate: commonInit
 * does not go through setText.
 */
#include "ui/MyLocalizeTextField.h"

#include "foundation/Localize.h"
#include "ui/CustomerLanguage.h"

namespace app {

MyLocalizeTextField::MyLocalizeTextField() : MyLocalizeTextField(kit::CGRect::zero()) {}

MyLocalizeTextField::MyLocalizeTextField(const kit::CGRect& frame) : kit::UITextField(frame) {}

MyLocalizeTextField::MyLocalizeTextField(const kit::Coder& coder)
    : kit::UITextField(coder), fromCoder_(true) {}

void MyLocalizeTextField::postInit() {
    kit::UITextField::postInit();
    if (!fromCoder_) commonInit();
}

void MyLocalizeTextField::awakeFromNib() {
    kit::UITextField::awakeFromNib();
    if (fromCoder_) commonInit();
}

void MyLocalizeTextField::commonInit() {
    if (!customerIsEnglish()) return;
    std::optional<std::string> translated;
    if (const auto& current = placeholder()) translated = kit::localized(*current);
    setPlaceholder(std::move(translated));
}

void MyLocalizeTextField::setText(std::string text) {
    kit::UITextField::setText(std::move(text));
    // Once turned, the alignment is left, so later calls skip this block and its layout unless
    // something sets it right again.
    if (customerIsEnglish() && textAlignment() == kit::NSTextAlignment::right) {
        setTextAlignment(kit::NSTextAlignment::left);
        layoutIfNeeded();
    }
}

}  // namespace app
