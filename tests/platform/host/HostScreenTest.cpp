/*
 * Checks the text dump of the host screen line by line, together with the numbers and titles that
 * session commands use to reach what it lists. The tests start from the app set up by the shared
 * session fixture, add views or present sheets, and then compare either the whole dump or a run of
 * neighbouring lines in it. Many go on to send a command with a number or text taken from the dump
 * and check that the right control reacted. Numbers depend on what is listed earlier, so views
 * added to the home tab start at 3, after its two buttons.
 */
#include <algorithm>

#include "HostSessionFixture.h"
#include "services/BannerMessenger.h"
#include "services/ImageSlideshow.h"
#include "services/MKMapView.h"
#include "services/PickerSheet.h"
#include "services/ScrollableSegmentedControl.h"
#include "services/StarRatingView.h"
#include "services/UIActivityViewController.h"
#include "services/forms/Forms.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWebView.h"

namespace hosttest {
namespace {

using Lines = std::vector<std::string>;

// An own fixture name gives these tests their own suite; the session and the app delegate come
// from the base class.
class HostScreenTest : public HostSessionTest {};

// Reads the key window anew on every call. A result kept from before a command does not change
// with the screen, which is why the tests call this again after each action.
Lines dumpLines() {
    return kit::HostScreen::read(kit::UIApplication::shared().keyWindow()).lines();
}

// A table whose rows are filled by the test, one filler a row.
class FilledRows : public UIViewController, public kit::UITableViewDataSource {
  public:
    using Filler = std::function<void(kit::UITableViewCell&)>;
    explicit FilledRows(std::vector<Filler> fillers) : fillers_(std::move(fillers)) {}

    void viewDidLoad() override {
        auto table = kit::make<kit::UITableView>(view()->bounds());
        table->registerClass<kit::UITableViewCell>("row");
        // High enough for the 100-point map and web page that the fillers put into a row.
        table->setRowHeight(100);
        table->setDataSource(sharedAs<FilledRows>());
        view()->addSubview(table);
        table->reloadData();
    }
    int numberOfRows(const std::shared_ptr<kit::UITableView>&, int) override {
        return static_cast<int>(fillers_.size());
    }
    std::shared_ptr<kit::UITableViewCell> cellForRow(const std::shared_ptr<kit::UITableView>& tableView,
                                                     const kit::IndexPath& indexPath) override {
        auto cell = tableView->dequeueReusableCell("row", indexPath);
        // The row count is the number of fillers, so the index stays in range for any row the
        // table asks for.
        fillers_[static_cast<std::size_t>(indexPath.row)](*cell);
        return cell;
    }

  private:
    std::vector<Filler> fillers_;
};

std::shared_ptr<kit::UIImageView> picture(const std::string& name) {
    return kit::make<kit::UIImageView>(std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = name}));
}

TEST_F(HostScreenTest, Dump_HomeTab_ShowsScreenTitleViewsAndTabs) {
    // Buttons share one running number that starts at 1, the label and the image carry none, and
    // tabs are counted from 0 in a series of their own.
    EXPECT_EQ(dumpLines(), (Lines{
                               "screen: HomeScreen",
                               "title: خانه",
                               "Label \"سلام\"",
                               "Image \"logo\"",
                               "Button [1] \"بعدی\"",
                               "Button [2] \"بعداً\"",
                               "tab 0 \"خانه\" selected",
                               "tab 1 \"سبد\" badge \"2\"",
                           }));
}

TEST_F(HostScreenTest, Dump_PushedScreen_ShowsItsBarsTitleOverItsOwn) {
    ASSERT_EQ(session.executeLine("tap بعدی").outcome, kit::HostSession::Outcome::ok);
    auto top = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    ASSERT_TRUE(top);
    // The bar's title is made different from the controller's own, so that the two checks below
    // can tell which one the dump used.
    top->navigationItem()->setTitle(std::string("ویرایش نشانی"));
    EXPECT_EQ(dumpLines().at(1), "title: ویرایش نشانی");
    // With the bar gone its title is no longer on screen, and the dump falls back to the
    // controller's title.
    delegate->navigation->setNavigationBarHidden(true);
    EXPECT_EQ(dumpLines().at(1), "title: جزئیات") << "without a bar, the screen's own title";
}

