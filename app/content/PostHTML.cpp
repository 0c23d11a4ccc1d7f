/*
 * Builds whole HTML documents by putting a fragment between a fixed head and a shared tail. The
 * post and page forms differ only in the head they pass to wrapped. Both heads end with the body
 * and one container div still open, and the tail closes exactly those, so a change to the nesting
 * in one head has to be made in the other and in the tail.
 */
#include "content/PostHTML.h"

namespace app::PostHTML {

namespace {

constexpr std::string_view kPostHead =
    "<!doctype html><html><head><style>*{} img{height: auto;width:100%;text-align:center;} body "
    "{margin:8px;padding:0;word-wrap: break-word;    word-spacing: normal;    word-break: break-word;    "
    "text-align: justify;font-family:\"IRANSans\" !important;direction:rtl;text-align:justify "
    "!important;}</style></head><body><div id='iosContainer' style='text-align:justify !important;'>";
constexpr std::string_view kPageHead =
    "<!doctype html><html><head><meta name='viewport' content='width=device-width, initial-scale=1, "
    "minimum-scale=1, maximum-scale=1, user-scalable=0' /><style>*{}img {     height: "
    "auto;text-align:center;} body {margin:8px;padding:0;word-wrap: break-word;    word-spacing: normal;    "
    "word-break: break-word;    text-align: justify;font-family:\"IRANSans\" !important;direction:rtl;"
    "text-align:justify !important;}</style></head><body><div id='iosContainer' style='text-align:justify "
    "!important;'>";
constexpr std::string_view kTail = "</div> </body></html>";

std::string wrapped(std::string_view head, std::string_view inner) {
    std::string html;
    // The final length is known here, so the three appends need no further allocation.
    html.reserve(head.size() + inner.size() + kTail.size());
    html += head;
    html += inner;
    html += kTail;
    return html;
}

}  // namespace

// The view points at a constant that lives as long as the program, so callers may keep it.
std::string_view postHead() {
    return kPostHead;
}

std::string_view pageHead() {
    return kPageHead;
}

std::string_view tail() {
    return kTail;
}

std::string post(std::string_view content) {
    return wrapped(kPostHead, content);
}

std::string page(std::string_view body) {
    return wrapped(kPageHead, body);
}

}  // namespace app::PostHTML
