#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"

namespace kit {

class UICollectionView;
class UITableView;
class UIView;
class UIViewController;
class UIWindow;

// The screen as the terminal shows it, and the things on it a person can tap by number. The text holds no
// addresses or times, so it is stable between runs.
//
//   screen: <class of the top screen>
//   title: <navigation title>
//   <Kind> "<text>"           views in tree order, two spaces a level; controls and rows carry [n]
//   Button [n] "<name>"       a control by the name `tap NAME` takes (see ControlName); a row lists the
//                             controls inside it under itself
//   Field [n] "<text>"        a text field, numbered like a control; `name "<n>"` follows when its name
//                             (see ControlName) is not what it shows
//   Field [n] placeholder "<p>"   an empty field showing its placeholder
//   Rating [n] "<stars>"      a rating a finger can set (`rate`)
//   Slideshow [n] page <i>/<count> "<path>"   the page on screen; its address without scheme, host and port
//   Map center <lat>,<lon> span <dlat>,<dlon> pins "<title>" … touch on|off
//                             also under a row, as are a row's web page and (when it shows no text) its
//                             images
//   … <n> more rows           under a table's or collection's last visible row
//   bar                       the navigation bar's items and title view, below the screen's views
//   tab <index> "<title>" badge "<n>" selected
//   alert "<title>" "<message>"
//   action [n] "<title>"
//   share "<item>" …  Button [n] "Cancel"
//   banner "<text>"
class HostScreen {
  public:
    // Something numbered: a view to tap, a row or item, or an alert action by title.
    struct Control {
        std::shared_ptr<UIView> view;
        std::shared_ptr<UITableView> table;
        std::shared_ptr<UICollectionView> collection;
        IndexPath indexPath;
        std::optional<std::string> alertAction;
        // What `tap NAME` matches; empty for rows and items.
        std::string name;
        // For a control drawn without a view (a sheet's cancel): what a tap does.
        std::function<void()> press;
    };

    static HostScreen read(const std::shared_ptr<UIWindow>& window);

    // The top screen: the presented one when there is one, else the selected tab's navigation top, else
    // the window's root.
    static std::shared_ptr<UIViewController> topController(const std::shared_ptr<UIWindow>& window);

    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const;
    // Numbered from 1, in the order the dump shows them.
    const std::vector<Control>& controls() const { return controls_; }
    // Whether some line shows the text inside its quotes, typed or copied from the terminal.
    bool showsText(const std::string& text) const;
    // The shown text that a typed or copied one stands for (`VisualText::sameText`); where none does, the
    // text read back into logical order.
    std::string storedText(const std::string& typed) const;

  private:
    class Reader;

    std::vector<std::string> lines_;
    std::vector<Control> controls_;
    std::vector<std::string> texts_;
};

}  // namespace kit
