/*
 * Turns a window into a numbered text dump and answers questions about the texts in it.
 * Reader::read fixes the order: two header lines, a depth-first walk of the visible layers, then
 * bar, tabs, alert, sheets and banner. Its methods append to three shared lists: lines_ for the
 * output, controls_ for what can be worked by number, and texts_ for the raw strings that
 * showsText and storedText search later. Numbers come from the order of appending, so moving a
 * step renumbers what follows. Overlays and stack bars must be known before the walk, which leaves
 * them to their own readers.
 */
#include "host/HostScreen.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "foundation/Text.h"
#include "host/ControlName.h"
#include "host/HostList.h"
#include "host/HostScreenReader.h"
#include "host/VisualText.h"
#include "net/URL.h"
#include "services/AlertSheetController.h"
#include "services/BannerMessenger.h"
#include "services/ImageSlideshow.h"
#include "services/MKMapView.h"
#include "services/PickerSheet.h"
#include "services/ScrollableSegmentedControl.h"
#include "services/StarRatingView.h"
#include "services/UIActivityViewController.h"
#include "uikit/DescribeText.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIPickerView.h"
#include "uikit/UISearchBar.h"
#include "uikit/UISegmentedControl.h"
#include "uikit/UITabBar.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITabBarItem.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"
#include "uikit/UIWebView.h"
#include "uikit/UIWindow.h"
#include "uikit/ViewTreeText.h"

namespace kit {

namespace {

// Coordinates as the dump writes them: shortest form, no exponent for map-sized values.
// A web address as its path and query, so a shop on another port dumps the same; any other as it stands.
std::string withoutOrigin(const URL& url) {
    if (!url.isWeb()) return url.absoluteString;
    return url.path + (url.query ? "?" + *url.query : "");
}

// An address that does not parse is shown unchanged rather than dropped.
std::string addressText(const std::string& address) {
    auto url = URL::parse(address);
    return url ? withoutOrigin(*url) : address;
}

// A secret never reaches the terminal, not even its length.
constexpr const char* kMasked = "\u2022\u2022\u2022";

template <class T>
std::shared_ptr<T> enclosing(const std::shared_ptr<UIView>& view) {
    // Starts at the parent, so a view is never its own answer, and the nearest match wins: a cell
    // of a table nested in another table gets the inner one.
    for (auto up = view->superview(); up; up = up->superview()) {
        if (auto found = std::dynamic_pointer_cast<T>(up)) return found;
    }
    return nullptr;
}

HostScreen::Control viewControl(const std::shared_ptr<UIView>& view, std::string name) {
    return {view, nullptr, nullptr, {}, std::nullopt, std::move(name), {}};
}

// Views of one kind inside a row that are on screen, in tree order.
template <class T>
std::vector<std::shared_ptr<UIView>> shownInside(const std::shared_ptr<UIView>& cell) {
    return ViewTreeText::findAll(
        cell, [](const UIView& v) { return dynamic_cast<const T*>(&v) && ViewTreeText::isShown(v); });
}

// A disabled recognizer does not count, and neither does a gesture other than a tap.
bool hasOwnTap(const UIView& view) {
    for (const auto& recognizer : view.gestureRecognizers().value_or(UIView::GestureRecognizers{})) {
        if (std::dynamic_pointer_cast<UITapGestureRecognizer>(recognizer) && recognizer->isEnabled())
            return true;
    }
    return false;
}

// A control inside a row that a finger can work: one that sends something when touched. Text inputs are
// reached with `focus`.
bool isRowControl(const UIView& view) {
    // Being a UIControl is not enough: it must be shown, accept touches, and have either a target
    // or an enabled tap recognizer. rowLine and addRowControls both rely on this test, one to
    // leave a control's text out of the row's line and the other to list the control below it.
    // They must keep using the same test, or a text would appear twice or not at all.
    auto* control = dynamic_cast<const UIControl*>(&view);
    if (!control || dynamic_cast<const UITextField*>(&view)) return false;
    if (!ViewTreeText::isShown(view) || view.touchRefusal()) return false;
    return !control->allTargets().empty() || hasOwnTap(view);
}

}  // namespace

void HostScreen::Reader::read() {
    auto top = topController(window_);
    top_ = top;
    screen_.lines_.push_back("screen: " + (top ? top->className() : std::string("none")));
    // Sets navigation_ as well as writing the title line; readBar later depends on it.
    readTitle(top);
    // Starts from the root, not from the top screen, because bars of covered screens may still
    // stand in the layers walked below.
    collectStackBars(window_ ? window_->rootViewController() : nullptr);
    // These three are set before the walk because skipped compares views with them. Set later, an
    // alert or banner would be printed once as plain views and again by its own reader.
    alert_ = std::dynamic_pointer_cast<UIAlertController>(top);
    sheet_ = std::dynamic_pointer_cast<AlertSheetController>(top);
    banner_ = BannerMessenger::shared().currentView();
    for (const auto& layer : ViewTreeText::visibleLayers(window_)) walk(layer, 0);
    readBar();
    readTabs();
    readAlert();
    readSheets(top);
    if (const auto& banner = BannerMessenger::shared().current(); banner && banner_)
        add("banner " + quoted(banner->title), 0);
}

// Records the raw text before formatting it, which is what makes it findable by showsText and
// storedText. Strings that should be printed but not searched, such as masks, picture names and
// addresses, go straight to describeText instead.
std::string HostScreen::Reader::quoted(const std::string& text) {
    screen_.texts_.push_back(text);
    return describeText(text);
}

void HostScreen::Reader::add(const std::string& line, int depth) {
    screen_.lines_.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + line);
}

