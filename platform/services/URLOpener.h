#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "uikit/UIApplication.h"

namespace kit {

// Where an address that leaves the app goes.
enum class URLDestination { refused, browser, dialler };
// Whether http(s) addresses also go to the desktop's opener (xdg-open), or are only recorded.
enum class ExternalBrowser { recordOnly, desktop };
// Whether this device has a dialler; canOpen of a dialable tel: address follows it.
enum class DiallerPresence { present, absent };

// The application's door to the browser and the dialler: http and https with a host go to the browser,
// tel: (or tel://) with only digits and "+*#,;" to the dialler, everything else is refused. Every open is
// recorded in the effects log: "openURL" with "url" and "destination", or "openURL.refused". Once
// installed it stays the application's URL handler across test resets.
class URLOpener : public UIApplicationURLHandler {
  public:
    static std::shared_ptr<URLOpener> shared();
    // Makes the shared opener the application's URL handler.
    static void install();

    static URLDestination destinationFor(const std::string& url);
    // An address the app turned down itself, such as a page's link to a scheme it may not open: recorded
    // as refused, as one the opener turns down is.
    static void recordRefused(const std::string& url);
    // "browser", "dialler", "refused".
    static std::string nameOf(URLDestination destination);

    bool canOpen(const std::string& url) override;
    // The completion gets whether the address was taken, on a later turn of the main run loop.
    void open(const std::string& url, const std::map<std::string, std::string>& options,
              std::function<void(bool opened)> completion) override;

    void setExternalBrowser(ExternalBrowser external) { external_ = external; }
    ExternalBrowser externalBrowser() const { return external_; }
    void setDiallerPresence(DiallerPresence presence) { dialler_ = presence; }
    DiallerPresence diallerPresence() const { return dialler_; }

  private:
    void reset();
    static void launchDesktopOpener(const std::string& url);

    ExternalBrowser external_ = ExternalBrowser::recordOnly;
    DiallerPresence dialler_ = DiallerPresence::present;
};

}  // namespace kit
