/*
 * Sorts outgoing addresses into browser, dialler or refused, and records the outcome of each open
 * in the effects log. open() takes the destination from destinationFor() and the verdict from
 * canOpen(), which also weighs the dialler setting; the completion hears that verdict through the
 * main run loop. One shared instance holds the two settings, and a test reset restores them and
 * makes the instance the application's handler again.
 */
#include "services/URLOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "net/URL.h"
#include "services/Effects.h"

extern char** environ;

namespace kit {

namespace {

bool isDialable(std::string_view number) {
    if (number.empty()) return false;
    for (const char c : number) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && std::string_view("+*#,;").find(c) == std::string_view::npos) return false;
    }
    return true;
}

// "tel:" and the number, the "//" of the form the app builds allowed.
bool isDialableTel(std::string_view url) {
    constexpr std::string_view scheme = "tel:";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast. "TEL:112"
        // matches too.
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    auto number = url.substr(scheme.size());
    if (number.starts_with("//")) number.remove_prefix(2);
    return isDialable(number);
}

}  // namespace

std::shared_ptr<URLOpener> URLOpener::shared() {
    static const std::shared_ptr<URLOpener> opener = [] {
        auto made = std::make_shared<URLOpener>();
        // Runs after the application's own reset, so the handler is back in place for the next test.
        testing::registerReset("services.URLOpener", [] {
            // This calls shared() again, which works only once the static above is initialised, so
            // the hook must not run during its own registration.
            shared()->reset();
            UIApplication::shared().setURLHandler(shared());
        });
        return made;
    }();
    return opener;
}

void URLOpener::install() {
    UIApplication::shared().setURLHandler(shared());
}

void URLOpener::reset() {
    external_ = ExternalBrowser::recordOnly;
    dialler_ = DiallerPresence::present;
}

URLDestination URLOpener::destinationFor(const std::string& url) {
    // A tel: address with any other character, such as "tel:555-0100", falls through to the
    // parser, is no web address and ends as refused.
    if (isDialableTel(url)) return URLDestination::dialler;
    auto parsed = URL::parse(url);
    if (parsed && parsed->isWeb()) return URLDestination::browser;
    return URLDestination::refused;
}

std::string URLOpener::nameOf(URLDestination destination) {
    switch (destination) {
        case URLDestination::browser:
            return "browser";
        case URLDestination::dialler:
            return "dialler";
        case URLDestination::refused:
            break;
    }
    return "refused";
}

bool URLOpener::canOpen(const std::string& url) {
    switch (destinationFor(url)) {
        case URLDestination::browser:
            return true;
        case URLDestination::dialler:
            return dialler_ == DiallerPresence::present;
        case URLDestination::refused:
            break;
    }
    return false;
}

void URLOpener::open(const std::string& url, const std::map<std::string, std::string>& options,
                     std::function<void(bool opened)> completion) {
    const auto destination = destinationFor(url);
    // With the dialler absent, "tel:112" has the destination dialler but opened is false, so it is
    // logged as refused.
    const bool opened = canOpen(url);
    if (opened) {
        Effects::shared().record(EffectKind::openURL, {{"url", url}, {"destination", nameOf(destination)}});
        if (destination == URLDestination::browser && external_ == ExternalBrowser::desktop)
            launchDesktopOpener(url);
    } else {
        recordRefused(url);
    }
    // Posted for refusals as well, so a caller that passes a completion hears back either way.
    if (completion)
        RunLoop::main().post([completion = std::move(completion), opened] { completion(opened); });
}

void URLOpener::recordRefused(const std::string& url) {
    Effects::shared().record(EffectKind::openRefused,
                             {{"url", url}, {"destination", nameOf(URLDestination::refused)}});
}

// An argument vector and no shell, so nothing in the address is interpreted. The child is reaped off the main
// thread, since a browser started by it may keep it waiting.
void URLOpener::launchDesktopOpener(const std::string& url) {
    std::string program = "xdg-open";
    // These pointers borrow program and url, which must stay alive until the spawn call returns.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // A failed spawn gives a non-zero result and leaves no child to reap; the verdict open()
    // reports does not change.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

}  // namespace kit
