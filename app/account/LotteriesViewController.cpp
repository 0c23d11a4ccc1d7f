/*
 * Loads the shopper's lotteries into a table, opens a board for a tapped row and registers lottery
 * codes. A load starts in bindLotteris and ends in listArrived, which grows the list and refreshes
 * the table, or in listFailed, which schedules another try. The same reply brings the personal
 * fields that decide whether a typed code may be sent or a form must be filled in first. Table
 * callbacks read lotteriesList directly, so a change to it has to be followed by reloadData.
 */
#include "account/LotteriesViewController.h"

#include "account/LotteryLeaderBoard.h"
#include "account/LotteryListTableCell.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "core/StringExt.h"
#include "foundation/Timer.h"
#include "models/CustomerModel.h"
#include "forms/NewRegisterVC.h"
#include "services/IconFont.h"
#include "ui/Alerts.h"
#include "ui/GlobalFunctions.h"
#include "ui/MainStoryboard.h"
#include "ui/UIColorExt.h"
#include "ui/UITableViewExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

namespace app {

namespace {

using UIColorExt::my;

// Has to equal the identifier under which the scene registers the cell, or cellForRow gets no row
// to fill.
constexpr const char* kCell = "LotteryListTableCell";
constexpr const char* kTitle = "قرعه کشی ها";
constexpr const char* kEmpty = "قرعه کشی پیدا نشد.";
constexpr const char* kStart = "تاریخ شروع  : ";
constexpr const char* kEnd = "تاریخ پایان  : ";
constexpr const char* kActive = "فعال";
constexpr const char* kFinished = "تمام شده";
constexpr const char* kSignIn = "لطفا وارد حساب کاربریتان شوید.";
constexpr const char* kCompleteTitle = "تکمیل اطلاعات";
constexpr const char* kCompleteMessage = "لطفا اطلاعات کاربریتان را تکمیل کنید.";
constexpr const char* kRegistered = "کد با موفقیت ثبت شد.";
constexpr const char* kRetryAction = "bindLotteris";
// Compared with retry before the counter is raised. As retry starts at 1, the values 1, 2 and 3
// pass and 4 stops, which makes three timed retries.
constexpr int kMaxRetry = 3;
// Multiplied by the counter after it is raised, so the waits grow: 2 * 2 = 4, 3 * 2 = 6, then 4 *
// 2 = 8 seconds.
constexpr double kRetryStep = 2.0;

// Read afresh for each request, so a sign-in made while the screen is open counts from the next
// call. A signed-out shopper, whose id is 0, goes out as "0".
std::string userId() {
    return std::to_string(currentCustomer().id);
}

// The refusal a 2xx reply may carry: "success" present and false.
bool refused(const kit::JSON& reply) {
    // The exists check matters: a reply without "success" counts as accepted, not as a refusal.
    const kit::JSON success = reply["success"];
    return success.exists() && !success.boolValue();
}

}  // namespace

LotteriesViewController::LotteriesViewController() = default;
LotteriesViewController::LotteriesViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

void LotteriesViewController::postInit() {
    MyUIViewController::postInit();
    // The scene connects the button by this exact name, so the two strings must change together.
    registerAction("btn_addCodeWithSender:", &LotteriesViewController::btn_addCodeWithSender);
}

void LotteriesViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // Goes up before the load starts, because both listArrived and listFailed take it down.
    UIViewControllerExt::loadingShow(*this, 0, 0, 1);
    AddMenuButton();
    bindLotteris();
    view()->setBackgroundColor(kit::HexColor::color("#F6F7F2"));
    view()->setTintColor(kit::UIColor::white());
    if (auto button = btn_addCode.lock()) {
        button->setBackgroundColor(UIColorExt::color(my::blue));
        UIViewExt::roundCorners(*button, 10);
        button->setTitleColor(kit::UIColor::white(), kit::UIControlState::normal);
        // The superview is the strip that holds the code entry, so this paints the whole strip and
        // not just the button's surroundings.
        if (auto container = button->superview()) container->setBackgroundColor(UIColorExt::color(my::white));
    }
}

void LotteriesViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(std::string(kTitle));
}

void LotteriesViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    // Blank while the screen is away; viewWillAppear puts the text back on return, so the two
    // belong together.
    navigationItem()->setTitle(std::string());
}

