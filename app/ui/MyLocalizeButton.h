#pragma once

#include "uikit/UIButton.h"

namespace app {

// A button whose interface-file title is translated for an English-speaking customer. Made with a frame
// it translates at once; from an interface file, when it wakes.
class MyLocalizeButton : public kit::UIButton {
  public:
    MyLocalizeButton();
    explicit MyLocalizeButton(const kit::CGRect& frame);
    explicit MyLocalizeButton(const kit::Coder& coder);

    virtual void commonInit();
    void awakeFromNib() override;

  protected:
    void postInit() override;

  private:
    bool fromCoder_ = false;
};

}  // namespace app
