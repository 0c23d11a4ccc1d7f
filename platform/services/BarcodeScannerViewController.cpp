/*
 * Draws the scanner screen and passes captures, errors and closing to three separate delegates.
 * The views are made in postInit, so an error can be shown before the view is loaded, and loadView
 * only places them. Each event is logged before its delegate is told, and without a delegate the
 * log entry is still made. An image file goes through the same capture and error paths as a
 * simulated event.
 */
#include "services/BarcodeScannerViewController.h"

#include "services/BarcodeImageReader.h"
#include "services/Effects.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {

constexpr const char* kCloseTapped = "kit.scannerCloseTapped:";
constexpr CGFloat kHeader = 64;
constexpr CGFloat kRow = 44;

void record(const std::string& event, const std::string& text) {
    Effects::shared().record(EffectKind::scanner, {{"event", event}, {"text", text}});
}

}  // namespace

BarcodeScannerViewController::BarcodeScannerViewController() {
    setModalPresentationStyle(UIModalPresentationStyle::fullScreen);
}

void BarcodeScannerViewController::postInit() {
    UIViewController::postInit();
    header_ = make<UIView>();
    header_->setBackgroundColor(UIColor::white());
    closeButton_ = make<UIButton>(UIButtonType::system);
    titleLabel_ = make<UILabel>();
    titleLabel_->setTextAlignment(NSTextAlignment::center);
    messageLabel_ = make<UILabel>();
    messageLabel_->setTextAlignment(NSTextAlignment::center);
    messageLabel_->setNumberOfLines(0);
    errorLabel_ = make<UILabel>();
    errorLabel_->setTextAlignment(NSTextAlignment::center);
    errorLabel_->setTextColor(UIColor::red());
    errorLabel_->setNumberOfLines(0);
    errorLabel_->setHidden(true);
    header_->addSubview(closeButton_);
    header_->addSubview(titleLabel_);
    // The scanner owns the button that keeps this closure, so a strong pointer would keep the
    // scanner alive for good.
    std::weak_ptr<BarcodeScannerViewController> weak = sharedAs<BarcodeScannerViewController>();
    closeButton_->registerAction(kCloseTapped, [weak](const Sender&) {
        if (auto scanner = weak.lock()) scanner->simulateClose();
    });
    closeButton_->addTarget(closeButton_, kCloseTapped, UIControlEvents::touchUpInside);
}

void BarcodeScannerViewController::loadView() {
    const CGRect area = UIScreen::main().bounds();
    auto root = make<UIView>(area);
    root->setBackgroundColor(UIColor::black());
    header_->setFrame({0, 0, area.width(), kHeader});
    // The controls fill the lower 44 points of the header, from 20 to 64. The title leaves 96 free
    // on both sides, so it stays centred: on a width of 375 it is 183 wide.
    closeButton_->setFrame({8, kHeader - kRow, 80, kRow});
    titleLabel_->setFrame({96, kHeader - kRow, area.width() - 192, kRow});
    // On a height of 667 the message starts at 535 and the error at 579, which leaves one row of
    // 44 free below them.
    messageLabel_->setFrame({16, area.height() - 3 * kRow, area.width() - 32, kRow});
    errorLabel_->setFrame({16, area.height() - 2 * kRow, area.width() - 32, kRow});
    root->addSubview(header_);
    root->addSubview(messageLabel_);
    root->addSubview(errorLabel_);
    setView(root);
}

void BarcodeScannerViewController::showError(const std::string& text) {
    errorLabel_->setText(text);
    // An empty text takes the error away.
    errorLabel_->setHidden(text.empty());
    record("showError", text);
}

std::string BarcodeScannerViewController::errorText() const {
    // A hidden label may still hold an old text, since a capture hides it without clearing it, so
    // visibility decides.
    return errorLabel_->isHidden() ? std::string() : errorLabel_->text().value_or("");
}

void BarcodeScannerViewController::simulateCapture(const std::string& code, const std::string& type) {
    errorLabel_->setHidden(true);
    record("capture", code);
    // Held for the whole call, so the scanner outlives a delegate that dismisses and releases it.
    auto self = sharedAs<BarcodeScannerViewController>();
    if (auto delegate = codeDelegate()) delegate->didCaptureCode(self, code, type);
}

void BarcodeScannerViewController::simulateError(const std::string& error) {
    // The error label is left as it is here; only showError() puts a text in it.
    record("error", error);
    auto self = sharedAs<BarcodeScannerViewController>();
    if (auto delegate = errorDelegate()) delegate->didReceiveError(self, error);
}

void BarcodeScannerViewController::simulateClose() {
    // Nothing is dismissed here: without a dismissal delegate the scanner stays open.
    record("close", {});
    auto self = sharedAs<BarcodeScannerViewController>();
    if (auto delegate = dismissalDelegate()) delegate->scannerDidDismiss(self);
}

std::optional<std::string> BarcodeScannerViewController::captureImage(const std::string& path) {
    const auto result = BarcodeImageReader::readFile(path);
    if (!result.reading) {
        // A failed read reaches the error delegate and the caller with the same reason; success
        // returns nothing.
        simulateError(result.error);
        return result.error;
    }
    simulateCapture(result.reading->text, result.reading->type);
    return std::nullopt;
}

}  // namespace kit