// An ordinary start is dropped when the current page has already been asked for. With page 1 and
// requestedPage 0 the first call passes and sets requestedPage to 1; a second one before the reply
// returns at once. A failure leaves both at 1, which is why the timer has to come in as retryTimer
// to get past the check.
void LotteriesViewController::bindLotteris(LoadStart start) {
    if (start == LoadStart::ordinary && requestedPage == page) return;
    requestedPage = page;
    // The handlers own the screen, so it stays alive until the request is answered, even if the
    // shopper has left it.
    auto self = sharedAs<LotteriesViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::Lotteries), {{"user_id", userId()}},
        [self](const kit::JSON& reply) { self->listArrived(reply); },
        [self](const std::string&) { self->listFailed(); });
}

void LotteriesViewController::listArrived(const kit::JSON& reply) {
    // Without a parsed list, the rows, the fields and the page number stay as they were, yet the
    // table still reloads and the overlay still goes.
    if (auto arrived = LotteryModel::arrayFrom(reply["data"]["lotteries"])) {
        if (lotteriesList) {
            lotteriesList->insert(lotteriesList->end(), arrived->begin(), arrived->end());
        } else {
            lotteriesList = std::move(arrived);
        }
        // Replaced, not appended like the lotteries: the latest reply holds the fields that count.
        user_fields = CustomFieldModel::arrayFrom(reply["data"]["user_fields"]);
        ++page;
    }
    if (auto table = tableView.lock()) table->reloadData();
    UIViewControllerExt::loadingDismis(*this);
}

void LotteriesViewController::listFailed() {
    UIViewControllerExt::loadingDismis(*this);
    if (retry > kMaxRetry) return;
    // Raised before the delay is worked out, so the first wait is 4 seconds and not 2.
    ++retry;
    auto self = sharedAs<LotteriesViewController>();
    kit::Timer::scheduledTimer(
        retry * kRetryStep, self, kRetryAction,
        [self](kit::Timer&) { self->bindLotteris(LoadStart::retryTimer); }, {}, false);
}

// Asks the same address as the list but takes just the fields from the reply. Going through
// bindLotteris instead would append the lotteries a second time. On failure the old fields stay.
void LotteriesViewController::reloadUserFields() {
    auto self = sharedAs<LotteriesViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::Lotteries), {{"user_id", userId()}},
        [self](const kit::JSON& reply) {
            self->user_fields = CustomFieldModel::arrayFrom(reply["data"]["user_fields"]);
        },
        [](const std::string&) {});
}

// Also switches the table's background: the empty text goes up when there are no rows and has to
// be removed once there are, or it would stay behind them.
int LotteriesViewController::numberOfRows(const std::shared_ptr<kit::UITableView>& table, int) {
    if (lotteriesList && !lotteriesList->empty()) {
        table->setSeparatorStyle(kit::UITableViewCellSeparatorStyle::singleLine);
        table->setBackgroundView(nullptr);
        return static_cast<int>(lotteriesList->size());
    }
    UITableViewExt::AddEmptyBackground(*table, kEmpty, 0);
    return 0;
}

std::shared_ptr<kit::UITableViewCell> LotteriesViewController::cellForRow(
    const std::shared_ptr<kit::UITableView>& table, const kit::IndexPath& indexPath) {
    auto cell = table->dequeueReusableCell(kCell);
    auto row = std::dynamic_pointer_cast<LotteryListTableCell>(cell);
    // A row outside the list, or a cell of another type, is handed back unfilled rather than read
    // past the end.
    if (!row || !lotteriesList || indexPath.row < 0 ||
        indexPath.row >= static_cast<int>(lotteriesList->size()))
        return cell;
    const auto& lottery = (*lotteriesList)[indexPath.row];
    if (auto title = row->lbl_title.lock()) title->setText(lottery->name);
    if (auto start = row->lbl_startdate.lock())
        start->setText(kStart + StringExt::persianDateTime(lottery->start_date));
    if (auto end = row->lbl_endDate.lock())
        end->setText(kEnd + StringExt::persianDateTime(lottery->end_date));
    if (auto state = row->lbl_active.lock())
        state->setText(std::string(lottery->active ? kActive : kFinished));
    if (auto image = row->img_activemage.lock()) {
        const auto glyph = lottery->active ? kit::IconGlyph::lotteryActive : kit::IconGlyph::lotteryFinished;
        const auto colour = UIColorExt::color(lottery->active ? my::priceColor : my::danger);
        image->setImage(kit::IconFont::image(glyph, {30, 30}, colour));
    }
    return cell;
}

