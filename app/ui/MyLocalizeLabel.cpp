/*
 * Adds a translation step and an alignment rule to a label. fromCoder_ picks the one hook,
 * postInit or awakeFromNib, that runs commonInit, and the result goes through setText, so
 * translated text meets the alignment rule too.
 */
#include "ui/MyLocalizeLabel.h"

#include "foundation/Localize.h"
#include "ui/CustomerLanguage.h"

namespace app {

MyLocalizeLabel::MyLocalizeLabel() : MyLocalizeLabel(kit::CGRect::zero()) {}

MyLocalizeLabel::MyLocalizeLabel(const kit::CGRect& frame) : kit::UILabel(frame) {}

MyLocalizeLabel::MyLocalizeLabel(const kit::Coder& coder) : kit::UILabel(coder), fromCoder_(true) {}

void MyLocalizeLabel::postInit() {
    kit::UILabel::postInit();
    if (!fromCoder_) commonInit();
}

void MyLocalizeLabel::awakeFromNib() {
    kit::UILabel::awakeFromNib();
    if (fromCoder_) commonInit();
}

void MyLocalizeLabel::commonInit() {
    if (!customerIsEnglish()) return;
    std::optional<std::string> translated;
    if (auto current = text()) translated = kit::localized(*current);
    setText(std::move(translated));
}

void MyLocalizeLabel::setText(std::optional<std::string> text) {
    kit::UILabel::setText(std::move(text));
    // Checked at each text change, so a right alignment given later stays until the next setText.
    if (customerIsEnglish() && textAlignment() == kit::NSTextAlignment::right) {
        setTextAlignment(kit::NSTextAlignment::left);
    }
    layoutIfNeeded();
}

}  // namespace app
