// The result page's scene: its views, outlets and the download table's two prototypes.
#include "checkout/PaymentResultVc.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "ui/MyLocalizeLabel.h"
#include "uikit/SceneViews.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "PaymentResultVc";
constexpr kit::CGFloat kWidth = 375;

using StripOutlets::find;
using StripOutlets::named;

// The identifier set here must equal the name the cell is registered under in buildViews. The
// cell's outlets are weak, so the label and button live on through the content view and have to be
// added to it before this function returns.
std::shared_ptr<kit::UITableViewCell> fileCell() {
    auto cell = kit::make<PaymentResultDownloadCell>(kit::UITableViewCellStyle::default_,
                                                     std::string("PaymentResultDownloadCell"));
    cell->setFrame({0, 0, kWidth, 50});
    // The label ends at 16 + 255 = 271 and the button runs from 279 to 359, which leaves a gap of
    // 8 between them and 16 at the right edge.
    auto label = named<kit::UILabel>("lbl_download", {16, 10, kWidth - 120, 30});
    auto button = named<kit::UIButton>("btn_download", {kWidth - 96, 10, 80, 30});
    button->setTitle(std::string("دانلود"), kit::UIControlState::normal);
    cell->contentView()->addSubview(label);
    cell->contentView()->addSubview(button);
    cell->lbl_download = label;
    cell->btn_download = button;
    return cell;
}

// Serves as a section header, whose height the page fixes at 40: 5 above the label, 30 for it and
// 5 below.
std::shared_ptr<kit::UITableViewCell> lineCell() {
    auto cell = kit::make<PaymentResultDownloadSectionCell>(kit::UITableViewCellStyle::default_,
                                                            std::string("PaymentResultDownloadSectionCell"));
    cell->setFrame({0, 0, kWidth, 40});
    auto label = named<kit::UILabel>("lbl_filename", {16, 5, kWidth - 32, 30});
    cell->contentView()->addSubview(label);
    cell->lbl_filename = label;
    return cell;
}

// Puts the page's views inside one full-size background view, so the colour showResult sets on it
// fills the page. The names given here are the ones connectViews looks up. The two labels without
// text get theirs from showResult.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, kWidth, 667});
    auto background = named<kit::UIView>("vw_background", {0, 0, kWidth, 667});
    background->addSubview(named<kit::UIButton>("btn_close", {16, 32, 40, 40}));
    background->addSubview(named<kit::UIImageView>("img_image", {87, 80, 200, 200}));
    auto thanks = named<MyLocalizeLabel>("lbl_thanksForOrder", {16, 290, kWidth - 32, 30});
    thanks->setText(std::string("از خرید شما سپاسگزاریم"));
    background->addSubview(thanks);
    background->addSubview(named<kit::UILabel>("lbl_showTrackingCode", {16, 325, kWidth - 32, 30}));
    background->addSubview(named<kit::UILabel>("lbl_textTrckingCode", {16, 360, kWidth - 32, 60}));
    auto repay = named<MyLocalizeButton>("btn_repaythisOrder", {16, 425, kWidth - 32, 44});
    repay->setTitle(std::string("پرداخت مجدد سفارش"), kit::UIControlState::normal);
    background->addSubview(repay);
    // Starts 6 points below the repay button, which ends at 425 + 44 = 469, and reaches the root's
    // lower edge at 475 + 192 = 667.
    auto table = named<kit::UITableView>("tableView", {0, 475, kWidth, 192});
    table->registerNib(fileCell, "PaymentResultDownloadCell");
    table->registerNib(lineCell, "PaymentResultDownloadSectionCell");
    background->addSubview(table);
    root->addSubview(background);
    return root;
}

// Fills the page's weak outlets from the finished view tree, which goes on owning the views. The
// reference cast throws for a controller of another class. The action strings must be ones that
// postInit registers.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& page = dynamic_cast<PaymentResultVc&>(owner);
    page.tableView = find<kit::UITableView>(root, "tableView");
    page.img_image = find<kit::UIImageView>(root, "img_image");
    page.lbl_thanksForOrder = find<kit::UILabel>(root, "lbl_thanksForOrder");
    page.lbl_showTrackingCode = find<kit::UILabel>(root, "lbl_showTrackingCode");
    page.lbl_textTrckingCode = find<kit::UILabel>(root, "lbl_textTrckingCode");
    page.vw_background = find<kit::UIView>(root, "vw_background");
    auto self = owner.sharedAs<kit::Object>();
    if (auto repay = find<kit::UIButton>(root, "btn_repaythisOrder")) {
        page.btn_repaythisOrder = repay;
        repay->addTarget(self, "btn_Repay:", kit::UIControlEvents::touchUpInside);
    }
    if (auto close = find<kit::UIButton>(root, "btn_close")) {
        page.btn_close = close;
        close->addTarget(self, "btn_close:", kit::UIControlEvents::touchUpInside);
    }
}

}  // namespace

// A second call finds the scene and changes nothing. The registered function makes a fresh page
// without an order, so its user has to set model before the view loads.
void PaymentResultVc::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto page = kit::make<PaymentResultVc>(kit::Coder{});
        kit::setSceneViews(*page, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(page);
    });
}

}  // namespace app
