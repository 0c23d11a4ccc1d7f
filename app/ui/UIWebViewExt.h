#pragma once

#include <memory>

#include "uikit/UINavigationController.h"
#include "uikit/UIWebView.h"

// What the app's embedded web views share: which loads stay in place, where a tapped link goes, and how a
// loaded page is measured.
namespace app::UIWebViewExt {

// The wrapper document (loaded from a string, so about:blank) and web addresses; no other scheme.
bool loadsInPlace(const kit::URL& url);

// As loadsInPlace, and a clicked link that may not load is recorded as a refused address, so the person who
// tapped it learns why nothing opened.
bool loadsInPlace(const kit::URLRequest& request, kit::UIWebViewNavigationType navigationType);

// The answer to a web view asking to load: a clicked link never loads in place, and opens in the in-app
// browser on `navigation` when it is a web address (any other is refused and recorded so); every other load
// stays in place when loadsInPlace.
bool shouldStartLoad(const std::shared_ptr<kit::UINavigationController>& navigation,
                     const kit::URLRequest& request, kit::UIWebViewNavigationType navigationType);

// Shrinks the frame to height 1 so the page's own height is measured, then gives the frame the size that
// fits a zero size (origin kept) and returns it.
kit::CGSize fitToContent(kit::UIWebView& webView);

}  // namespace app::UIWebViewExt