std::string HostScreen::Reader::buttonLine(const std::shared_ptr<UIView>& view, std::string name) {
    std::string line = "Button " + number(viewControl(view, name));
    return line + " " + quoted(name);
}

// Appends first and then takes the size, so the first control is [1] and number n sits at index n
// - 1 of controls_.
std::string HostScreen::Reader::number(Control control) {
    screen_.controls_.push_back(std::move(control));
    return "[" + std::to_string(screen_.controls_.size()) + "]";
}

std::optional<std::string> HostScreen::Reader::lineFor(const std::shared_ptr<UIView>& view) {
    if (auto field = std::dynamic_pointer_cast<UITextField>(view)) {
        // Numbered and named like any control, so a field that shows nothing can still be reached.
        std::string name = ControlName::of(*field);
        std::string line = "Field " + number(viewControl(view, name)) + " " + fieldText(*field);
        // The name is left out when the placeholder already shows it. An empty field with
        // placeholder and name "City" prints just the placeholder; once "Rome" is typed the
        // placeholder is gone, so the line becomes `Field [1] "Rome" name "City"`. The name goes
        // through describeText, so it does not count as text on the screen.
        const bool nameShown = field->text().empty() && field->placeholder() == name;
        if (!name.empty() && !nameShown) line += " name " + describeText(name);
        return line;
    }
    if (std::dynamic_pointer_cast<UIButton>(view)) return buttonLine(view, ControlName::of(*view));
    if (std::dynamic_pointer_cast<UILabel>(view) || std::dynamic_pointer_cast<UITextView>(view) ||
        std::dynamic_pointer_cast<UISearchBar>(view)) {
        auto text = ViewTreeText::textOf(*view);
        if (!text) return std::nullopt;  // a button's own title label
        std::string kind = std::dynamic_pointer_cast<UILabel>(view) ? "Label" : "Text";
        return kind + " " + quoted(*text);
    }
    if (auto image = std::dynamic_pointer_cast<UIImageView>(view)) {
        std::string shown;
        if (const auto& picture = image->image()) {
            const auto& descriptor = picture->descriptor();
            // Takes the first that is not empty: the picture's name, then its address, then its
            // glyph, which may itself be empty. A view without a picture still gets a line, with
            // an empty text.
            shown = !descriptor.name.empty()  ? descriptor.name
                    : !descriptor.url.empty() ? addressText(descriptor.url)
                                              : descriptor.glyph;
        }
        return "Image " + describeText(shown);
    }
    return std::nullopt;
}

std::string HostScreen::Reader::fieldText(const UITextField& field) {
    // The mask has a fixed length and bypasses quoted, so neither the secret nor the mask enters
    // texts_. An empty secure field falls through and shows its placeholder like any other.
    if (field.isSecureTextEntry() && !field.text().empty()) return describeText(kMasked);
    if (field.text().empty() && field.placeholder()) return "placeholder " + quoted(*field.placeholder());
    return quoted(field.text());
}

