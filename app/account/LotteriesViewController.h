#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/CustomFieldModel.h"
#include "core/LotteryModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/UITableViewDataSource.h"
#include "uikit/UITableViewDelegate.h"

namespace kit {
class UIButton;
class UIStackView;
class UITableView;
class UITextField;
}  // namespace kit

namespace app {

// The shop's lotteries with their dates and state, a code entry for the signed-in shopper (who completes
// the lotteries' personal fields first), and each lottery's board on a tap. Scene "LotteriesViewController"
// of the main storyboard.
class LotteriesViewController : public MyUIViewController,
                                public kit::UITableViewDataSource,
                                public kit::UITableViewDelegate {
  public:
    // Why a list load starts: a retry started by the timer passes the page guard.
    enum class LoadStart { ordinary, retryTimer };

    LotteriesViewController();
    explicit LotteriesViewController(const kit::Coder& coder);

    static void registerScene();

    std::optional<std::vector<std::shared_ptr<LotteryModel>>> lotteriesList;
    std::optional<std::vector<CustomFieldModel>> user_fields;
    std::weak_ptr<kit::UITextField> txt_code;
    std::weak_ptr<kit::UIStackView> stv_fields;
    std::weak_ptr<kit::UIButton> btn_addCode;
    std::weak_ptr<kit::UITableView> tableView;
    int page = 1;
    int requestedPage = 0;
    int retry = 1;

    virtual void btn_addCodeWithSender(const kit::Object::Sender& sender);
    virtual void reloadUserFields();
    int numberOfSections(const std::shared_ptr<kit::UITableView>& tableView) override { return 1; }
    int numberOfRows(const std::shared_ptr<kit::UITableView>& tableView, int section) override;
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override;
    virtual void bindLotteris(LoadStart start = LoadStart::ordinary);
    void didSelectRow(const std::shared_ptr<kit::UITableView>& tableView,
                      const kit::IndexPath& indexPath) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

  protected:
    void postInit() override;

  private:
    void listArrived(const kit::JSON& reply);
    void listFailed();
    // True when a field the lotteries ask for has no value yet; unset fields count as complete.
    bool fieldsIncomplete() const;
    void openLotteryForm();
    void sendCode(const std::string& code);
};

}  // namespace app
