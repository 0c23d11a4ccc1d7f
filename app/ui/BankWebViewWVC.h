#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/MyUIViewController.h"
#include "ui/UIColorExt.h"
#include "uikit/UITextField.h"
#include "uikit/UIWebView.h"

namespace app {

// The in-app browser: a web page filling the screen under a bar with the address, cancel and refresh. It
// is the one screen that turns to any orientation; while it shows, the tab bar hides and the navigation bar
// hides when the page is swiped. It loads web addresses only, and empties the cart only when it was opened
// for a bank payment.
class BankWebViewWVC : public MyUIViewController, public kit::UIWebViewDelegate {
  public:
    BankWebViewWVC();
    explicit BankWebViewWVC(const kit::Coder& coder);
    explicit BankWebViewWVC(std::string nibName);

    // The address to open, read once when the view loads.
    std::optional<std::string> Url;
    // Cancel goes to the home tab when true, back one screen when false.
    bool comeFromBank = true;
    std::shared_ptr<kit::UIWebView> webview;
    std::shared_ptr<kit::UITextField> addressbar;

    virtual void Cancel();
    virtual void ShowResult() {}

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Only absolute http and https addresses with a host load, the scheme in any case.
    bool webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>& webView,
                                    const kit::URLRequest& request,
                                    kit::UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) override;

    // The colour of the address text: green whenever it holds "https", black otherwise.
    static UIColorExt::my addressColor(std::string_view address);

  protected:
    void postInit() override;

  private:
    void setupTitleBar();
    void setupWebView();
};

}  // namespace app