TEST_F(HostScreenTest, Dump_AlertOverAPage_KeepsThePageTitleAndMasksSecrets) {
    // The order matters: the secret has to be typed before the last command opens the alert,
    // because the page's controls take no touch after that.
    for (const char* line : {"tap بعدی", "focus رمز", "type \"pass word\"", "tap هشدار"})
        ASSERT_EQ(session.executeLine(line).outcome, kit::HostSession::Outcome::ok) << line;
    kit::BannerMessenger::shared().showStatusBarBanner("بروزرسانی شد", kit::UIColor::green(),
                                                       kit::UIColor::white(), std::nullopt, 5);
    auto lines = dumpLines();
    // The first line names the alert while the title is still the page's. The alert's action
    // continues the page's numbering at 5, and the banner comes last. The secret has nine
    // characters but shows as three bullets, so the dump does not give away its length.
    EXPECT_EQ(lines, (Lines{
                         "screen: UIAlertController",
                         "title: جزئیات",
                         "Label \"چای سبز\"",
                         "Field [1] placeholder \"نام\"",
                         "Field [2] \"\u2022\u2022\u2022\" name \"رمز\"",
                         "Button [3] \"هشدار\"",
                         "Button [4] \"خاموش\"",
                         "tab 0 \"خانه\" selected",
                         "tab 1 \"سبد\" badge \"2\"",
                         "alert \"خطا\" \"ممکن نیست\"",
                         "action [5] \"باشه\"",
                         "banner \"بروزرسانی شد\"",
                     }));
    // The secret is neither shown nor found by text.
    EXPECT_EQ(session.executeLine("expect no text \"pass\"").outcome, kit::HostSession::Outcome::ok);
    // Controls behind the alert keep their numbers but take no touch.
    EXPECT_EQ(session.executeLine("tap 1").outcome, kit::HostSession::Outcome::error);
    EXPECT_EQ(session.executeLine("tap 3").outcome, kit::HostSession::Outcome::error);
    // Number 5 belongs to the alert itself, so it is accepted; the alert closes and the page below
    // is the current screen again.
    EXPECT_EQ(session.executeLine("tap 5").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(dumpLines().front(), "screen: DetailScreen");
}

TEST_F(HostScreenTest, Dump_TableRows_AreNumberedAndSelectable) {
    ASSERT_EQ(session.executeLine("tab 1").outcome, kit::HostSession::Outcome::ok);
    // The bracketed number counts from 1 and is what `tap` takes, while the pair after it is
    // section and row, both from 0. The second row is therefore "[2] 0.1".
    EXPECT_EQ(dumpLines(), (Lines{
                               "screen: CartScreen",
                               "title: سبد",
                               "Row [1] 0.0 \"چای\"",
                               "Row [2] 0.1 \"قهوه\"",
                               "tab 0 \"خانه\"",
                               "tab 1 \"سبد\" badge \"2\" selected",
                           }));
    // `select` counts rows from 0 and `tap` goes by the dump's numbers, so "select 1" picks the
    // second row and "tap 1" the first. The expected values go 1, 0, 1, so each command has to
    // change the choice and one that did nothing would fail.
    EXPECT_EQ(session.executeLine("select 1").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(delegate->cart->chosen, 1);
    EXPECT_EQ(session.executeLine("tap 1").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(delegate->cart->chosen, 0);
    EXPECT_EQ(session.executeLine("tap قهوه").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(delegate->cart->chosen, 1);
    // Section 0 has only rows 0 and 1.
    EXPECT_EQ(session.executeLine("select 0 5").outcome, kit::HostSession::Outcome::error);
}

TEST_F(HostScreenTest, Dump_FormRows_ShowTitlesAndValuesAndMaskPasswords) {
    auto form = kit::make<kit::FormViewController>();
    // A section must exist before the rows are added, since they go to the form's last section.
    form->form()->append(kit::make<kit::Section>());
    auto name = kit::make<kit::TextRow>("name", [](kit::TextRow& row) { row.setTitle("نام"); });
    auto password =
        kit::make<kit::PasswordRow>("password", [](kit::PasswordRow& row) { row.setTitle("رمز"); });
    form->form()->lastSection()->append(name);
    form->form()->lastSection()->append(password);
    delegate->navigation->pushViewController(form, false);
    kit::RunLoop::main().pump();
    name->setValue(std::string("سارا"));
    password->setValue(std::string("pass word"));
    // The values are set after the form is on screen, so layout runs first and then each row
    // copies its value into its cell; the dump reads the cells.
    kit::UIApplication::shared().keyWindow()->layoutIfNeeded();
    name->updateCell();
    password->updateCell();
    auto lines = dumpLines();
    const Lines expected{"Row [1] 0.0 \"نام\" \"سارا\"", "Row [2] 0.1 \"رمز\" \"\u2022\u2022\u2022\""};
    // Looks for the two lines next to each other and in order, and ignores whatever the bars add
    // around them. The password again shows as three bullets, whatever its length.
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_EQ(session.executeLine("expect no text \"pass\"").outcome, kit::HostSession::Outcome::ok);
}

TEST_F(HostScreenTest, Dump_RatingAndRemoteImage_ShowTheValueAndThePath) {
    auto screen = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    auto rating = kit::make<kit::StarRatingView>(CGRect{20, 300, 100, 20});
    // A negative fraction shows that the dump prints the value as it is, neither clamped to zero
    // nor rounded.
    rating->setRating(-0.5);
    auto picture = kit::make<kit::UIImageView>(CGRect{20, 330, 40, 40});
    picture->setImage(kit::make<kit::UIImage>(kit::UIImageDescriptor{.url = "https://img.example/p.png"}));
    screen->view()->addSubview(rating);
    screen->view()->addSubview(picture);
    auto lines = dumpLines();
    // The address without its origin, so a shop on another port dumps the same.
    const Lines expected{"Rating \"-0.5\"", "Image \"/p.png\"", "tab 0 \"خانه\" selected"};
    // The expected run ends with the first tab line. Any star listed as a view of its own after
    // the rating or the picture would break the run.
    auto at = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    EXPECT_NE(at, lines.end()) << "the stars themselves are not listed";
}

TEST_F(HostScreenTest, Dump_Slideshow_ShowsItsPageAndPathAndTakesATapByNumber) {
    auto screen = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    auto slideshow = kit::make<kit::ImageSlideshow>(CGRect{0, 300, 375, 200});
    std::vector<kit::RemoteImageSource> inputs;
    for (const char* address : {"http://127.0.0.1:8123/images/slide-1.jpg?w=2", "https://s.example/b.png"})
        inputs.push_back(*kit::RemoteImageSource::make(address));
    slideshow->setImageInputs(inputs);
    // Pages are set from 0 but dumped from 1, so page 0 of two reads "1/2".
    slideshow->setCurrentPage(0);
    int taps = 0;
    // The action lives on the screen and the recognizer on the slideshow, joined by the same name.
    // The counter is captured by reference and has to outlive the commands below.
    screen->registerAction("ShowCategory", [&taps](const kit::Object::Sender&) { ++taps; });
    slideshow->addGestureRecognizer(
        kit::make<kit::UITapGestureRecognizer>(screen->sharedAs<kit::Object>(), "ShowCategory"));
    screen->view()->addSubview(slideshow);

    auto lines = dumpLines();
    // The origin with its port is dropped, but the query string stays part of the path.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Slideshow [3] page 1/2 \"/images/slide-1.jpg?w=2\""),
              lines.end())
        << kit::HostScreen::read(kit::UIApplication::shared().keyWindow()).text();
    slideshow->setCurrentPage(1);
    lines = dumpLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Slideshow [3] page 2/2 \"/b.png\""), lines.end());

    // The slideshow has no title to tap by, so its number is the way in.
    EXPECT_EQ(session.executeLine("tap 3").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(taps, 1);
}

TEST_F(HostScreenTest, Dump_SegmentsAndMap_ShowTheChoiceTheRegionAndThePins) {
    auto screen = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    auto segments = kit::make<kit::ScrollableSegmentedControl>(CGRect{0, 300, 300, 44});
    segments->setup({{"کفش", nullptr}, {"کیف", nullptr}}, kit::SegmentStyle::text, {});
    // Starts at a value that is no segment index, so the 1 expected later can only have come from
    // the callback.
    int heard = -2;
    segments->onValueChanged = [&heard](const auto&, int index) { heard = index; };
    auto map = kit::make<kit::MKMapView>(CGRect{0, 350, 300, 100});
    auto pin = kit::make<kit::MKPointAnnotation>();
    pin->setTitle("فروشگاه مرکزی");
    map->addAnnotation(pin);
    // The region is set with animation, yet the dump right after it must already show the final
    // centre and span.
    map->setRegion({{35.7, 51.4}, {0.05, 0.05}}, true);
    map->setUserInteractionEnabled(false);
    screen->view()->addSubview(segments);
    screen->view()->addSubview(map);

    auto lines = dumpLines();
    // This control lists each segment as a numbered button, indented by two spaces under its own
    // line. The map line follows directly, because it was added after the segments.
    const Lines expected{"Segments selected none", "  Button [3] \"کفش\"", "  Button [4] \"کیف\"",
                         "Map center 35.7,51.4 span 0.05,0.05 pins \"فروشگاه مرکزی\" touch off"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end())
        << kit::HostScreen::read(kit::UIApplication::shared().keyWindow()).text();
    // Number 4 is the second segment, which the callback reports as index 1.
    EXPECT_EQ(session.executeLine("tap 4").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(heard, 1);
    lines = dumpLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Segments selected \"کیف\""), lines.end());
    // Pin titles count as text on the screen, even on a map that takes no touch.
    EXPECT_EQ(session.executeLine("expect text \"فروشگاه مرکزی\"").outcome, kit::HostSession::Outcome::ok);
}

// Gives every pin a callout whose left button counts its taps.
class CalloutPins : public kit::MKMapViewDelegate, public kit::Object {
  public:
    std::shared_ptr<kit::MKAnnotationView> viewForAnnotation(
        const std::shared_ptr<kit::MKMapView>&,
        const std::shared_ptr<kit::MKAnnotation>& annotation) override {
        auto view = kit::make<kit::MKPinAnnotationView>(annotation, "pin");
        view->setCanShowCallout(true);
        auto button = kit::make<kit::UIButton>(CGRect{0, 0, 30, 30});
        button->setTitle(std::string("مسیر"), 0);
        // The action keeps a plain pointer to this object, so the test holds the delegate in a
        // local variable for as long as the button may be tapped.
        registerAction("directions", [this](const Sender&) { ++taps; });
        button->addTarget(sharedAs<kit::Object>(), "directions", kit::UIControlEvents::touchUpInside);
        view->setLeftCalloutAccessoryView(button);
        return view;
    }
    int taps = 0;
};

TEST_F(HostScreenTest, Dump_MapPinCallouts_ListTheirButtonsToTap) {
    auto screen = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    auto map = kit::make<kit::MKMapView>(CGRect{0, 350, 300, 100});
    auto pins = kit::make<CalloutPins>();
    // The delegate is set before the pin is added, so it is in place when the map needs a view for
    // that pin.
    map->setDelegate(pins);
    map->setRegion({{35.7, 51.4}, {0.05, 0.05}}, false);
    auto pin = kit::make<kit::MKPointAnnotation>();
    // The pin sits at the centre of the region set above, so it lies within the part the map
    // shows.
    pin->setCoordinate({35.7, 51.4});
    pin->setTitle("خانه");
    map->addAnnotation(pin);
    screen->view()->addSubview(map);

    const auto lines = dumpLines();
    const auto at =
        std::find(lines.begin(), lines.end(), "Map center 35.7,51.4 span 0.05,0.05 pins \"خانه\" touch on");
    ASSERT_NE(at, lines.end()) << kit::HostScreen::read(kit::UIApplication::shared().keyWindow()).text();
    // Makes sure a line follows the map's before at[1] reads it.
    ASSERT_NE(at + 1, lines.end());
    // A reverse find from position 0 is a test for a prefix. The button's number is left open, so
    // only the indent and the kind of line are fixed.
    EXPECT_EQ(at[1].rfind("  Button [", 0), 0u) << at[1];
    EXPECT_NE(at[1].find("\"مسیر\""), std::string::npos) << at[1];
    EXPECT_EQ(session.executeLine("tap \"مسیر\"").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(pins->taps, 1);
}

TEST_F(HostScreenTest, PlatformSegments_DumpTheirTitlesAndChoice_AndATapByTitleSelects) {
    auto screen = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    auto segments = kit::make<kit::UISegmentedControl>(CGRect{0, 300, 300, 44});
    segments->insertSegment("پیام های من", 0);
    segments->insertSegment("پیام های عمومی", 1);
    screen->view()->addSubview(segments);

    auto lines = dumpLines();
    // Unlike the scrollable control, this one takes a single line with all its titles and no
    // numbers, so a segment is reached by its title.
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Segments \"پیام های من\" \"پیام های عمومی\" selected none"),
        lines.end())
        << kit::HostScreen::read(kit::UIApplication::shared().keyWindow()).text();
    EXPECT_EQ(session.executeLine("tap \"پیام های عمومی\"").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    lines = dumpLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Segments \"پیام های من\" \"پیام های عمومی\" selected \"پیام های عمومی\""),
              lines.end());
    // The second segment is selected at this point, so a tap that got through to the first would
    // change the index from 1 to 0.
    segments->setHidden(true);
    EXPECT_NE(session.executeLine("tap \"پیام های من\"").outcome, kit::HostSession::Outcome::ok)
        << "a hidden control takes no tap";
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
}

