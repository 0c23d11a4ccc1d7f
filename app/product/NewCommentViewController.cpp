/*
 * Collects a product review in a form laid over the list and posts it. Loading the view adds the
 * blur, the gestures and the captions, and fills in name and email where the current customer has
 * them. A tap on the add button closes the keyboard, checks the three fields and sends their texts
 * with `productid`, which the presenting screen sets. Success shows a banner and closes the form
 * through the cancel handler, while failure shows a banner and leaves it open. Editing the review
 * text lifts the whole view and lowers it again afterwards.
 */
#include "product/NewCommentViewController.h"

#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "services/BannerMessenger.h"
#include "services/IconFont.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/HexColor.h"
#include "uikit/UIImage.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewAnimation.h"
#include "uikit/UIVisualEffectView.h"

namespace app {

namespace {

// Both gesture recognizers name this action, and postInit registers the handler under it; the
// shared constant keeps the two sides equal.
constexpr const char* kDismissKeyboard = "dismissKeyboard";
constexpr const char* kMoveAnimation = "animateView";
constexpr kit::TimeInterval kMoveDuration = 0.3;
constexpr kit::TimeInterval kSentDuration = 3;
constexpr kit::TimeInterval kFailedDuration = 2;
constexpr kit::CGFloat kCornerRadius = 10;
constexpr kit::CGFloat kSuccessIconSize = 100;

using UIColorExt::my;

void setCaption(const std::weak_ptr<kit::UILabel>& label, const char* key) {
    if (auto shown = label.lock()) shown->setText(kit::localized(key));
}

void setPlaceholder(const std::weak_ptr<kit::UITextField>& field, const char* key) {
    if (auto shown = field.lock()) shown->setPlaceholder(kit::localized(key));
}

// A prefilled field keeps the customer's value: the shopper cannot change it.
void prefill(const std::weak_ptr<kit::UITextField>& field, const std::string& text) {
    auto shown = field.lock();
    if (!shown) return;
    shown->setText(text);
    shown->setEnabled(false);
}

void statusBanner(const char* key, my background, kit::TimeInterval duration) {
    kit::BannerMessenger::shared().showStatusBarBanner(kit::localized(key), UIColorExt::color(background),
                                                       kit::UIColor::white(), std::nullopt, duration);
}

std::string textOf(const std::weak_ptr<kit::UITextField>& field) {
    auto shown = field.lock();
    return shown ? shown->text() : std::string();
}

// White for a field that passed, a faint red for one that did not.
bool mark(const std::weak_ptr<kit::UITextField>& field, bool passes) {
    if (auto shown = field.lock())
        shown->setBackgroundColor(passes ? kit::UIColor::white() : UIColorExt::color(my::red, "11"));
    return passes;
}

}  // namespace

NewCommentViewController::NewCommentViewController() = default;
NewCommentViewController::NewCommentViewController(const kit::Coder& coder) : kit::UIViewController(coder) {}

void NewCommentViewController::postInit() {
    kit::UIViewController::postInit();
    using Self = NewCommentViewController;
    registerAction("btn_addComment:", &Self::btn_addComment_);
    registerAction("btn_addCancel:", &Self::btn_addCancel_);
    registerAction(kDismissKeyboard, [this](const kit::Object::Sender&) { dismissKeyboard(); });
}

void NewCommentViewController::viewDidLoad() {
    kit::UIViewController::viewDidLoad();
    auto root = view();
    // The root has to be clear and not opaque, or it would hide the screen the form is presented
    // over.
    root->setBackgroundColor(kit::UIColor::clear());
    root->setOpaque(false);
    if (auto rating = vw_rating.lock()) {
        rating->setFilledImage(kit::UIImage::named("ic_stars_filled_second"));
        rating->setEmptyImage(kit::UIImage::named("ic_stars_empty_second"));
    }
    addBackdrop();
    auto self = sharedAs<kit::Object>();
    // Tapping the root or swiping up on it closes the keyboard; the two recognizers lead to the
    // same handler.
    root->addGestureRecognizer(kit::make<kit::UITapGestureRecognizer>(self, kDismissKeyboard));
    auto swipe = kit::make<kit::UISwipeGestureRecognizer>(self, kDismissKeyboard);
    swipe->setDirection(kit::UISwipeGestureRecognizerDirection::up);
    root->addGestureRecognizer(swipe);
    BindFields();
}

// The blur goes beneath the panel, so the panel stays in front of its backdrop.
void NewCommentViewController::addBackdrop() {
    auto root = view();
    auto blur =
        kit::make<kit::UIVisualEffectView>(kit::make<kit::UIBlurEffect>(kit::UIBlurEffectStyle::dark));
    blur->setFrame(root->bounds());
    blur->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                              kit::UIViewAutoresizing::flexibleHeight);
    // Index 0 is the back of the subview order. Appending the blur instead would lay it over the
    // panel's fields and buttons.
    root->insertSubview(blur, 0);
}

