/*
 * Shows a customer's referral code with the shop's reward text and shares a ready message
 * containing that code. The texts are templates from the shop settings, whose bracketed marks are
 * replaced by plain string substitution. The code is derived from the user name when the view
 * loads and put in a label; the send action reads it back from there. Labels and button are
 * created under outlet names in buildViews and looked up by the same names in connectViews, so the
 * two must agree.
 */
#include "account/IntroduceToFreindViewController.h"

#include "core/GlobalVariables.h"
#include "core/IntroduceTofriendsModel.h"
#include "core/StringExt.h"
#include "foundation/MD5.h"
#include "models/CustomerModel.h"
#include "services/UIActivityViewController.h"
#include "strips/StripOutlets.h"
#include "ui/MainStoryboard.h"
#include "ui/MyLocalizeButton.h"
#include "ui/PaddingLabel.h"
#include "ui/UIColorExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

using StripOutlets::find;
using StripOutlets::named;

constexpr const char* kScene = "IntroduceToFreindViewController";
constexpr const char* kCodeMark = "[refere_code]";
constexpr const char* kReferrerMark = "[referrer_point]";
constexpr const char* kReferredMark = "[referred_user_point]";
// An MD5 digest has 32 hex digits, so taking the first seven stays in range for any user name.
constexpr std::size_t kCodeLength = 7;

// The page opens only from the side menu, which offers it only with these settings; without them it shows
// empty texts.
IntroduceTofriendsModel settings() {
    // value_or returns a copy, so each call reads the shop settings as they are at that moment,
    // and a change to the result does not reach them.
    return GlobalVariables::shared().ShopSetting.introduce_to_friends.value_or(IntroduceTofriendsModel{});
}

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    const kit::CGRect screen = kit::UIScreen::main().bounds();
    const kit::CGFloat width = screen.width();
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame(screen);
    auto text = named<PaddingLabel>("lbl_share_page_text", {16, 24, width - 32, 160});
    text->setNumberOfLines(0);
    root->addSubview(text);
    root->addSubview(named<PaddingLabel>("lbl_referer_code", {width / 2 - 80, 200, 160, 44}));
    auto send = named<MyLocalizeButton>("btn_send", {16, 260, width - 32, 44});
    send->setTitle(std::string("ارسال برای دوستان"), kit::UIControlState::normal);
    root->addSubview(send);
    return root;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& page = dynamic_cast<IntroduceToFreindViewController&>(owner);
    page.lbl_share_page_text = find<PaddingLabel>(root, "lbl_share_page_text");
    page.lbl_referer_code = find<PaddingLabel>(root, "lbl_referer_code");
    // The last argument is the action name that postInit registers; the one before it is the
    // button's name in the view tree.
    StripOutlets::connectButton(owner, root, page.btn_send, "btn_send", "btnSend");
}

}  // namespace

IntroduceToFreindViewController::IntroduceToFreindViewController() = default;
IntroduceToFreindViewController::IntroduceToFreindViewController(const kit::Coder& coder)
    : MyUIViewController(coder) {}

void IntroduceToFreindViewController::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto page = kit::make<IntroduceToFreindViewController>(kit::Coder{});
        kit::setSceneViews(*page, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(page);
    });
}

void IntroduceToFreindViewController::postInit() {
    MyUIViewController::postInit();
    registerAction("btnSend", [this](const kit::Object::Sender&) { btnSend(); });
}

std::string IntroduceToFreindViewController::referralCode(const std::string& username) {
    return kit::MD5::hexDigest(username).substr(0, kCodeLength);
}

std::string IntroduceToFreindViewController::pageText(const IntroduceTofriendsModel& shop) {
    // With referrer_point "50" and referred_user_point "20", "You get [referrer_point], they get
    // [referred_user_point]" becomes "You get 50, they get 20". The second pass runs over the
    // result of the first, so a mark inside the first value would be replaced too.
    const std::string text = StringExt::replace(shop.share_page_text, kReferrerMark, shop.referrer_point);
    return StringExt::replace(text, kReferredMark, shop.referred_user_point);
}

std::string IntroduceToFreindViewController::sharedText(const IntroduceTofriendsModel& shop,
                                                        const std::string& code) {
    // This template takes the code and the friend's points; a referrer mark in it stays as
    // written, unlike in pageText.
    const std::string text = StringExt::replace(shop.shared_text, kCodeMark, code);
    return StringExt::replace(text, kReferredMark, shop.referred_user_point);
}

void IntroduceToFreindViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // The code is computed once per load, from the customer signed in at that time.
    if (auto code = lbl_referer_code.lock()) code->setText(referralCode(currentCustomer().username));
    if (auto text = lbl_share_page_text.lock()) text->setText(pageText(settings()));
    if (auto send = btn_send.lock())
        send->setTitleColor(UIColorExt::color(UIColorExt::my::bluedark), kit::UIControlState::normal);
}

void IntroduceToFreindViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(settings().sidebar_title);
}

void IntroduceToFreindViewController::btnSend() {
    auto code = lbl_referer_code.lock();
    // Sharing the label's text keeps the message equal to the code on screen. If the label is gone
    // or has no text, the message goes out with an empty code.
    const std::string shown = code ? code->text().value_or("") : "";
    auto sheet = kit::make<kit::UIActivityViewController>(
        std::vector<std::string>{sharedText(settings(), shown)}, std::vector<std::string>{});
    sheet->setExcludedActivityTypes(
        {std::string(kit::UIActivityType::airDrop), std::string(kit::UIActivityType::addToReadingList)});
    present(sheet, true);
}

}  // namespace app