// The sheets cover part of the screen: what lies under them still shows, as under an alert.
// A map, a web page or only a picture inside a row shows as it would outside a table; a row with text
// needs no pictures to be told apart.
TEST_F(HostScreenTest, Dump_RowsWithAMapAPageOrOnlyAPicture_ShowThemUnderTheRow) {
    auto rows = kit::make<FilledRows>(std::vector<FilledRows::Filler>{
        [](kit::UITableViewCell& cell) {
            auto map = kit::make<kit::MKMapView>(CGRect{0, 0, 375, 100});
            auto pin = kit::make<kit::MKPointAnnotation>();
            pin->setCoordinate({35.7219, 51.3347});
            map->addAnnotation(pin);
            map->setRegion({{35.7219, 51.3347}, {0.025, 0.025}}, false);
            map->setUserInteractionEnabled(false);
            cell.contentView()->addSubview(map);
        },
        [](kit::UITableViewCell& cell) {
            auto web = kit::make<kit::UIWebView>(CGRect{0, 0, 375, 100});
            web->loadHTMLString(
                "<h2>هدیه‌ای که به یاد بماند</h2><p>نوروز فرصت خوبی "
                "است.</p>",
                std::nullopt);
            cell.contentView()->addSubview(web);
        },
        [](kit::UITableViewCell& cell) { cell.contentView()->addSubview(picture("ic_locationBanner")); },
        [](kit::UITableViewCell& cell) {
            // The only filler that sets text; its picture must stay out of the dump, which the
            // last check on the image line confirms.
            cell.textLabel()->setText("چای");
            cell.contentView()->addSubview(picture("ic_tea"));
        },
    });
    delegate->navigation->pushViewController(rows, false);
    kit::RunLoop::main().pump();
    kit::UIApplication::shared().keyWindow()->layoutIfNeeded();

    const auto lines = dumpLines();
    // Content is indented by two spaces under its row, and the page's text by four, with one line
    // for the heading and one for the paragraph. The pin has no title, so it shows as an empty
    // pair of quotes rather than being left out.
    const Lines expected{
        "Row [1] 0.0",
        "  Map center 35.7219,51.3347 span 0.025,0.025 pins \"\" touch off",
        "Row [2] 0.1",
        "  Web",
        "    \"هدیه‌ای که به یاد بماند\"",
        "    \"نوروز فرصت خوبی است.\"",
        "Row [3] 0.2",
        "  Image \"ic_locationBanner\"",
        "Row [4] 0.3 \"چای\"",
    };
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "  Image \"ic_tea\""), lines.end());
    EXPECT_EQ(session.executeLine("expect text \"هدیه‌ای که به یاد بماند\"").outcome,
              kit::HostSession::Outcome::ok);
}