void NewCommentViewController::BindFields() {
    const kit::UIColor border = UIColorExt::color(my::whitedark);
    for (const auto& field : {txt_name, txt_email}) {
        if (auto shown = field.lock()) UIViewExt::addBorderWithEdges(*shown, kit::UIRectEdge::bottom, border);
    }
    // The review text is the one field given this delegate here. The editing callbacks move the
    // view for whichever field reports to them, so another field set up this way would lift the
    // form too.
    if (auto text = txt_text.lock()) text->setDelegate(sharedAs<kit::UITextFieldDelegate>());
    setCaption(lbl_panelTitle, "ارسال نظر");
    setCaption(lbl_name, "نام و نام خانوادگی");
    setCaption(lbl_text, "متن پیام");
    setCaption(lbl_email, "آدرس ایمیل");
    setPlaceholder(txt_name, "نام و نام خانوادگی");
    setPlaceholder(txt_text, "متن پیام");
    const CustomerModel& customer = currentCustomer();
    if (!StringExt::isBlank(customer.email)) prefill(txt_email, customer.email);
    // The first name decides by itself: when it is blank the name field stays empty and editable,
    // even if a last name is known. Likewise a blank email leaves its field open for typing.
    if (!StringExt::isBlank(customer.first_name))
        prefill(txt_name, customer.first_name + " " + customer.last_name);
    setPlaceholder(txt_email, "آدرس ایمیل");
    if (auto title = lbl_panelTitle.lock()) title->setTextColor(UIColorExt::color(my::white));
    if (auto success = img_success.lock()) {
        success->setImage(kit::IconFont::image(kit::IconGlyph::success, {kSuccessIconSize, kSuccessIconSize},
                                               kit::UIColor::white()));
    }
    if (auto add = btn_add.lock()) add->setBackgroundColor(UIColorExt::color(my::green));
}

void NewCommentViewController::viewWillAppear(bool animated) {
    kit::UIViewController::viewWillAppear(animated);
    if (auto container = vw_container.lock()) {
        const auto& layer = container->layer();
        layer->setBorderColor(UIColorExt::color(my::white, "00"));
        layer->setBorderWidth(1);
        layer->setCornerRadius(kCornerRadius);
        // Without clipping, the coloured top panel would draw its square corners over the
        // container's rounded ones.
        container->setClipsToBounds(true);
    }
    if (auto top = vw_toppanel.lock())
        top->setBackgroundColor(kit::HexColor::color(GlobalVariables::shared().ShopSetting.APPColor));
    if (auto add = btn_add.lock()) add->setTitle(kit::localized("ثبت نظر"), kit::UIControlState::normal);
    if (auto cancel = btn_cancel.lock())
        cancel->setTitle(kit::localized("انصراف"), kit::UIControlState::normal);
}

// All three checks run, so every field that needs fixing shows it after one tap.
bool NewCommentViewController::CheckInputs() {
    // Each result is stored before they are combined. Calling mark inside the && chain would stop
    // at the first failure and leave the later fields with their old colour.
    const bool name = mark(txt_name, !StringExt::isBlank(textOf(txt_name)));
    const bool text = mark(txt_text, !StringExt::isBlank(textOf(txt_text)));
    const std::string email = textOf(txt_email);
    const bool mail = mark(txt_email, !StringExt::isBlank(email) && StringExt::isValidEmail(email));
    return name && text && mail;
}

