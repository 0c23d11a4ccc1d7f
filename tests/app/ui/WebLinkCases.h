#pragma once

#include <vector>

#include "uikit/UIWebView.h"

// What a page holding shop HTML does with each request its web view asks about: tapped web links open the
// in-app browser, and only the wrapper document and web addresses load in place.
namespace webtest {

struct LinkCase {
    const char* name;
    const char* address;
    kit::UIWebViewNavigationType type;
    bool loadsInPlace;
    bool opensBrowser;
};

inline std::vector<LinkCase> linkCases() {
    using Nav = kit::UIWebViewNavigationType;
    return {
        {"TappedWebLink", "https://shop.test/a?b=1", Nav::linkClicked, false, true},
        {"TappedUpperCaseHttps", "HTTPS://shop.test/a", Nav::linkClicked, false, true},
        {"TappedUpperCaseHttp", "HTTP://shop.test/a", Nav::linkClicked, false, true},
        {"TappedScript", "javascript:alert(1)", Nav::linkClicked, false, false},
        {"TappedMail", "mailto:info@shop.test", Nav::linkClicked, false, false},
        {"TappedPhone", "tel:123", Nav::linkClicked, false, false},
        {"TappedFile", "file:///etc/passwd", Nav::linkClicked, false, false},
        {"TappedCustomScheme", "shop://open", Nav::linkClicked, false, false},
        {"Wrapper", "about:blank", Nav::other, true, false},
        {"WebSubload", "https://cdn.test/i.png", Nav::other, true, false},
        {"FormToTheWeb", "http://shop.test/f", Nav::formSubmitted, true, false},
        {"ScriptInPlace", "javascript:void(0)", Nav::other, false, false},
        {"DataInPlace", "data:text/html,x", Nav::other, false, false},
        {"FileInPlace", "file:///etc/passwd", Nav::other, false, false},
        {"OtherAboutPage", "about:srcdoc", Nav::other, false, false},
    };
}

}  // namespace webtest
