#pragma once

#include <memory>
#include <string>

#include "ui/MyUIViewController.h"

namespace kit {
class UIButton;
}  // namespace kit

namespace app {

class PaddingLabel;
struct IntroduceTofriendsModel;

// The refer-a-friend page: the customer's referral code, the shop's text about the rewards, and a share
// button for a ready message with the code. Scene "IntroduceToFreindViewController" of the main storyboard.
class IntroduceToFreindViewController : public MyUIViewController {
  public:
    IntroduceToFreindViewController();
    explicit IntroduceToFreindViewController(const kit::Coder& coder);

    static void registerScene();

    std::weak_ptr<PaddingLabel> lbl_share_page_text;
    std::weak_ptr<PaddingLabel> lbl_referer_code;
    std::weak_ptr<kit::UIButton> btn_send;

    // The first seven hex digits of the MD5 of the user name's UTF-8 bytes.
    static std::string referralCode(const std::string& username);
    static std::string pageText(const IntroduceTofriendsModel& settings);
    static std::string sharedText(const IntroduceTofriendsModel& settings, const std::string& code);

    virtual void btnSend();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

  protected:
    void postInit() override;
};

}  // namespace app
