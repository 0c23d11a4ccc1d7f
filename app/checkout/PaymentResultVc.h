#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cart/OrdersModel.h"
#include "foundation/NotificationCenter.h"
#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

namespace app {

// The header of one order line in the result page's download table.
class PaymentResultDownloadSectionCell : public kit::UITableViewCell {
  public:
    using kit::UITableViewCell::UITableViewCell;
    std::weak_ptr<kit::UILabel> lbl_filename;
};

// One download file of an order line.
class PaymentResultDownloadCell : public kit::UITableViewCell {
  public:
    using kit::UITableViewCell::UITableViewCell;
    std::weak_ptr<kit::UIButton> btn_download;
    std::weak_ptr<kit::UILabel> lbl_download;
};

// The modal end of the checkout road: paid or unpaid look of the handed-over order, repay of an unpaid
// one, the download links of free downloadable lines, and close, which empties the cart. Scene
// "PaymentResultVc" of the main storyboard; the presenter sets `model` first.
class PaymentResultVc : public MyUIViewController,
                        public kit::UITableViewDataSource,
                        public kit::UITableViewDelegate {
  public:
    enum class Look { none, paid, unpaid };

    PaymentResultVc();
    explicit PaymentResultVc(const kit::Coder& coder);

    std::weak_ptr<kit::UIButton> btn_repaythisOrder;
    std::weak_ptr<kit::UIButton> btn_close;
    std::weak_ptr<kit::UITableView> tableView;
    std::weak_ptr<kit::UIImageView> img_image;
    std::weak_ptr<kit::UILabel> lbl_thanksForOrder;
    std::weak_ptr<kit::UILabel> lbl_showTrackingCode;
    std::weak_ptr<kit::UILabel> lbl_textTrckingCode;
    const std::vector<std::string> notPay{"pending", "cancelled", "refunded", "failed"};
    std::weak_ptr<kit::UIView> vw_background;
    std::shared_ptr<kit::UIViewController> presenterVC = kit::make<kit::UIViewController>();
    std::shared_ptr<OrdersModel> model;

    static std::string getMyReuseId() { return "PaymentResultVc"; }

    void viewDidLoad() override;
    void btn_close_(const kit::Object::Sender& sender);
    void btn_Repay(const kit::Object::Sender& sender);
    void LoadOrder();
    void CreateDownloadsLink(const kit::Object::Sender& sender);

    // Which look an order's status gives: unpaid for the four statuses of notPay, exactly; paid otherwise.
    Look lookFor(const OrdersModel* order) const;
    // Whether one of the lines is free (price reads as 0) and has at least one file.
    static bool hasFreeDownload(const OrdersModel& order);

    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override;
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    std::optional<kit::CGFloat> heightForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                             const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::UIView> viewForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                               int section) override;
    std::optional<kit::CGFloat> heightForHeader(const std::shared_ptr<kit::UITableView>& tableView,
                                                int section) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    // Whether a reload also shows the reloaded order's look, as on the return from a repay's bank page.
    enum class Rebind { keepLook, showLook };

    void fetchOrder(Rebind rebind);
    void awaitReturnFromBank();
    void showResult();
    void showDownloads();
    const OrderDetailsModel::LineItems* lineAt(int section) const;

    kit::NotificationToken bankReturn_;
};

}  // namespace app