// A search bar that shows no placeholder is known by its outlet: its field is numbered and named, and
// `focus` and `tap` reach it by either.
TEST_F(HostScreenTest, Dump_FieldWithoutPlaceholder_IsNumberedAndNamed_AndFocusOrTapReachesIt) {
    auto screen = kit::HostScreen::topController(kit::UIApplication::shared().keyWindow());
    auto bar = kit::make<kit::UISearchBar>(CGRect{0, 300, 375, 44});
    bar->setAccessibilityIdentifier(std::string("searchController"));
    screen->view()->addSubview(bar);
    // Each case starts with the keyboard elsewhere.
    auto other = kit::make<kit::UITextField>(CGRect{0, 350, 375, 30});
    other->setPlaceholder(std::string("دیگر"));
    screen->view()->addSubview(other);
    kit::UIApplication::shared().keyWindow()->layoutIfNeeded();

    auto lines = dumpLines();
    // The field is indented because it is a part of the search bar, and it takes the bar's
    // identifier as its name.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Field [3] \"\" name \"searchController\""),
              lines.end())
        << ::testing::PrintToString(lines);
    struct Case {
        const char* focus;
        const char* typed;
    };
    // Covers both commands with both ways to address the field: `focus` and `tap`, each by name
    // and by number.
    for (const auto& c : {Case{"focus searchController", "چای"}, Case{"focus 3", "قهوه"},
                          Case{"tap 3", "دمنوش"}, Case{"tap searchController", "نبات"}}) {
        ASSERT_EQ(session.executeLine("focus دیگر").outcome, kit::HostSession::Outcome::ok);
        ASSERT_EQ(session.executeLine(c.focus).outcome, kit::HostSession::Outcome::ok) << c.focus;
        ASSERT_EQ(session.executeLine(std::string("type ") + c.typed).outcome, kit::HostSession::Outcome::ok)
            << c.focus;
        // Each round types a different word and expects exactly that word, so typing must replace
        // the text of the round before rather than add to it.
        EXPECT_EQ(bar->text(), c.typed) << c.focus;
    }
    lines = dumpLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Field [3] \"نبات\" name \"searchController\""),
              lines.end())
        << "the number and name stay once it holds text";
    // Number 1 is a button on the home tab. The number exists, so the message has to say that it
    // is the wrong kind of control.
    const auto notAField = session.executeLine("focus 1");
    EXPECT_EQ(notAField.outcome, kit::HostSession::Outcome::error);
    EXPECT_NE(notAField.message.find("not a field"), std::string::npos) << notAField.message;
}