// A page given as HTML is printed as its text, one line of the dump for each line that is not
// empty. Without HTML there is no text to print, so the address of the request, if there is one,
// stands for the page.
void HostScreen::Reader::addWeb(const UIWebView& web, int depth) {
    std::string line = "Web";
    if (!web.html()) {
        if (const auto& request = web.request()) line += " " + describeText(withoutOrigin(request->url));
    }
    for (const auto& link : web.links()) line += " link " + quoted(link.text);
    add(line, depth);
    if (!web.html()) return;
    const std::string page = web.pageText();
    // The page is recorded once and whole; the lines below use describeText so that its parts are
    // not recorded again.
    screen_.texts_.push_back(page);
    // For "a\n\nb", of size 4, start runs 0, 2, 3: "a" is added, the empty line at 2 is passed
    // over, and "b" ends at the size because find's npos is capped to it. Start then becomes 5 and
    // the loop ends.
    for (std::size_t start = 0; start <= page.size();) {
        auto end = std::min(page.find('\n', start), page.size());
        if (end > start) add(describeText(page.substr(start, end - start)), depth + 1);
        start = end + 1;
    }
}

std::string HostScreen::Reader::slideshowLine(const std::shared_ptr<ImageSlideshow>& slideshow) {
    const int pages = slideshow->pageCount();
    const std::string address = addressText(slideshow->currentAddress());
    // currentPage counts from 0 and is printed from 1: page 0 of 3 reads "1/3". A slideshow
    // without pages reads "0/0", not "1/0".
    return "Slideshow " + number(viewControl(slideshow, {})) + " page " +
           std::to_string(pages ? slideshow->currentPage() + 1 : 0) + "/" + std::to_string(pages) + " " +
           describeText(address);
}

std::string HostScreen::Reader::rowLine(const std::shared_ptr<UIView>& cell, Control control,
                                        const std::string& kind) {
    const auto& path = control.indexPath;
    // number gets a copy of the control, since path refers into this one and is still being read.
    std::string line =
        kind + " " + number(control) + " " + std::to_string(path.section) + "." + std::to_string(path.row);
    const auto controls = ViewTreeText::findAll(cell, [](const UIView& v) { return isRowControl(v); });
    const auto insideControl = [&controls](const UIView& v) {
        return std::any_of(controls.begin(), controls.end(),
                           [&v](const auto& control) { return v.isDescendant(*control); });
    };
    for (const auto& shown : ViewTreeText::findAll(cell, [](const UIView& v) {
             return ViewTreeText::isShown(v) && ViewTreeText::textOf(v).has_value();
         })) {
        // Text under a row's control belongs to that control's own line, which addRowControls
        // writes below the row.
        if (insideControl(*shown)) continue;
        // A form row's entry is shown as a field outside a row is.
        if (auto field = std::dynamic_pointer_cast<UITextField>(shown)) {
            // Going through fieldText also keeps a secure entry masked within a row.
            line += " " + fieldText(*field);
            continue;
        }
        line += " " + quoted(*ViewTreeText::textOf(*shown));
    }
    return line;
}

void HostScreen::Reader::addRowControls(const std::shared_ptr<UIView>& cell, int depth) {
    for (const auto& control : ViewTreeText::findAll(cell, [](const UIView& v) { return isRowControl(v); }))
        add(buttonLine(control, ControlName::of(*control)), depth);
}

void HostScreen::Reader::addRowContents(const std::shared_ptr<UIView>& cell, int depth) {
    // The count of lines tells at the end whether anything was added; the pictures are a last
    // resort for a row that got no lines here and has no text of its own.
    const std::size_t before = screen_.lines_.size();
    addRowControls(cell, depth);
    // A row's slideshow shows its page, and can be tapped apart from the row.
    for (const auto& shown : shownInside<ImageSlideshow>(cell))
        add(slideshowLine(std::static_pointer_cast<ImageSlideshow>(shown)), depth);
    // A form's open inline picker lists its wheel's rows, as a picker sheet does, for `pick`.
    for (const auto& shown : shownInside<UIPickerView>(cell))
        addWheelRows(*std::static_pointer_cast<UIPickerView>(shown), depth);
    for (const auto& shown : shownInside<MKMapView>(cell))
        add(mapLine(*std::static_pointer_cast<MKMapView>(shown)), depth);
    for (const auto& shown : shownInside<UIWebView>(cell))
        addWeb(*std::static_pointer_cast<UIWebView>(shown), depth);
    if (screen_.lines_.size() != before) return;
    // A row with nothing else to tell it by, such as a banner, names the pictures it shows.
    const bool showsText = !ViewTreeText::findAll(cell, [](const UIView& v) {
                                auto text = ViewTreeText::textOf(v);
                                return ViewTreeText::isShown(v) && text && !text->empty();
                            }).empty();
    if (showsText) return;
    for (const auto& shown : shownInside<UIImageView>(cell))
        if (auto line = lineFor(shown)) add(*line, depth);
}

