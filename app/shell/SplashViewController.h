#pragma once

#include <memory>
#include <string>

#include "foundation/RunLoop.h"
#include "net/JSON.h"
#include "ui/MyUIViewController.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace app {

// The first screen: shows the shop's name and slogans while it loads the saved customer, the shop options
// and the shop pages, retries the options on a growing delay and then offers the no-internet screen, and
// finally has the application delegate build the first root. Its network replies and timers hold it, so a
// pages reply after the root change still fills the settings and reloads the side menu.
class SplashViewController : public MyUIViewController {
  public:
    std::weak_ptr<kit::UIImageView> lbl_subSplash;  // the launcher image
    std::weak_ptr<kit::NSLayoutConstraint> lbl_subSplash_con_bottom;
    std::weak_ptr<kit::NSLayoutConstraint> lbl_subSplash_con_top;
    std::weak_ptr<kit::UILabel> lbl_subSlogan;
    std::weak_ptr<kit::UILabel> lbl_slogan;
    std::weak_ptr<kit::UILabel> lbl_appname;
    // How often each request was repeated; never reset, so once the options retries are spent every
    // later failure shows the no-internet screen at once.
    int retryPages = 0;
    int retry = 0;

    SplashViewController() = default;
    explicit SplashViewController(const kit::Coder& coder);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // Registered as actions under their own names, for the timers.
    void callback();
    void getShopInfo();
    void getShopPages();

    // Stores the options reply; when it was stored, requests the pages and builds the first root. True
    // when the options were stored.
    bool parseShopOptions(const kit::JSON& json);

  protected:
    void postInit() override;

  private:
    void layoutLauncherImage();
    void playIntro();
    void hideNavigationBar();
    void applyLanguageDirection();
    void optionsFailed();
    void showNoInternet();
    void pagesArrived(const kit::JSON& reply);
    void pagesFailed();
    void chooseRoot();
    // A one-shot timer that runs the named action on this screen, holding it until then.
    void schedule(kit::TimeInterval delay, const std::string& action);
    void showProgress(const std::string& address);
};

}  // namespace app
