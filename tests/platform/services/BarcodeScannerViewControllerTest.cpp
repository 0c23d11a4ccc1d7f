/*
 * Exercises the scanner screen without a camera: captures, errors and closing are simulated, or a
 * picture file is read in place of a camera frame. One Receiver is set as all three delegates, so
 * its single list shows the order of callbacks across them. The scanner also records each event in
 * the shared effects log, which works even when nobody is listening.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/BarcodeScannerViewController.h"
#include "services/Effects.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

namespace {

using kit::BarcodeScannerViewController;

// Takes every callback and writes it down.
class Receiver : public kit::BarcodeScannerCodeDelegate,
                 public kit::BarcodeScannerErrorDelegate,
                 public kit::BarcodeScannerDismissalDelegate {
  public:
    void didCaptureCode(const std::shared_ptr<BarcodeScannerViewController>&, const std::string& code,
                        const std::string& type) override {
        heard.push_back("code " + code + " " + type);
    }
    void didReceiveError(const std::shared_ptr<BarcodeScannerViewController>&,
                         const std::string& error) override {
        heard.push_back("error " + error);
    }
    void scannerDidDismiss(const std::shared_ptr<BarcodeScannerViewController>&) override {
        heard.push_back("dismiss");
    }
    // One list for all three kinds of callback, so a test can compare their order and not just
    // their number.
    std::vector<std::string> heard;
};

class BarcodeScannerViewControllerTest : public ::testing::Test {
  protected:
    // GoogleTest builds the fixture before calling SetUp, so the scanner below is made before this
    // reset. The reset in TearDown is what gives the next test's scanner a fresh platform to be
    // made on.
    void SetUp() override {
        kit::testing::resetPlatform();
        scanner->setCodeDelegate(receiver);
        scanner->setErrorDelegate(receiver);
        scanner->setDismissalDelegate(receiver);
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    std::shared_ptr<BarcodeScannerViewController> scanner = kit::make<BarcodeScannerViewController>();
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

TEST_F(BarcodeScannerViewControllerTest, Texts_AreTheOnesSetOnTheHeaderAndMessage) {
    scanner->headerCloseButton()->setTitle("بستن", kit::UIControlState::normal);
    scanner->headerTitleLabel()->setText("بارکدخوان");
    scanner->messageLabel()->setText("دوربین را روی بارکد نگه دارید");
    // The view is asked for after the texts are set, so the texts must survive the building of the
    // view.
    auto root = scanner->view();
    EXPECT_TRUE(scanner->headerCloseButton()->isDescendant(*root));
    EXPECT_EQ(scanner->headerCloseButton()->currentTitle(), "بستن");
    EXPECT_EQ(scanner->headerTitleLabel()->text(), "بارکدخوان");
    EXPECT_EQ(scanner->messageLabel()->text(), "دوربین را روی بارکد نگه دارید");
    EXPECT_EQ(scanner->errorText(), "");
}

TEST_F(BarcodeScannerViewControllerTest, Events_ReachTheirReceiversInOrder) {
    scanner->simulateCapture("6260100110014", "EAN-13");
    scanner->simulateError("camera busy");
    // Goes through the real button, so it also proves the button is wired to closing; the result
    // is a dismiss callback and a close entry with no text.
    EXPECT_EQ(scanner->headerCloseButton()->simulateTap(), std::nullopt);
    EXPECT_EQ(receiver->heard,
              (std::vector<std::string>{"code 6260100110014 EAN-13", "error camera busy", "dismiss"}));
    std::vector<std::string> events;
    for (const auto& effect : kit::Effects::shared().entries(kit::EffectKind::scanner))
        events.push_back(effect.field("event") + ":" + effect.field("text"));
    EXPECT_EQ(events, (std::vector<std::string>{"capture:6260100110014", "error:camera busy", "close:"}));
}

TEST_F(BarcodeScannerViewControllerTest, ShowError_StaysUntilTheNextCapture) {
    scanner->showError("محصول پیدا نشد");
    EXPECT_EQ(scanner->errorText(), "محصول پیدا نشد");
    EXPECT_FALSE(scanner->errorLabel()->isHidden());
    // A new capture clears the old message, so an error from one product does not linger over the
    // next.
    scanner->simulateCapture("1", "EAN-8");
    EXPECT_EQ(scanner->errorText(), "");
}

TEST_F(BarcodeScannerViewControllerTest, CaptureImage_DeliversTheCodeOrTheError) {
    support::TempFolder folder;
    const auto code = folder.file("code.png");
    // The temporary stream closes at the end of the statement, so the picture is complete on disk
    // before captureImage opens it.
    std::ofstream(code, std::ios::binary) << support::barcodePngFile("TV-1001", "Code128", 300, 100);
    const auto blank = folder.file("blank.png");
    std::ofstream(blank, std::ios::binary) << support::pngFile(50, 50);

    // A readable code returns nullopt and reaches the code delegate. A failure returns its text
    // and sends that same text to the error delegate, so a caller may use either.
    EXPECT_EQ(scanner->captureImage(code), std::nullopt);
    EXPECT_EQ(scanner->captureImage(blank), "no barcode found in " + blank);
    EXPECT_EQ(receiver->heard,
              (std::vector<std::string>{"code TV-1001 Code128", "error no barcode found in " + blank}));
}

TEST_F(BarcodeScannerViewControllerTest, GoneReceivers_AreNotCalled) {
    // The fixture gives up its receiver while the scanner still has it set as three delegates.
    // Both events that follow must run without it and still be logged.
    receiver.reset();
    scanner->simulateCapture("1", "EAN-8");
    scanner->simulateClose();
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::scanner), 2u);
}

}  // namespace