void LotteriesViewController::didSelectRow(const std::shared_ptr<kit::UITableView>&,
                                           const kit::IndexPath& indexPath) {
    if (!lotteriesList || indexPath.row < 0 || indexPath.row >= static_cast<int>(lotteriesList->size()))
        return;
    auto board = kit::make<LotteryLeaderBoard>();
    // The board shares this model at first; its own load then points it at a new one, so the
    // list's entry is not changed.
    board->lottery = (*lotteriesList)[indexPath.row];
    if (auto navigation = navigationController()) navigation->pushViewController(board, true);
}

bool LotteriesViewController::fieldsIncomplete() const {
    if (!user_fields) return false;
    // One empty value is enough: "a" and "" give true, while an empty list of fields gives false.
    for (const auto& field : *user_fields) {
        if (field.value.empty()) return true;
    }
    return false;
}

// The checks run in a fixed order: a code must be typed, the shopper signed in, the fields
// complete. The first that fails ends the tap. The typed code stays in the field, so after signing
// in or filling in the form the shopper taps again to send it.
void LotteriesViewController::btn_addCodeWithSender(const kit::Object::Sender&) {
    DismisKeyboard();
    auto field = txt_code.lock();
    if (!field || field->text().empty()) return;
    if (currentCustomer().id == 0) {
        auto tabs = tabBarController();
        const auto& goToProfile = ShellHooks::shared().goToProfileTab;
        // The hint to sign in appears only if the hook is set and reports that it switched to the
        // profile tab.
        if (tabs && goToProfile && goToProfile(*tabs))
            GlobalFunctions::showSuccess(kSignIn, navigationController(), 3);
        return;
    }
    if (fieldsIncomplete()) {
        // Held weakly, so the handler does not keep the screen alive while the alert waits; if the
        // screen is gone by then, no form opens.
        std::weak_ptr<LotteriesViewController> weak = sharedAs<LotteriesViewController>();
        Alerts::showAlert(kCompleteTitle, kCompleteMessage, sharedAs<LotteriesViewController>(),
                          [weak](const auto&) {
                              if (auto self = weak.lock()) self->openLotteryForm();
                          });
        return;
    }
    sendCode(field->text());
}

void LotteriesViewController::openLotteryForm() {
    const auto& board = storyboard();
    // A screen that came from no storyboard takes the form from the main one.
    auto form =
        board ? board->instantiateViewController<NewRegisterVC>("NewRegisterVC")
              : kit::UIStoryboard(kMainStoryboard).instantiateViewController<NewRegisterVC>("NewRegisterVC");
    if (!form) return;
    form->pageType = NewRegisterVC::RegisterPageTypeEnum::Lottery;
    form->navigationItem()->setTitle(std::string(kCompleteTitle));
    form->isEditOrNewUser = true;
    form->customfieds = user_fields;
    auto self = sharedAs<LotteriesViewController>();
    // Fetches the fields again once the form succeeds; with the old copy, fieldsIncomplete would
    // go on asking for the form.
    form->successCB = [self] { self->reloadUserFields(); };
    if (auto navigation = navigationController()) navigation->pushViewController(form, true);
}

void LotteriesViewController::sendCode(const std::string& code) {
    auto button = btn_addCode.lock();
    if (button) UIViewExt::showActivityIndicatory(button, false, false, kit::UIColor::white(), true, false);
    auto self = sharedAs<LotteriesViewController>();
    // Shared by a failed request and by a reply that arrives but refuses the code, so both show a
    // message and free the button. The text field is left alone, so the code can be corrected.
    auto failed = [self](const std::string& message) {
        GlobalFunctions::showError(message, self->navigationController(), 4);
        if (auto shown = self->btn_addCode.lock()) UIViewExt::deleteActivityIndicatory(shown);
    };
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::Lotteries) + "/register_code",
        kit::JSON::object({{"user_id", userId()}, {"code", code}}),
        [self, failed](const kit::JSON& reply) {
            if (refused(reply)) {
                const std::string error = reply["data"]["error"].stringValue();
                // A refusal without a text of its own falls back to the general wording made from
                // an empty object.
                return failed(error.empty() ? FeedbackModel::refusalText(kit::JSON::object()) : error);
            }
            GlobalFunctions::showSuccess(kRegistered, self->navigationController(), 3);
            if (auto field = self->txt_code.lock()) field->setText("");
            if (auto shown = self->btn_addCode.lock()) UIViewExt::deleteActivityIndicatory(shown);
        },
        failed);
}

}  // namespace app
