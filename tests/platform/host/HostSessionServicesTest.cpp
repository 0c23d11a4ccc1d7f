/*
 * Checks the session commands that stand in for device services and gestures: scanning, locating,
 * picking, swiping, dragging, sharing and playing video. A test puts the service or screen in
 * place, pumps the run loop so that it shows, and then sends command lines. It compares the
 * outcome or message with what the app side heard through delegates, closures or notices. The
 * logging delegates and LinesScreen write what they hear as short strings in order of arrival, so
 * one comparison covers both content and order. Refused commands are mixed with accepted ones to
 * show that a refusal leaves the state usable.
 */
#include <fstream>

#include "HostSessionFixture.h"
#include "services/AVPlayerViewController.h"
#include "services/BarcodeScannerViewController.h"
#include "services/CLLocationManager.h"
#include "services/PickerSheet.h"
#include "services/UIActivityViewController.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIPanGestureRecognizer.h"

namespace hosttest {
namespace {

using kit::HostSession;
using Outcome = HostSession::Outcome;

// Writes down what the scanner delivers.
class ScanLog : public kit::BarcodeScannerCodeDelegate, public kit::BarcodeScannerErrorDelegate {
  public:
    // The type comes first, so a code given as digits reads "typed 6260100110014" and the same
    // code read from an image reads "EAN-13 6260100110014".
    void didCaptureCode(const std::shared_ptr<kit::BarcodeScannerViewController>&, const std::string& code,
                        const std::string& type) override {
        heard.push_back(type + " " + code);
    }
    // Errors go in the same list as codes, so a test also sees where they fell between them.
    void didReceiveError(const std::shared_ptr<kit::BarcodeScannerViewController>&,
                         const std::string& error) override {
        heard.push_back("error " + error);
    }
    std::vector<std::string> heard;
};

// Writes down what a location manager tells.
class LocationLog : public kit::CLLocationManagerDelegate {
  public:
    // std::to_string writes six decimals and the cut keeps seven characters, so 51.338 becomes
    // "51.338000" and then "51.3380". With two digits before the point that leaves four decimals;
    // a third digit or a minus sign would leave fewer.
    void didUpdateLocations(const std::shared_ptr<kit::CLLocationManager>&,
                            const std::vector<kit::CLLocation>& fixes) override {
        for (const auto& fix : fixes)
            heard.push_back("fix " + std::to_string(fix.coordinate().latitude).substr(0, 7) + "," +
                            std::to_string(fix.coordinate().longitude).substr(0, 7));
    }
    void didChangeAuthorization(const std::shared_ptr<kit::CLLocationManager>&,
                                kit::CLAuthorizationStatus status) override {
        heard.push_back(status == kit::CLAuthorizationStatus::authorizedWhenInUse ? "allowed" : "other");
    }
    // The error text is dropped, so the log shows that a failure came and when, but not its
    // reason.
    void didFailWithError(const std::shared_ptr<kit::CLLocationManager>&, const std::string&) override {
        heard.push_back("failed");
    }
    std::vector<std::string> heard;
};

// Cart lines whose swipe uncovers a plus and a minus, as the quick cart's rows do.
class LinesScreen : public UIViewController,
                    public kit::UITableViewDataSource,
                    public kit::UITableViewDelegate {
  public:
    // One entry for each action run, as title and row number, such as "➕ 0".
    std::vector<std::string> done;

    void viewDidLoad() override {
        auto table = kit::make<kit::UITableView>(view()->bounds());
        table->registerClass<kit::UITableViewCell>("line");
        table->setDataSource(sharedAs<LinesScreen>());
        table->setDelegate(sharedAs<LinesScreen>());
        view()->addSubview(table);
        table->reloadData();
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override { return 2; }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override {
        auto cell = tableView->dequeueReusableCell("line", indexPath);
        cell->textLabel()->setText(indexPath.row == 0 ? "چای" : "قهوه");
        return cell;
    }
    // Row 1 is left out on purpose, to give the tests a row that exists but refuses a swipe.
    bool canEditRow(const std::shared_ptr<kit::UITableView>&, const kit::IndexPath& indexPath) override {
        return indexPath.row == 0;
    }
    // Returns the same two actions whatever the row; canEditRow is what keeps row 1 without them.
    // Their order matters, as `swipe 0 2` counts from 1 and so means the minus.
    std::optional<RowActions> editActionsForRowAt(const std::shared_ptr<kit::UITableView>&,
                                                  const kit::IndexPath&) override {
        std::weak_ptr<LinesScreen> weak = sharedAs<LinesScreen>();
        // One closure serves both actions. It takes the title from the action it is handed, so the
        // log tells which of the two ran.
        auto note = [weak](const std::shared_ptr<kit::UITableViewRowAction>& action,
                           const kit::IndexPath& path) {
            if (auto self = weak.lock())
                self->done.push_back(action->title() + " " + std::to_string(path.row));
        };
        return RowActions{
            kit::make<kit::UITableViewRowAction>(kit::UITableViewRowActionStyle::normal, "➕", note),
            kit::make<kit::UITableViewRowAction>(kit::UITableViewRowActionStyle::normal, "➖", note)};
    }
};

class HostSessionServicesTest : public HostSessionTest {
  protected:
    // Asks the host screen for the controller in front, so a test can present over whatever is
    // showing and check what is left after a sheet closes.
    std::shared_ptr<UIViewController> top() {
        return kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    }
    // Delegates are set before presenting so that nothing delivered can be missed, and the pump
    // lets the animated presentation take effect before a scan command looks for the scanner.
    std::shared_ptr<kit::BarcodeScannerViewController> presentScanner() {
        auto scanner = kit::make<kit::BarcodeScannerViewController>();
        scanner->setCodeDelegate(log);
        scanner->setErrorDelegate(log);
        top()->present(scanner, true);
        kit::RunLoop::main().pump();
        return scanner;
    }
    // The stream is a temporary that closes at the end of its statement, so the bytes are in the
    // file before the path is returned. Binary mode keeps image bytes from being changed as line
    // ends.
    std::string write(const std::string& name, const std::string& bytes) {
        const auto path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // One object serves as both code and error delegate. The fixture holds it, so it lives through
    // the whole test.
    std::shared_ptr<ScanLog> log = std::make_shared<ScanLog>();
    support::TempFolder folder;
};

// Covers the digits themselves, an image with a barcode, an image without one and a file that is
// not there. The first command runs before a scanner is presented, to check the refusal.
TEST_F(HostSessionServicesTest, Scan_GivesTheCodeOrWhatTheImageHolds) {
    EXPECT_EQ(session.executeLine("scan 6260100110014").message, "no barcode scanner is showing");
    presentScanner();
    const auto code = write("sku.png", support::barcodePngFile("6260100110014", "EAN-13", 300, 120));
    const auto blank = write("blank.png", support::pngFile(40, 40));

    EXPECT_EQ(session.executeLine("scan 6260100110014").outcome, Outcome::ok);
    EXPECT_EQ(session.executeLine("scan " + code).outcome, Outcome::ok);
    // Finding no barcode does two things: the command fails, and the scanner's error delegate
    // hears the same message.
    const auto miss = session.executeLine("scan " + blank);
    EXPECT_EQ(miss.outcome, Outcome::error);
    EXPECT_EQ(miss.message, "no barcode found in " + blank);
    // A file that cannot be read fails in the command alone. The scanner hears nothing of it,
    // which is why the log below has three entries for four scans.
    EXPECT_EQ(session.executeLine("scan " + folder.file("none.png")).message,
              "cannot read " + folder.file("none.png"));
    EXPECT_EQ(log->heard, (std::vector<std::string>{"typed 6260100110014", "EAN-13 6260100110014",
                                                    "error no barcode found in " + blank}));
}

TEST_F(HostSessionServicesTest, Locate_AllowsUseThenGivesTheFixOrTheFailure) {
    auto manager = kit::make<kit::CLLocationManager>();
    auto heard = std::make_shared<LocationLog>();
    manager->setDelegate(heard);
    manager->startUpdatingLocation();
    // Location services are off after the platform reset, although the manager has already been
    // asked to start; the locate commands turn them on.
    EXPECT_FALSE(kit::CLLocationManager::locationServicesEnabled());

    // The first fix also grants permission, so "allowed" comes before it in the log. The second
    // locate adds a fix without another "allowed".
    EXPECT_EQ(session.executeLine("locate 35.6997 51.338").outcome, Outcome::ok);
    EXPECT_EQ(session.executeLine("locate 36.2605 59.6168").outcome, Outcome::ok);
    EXPECT_EQ(session.executeLine("locate fail").outcome, Outcome::ok);
    // The log is read after a pump, so that deliveries waiting on the run loop have arrived.
    kit::RunLoop::main().pump();

    EXPECT_TRUE(kit::CLLocationManager::locationServicesEnabled());
    EXPECT_EQ(kit::CLLocationManager::authorizationStatus(), kit::CLAuthorizationStatus::authorizedWhenInUse);
    EXPECT_EQ(heard->heard,
              (std::vector<std::string>{"allowed", "fix 35.6997,51.3380", "fix 36.2605,59.6168", "failed"}));
    EXPECT_NE(kit::hostCommandHelp().find("locate LAT LON|fail"), std::string::npos);
}

TEST_F(HostSessionServicesTest, Pick_ChoosesOrCancelsTheShownSheet) {
    EXPECT_EQ(session.executeLine("pick 0").message, "no picker sheet is showing and no wheel is open");
    std::vector<std::string> heard;
    // Builds a new request on each call because show takes it by move. The closures refer to the
    // local list, so they must not be called after the test ends.
    auto show = [&] {
        kit::PickerSheet::Request request;
        request.title = "pa_size";
        request.rows = {"-- انتخاب کنید --", "کوچک", "بزرگ"};
        request.onDone = [&heard](int row) { heard.push_back("done " + std::to_string(row)); };
        request.onCancel = [&heard] { heard.push_back("cancel"); };
        kit::PickerSheet::show(std::move(request));
        kit::RunLoop::main().pump();
    };
    show();
    // The sheet has rows 0 to 2, so 3 is out of range. The refusal leaves the sheet open, and the
    // next command can still choose from it.
    EXPECT_EQ(session.executeLine("pick 3").outcome, Outcome::error);
    EXPECT_EQ(session.executeLine("pick 2").outcome, Outcome::ok);
    // Shown again because the accepted pick closed the first sheet.
    show();
    EXPECT_EQ(session.executeLine("pick cancel").outcome, Outcome::ok);
    EXPECT_EQ(heard, (std::vector<std::string>{"done 2", "cancel"}));
    // Both ways of closing leave the first screen in front, with no sheet remaining.
    EXPECT_EQ(top()->className(), "HomeScreen");
}

// Without a sheet, `pick` turns the wheel a form opened under its picker row; the dump lists that wheel.
TEST_F(HostSessionServicesTest, Pick_TurnsTheOpenWheelOfAForm) {
    auto form = addressForm();
    delegate->navigation->pushViewController(form, false);
    kit::RunLoop::main().pump();
    // Lays the form out first, so that its table has rows for the commands to find.
    kit::UIApplication::shared().keyWindow()->layoutIfNeeded();
    // The form is showing but its wheel is still closed, so the answer is the same as with no form
    // at all.
    EXPECT_EQ(session.executeLine("pick 1").message, "no picker sheet is showing and no wheel is open");
    const auto opened = session.executeLine("select 0 1");
    ASSERT_EQ(opened.outcome, Outcome::ok) << opened.message;
    std::vector<std::string> wheel;
    const auto screen = kit::HostScreen::read(kit::UIApplication::shared().keyWindow());
    // Cuts each matching line from "pick " onward, so the comparison does not depend on
    // indentation or on what stands before it.
    for (const auto& line : screen.lines())
        if (auto at = line.find("pick "); at != std::string::npos) wheel.push_back(line.substr(at));
    EXPECT_EQ(wheel, (std::vector<std::string>{"pick 0 \"تهران\" selected", "pick 1 \"اصفهان\"",
                                               "pick 2 \"فارس\""}));
    // Three options make 2 the highest choice. Cancel is refused as well, since a wheel in a form
    // has nothing to cancel; both refusals leave the wheel open for the next pick.
    EXPECT_EQ(session.executeLine("pick 3").outcome, Outcome::error);
    EXPECT_EQ(session.executeLine("pick cancel").outcome, Outcome::error);
    ASSERT_EQ(session.executeLine("pick 1").outcome, Outcome::ok);
    EXPECT_EQ(form->form()->rowBy<kit::PickerInlineRow>("province")->value(), "اصفهان");
}

// A wheel the form opened below the rows on screen is scrolled to, as `select` scrolls to its row.
TEST_F(HostSessionServicesTest, Pick_FindsAnOpenWheelBelowTheRowsOnScreen) {
    auto screen = kit::make<kit::FormViewController>();
    auto section = kit::make<kit::Section>();
    screen->form()->append(section);
    // These fill rows 0 to 19, which puts the province at row 20 and its opened wheel at row 21,
    // too far down to show.
    for (int i = 0; i < 20; ++i) section->append(kit::make<kit::TextRow>("line" + std::to_string(i)));
    // No starting value is set, so the value checked at the end can only have come from the pick.
    section->append(kit::make<kit::PickerInlineRow>("province", [](kit::PickerInlineRow& row) {
        row.setTitle("استان");
        row.setOptions({"تهران", "اصفهان", "فارس"});
    }));
    delegate->navigation->pushViewController(screen, false);
    kit::RunLoop::main().pump();
    kit::UIApplication::shared().keyWindow()->layoutIfNeeded();
    ASSERT_EQ(session.executeLine("select 0 20").outcome, Outcome::ok);
    auto table = screen->tableView();
    // As in UIKit, a table returns no cell for a row that is off screen. Without this check the
    // test could pass with the wheel already visible and prove nothing about scrolling.
    ASSERT_EQ(table->cellForRow(kit::IndexPath::forRow(21, 0)), nullptr)
        << "the wheel opens below the window";
    // The wheel is open, so the message speaks of cancelling a sheet instead of saying that no
    // wheel is open.
    const auto cancel = session.executeLine("pick cancel");
    EXPECT_EQ(cancel.outcome, Outcome::error);
    EXPECT_NE(cancel.message.find("no picker sheet is showing to cancel"), std::string::npos)
        << cancel.message;
    const auto picked = session.executeLine("pick 2");
    ASSERT_EQ(picked.outcome, Outcome::ok) << picked.message;
    EXPECT_EQ(screen->form()->rowBy<kit::PickerInlineRow>("province")->value(), "فارس");
    EXPECT_NE(table->cellForRow(kit::IndexPath::forRow(21, 0)), nullptr) << "the wheel is on screen now";
}

TEST_F(HostSessionServicesTest, Swipe_TapsTheRowActionByTitleOrNumber) {
    auto lines = kit::make<LinesScreen>();
    delegate->navigation->pushViewController(lines, false);
    kit::RunLoop::main().pump();
    // An action can be named by its title or by its place counted from 1, so these two lines run
    // the plus and then the minus on row 0.
    EXPECT_EQ(session.executeLine("swipe 0 ➕").outcome, Outcome::ok);
    EXPECT_EQ(session.executeLine("swipe 0 2").outcome, Outcome::ok);
    // Four different refusals: a number past the two actions, a title the row lacks, a row that
    // cannot be edited and a row that does not exist. Rows are named as section.row in the
    // messages, so row 1 is "0.1".
    const struct {
        const char* line;
        const char* reason;
    } refused[] = {
        {"swipe 0 3", "no action 3 on the row; it has \"➕\" \"➖\""},
        {"swipe 0 حذف", "no action حذف on the row; it has \"➕\" \"➖\""},
        {"swipe 1 ➕", "row 0.1 has no swipe actions"},
        {"swipe 5 ➕", "no row 0.5"},
    };
    for (const auto& c : refused) EXPECT_EQ(session.executeLine(c.line).message, c.reason) << c.line;
    // Compared after the refused commands, so it also shows that none of them ran an action.
    EXPECT_EQ(lines->done, (std::vector<std::string>{"➕ 0", "➖ 0"}));
}

// Under a grid of products, as the segmented browser keeps its quick cart, the swipe still finds the lines.
TEST_F(HostSessionServicesTest, Swipe_ReachesTheTableUnderAGrid) {
    auto lines = kit::make<LinesScreen>();
    delegate->navigation->pushViewController(lines, false);
    kit::RunLoop::main().pump();
    // Index 0 puts the grid first among the subviews, so a search in that order meets it before
    // the table and has to go on past it.
    lines->view()->insertSubview(
        kit::make<kit::UICollectionView>(kit::CGRect{0, 0, 320, 200},
                                         kit::make<kit::UICollectionViewFlowLayout>()),
        0);
    EXPECT_EQ(session.executeLine("swipe 0 ➕").outcome, Outcome::ok);
    EXPECT_EQ(lines->done, (std::vector<std::string>{"➕ 0"}));
}

// A drag plays its three steps on the view that takes drags, moving the way the command says.
TEST_F(HostSessionServicesTest, Pan_PlaysADragOnTheViewThatTakesIt) {
    auto lines = kit::make<LinesScreen>();
    delegate->navigation->pushViewController(lines, false);
    kit::RunLoop::main().pump();
    // The table alone does not count as taking a drag, so the command is refused until the panel
    // with its recogniser is added.
    EXPECT_EQ(session.executeLine("pan down").message, "nothing on screen takes a drag");

    std::vector<std::string> heard;
    lines->registerAction("drag:", [&heard](const UIViewController::Sender& sender) {
        // The sender arrives as a general object and is cast to read the drag. The cast holds
        // because the only recogniser given this action is the pan below.
        auto drag = std::dynamic_pointer_cast<kit::UIPanGestureRecognizer>(sender);
        const auto moved = drag->translation(drag->view()).y, speed = drag->velocity(drag->view()).y;
        // Writes the state number, a space and two signs. In UIKit the states 1, 2 and 3 are
        // began, changed and ended, so "2 ++" is a change with travel and speed both downward.
        // Zero travel has its own mark, while zero speed would read as "-".
        heard.push_back(std::to_string(static_cast<int>(drag->state())) +
                        (moved > 0   ? " +"
                         : moved < 0 ? " -"
                                     : " 0") +
                        (speed > 0 ? "+" : "-"));
    });
    auto panel = kit::make<kit::UIView>(kit::CGRect{0, 300, 320, 200});
    panel->addGestureRecognizer(
        kit::make<kit::UIPanGestureRecognizer>(lines->sharedAs<kit::Object>(), "drag:"));
    lines->view()->addSubview(panel);
    // The first step has no travel yet but already carries the speed's direction, hence "1 0+" for
    // down and "1 0-" for up.
    const struct {
        const char* line;
        std::vector<std::string> steps;  // state, then the travel's and the speed's sign
    } cases[] = {
        {"pan down", {"1 0+", "2 ++", "3 ++"}},
        {"pan up", {"1 0-", "2 --", "3 --"}},
    };
    for (const auto& c : cases) {
        // Cleared so that the steps of one drag are not compared with those of the one before.
        heard.clear();
        EXPECT_EQ(session.executeLine(c.line).outcome, Outcome::ok) << c.line;
        EXPECT_EQ(heard, c.steps) << c.line;
    }
}

TEST_F(HostSessionServicesTest, Share_IsANoticeOfItsItems) {
    (void)session.takeNotices();
    // Notices left from the launch were taken just above, so the text checked below holds this
    // share alone.
    auto sheet = kit::make<kit::UIActivityViewController>(
        std::vector<std::string>{"چای سبز", "https://shop.example/p/7"}, std::vector<std::string>{});
    top()->present(sheet, true);
    kit::RunLoop::main().pump();
    EXPECT_EQ(session.takeNotices(), "share: \"چای سبز\" \"https://shop.example/p/7\"\n");
    // Still succeeds after the notice has been taken, so expecting an effect does not depend on
    // notices waiting to be read.
    EXPECT_EQ(session.executeLine("expect effect share \"https://shop.example/p/7\"").outcome, Outcome::ok);
}

TEST_F(HostSessionServicesTest, Player_StartIsAPlayNotice) {
    (void)session.takeNotices();
    auto screen = kit::make<kit::AVPlayerViewController>();
    screen->player = std::make_shared<kit::AVPlayer>(*kit::URL::parse("https://cdn.example/chai.mp4"));
    // Keeps the player at hand, so the closure and the later pause act on the same one the screen
    // shows.
    auto player = screen->player;
    // Play is called from the completion closure, so it starts once the presentation is done; the
    // pump that follows lets this happen.
    top()->present(screen, true, [player] { player->play(); });
    kit::RunLoop::main().pump();
    // Pausing adds no notice of its own: the expected text holds the single play line.
    player->pause();
    EXPECT_EQ(session.takeNotices(), "play: https://cdn.example/chai.mp4\n");
    EXPECT_EQ(session.executeLine("expect effect player \"https://cdn.example/chai.mp4\"").outcome,
              Outcome::ok);
}

}  // namespace
}  // namespace hosttest
