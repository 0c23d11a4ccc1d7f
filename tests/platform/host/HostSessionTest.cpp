/*
 * Drives a kit::HostSession with command lines, as a user at a terminal would type them, and
 * checks the result of each against the state of a small Persian-language test app. Most tests
 * send single lines through `executeLine`, often by way of `run`, then look at the outcome, the
 * message, the top screen and what the test's own handlers recorded; others feed whole scripts or
 * interactive input and check the exit status and both output streams. The application, the main
 * run loop and the effects log are shared process-wide, so tests reset, clear or pump them where
 * leftover or queued work would change the answer.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostSessionFixture.h"
#include "host/VisualText.h"
#include "services/Effects.h"
#include "services/SideDrawerController.h"
#include "services/URLOpener.h"
#include "support/TempFolder.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWebView.h"

namespace hosttest {
namespace {

using Outcome = kit::HostSession::Outcome;

// Runs the lines in order; the last one's result.
kit::HostSession::Result run(kit::HostSession& session, std::initializer_list<const char*> lines) {
    kit::HostSession::Result result;
    for (const char* line : lines) {
        result = session.executeLine(line);
        // Stops at the first line that is not ok, so later lines do not run on a screen the failed
        // one never reached, and the caller gets the failing line's own outcome and message.
        if (result.outcome != Outcome::ok) return result;
    }
    return result;
}

// Looks at the key window's top controller, so a presented alert is reported as
// "UIAlertController" in place of the page under it, and an open side menu as the menu's own
// class. There must be a key window when this is called.
std::string topClass() {
    return kit::HostScreen::topController(kit::UIApplication::shared().keyWindow())->className();
}

TEST_F(HostSessionTest, Commands_DriveTheScreens) {
    EXPECT_EQ(run(session, {"tap بعدی"}).outcome, Outcome::ok);
    EXPECT_EQ(topClass(), "DetailScreen");
    EXPECT_EQ(run(session, {"back"}).outcome, Outcome::ok);
    EXPECT_EQ(topClass(), "HomeScreen");
    // Tab numbers count from 0: `tab 1` selects index 1, the second tab.
    EXPECT_EQ(run(session, {"tab 1"}).outcome, Outcome::ok);
    EXPECT_EQ(delegate->tabs->selectedIndex(), 1);
    EXPECT_EQ(run(session, {"tap خانه"}).outcome, Outcome::ok);  // a tab by its title
    EXPECT_EQ(delegate->tabs->selectedIndex(), 0);
}

TEST_F(HostSessionTest, Alert_TakesTheTouchesUntilAnswered) {
    ASSERT_EQ(run(session, {"tap بعدی", "tap هشدار"}).outcome, Outcome::ok);
    EXPECT_EQ(topClass(), "UIAlertController");
    // The page below the alert cannot be touched.
    EXPECT_EQ(session.executeLine("tap هشدار").outcome, Outcome::error);
    // Answering removes the alert, which makes the page that showed it the top screen again.
    EXPECT_EQ(run(session, {"tap باشه"}).outcome, Outcome::ok);
    EXPECT_EQ(topClass(), "DetailScreen");
}

// `back` on an alert or sheet takes its cancel (by its style, else by a title that closes); one without a
// cancel stays and says so.
TEST_F(HostSessionTest, Back_OnAnAlert_TapsItsCancel) {
    using kit::UIAlertAction;
    using kit::UIAlertActionStyle;
    // One alert to build, and the title of the action that `back` must trigger on it.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, UIAlertActionStyle>> actions;
        const char* chosen;  // none: refused
    };
    const Case cases[] = {
        {"cancel style",
         {{"حذف", UIAlertActionStyle::destructive}, {"نه", UIAlertActionStyle::cancel}},
         "نه"},
        {"cancel title",
         {{"تایید", UIAlertActionStyle::defaultStyle}, {"لغو", UIAlertActionStyle::defaultStyle}},
         "لغو"},
        {"no cancel", {{"باشه", UIAlertActionStyle::defaultStyle}}, nullptr},
    };
    // The refused case leaves its alert on the screen, while the others end back on HomeScreen. It
    // therefore has to stay last, or the next case would start with an alert already up.
    for (const auto& c : cases) {
        std::string heard;
        auto alert = kit::make<kit::UIAlertController>(std::string("خطا"), std::string("؟"),
                                                       kit::UIAlertControllerStyle::alert);
        // Each handler copies its own title but writes to the `heard` of this pass by reference,
        // so `heard` tells which action ran and stays empty if none did.
        for (const auto& [title, style] : c.actions)
            alert->addAction(kit::make<UIAlertAction>(
                title, style, [&heard, title](const std::shared_ptr<UIAlertAction>&) { heard = title; }));
        delegate->navigation->topViewController()->present(alert, false);
        // The alert is presented directly and not by a command, so the loop is pumped here to have
        // it on the screen before `back` looks for it.
        kit::RunLoop::main().pump();
        const auto result = session.executeLine("back");
        kit::RunLoop::main().pump();
        if (c.chosen) {
            EXPECT_EQ(result.outcome, Outcome::ok) << c.name << ": " << result.message;
            EXPECT_EQ(heard, c.chosen) << c.name;
            EXPECT_EQ(topClass(), "HomeScreen") << c.name;
        } else {
            EXPECT_EQ(result.outcome, Outcome::error) << c.name;
            // The reason is checked too, so that a `back` refused for some other cause does not
            // pass.
            EXPECT_NE(result.message.find("no cancel"), std::string::npos) << result.message;
            EXPECT_EQ(topClass(), "UIAlertController") << c.name;
        }
    }
}

TEST_F(HostSessionTest, FocusAndType_FillTheFocusedField) {
    EXPECT_EQ(run(session, {"tap بعدی", "type x"}).outcome, Outcome::error);  // nothing focused yet
    // The quotes keep "علی رضا", which holds a space, together as one argument.
    ASSERT_EQ(run(session, {"focus نام", "type \"علی رضا\""}).outcome, Outcome::ok);
    auto detail = std::dynamic_pointer_cast<DetailScreen>(delegate->navigation->topViewController());
    EXPECT_EQ(detail->field->text(), "علی رضا");
    // The field is found again by what it now shows.
    EXPECT_EQ(run(session, {"focus \"علی رضا\"", "type حسن"}).outcome, Outcome::ok);
    EXPECT_EQ(detail->field->text(), "حسن");
    // Leaving the screen must also end the focus: the `type` that follows has to be refused, not
    // sent to a field that is no longer shown.
    EXPECT_EQ(session.executeLine("back").outcome, Outcome::ok);
    EXPECT_EQ(session.executeLine("type x").outcome, Outcome::error);  // the field left the screen
}

// What the terminal shows is the display form (joined letters, display order); copied from there and typed
// back, it finds what the screen shows, as the stored text does.
TEST_F(HostSessionTest, CopiedFromTheTerminal_TextsFindWhatTheScreenShows) {
    // Builds a quoted argument from the display form of a text, so the same helper serves
    // `expect`, `tap` and `focus`.
    const auto shown = [](const std::string& text) { return "\"" + kit::VisualText::text(text) + "\""; };
    EXPECT_EQ(session.executeLine("expect text " + shown("سلام")).outcome, Outcome::ok);
    // The same text under `expect no text` must give expectationFailed and not error: the command
    // was understood and the text was found.
    EXPECT_EQ(session.executeLine("expect no text " + shown("سلام")).outcome, Outcome::expectationFailed);
    // Letters typed back to front are not a copy of the screen.
    EXPECT_EQ(session.executeLine("tap \"یدعب\"").outcome, Outcome::error);
    ASSERT_EQ(session.executeLine("tap " + shown("بعدی")).outcome, Outcome::ok);
    EXPECT_EQ(topClass(), "DetailScreen");
    EXPECT_EQ(session.executeLine("expect text " + shown("سبز")).outcome, Outcome::ok);
    // `run` takes plain pointers into temporary strings. They stay valid because the temporaries
    // live until the end of the full expression that makes the call; storing the list for later
    // use would leave the pointers dangling.
    ASSERT_EQ(run(session, {("focus " + shown("نام")).c_str(), "type \"علی رضا\""}).outcome, Outcome::ok);
    auto detail = std::dynamic_pointer_cast<DetailScreen>(delegate->navigation->topViewController());
    EXPECT_EQ(detail->field->text(), "علی رضا");
    ASSERT_EQ(run(session, {("tap " + shown("هشدار")).c_str(), ("tap " + shown("باشه")).c_str()}).outcome,
              Outcome::ok);
    EXPECT_EQ(topClass(), "DetailScreen");
    EXPECT_EQ(session.executeLine("tap " + shown("سبد")).outcome, Outcome::ok);  // a tab by its title
    EXPECT_EQ(delegate->tabs->selectedIndex(), 1);
}

// A tapped form row takes the keyboard from the field `focus` chose; typing goes where the keyboard is.
TEST_F(HostSessionTest, Type_FollowsTheKeyboardToATappedFormRow) {
    auto form = addressForm();
    delegate->navigation->pushViewController(form, false);
    // The form is pushed from code, so the loop is pumped and the window laid out before any
    // command looks for its fields and rows.
    kit::RunLoop::main().pump();
    kit::UIApplication::shared().keyWindow()->layoutIfNeeded();
    // The first `type` goes to the field chosen by `focus`. `select 0 2` then moves the keyboard
    // to the address row, so the second `type` must land there and leave "نرگس" in the name row as
    // it was.
    ASSERT_EQ(run(session, {"focus نام", "type نرگس", "select 0 2", "type \"کوچه گلستان\""}).outcome,
              Outcome::ok);
    EXPECT_EQ(form->form()->rowBy<kit::TextRow>("name")->value(), "نرگس");
    EXPECT_EQ(form->form()->rowBy<kit::TextAreaRow>("address")->value(), "کوچه گلستان");
}

// The return key of the focused field reaches its delegate, as a search bar's search does.
TEST_F(HostSessionTest, Enter_PressesReturnOnTheFocusedField) {
    // Counts the return presses that reach the delegate.
    struct Returns : kit::UITextFieldDelegate {
        int pressed = 0;
        bool textFieldShouldReturn(const std::shared_ptr<kit::UITextField>&) override {
            ++pressed;
            return true;
        }
    };
    // The test holds the delegate itself, so it lives through all the commands and can be read
    // afterwards.
    auto returns = std::make_shared<Returns>();
    // The `tap` in this list also brings up DetailScreen, whose field the next lines use. The
    // error comes from `enter`, as no field has the focus.
    EXPECT_EQ(run(session, {"tap بعدی", "enter"}).outcome, Outcome::error);  // nothing focused yet
    auto detail = std::dynamic_pointer_cast<DetailScreen>(delegate->navigation->topViewController());
    detail->field->setDelegate(returns);
    ASSERT_EQ(run(session, {"focus نام", "type چای", "enter"}).outcome, Outcome::ok);
    // Exactly one press: neither `focus` nor `type` may count as a return.
    EXPECT_EQ(returns->pressed, 1);
}

// Icon-only buttons, on the screen or in the navigation bar, are tapped by their accessibility label.
TEST_F(HostSessionTest, TapText_FindsIconButtonsByAccessibilityLabel) {
    ASSERT_EQ(run(session, {"tap بعدی"}).outcome, Outcome::ok);
    auto detail = std::dynamic_pointer_cast<DetailScreen>(delegate->navigation->topViewController());
    // Both buttons send the same "icon:" action, so a total of 2 after two taps means that each
    // label reached a working button.
    int taps = 0;
    auto icon = addButton(*detail, "", 320, "icon:", [&taps] { ++taps; });
    icon->setAccessibilityLabel("اسکن بارکد");
    auto heart = kit::make<kit::UIButton>(kit::UIButtonType::custom);
    heart->setFrame({0, 0, 30, 30});
    heart->setAccessibilityLabel("علاقه مندی");
    // The bar button has no handler of its own. It names the action already set up for the first
    // icon on the same controller.
    heart->addTarget(detail->sharedAs<kit::Object>(), "icon:", kit::UIControlEvents::touchUpInside);
    detail->navigationItem()->setRightBarButtonItems(
        {kit::make<kit::UIBarButtonItem>(std::static_pointer_cast<kit::UIView>(heart))});
    EXPECT_EQ(run(session, {"tap \"اسکن بارکد\""}).outcome, Outcome::ok);
    EXPECT_EQ(run(session, {"tap \"علاقه مندی\""}).outcome, Outcome::ok);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(session.executeLine("tap \"ناپیدا\"").outcome, Outcome::error);
}

// A bar that opens on a tap, covered by its caption: a caption that sends nothing passes the tap to the bar,
// one with an action of its own keeps it.
TEST_F(HostSessionTest, TapText_CaptionOverATappableBar_ReachesTheBarOnlyWithoutAnAction) {
    // Whether the caption sends an action, and how many taps the bar and the caption must each
    // receive.
    struct Case {
        const char* name;
        bool captionHasAction;
        int barTaps;
        int captionTaps;
    };
    const Case cases[] = {{"silent caption", false, 1, 0}, {"caption with an action", true, 0, 1}};
    ASSERT_EQ(run(session, {"tap بعدی"}).outcome, Outcome::ok);
    auto detail = std::dynamic_pointer_cast<DetailScreen>(delegate->navigation->topViewController());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters belong to this pass and the handlers refer to them, so both actions are
        // registered afresh each time round. A handler kept from the previous pass would write to
        // variables that are gone.
        int barTaps = 0, captionTaps = 0;
        detail->registerAction("bar:", [&barTaps](const UIViewController::Sender&) { ++barTaps; });
        detail->registerAction("caption:",
                               [&captionTaps](const UIViewController::Sender&) { ++captionTaps; });
        auto bar = kit::make<kit::UIView>(kit::CGRect{0, 400, 320, 50});
        bar->addGestureRecognizer(
            kit::make<kit::UITapGestureRecognizer>(detail->sharedAs<kit::Object>(), "bar:"));
        auto caption = kit::make<kit::UIButton>(kit::UIButtonType::custom);
        // The frame is relative to the bar and has its full size, 320 by 50, so no part of the bar
        // is left uncovered and a touch has to get past the caption.
        caption->setFrame({0, 0, 320, 50});
        caption->setTitle(std::string("تکمیل سفارش"), 0);
        if (c.captionHasAction)
            caption->addTarget(detail->sharedAs<kit::Object>(),
                               "caption:", kit::UIControlEvents::touchUpInside);
        bar->addSubview(caption);
        detail->view()->addSubview(bar);
        EXPECT_EQ(run(session, {"tap \"تکمیل سفارش\""}).outcome, Outcome::ok);
        EXPECT_EQ(barTaps, c.barTaps);
        EXPECT_EQ(captionTaps, c.captionTaps);
        // Takes this pass's bar away, because the next one adds another caption with the same
        // title and the tap must find the right one.
        bar->removeFromSuperview();
    }
}

// A page that opens web links elsewhere and keeps itself, as the app's post pages do.
class LinkRecorder : public kit::UIWebViewDelegate {
  public:
    std::vector<std::string> asked;
    bool webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>&, const kit::URLRequest& request,
                                    kit::UIWebViewNavigationType type) override {
        // Only clicks are recorded. The web view may also ask about other kinds of load, and those
        // would spoil the exact comparison of `asked`.
        if (type == kit::UIWebViewNavigationType::linkClicked) asked.push_back(request.url.absoluteString);
        // Refuses clicks, so the page stays, but lets other loads through, since the page's own
        // content could be one of them.
        return type != kit::UIWebViewNavigationType::linkClicked;
    }
};

TEST_F(HostSessionTest, TapText_LinkInAWebView_AsksThePageAsAClick) {
    ASSERT_EQ(run(session, {"tap بعدی"}).outcome, Outcome::ok);
    auto detail = std::dynamic_pointer_cast<DetailScreen>(delegate->navigation->topViewController());
    auto web = kit::make<kit::UIWebView>(kit::CGRect{0, 320, 375, 200});
    auto recorder = std::make_shared<LinkRecorder>();
    web->setDelegate(recorder);
    // The second link has only "دفتر" as its address, and no base address is given to resolve it
    // against. It is listed as a link but cannot be followed.
    web->loadHTMLString(
        "<p>بخوانید: <a href='https://shop.test/tea'>راهنمای چای</a> یا <a href='دفتر'>دفتر</a></p><p>نوش "
        "جان</p>",
        std::nullopt);
    detail->view()->addSubview(web);
    // Runs the loop until nothing is left to do, so the page has been loaded before the dump is
    // taken.
    kit::RunLoop::main().runUntilIdle();
    const auto dump = session.executeLine("dump").message;
    // The links, then the page a line of the dump for each of its lines.
    EXPECT_NE(dump.find("Web link \"راهنمای چای\" link \"دفتر\"\n"
                        "  \"بخوانید: راهنمای چای یا دفتر\"\n"
                        "  \"نوش جان\"\n"),
              std::string::npos)
        << dump;
    EXPECT_EQ(run(session, {"tap \"راهنمای چای\""}).outcome, Outcome::ok);
    EXPECT_EQ(recorder->asked, std::vector<std::string>{"https://shop.test/tea"});
    EXPECT_EQ(web->html()->find("<p>"), 0u) << "the page stays";
    EXPECT_EQ(session.executeLine("tap \"دفتر\"").outcome, Outcome::error) << "no address to ask with";
    // The refused tap must not have reached the delegate: the count is still the 1 from the first
    // link.
    EXPECT_EQ(recorder->asked.size(), 1u);
}

TEST_F(HostSessionTest, Refusals_AreErrorsWithAReason) {
    // A line that must be refused, and a piece of the message that tells why.
    struct Refused {
        const char* line;
        const char* reason;
    };
    ASSERT_EQ(run(session, {"tap بعدی"}).outcome, Outcome::ok);
    const Refused cases[] = {
        {"tap خاموش", "disabled"},
        {"tap ناپیدا", "nothing on screen"},
        {"tap #99", "no view with tag"},
        {"tap 40", "no control numbered"},
        {"tab 5", "no tab"},
        {"select 0", "no table"},
        {"focus ناپیدا", "no field"},
        {"push /no/such/file.json", "cannot read"},
        {"wait 1e300", "at most"},
        {"jump", "unknown command"},
    };
    // Every line here is refused, so the cases share one screen. Checking the reason as well as
    // the outcome catches a line that is refused for the wrong cause, such as `tap 40` failing as
    // an unknown text.
    for (const auto& c : cases) {
        auto result = session.executeLine(c.line);
        EXPECT_EQ(result.outcome, Outcome::error) << c.line;
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << c.line << ": " << result.message;
    }
}

TEST_F(HostSessionTest, TapByTagAndNumber_ReachTheSameControls) {
    // `#7` picks a view by its tag, while a bare number, as in `tap 1` below, is the one the dump
    // prints in brackets. The `wait 2` moves the run loop's clock on before the text is looked
    // for.
    ASSERT_EQ(run(session, {"tap #7", "wait 2"}).outcome, Outcome::ok);
    EXPECT_EQ(run(session, {"expect text \"خوش آمدید\""}).outcome, Outcome::ok);
    // The dump numbers "بعدی" first.
    EXPECT_NE(session.executeLine("dump").message.find("Button [1] \"بعدی\""), std::string::npos);
    ASSERT_EQ(run(session, {"tap 1"}).outcome, Outcome::ok);
    EXPECT_EQ(topClass(), "DetailScreen");
}

TEST_F(HostSessionTest, Wait_PendingWorkPastTheBound_FailsWithoutMovingTheClock) {
    // Stands for a reply that has not arrived. While this is true the session is told that work is
    // pending.
    bool replyOut = true;
    session.setPendingWork([&replyOut] { return replyOut; });
    // The bound is in real time, apart from the run loop's own clock. Keeping it at 20 ms lets the
    // stuck wait give up quickly.
    session.setRealTimeBound(std::chrono::milliseconds(20));
    auto stuck = session.executeLine("wait 1");
    EXPECT_EQ(stuck.outcome, Outcome::error);
    EXPECT_NE(stuck.message.find("pending"), std::string::npos);
    // A wait that gives up must not use up any of its second, or timers would fire while the reply
    // they depend on is still out.
    EXPECT_EQ(kit::RunLoop::main().now(), 0);

    // The reply is posted to the main loop, so the wait has to run queued work before it can find
    // nothing pending. The clock then reads exactly 1.5, which shows that the failed wait added
    // nothing.
    kit::RunLoop::main().post([&replyOut] { replyOut = false; });
    EXPECT_EQ(session.executeLine("wait 1.5").outcome, Outcome::ok);
    EXPECT_DOUBLE_EQ(kit::RunLoop::main().now(), 1.5);
}

TEST_F(HostSessionTest, StopRequest_EndsTheWaitAndTheScript) {
    bool stop = false;
    // The stop comes from inside the wait, at 3 on the run loop's clock. The 10 second wait must
    // notice it before the clock reaches 4 and not run to its end.
    kit::RunLoop::main().schedule(3, [&stop] { stop = true; });
    session.setStopRequested([&stop] { return stop; });
    std::istringstream in("wait 10\ndump\n");
    std::ostringstream out, err;
    EXPECT_EQ(session.runScript(in, out, err), kit::HostSession::kExitInterrupted);
    EXPECT_LT(kit::RunLoop::main().now(), 4);
    EXPECT_EQ(out.str(), "");  // the dump after the wait never ran
}

TEST_F(HostSessionTest, Push_DeliversTheFileAsAdditionalData) {
    support::TempFolder folder;
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before `push` reads it.
    std::ofstream(folder.file("message.json")) << R"({"type":"product","id":12})";
    std::ofstream(folder.file("broken.json")) << "{not json";
    EXPECT_EQ(session.executeLine("push \"" + folder.file("message.json") + "\"").outcome, Outcome::ok);
    ASSERT_EQ(delegate->opened->size(), 1u);
    EXPECT_EQ(delegate->opened->front(), R"({"type":"product","id":12})");
    // The file can be read but is not valid JSON. It must be refused before the delegate hears of
    // it, so the count below stays at 1.
    EXPECT_EQ(session.executeLine("push " + folder.file("broken.json")).outcome, Outcome::error);
    EXPECT_EQ(delegate->opened->size(), 1u);
}

// One script and what it must give. The two output texts are searched for inside the streams, so
// they need not be the whole output. `name` becomes part of the test's name and has to be unique
// and made of letters and digits.
struct ScriptCase {
    const char* name;
    const char* script;
    int status;
    const char* inOut;  // what standard output holds
    const char* inErr;  // what standard error holds
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter, which
// otherwise would show as raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) {
    *os << c.name;
}

// An unbuffered stream, as standard error is, that keeps each piece handed to it apart: another thread
// writing to standard error could land between two pieces of one message.
class PieceStream : public std::ostream {
  public:
    PieceStream() : std::ostream(&pieces_) {}
    const std::vector<std::string>& pieces() const { return pieces_.pieces; }
    std::string str() const {
        std::string all;
        for (const auto& piece : pieces()) all += piece;
        return all;
    }

  private:
    // Sets up no buffer, so nothing is gathered between writes: a string inserted in one go
    // arrives as one call and one entry.
    struct Pieces : std::streambuf {
        std::vector<std::string> pieces;
        std::streamsize xsputn(const char* text, std::streamsize size) override {
            pieces.emplace_back(text, static_cast<std::size_t>(size));
            return size;
        }
        // Single characters come here, as there is no buffer to put them in, and each becomes a
        // piece of its own. An end-of-file value carries no character, so nothing is stored for
        // it, and the returned value still reports success.
        int_type overflow(int_type c) override {
            if (!traits_type::eq_int_type(c, traits_type::eof()))
                pieces.emplace_back(1, traits_type::to_char_type(c));
            return traits_type::not_eof(c);
        }
    } pieces_;
};

// Each piece must end its line. A message sent as prefix, text and newline would arrive as three
// pieces and fail on the first, while one string with the newline in it passes. A stream with no
// pieces passes too.
void expectWholeLines(const PieceStream& stream) {
    for (const auto& piece : stream.pieces())
        EXPECT_TRUE(!piece.empty() && piece.back() == '\n') << "a message in pieces: \"" << piece << "\"";
}

class HostScriptTest : public HostSessionTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(HostScriptTest, RunScript_GivesTheStatusAndOutput) {
    const auto& c = GetParam();
    std::istringstream in(c.script);
    std::ostringstream out;
    // Only standard error is watched piece by piece; standard output is checked for its text
    // alone.
    PieceStream err;
    EXPECT_EQ(session.runScript(in, out, err), c.status);
    EXPECT_NE(out.str().find(c.inOut), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.inErr), std::string::npos) << err.str();
    expectWholeLines(err);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HostScriptTest,
    ::testing::Values(
        ScriptCase{"allHold", "# start\nexpect screen HomeScreen\ntap بعدی\nexpect text \"چای\"\ndump\n", 0,
                   "screen: DetailScreen", ""},
        ScriptCase{"quitEndsEarly", "quit\ntap ناپیدا\n", 0, "", ""},
        ScriptCase{"commandFails", "dump\ntap ناپیدا\nexpect screen Nothing\n", 2, "", "line 2: "},
        ScriptCase{"badLine", "tap \"open\n", 2, "", "line 1: "},
        ScriptCase{"expectationFails", "tap بعدی\nexpect no text \"چای سبز\"\n", 1, "screen: DetailScreen",
                   "line 2: expected no text"},
        ScriptCase{"wrongScreen", "expect screen DetailScreen\n", 1, "title: خانه", "expected screen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostSessionTest, Interactive_PrintsTheScreenAfterEachCommand) {
    std::istringstream in("tap بعدی\nhelp\ntap ناپیدا\n");
    std::ostringstream out;
    PieceStream err;
    // Unlike in a script, a failed command does not end the session or change its status: the last
    // tap fails and the result is still 0 when the input runs out.
    EXPECT_EQ(session.runInteractive(in, out, err), 0);
    EXPECT_NE(out.str().find("screen: HomeScreen"), std::string::npos);
    EXPECT_NE(out.str().find("screen: DetailScreen"), std::string::npos);
    EXPECT_NE(out.str().find("wait SECONDS"), std::string::npos);
    EXPECT_NE(err.str().find("nothing on screen"), std::string::npos);
    expectWholeLines(err);
}

// A button on the home screen that sends the address out, as a pay or update button does.
void addOpenButton(TestDelegate& delegate, const std::string& title, const std::string& address, double y) {
    auto home = delegate.navigation->topViewController();
    // The title is part of the action's name, so two of these buttons on one screen do not share a
    // handler. The address is copied into the handler, which runs long after this call has
    // returned.
    addButton(*home, title, y, "open" + title + ":",
              [address] { kit::UIApplication::shared().open(address); });
}

TEST_F(HostSessionTest, Activate_AfterTheBrowser_BringsTheAppBackAndTellsTheDelegate) {
    // Drops whatever was recorded before, so that the exact comparison below covers `activate`
    // alone.
    delegate->lifeCycle.clear();
    EXPECT_EQ(session.executeLine("activate").outcome, Outcome::ok);
    EXPECT_EQ(delegate->lifeCycle, (std::vector<std::string>{"background", "foreground", "active"}));
    EXPECT_EQ(kit::UIApplication::shared().applicationState(), kit::UIApplicationState::active);
}

TEST_F(HostSessionTest, EffectsAndExpectEffect_ShowAndCheckWhatLeftTheApp) {
    // The opener has to be in place before the taps, since the buttons send their addresses
    // through the shared application.
    kit::URLOpener::install();
    addOpenButton(*delegate, "پرداخت", "https://bank.example/pay/57", 300);
    addOpenButton(*delegate, "اسکریپت", "javascript:alert(1)", 350);
    // The log is shared, so anything recorded earlier would show up in the exact texts compared
    // below.
    kit::Effects::shared().clear();
    EXPECT_EQ(session.executeLine("effects").message, "no effects\n");
    // Tapping the button with the refused address still counts as ok: the tap itself worked, and
    // the refusal is recorded as an effect.
    auto tapped = run(session, {"tap پرداخت", "tap اسکریپت"});
    ASSERT_EQ(tapped.outcome, Outcome::ok) << tapped.message;
    EXPECT_EQ(session.executeLine("effects").message,
              "open \"https://bank.example/pay/57\" browser\nrefused \"javascript:alert(1)\"\n");

    // Both the kind and the whole address must match. An address ending in 58 does not match the
    // one ending in 57, a refused address does not count as opened, and an opened one does not
    // count as shared.
    const struct {
        const char* line;
        Outcome outcome;
    } checks[] = {
        {"expect effect open \"https://bank.example/pay/57\"", Outcome::ok},
        {"expect effect open \"https://bank.example/pay/58\"", Outcome::expectationFailed},
        {"expect effect open \"javascript:alert(1)\"", Outcome::expectationFailed},
        {"expect effect refused \"javascript:alert(1)\"", Outcome::ok},
        {"expect effect share \"https://bank.example/pay/57\"", Outcome::expectationFailed},
    };
    for (const auto& c : checks) EXPECT_EQ(session.executeLine(c.line).outcome, c.outcome) << c.line;
}

TEST_F(HostSessionTest, InteractiveAndScript_PrintEachOpenedAndRefusedAddressOnce) {
    kit::URLOpener::install();
    addOpenButton(*delegate, "پرداخت", "https://bank.example/pay/57", 300);
    addOpenButton(*delegate, "اسکریپت", "javascript:alert(1)", 350);
    // Both passes use the same app and the same taps, so the second also shows that notices are
    // printed again for new effects. The closing `dump` gives an already printed notice a chance
    // to appear twice.
    for (bool script : {false, true}) {
        SCOPED_TRACE(script ? "script" : "interactive");
        std::istringstream in("tap پرداخت\ntap اسکریپت\ndump\n");
        std::ostringstream out, err;
        EXPECT_EQ(script ? session.runScript(in, out, err) : session.runInteractive(in, out, err), 0);
        const std::string text = out.str();
        for (const std::string notice :
             {"open: https://bank.example/pay/57\n", "refused: javascript:alert(1)\n"}) {
            const auto at = text.find(notice);
            ASSERT_NE(at, std::string::npos) << notice << text << err.str();
            // Searches again from just after the start of the first match; finding the notice
            // there would mean it was printed more than once.
            EXPECT_EQ(text.find(notice, at + 1), std::string::npos) << text;
        }
    }
}

// `menu` on a side drawer: it opens the side that holds the menu, as the menu button would.
class HostSessionMenuTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Puts a drawer around a new home screen and makes it the key window's root. A null side means
    // the drawer holds nothing there. Calling it again replaces the home, the drawer and the
    // window, while the session stays the same.
    void show(std::shared_ptr<UIViewController> left, std::shared_ptr<UIViewController> right) {
        home = kit::make<kit::UINavigationController>(kit::make<HomeScreen>());
        drawer = kit::make<kit::SideDrawerController>(home, std::move(left), std::move(right));
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(drawer);
        window->makeKeyAndVisible();
        kit::RunLoop::main().pump();
    }

    std::shared_ptr<kit::UINavigationController> home;
    std::shared_ptr<kit::SideDrawerController> drawer;
    std::shared_ptr<kit::UIWindow> window;
    kit::HostSession session;
};

TEST_F(HostSessionMenuTest, Menu_OpensTheSideThatHoldsTheMenuThenClosesIt) {
    struct Case {
        const char* name;
        bool left;
        kit::DrawerSide opens;
    };
    const Case cases[] = {{"right", false, kit::DrawerSide::right}, {"left", true, kit::DrawerSide::left}};
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, so the platform is reset here to start each side
        // from a clean state.
        kit::testing::resetPlatform();
        auto menu = kit::make<CartScreen>();
        // The menu goes to one side only and the other is null, so the session has to find out
        // which side to open.
        show(c.left ? menu : nullptr, c.left ? nullptr : menu);
        ASSERT_EQ(session.executeLine("menu").outcome, Outcome::ok) << c.name;
        EXPECT_EQ(drawer->openSide(), c.opens) << c.name;
        EXPECT_EQ(topClass(), "CartScreen") << c.name;
        // The same command closes the menu when it is open.
        ASSERT_EQ(session.executeLine("menu").outcome, Outcome::ok) << c.name;
        EXPECT_EQ(drawer->openSide(), kit::DrawerSide::none) << c.name;
        EXPECT_EQ(topClass(), "HomeScreen") << c.name;
    }
}

TEST_F(HostSessionMenuTest, Back_InTheOpenMenu_ClosesIt) {
    show(nullptr, kit::make<CartScreen>());
    ASSERT_EQ(session.executeLine("menu").outcome, Outcome::ok);
    const auto closed = session.executeLine("back");
    ASSERT_EQ(closed.outcome, Outcome::ok) << closed.message;
    EXPECT_EQ(drawer->openSide(), kit::DrawerSide::none);
    EXPECT_EQ(topClass(), "HomeScreen");
}

TEST_F(HostSessionMenuTest, Menu_WithoutAnUncoveredMenu_IsRefused) {
    show(nullptr, nullptr);
    EXPECT_NE(session.executeLine("menu").message.find("holds no menu"), std::string::npos);

    // This time there is a menu, but a screen presented over the home page covers it. The command
    // must be refused and the drawer must stay closed, not open unseen beneath that screen.
    show(nullptr, kit::make<CartScreen>());
    home->topViewController()->present(kit::make<DetailScreen>(), false);
    kit::RunLoop::main().pump();
    auto covered = session.executeLine("menu");
    EXPECT_EQ(covered.outcome, Outcome::error);
    EXPECT_NE(covered.message.find("covers"), std::string::npos);
    EXPECT_EQ(drawer->openSide(), kit::DrawerSide::none);
}

}  // namespace
}  // namespace hosttest
