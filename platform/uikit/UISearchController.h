#pragma once

#include <memory>
#include <string>

#include "uikit/UISearchBar.h"
#include "uikit/UIViewController.h"

namespace kit {

class UISearchController;

// Told whenever the search text or the active state changes.
class UISearchResultsUpdating {
  public:
    virtual ~UISearchResultsUpdating() = default;
    virtual void updateSearchResults(const std::shared_ptr<UISearchController>& searchController) = 0;
};

// A screen that owns a search bar and shows an optional results screen while it is active. It is the bar's
// delegate: typing, beginning an edit and cancel all reach the updater.
class UISearchController : public UIViewController, public UISearchBarDelegate {
  public:
    // `results` may be empty: the results then show in the presenting screen.
    explicit UISearchController(std::shared_ptr<UIViewController> results = nullptr);

    const std::shared_ptr<UISearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<UIViewController>& searchResultsController() const { return results_; }

    std::shared_ptr<UISearchResultsUpdating> searchResultsUpdater() const { return updater_.lock(); }
    void setSearchResultsUpdater(std::weak_ptr<UISearchResultsUpdating> updater) {
        updater_ = std::move(updater);
    }

    bool isActive() const { return active_; }
    // Turning it on or off tells the updater; turning it off also ends editing in the bar.
    void setActive(bool active);

    bool hidesNavigationBarDuringPresentation() const { return hidesNavigationBar_; }
    void setHidesNavigationBarDuringPresentation(bool hides) { hidesNavigationBar_ = hides; }
    bool dimsBackgroundDuringPresentation() const { return dimsBackground_; }
    void setDimsBackgroundDuringPresentation(bool dims) { dimsBackground_ = dims; }

    void searchBarTextDidBeginEditing(const std::shared_ptr<UISearchBar>& searchBar) override;
    void searchBarTextDidChange(const std::shared_ptr<UISearchBar>& searchBar,
                                const std::string& text) override;
    void searchBarCancelButtonClicked(const std::shared_ptr<UISearchBar>& searchBar) override;

  protected:
    void postInit() override;

  private:
    void notifyUpdater();

    std::shared_ptr<UIViewController> results_;
    std::shared_ptr<UISearchBar> searchBar_;
    std::weak_ptr<UISearchResultsUpdating> updater_;
    bool active_ = false;
    bool hidesNavigationBar_ = true;
    bool dimsBackground_ = true;
};

}  // namespace kit
