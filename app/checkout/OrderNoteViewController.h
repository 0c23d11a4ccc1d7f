#pragma once

#include <memory>
#include <string>

#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UITextView.h"

namespace app {

// The shopper's note to the seller: a text view with a grey placeholder and a keyboard toolbar; save puts
// the note into the cart and goes back. Pushed by the cart screen's segue "segue_orderNote".
class OrderNoteViewController : public MyUIViewController, public kit::UITextViewDelegate {
  public:
    static constexpr const char* kPlaceholder = "اگر یادداشتی برای فروشنده دارید لطفا در این بخش بنویسید...";

    OrderNoteViewController();
    explicit OrderNoteViewController(const kit::Coder& coder);

    std::weak_ptr<kit::UITextView> txt_orderMessage;
    std::weak_ptr<kit::UIButton> btn_save;

    void viewDidLoad() override;
    void save(const kit::Object::Sender& sender);
    void textViewDidBeginEditing(const std::shared_ptr<kit::UITextView>& textView) override;
    void textViewDidEndEditing(const std::shared_ptr<kit::UITextView>& textView) override;

    static void registerScene();

  protected:
    void postInit() override;
};

}  // namespace app