TEST_F(HostScreenTest, Dump_PickerAndShareSheets_KeepTheTitleBelowAndListTheirContent) {
    kit::PickerSheet::Request request;
    request.title = "pa_color";
    request.rows = {"-- انتخاب کنید --", "قرمز"};
    request.done = {"انتخاب این گزینه", kit::UIBarButtonItemStyle::done};
    request.cancel = {"لغو", kit::UIBarButtonItemStyle::done};
    auto sheet = kit::PickerSheet::show(std::move(request));
    kit::RunLoop::main().pump();
    // The picker's rows are counted from 0 with a word of their own, and the first one is selected
    // although the test chose none. The home tab below keeps its title, its button numbers and its
    // tabs.
    EXPECT_EQ(dumpLines(), (Lines{
                               "screen: PickerSheet",
                               "title: خانه",
                               "Label \"سلام\"",
                               "Image \"logo\"",
                               "Button [1] \"بعدی\"",
                               "Button [2] \"بعداً\"",
                               "tab 0 \"خانه\" selected",
                               "tab 1 \"سبد\" badge \"2\"",
                               "picker \"pa_color\" done \"انتخاب این گزینه\" cancel \"لغو\"",
                               "pick 0 \"-- انتخاب کنید --\" selected",
                               "pick 1 \"قرمز\"",
                           }));
    sheet->cancel();
    // Lets the cancelled picker go before the next sheet is presented from whatever controller is
    // then on top.
    kit::RunLoop::main().pump();

    auto share = kit::make<kit::UIActivityViewController>(
        std::vector<std::string>{"چای", "https://s.example/1"}, std::vector<std::string>{});
    kit::HostScreen::topController(kit::UIApplication::shared().keyWindow())->present(share, true);
    kit::RunLoop::main().pump();
    const auto lines = dumpLines();
    EXPECT_EQ(lines[0], "screen: UIActivityViewController");
    EXPECT_EQ(lines[1], "title: خانه");
    // Guards the access to the last two lines below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 2], "share \"چای\" \"https://s.example/1\"");
    // The sheet's cancel button is numbered 3, after the two buttons of the home tab under it.
    EXPECT_EQ(lines.back(), "  Button [3] \"Cancel\"");
    // Its cancel closes it, by number and by `back`, as a finger on the sheet's close would.
    EXPECT_EQ(session.executeLine("tap 3").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(dumpLines()[0], "screen: HomeScreen");
    // The first sheet was closed by number, so a second one is needed to try `back`.
    kit::HostScreen::topController(kit::UIApplication::shared().keyWindow())
        ->present(kit::make<kit::UIActivityViewController>(std::vector<std::string>{"چای"},
                                                           std::vector<std::string>{}),
                  true);
    kit::RunLoop::main().pump();
    EXPECT_EQ(session.executeLine("back").outcome, kit::HostSession::Outcome::ok);
    EXPECT_EQ(dumpLines()[0], "screen: HomeScreen");
}

}  // namespace
}  // namespace hosttest