// Gives the line for a table row or collection item, and none for other views. A cell with no
// enclosing list, or one its list has no index path for, also gives none, and walk then treats it
// as an ordinary view.
std::optional<std::string> HostScreen::Reader::cellLine(const std::shared_ptr<UIView>& view) {
    if (auto cell = std::dynamic_pointer_cast<UITableViewCell>(view)) {
        auto table = enclosing<UITableView>(view);
        auto path = table ? table->indexPathForCell(cell) : std::nullopt;
        // The control identifies the row by its table and index path and leaves view empty, as the
        // item case below does with its collection.
        if (path) return rowLine(view, {nullptr, table, nullptr, *path, std::nullopt, {}, {}}, "Row");
    }
    if (auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(view)) {
        auto collection = enclosing<UICollectionView>(view);
        auto path = collection ? collection->indexPathForCell(cell) : std::nullopt;
        if (path) return rowLine(view, {nullptr, nullptr, collection, *path, std::nullopt, {}, {}}, "Item");
    }
    return std::nullopt;
}

// Tells which views the walk must pass over because another reader prints them: tabs, stack bars,
// the banner, and the view of a picker, alert or sheet on top.
bool HostScreen::Reader::skipped(const std::shared_ptr<UIView>& view) {
    if (std::dynamic_pointer_cast<UITabBar>(view)) return true;
    // The navigation controller's bar is read after the screen (readBar); a bar a screen made itself
    // is read where it stands.
    if (std::dynamic_pointer_cast<UINavigationBar>(view) &&
        std::find(stackBars_.begin(), stackBars_.end(), view) != stackBars_.end())
        return true;
    if (view == banner_) return true;
    // isViewLoaded is asked first because in UIKit merely asking for a controller's view loads it,
    // and reading the screen should not change it.
    if (auto picker = std::dynamic_pointer_cast<PickerSheet>(top_);
        picker && picker->isViewLoaded() && view == picker->view())
        return true;
    if (alert_ && alert_->isViewLoaded() && view == alert_->view()) return true;
    return sheet_ && sheet_->isViewLoaded() && view == sheet_->view();
}

// Prints a view and then what is below it. A hidden, nearly transparent or skipped view takes its
// whole subtree with it. Special kinds are tested before the general case, and each decides for
// itself whether its children are walked.
void HostScreen::Reader::walk(const std::shared_ptr<UIView>& view, int depth) {
    if (view->isHidden() || view->alpha() < 0.01 || skipped(view)) return;
    // Comes first so that a row is summed up rather than walked: what is inside it reaches the
    // dump through rowLine and addRowContents.
    if (auto line = cellLine(view)) {
        add(*line, depth);
        addRowContents(view, depth + 1);
        return;
    }
    if (auto slideshow = std::dynamic_pointer_cast<ImageSlideshow>(view)) {
        add(slideshowLine(slideshow), depth);
        return;  // its pages are the one image it names
    }
    if (auto map = std::dynamic_pointer_cast<MKMapView>(view)) {
        add(mapLine(*map), depth);
        // No tiles: its region and pins are all it shows, with the pins' callout buttons to tap.
        for (const auto& child : view->subviews())
            if (auto pin = std::dynamic_pointer_cast<MKAnnotationView>(child); pin && pin->canShowCallout())
                for (const auto& accessory :
                     {pin->leftCalloutAccessoryView(), pin->rightCalloutAccessoryView()})
                    if (accessory) walk(accessory, depth + 1);
        return;
    }
    if (auto segments = std::dynamic_pointer_cast<ScrollableSegmentedControl>(view)) {
        // A negative index means no choice and must be caught before the cast, which would turn it
        // into a huge unsigned index.
        const int chosen = segments->selectedIndex();
        add("Segments selected " + (chosen < 0
                                        ? std::string("none")
                                        : quoted(segments->items()[static_cast<std::size_t>(chosen)].title)),
            depth);
        // The line above holds just the chosen title, so the children are walked too; a
        // UISegmentedControl puts its titles on one line and needs no walk.
        for (const auto& child : view->subviews()) walk(child, depth + 1);
        return;
    }
    if (auto segments = std::dynamic_pointer_cast<UISegmentedControl>(view)) {
        std::string line = "Segments";
        for (int i = 0; i < segments->numberOfSegments(); ++i)
            line += " " + quoted(segments->titleForSegment(i).value_or(""));
        const int chosen = segments->selectedSegmentIndex();
        line += " selected " + (chosen == UISegmentedControl::noSegment
                                    ? std::string("none")
                                    : quoted(segments->titleForSegment(chosen).value_or("")));
        add(line, depth);
        return;
    }
    if (auto bar = std::dynamic_pointer_cast<UINavigationBar>(view)) {
        auto item = bar->topItem();
        // The title goes on the bar's line only when the item has no title view; addBar walks a
        // title view instead.
        addBar(*bar, item && !item->titleView() && item->title() ? " " + quoted(*item->title()) : "", depth);
        return;
    }
    if (auto rating = std::dynamic_pointer_cast<StarRatingView>(view)) {
        // One a finger can set carries a number; `rate` sets it.
        const bool settable = rating->touch() == StarTouch::enabled && !rating->touchRefusal();
        add("Rating " + (settable ? number(viewControl(view, {})) + " " : std::string()) +
                describeText(rating->ratingText()),
            depth);
        return;  // its stars only draw the value
    }
    if (auto web = std::dynamic_pointer_cast<UIWebView>(view)) {
        addWeb(*web, depth);
        for (const auto& child : view->subviews()) walk(child, depth + 1);
        return;
    }
    auto line = lineFor(view);
    if (line) add(*line, depth);
    // A view without a line of its own adds no indent, so a label inside three plain containers at
    // depth 0 is still printed at depth 0.
    int childDepth = line ? depth + 1 : depth;
    auto children = view->subviews();
    // A table shows each section's header, rows and footer from the top down, in whatever order it
    // added their views.
    if (std::dynamic_pointer_cast<UITableView>(view))
        std::stable_sort(children.begin(), children.end(),
                         [](const auto& a, const auto& b) { return a->frame().minY() < b->frame().minY(); });
    for (const auto& child : children) walk(child, childDepth);
    // Written after the children so that the count closes the list, at the depth of its rows.
    if (auto list = HostList::of(view)) {
        // Off-screen rows have no cells; say how many a scroll would bring.
        if (const int below = list->countBelow(); below > 0)
            add("\u2026 " + std::to_string(below) + (below == 1 ? " more row" : " more rows"), childDepth);
    }
}

