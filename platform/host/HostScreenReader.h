#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostScreen.h"

namespace kit {

class AlertSheetController;
class ImageSlideshow;
class MKMapView;
class UIAlertController;
class UIBarButtonItem;
class UINavigationBar;
class UINavigationController;
class UIPickerView;
class UITextField;
class UIWebView;

// Reads the window into a HostScreen: its views in tree order, then the bar, tabs, alert and sheets.
class HostScreen::Reader {
  public:
    Reader(HostScreen& screen, const std::shared_ptr<UIWindow>& window) : screen_(screen), window_(window) {}

    void read();

  private:
    std::string quoted(const std::string& text);
    void add(const std::string& line, int depth);
    std::string buttonLine(const std::shared_ptr<UIView>& view, std::string name);
    std::string number(Control control);
    void collectStackBars(const std::shared_ptr<UIViewController>& controller);

    // The title over the top screen: an alert, picker or share sheet shows over the screen it was raised on.
    void readTitle(std::shared_ptr<UIViewController> base);

    // Kind and text of a view the dump names, or none for plain containers.
    std::optional<std::string> lineFor(const std::shared_ptr<UIView>& view);

    // What a field shows: its text, its placeholder marked as such, or a mask over a secret.
    std::string fieldText(const UITextField& field);

    // The links a tap can follow, then the page as a reader sees it, a line of the dump for each of its
    // lines; a page loaded from an address shows that address.
    void addWeb(const UIWebView& web, int depth);

    // The page on screen and its address without the origin, so a shop on another port dumps the same.
    std::string slideshowLine(const std::shared_ptr<ImageSlideshow>& slideshow);

    // Rows show every text their cell holds, on one line.
    std::string rowLine(const std::shared_ptr<UIView>& cell, Control control, const std::string& kind);

    // The buttons of a row, each by its name, under the row: a finger reaches them apart from the row.
    void addRowControls(const std::shared_ptr<UIView>& cell, int depth);
    // Under a row: its buttons, slideshows, open wheel, maps and web pages as they show outside a table;
    // a row that shows nothing else lists its pictures.
    void addRowContents(const std::shared_ptr<UIView>& cell, int depth);
    std::optional<std::string> cellLine(const std::shared_ptr<UIView>& view);
    bool skipped(const std::shared_ptr<UIView>& view);
    void walk(const std::shared_ptr<UIView>& view, int depth);
    void addWheelRows(const UIPickerView& wheel, int depth);
    std::string mapLine(const MKMapView& map);

    // A picker sheet lists its rows with the one on the wheel marked; a share sheet what it shares.
    void readSheets(const std::shared_ptr<UIViewController>& top);

    // The navigation bar's items and title view, which a finger reaches as it does the screen's own
    // buttons. Not over an alert or sheet, which take every touch; the back button is `back`'s.
    void readBar();

    // A bar's items and title view under a "bar" line; nothing when it shows none.
    void addBar(const UINavigationBar& bar, const std::string& title, int depth);
    void addBarItem(const UINavigationBar& bar, const std::shared_ptr<UIBarButtonItem>& item, int depth);
    void readTabs();
    void readAlert();

    HostScreen& screen_;
    std::shared_ptr<UIWindow> window_;
    std::shared_ptr<UIAlertController> alert_;
    std::shared_ptr<AlertSheetController> sheet_;
    std::shared_ptr<UIView> banner_;
    std::shared_ptr<UIViewController> top_;
    std::shared_ptr<UINavigationController> navigation_;
    // The bars of every navigation controller: the top one is read by readBar, the others are covered.
    std::vector<std::shared_ptr<UIView>> stackBars_;
};

}  // namespace kit
