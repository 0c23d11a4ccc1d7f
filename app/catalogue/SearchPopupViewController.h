#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/NotificationCenter.h"
#include "models/ProductsModel.h"
#include "services/BarcodeScannerDelegate.h"
#include "services/BarcodeScannerViewController.h"
#include "ui/HalfScreenPopup.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

namespace app {

// The half-height popup of the search buttons: a text search that opens the product list, and a barcode
// scanner whose code is looked up as a SKU and opens the product page. What it opens is pushed on the
// presenting screen's stack once the popup is gone. Scene "SearchPopupViewController" of the main storyboard.
class SearchPopupViewController : public MyUIViewController,
                                  public HalfScreenPopup,
                                  public kit::UISearchBarDelegate,
                                  public kit::UITableViewDataSource,
                                  public kit::UITableViewDelegate,
                                  public kit::BarcodeScannerCodeDelegate,
                                  public kit::BarcodeScannerErrorDelegate,
                                  public kit::BarcodeScannerDismissalDelegate {
  public:
    enum class SearchTypeEnum { Products, CompareProducts, Categories };

    SearchPopupViewController();
    explicit SearchPopupViewController(const kit::Coder& coder);
    ~SearchPopupViewController() override;

    std::weak_ptr<kit::UISearchBar> searchController;
    std::weak_ptr<kit::UITableView> tableView;
    std::weak_ptr<kit::UIButton> btn_qr_search;
    std::shared_ptr<kit::BarcodeScannerViewController> readerVC;
    std::optional<std::string> compareUrl;
    SearchTypeEnum searchType = SearchTypeEnum::Categories;
    std::function<void(const std::shared_ptr<ProductsModel>&)> compareProductsCallback;

    // Always Half: the popup takes the lower half whatever its presenter asks.
    MyPresentationViewControllerStyle presentationStyle() const override {
        return MyPresentationViewControllerStyle::Half;
    }
    void setPresentationStyle(MyPresentationViewControllerStyle) override {}

    // Dismisses everything presented above the screen, from the container that presented it (a screen in a
    // navigation controller presents through it); the completion runs in every case.
    static void dismissAbove(const std::shared_ptr<kit::UIViewController>& screen,
                             std::function<void()> completion);

    // Where the popup's top edge goes for a keyboard ending at that frame.
    static kit::CGFloat topEdgeForKeyboard(const kit::CGRect& keyboardEnd);

    virtual void btn_qr_searchWithSender(const kit::Object::Sender& sender);
    virtual void scanAction(const kit::Object::Sender& sender);
    virtual void CloseMe();
    virtual void CloseBarcode();
    virtual void keyboardNotificationWithNotification(const kit::Notification& notification);

    void searchBarSearchButtonClicked(const std::shared_ptr<kit::UISearchBar>& searchBar) override;
    void didCaptureCode(const std::shared_ptr<kit::BarcodeScannerViewController>& scanner,
                        const std::string& code, const std::string& type) override;
    void didReceiveError(const std::shared_ptr<kit::BarcodeScannerViewController>& scanner,
                         const std::string& error) override;
    void scannerDidDismiss(const std::shared_ptr<kit::BarcodeScannerViewController>& scanner) override;

    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override { return 0; }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>&,
                                             const kit::IndexPath&) override {
        return 80;
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void setupScanner();
    void setupSearchBar();
    void addOwnBar();
    void skuArrived(const kit::JSON& reply);
    void skuMissed();
    void openProduct(const std::shared_ptr<ProductsModel>& product);

    kit::NotificationToken keyboardToken_;
    std::shared_ptr<kit::UINavigationBar> bar_;
};

}  // namespace app