// Reads the first component of the wheel alone, numbering its rows from 0.
void HostScreen::Reader::addWheelRows(const UIPickerView& wheel, int depth) {
    for (int i = 0; i < wheel.numberOfRows(0); ++i)
        add("pick " + std::to_string(i) + " " + quoted(wheel.title(i, 0).value_or("")) +
                (i == wheel.selectedRow(0) ? " selected" : ""),
            depth);
}

std::string HostScreen::Reader::mapLine(const MKMapView& map) {
    const auto& region = map.region();
    std::string line = "Map center " + text::degreesText(region.center.latitude) + "," +
                       text::degreesText(region.center.longitude) + " span " +
                       text::degreesText(region.span.latitudeDelta) + "," +
                       text::degreesText(region.span.longitudeDelta);
    // The word "pins" comes before the first title and commas before the others, as in `pins "A",
    // "B"`. A map without annotations does not print the word.
    for (std::size_t i = 0; i < map.annotations().size(); ++i)
        line += (i ? ", " : " pins ") + quoted(map.annotations()[i]->title());
    return line + (map.isUserInteractionEnabled() ? " touch on" : " touch off");
}

HostScreen HostScreen::read(const std::shared_ptr<UIWindow>& window) {
    HostScreen screen;
    // The reader fills the private lists of this screen, and the result is a snapshot: its text
    // does not follow later changes in the window.
    Reader(screen, window).read();
    return screen;
}

std::shared_ptr<UIViewController> HostScreen::topController(const std::shared_ptr<UIWindow>& window) {
    return ViewTreeText::visibleController(window);
}

std::string HostScreen::text() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\n";
    return out;
}

// Compares with one recorded text at a time, so words split over two labels are not found as one
// phrase.
bool HostScreen::showsText(const std::string& text) const {
    for (const auto& shown : texts_) {
        if (VisualText::holdsText(shown, text)) return true;
    }
    return false;
}

std::string HostScreen::storedText(const std::string& typed) const {
    // As typed first: a copied text could also be some other shown text typed back to front.
    for (const auto& shown : texts_) {
        if (shown == typed) return shown;
    }
    // When several shown texts match, the one recorded first wins, the screen's title being ahead
    // of the texts in its views.
    for (const auto& shown : texts_) {
        if (VisualText::sameText(shown, typed)) return shown;
    }
    return VisualText::logical(typed);
}

}  // namespace kit
