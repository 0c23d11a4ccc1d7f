#pragma once

#include <memory>
#include <string>

namespace kit {

class BarcodeScannerViewController;

// The scanner's receivers are registered apart, as the screen that opens it may take only some of them.
class BarcodeScannerCodeDelegate {
  public:
    virtual ~BarcodeScannerCodeDelegate() = default;
    // The code as read and its kind ("EAN-13", "QRCode", …).
    virtual void didCaptureCode(const std::shared_ptr<BarcodeScannerViewController>& scanner,
                                const std::string& code, const std::string& type) = 0;
};

class BarcodeScannerErrorDelegate {
  public:
    virtual ~BarcodeScannerErrorDelegate() = default;
    virtual void didReceiveError(const std::shared_ptr<BarcodeScannerViewController>& scanner,
                                 const std::string& error) = 0;
};

class BarcodeScannerDismissalDelegate {
  public:
    virtual ~BarcodeScannerDismissalDelegate() = default;
    // The user closed the scanner; the receiver dismisses it.
    virtual void scannerDidDismiss(const std::shared_ptr<BarcodeScannerViewController>& scanner) = 0;
};

}  // namespace kit
