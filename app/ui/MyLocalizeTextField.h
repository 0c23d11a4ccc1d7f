#pragma once

#include <string>

#include "uikit/UITextField.h"

namespace app {

// A text field whose interface-file placeholder is translated for an English-speaking customer, and
// whose right alignment turns left in English at the first assignment of its text. Made with a frame it
// translates at once; from an interface file, when it wakes.
class MyLocalizeTextField : public kit::UITextField {
  public:
    MyLocalizeTextField();
    explicit MyLocalizeTextField(const kit::CGRect& frame);
    explicit MyLocalizeTextField(const kit::Coder& coder);

    virtual void commonInit();
    // Stores the text and applies the alignment rule; lays out only when the alignment changed.
    void setText(std::string text) override;
    void awakeFromNib() override;

  protected:
    void postInit() override;

  private:
    bool fromCoder_ = false;
};

}  // namespace app
