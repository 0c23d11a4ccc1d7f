#pragma once

#include <optional>
#include <string>

#include "uikit/UILabel.h"

namespace app {

// A label whose interface-file text is translated for an English-speaking customer, and whose right
// alignment turns left in English whenever its text is set. Made with a frame it translates at once;
// from an interface file, when it wakes (after the file's attributes are in).
class MyLocalizeLabel : public kit::UILabel {
  public:
    MyLocalizeLabel();
    explicit MyLocalizeLabel(const kit::CGRect& frame);
    explicit MyLocalizeLabel(const kit::Coder& coder);

    virtual void commonInit();
    // Stores the text, applies the alignment rule, then lays the label out, in every language.
    void setText(std::optional<std::string> text) override;
    void awakeFromNib() override;

  protected:
    void postInit() override;

  private:
    bool fromCoder_ = false;
};

}  // namespace app
