#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/BarcodeScannerDelegate.h"
#include "uikit/UIViewController.h"

namespace kit {

class UIButton;
class UILabel;
class UIView;

// The barcode scanner screen. There is no camera: a code arrives from the host or a test (simulateCapture),
// or is read from an image file (captureImage). Its header holds a close button and a title; under it a
// message label, and an error label that showError fills. Each session event is recorded in the effects log
// as "scanner" with "event" ("capture", "error", "close", "showError") and its text.
class BarcodeScannerViewController : public UIViewController {
  public:
    BarcodeScannerViewController();

    void setCodeDelegate(std::weak_ptr<BarcodeScannerCodeDelegate> delegate) {
        codeDelegate_ = std::move(delegate);
    }
    void setErrorDelegate(std::weak_ptr<BarcodeScannerErrorDelegate> delegate) {
        errorDelegate_ = std::move(delegate);
    }
    void setDismissalDelegate(std::weak_ptr<BarcodeScannerDismissalDelegate> delegate) {
        dismissalDelegate_ = std::move(delegate);
    }
    std::shared_ptr<BarcodeScannerCodeDelegate> codeDelegate() const { return codeDelegate_.lock(); }
    std::shared_ptr<BarcodeScannerErrorDelegate> errorDelegate() const { return errorDelegate_.lock(); }
    std::shared_ptr<BarcodeScannerDismissalDelegate> dismissalDelegate() const {
        return dismissalDelegate_.lock();
    }

    const std::shared_ptr<UIButton>& headerCloseButton() const { return closeButton_; }
    const std::shared_ptr<UILabel>& headerTitleLabel() const { return titleLabel_; }
    const std::shared_ptr<UILabel>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<UILabel>& errorLabel() const { return errorLabel_; }

    // Shows the text under the message, until the next code is captured.
    void showError(const std::string& text);
    // Empty when no error shows.
    std::string errorText() const;

    // A code seen by the (absent) camera: goes to the code receiver.
    void simulateCapture(const std::string& code, const std::string& type);
    void simulateError(const std::string& error);
    // The close button: the dismissal receiver is told; the scanner does not dismiss itself.
    void simulateClose();
    // Reads a barcode or QR code from a PNG or JPEG file and delivers it as a capture; when none is found
    // the error receiver gets the reason. Gives the reason too, or none when a code was delivered.
    std::optional<std::string> captureImage(const std::string& path);

    void loadView() override;

  protected:
    void postInit() override;

  private:
    std::weak_ptr<BarcodeScannerCodeDelegate> codeDelegate_;
    std::weak_ptr<BarcodeScannerErrorDelegate> errorDelegate_;
    std::weak_ptr<BarcodeScannerDismissalDelegate> dismissalDelegate_;
    std::shared_ptr<UIView> header_;
    std::shared_ptr<UIButton> closeButton_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
    std::shared_ptr<UILabel> errorLabel_;
};

}  // namespace kit