void NewCommentViewController::btn_addComment_(const kit::Object::Sender&) {
    // Ending the editing first also brings a lifted view back down, through
    // textFieldDidEndEditing, before marks or the activity indicator appear.
    dismissKeyboard();
    if (!CheckInputs()) return;
    // Shown once the checks have passed, and removed in both of sendReview's closures, so either
    // outcome clears it.
    UIViewExt::showActivityIndicatory(vw_container.lock());
    sendReview();
}

// The texts go as typed; the form body encodes each value on its own, so "&" or "=" in a review stays
// inside its value. The closures hold the form until the reply, also after a cancel.
void NewCommentViewController::sendReview() {
    auto self = sharedAs<NewCommentViewController>();
    if (!self) return;
    // The texts are read when the request is made, so typing while it runs does not change what is
    // sent.
    const kit::JSON parameters = kit::JSON::object({{"comment_content", textOf(txt_text)},
                                                    {"post_id", productid},
                                                    {"comment_author", textOf(txt_name)},
                                                    {"comment_author_email", textOf(txt_email)}});
    FeedbackModel::shared().postRequest(
        fullURL(GlobalVariables::Addresses::PostCommentURL), parameters,
        [self](const kit::JSON&) {
            statusBanner(kSentText, my::yellowgreen, kSentDuration);
            // Reuses the cancel button's handler to close the form. That handler ignores its
            // sender, so null will do.
            self->btn_addCancel_(nullptr);
            UIViewExt::deleteActivityIndicatory(self->vw_container.lock());
        },
        [self](const std::string&) {
            // The form is not dismissed here, so the typed texts remain and the shopper can send
            // them again.
            UIViewExt::deleteActivityIndicatory(self->vw_container.lock());
            statusBanner(kFailedText, my::red, kFailedDuration);
        });
}

void NewCommentViewController::btn_addCancel_(const kit::Object::Sender&) {
    // Closes the form at once, without animation. A request already under way is not stopped, and
    // its banner still appears when the reply comes.
    dismiss(false);
}

void NewCommentViewController::dismissKeyboard() {
    // viewIfLoaded is used so that closing the keyboard does not itself cause the view to load.
    if (auto root = viewIfLoaded()) root->endEditing(true);
}

void NewCommentViewController::textFieldDidBeginEditing(const std::shared_ptr<kit::UITextField>&) {
    // Start and end of editing move by the same kLift in opposite directions, so a complete pair
    // returns the view to where it was. Changing one amount alone would make the form drift with
    // each edit.
    animateViewMoving(Move::up, kLift);
}

void NewCommentViewController::textFieldDidEndEditing(const std::shared_ptr<kit::UITextField>&) {
    animateViewMoving(Move::down, kLift);
}

void NewCommentViewController::animateViewMoving(Move direction, kit::CGFloat moveValue) {
    // Moving up is negative because y grows downwards. The offset is added to the current frame:
    // with a moveValue of 100, up takes y from 0 to -100 and down brings it back to 0, but two ups
    // in a row would reach -200.
    const kit::CGFloat offset = direction == Move::up ? -moveValue : moveValue;
    auto root = view();
    kit::UIViewAnimation::beginAnimations(kMoveAnimation);
    // When a move starts while the previous one is still running, it continues from the position
    // on screen instead of jumping to that move's end.
    kit::UIViewAnimation::setAnimationBeginsFromCurrentState(true);
    kit::UIViewAnimation::setAnimationDuration(kMoveDuration);
    kit::CGRect frame = root->frame();
    frame.origin.y += offset;
    // The frame has to be set between begin and commit, as changes made inside that block are the
    // ones animated.
    root->setFrame(frame);
    kit::UIViewAnimation::commitAnimations();
}

}  // namespace app
