/*
 * Wraps the shop's HTML in fixed right-to-left pages. The tab page gets a body width worked out
 * from the view, and customTabText passes it through HTMLReader to get styled text; the
 * description page is returned as HTML for a web view to load. Pages are built by plain joining,
 * with the shop's markup inserted unchanged so that its tags take effect.
 */
#include "product/ProductHTML.h"

#include "foundation/Text.h"
#include "uikit/HTMLReader.h"

namespace app::ProductHTML {

namespace {

// Stops in the middle of a CSS rule, at "body {width:", so a bare number must follow, and kTabBody
// then starts with its "px" unit.
constexpr std::string_view kTabHead =
    "<!doctype html><html><head><meta name='viewport' content='width=device-width, initial-scale=1, "
    "minimum-scale=1, maximum-scale=1, user-scalable=0' /><style>*{}img {    max-width: 90%;    "
    "height: auto;text-align:center;} body {width:";
constexpr std::string_view kTabBody =
    "px;margin:8px;padding:0;word-wrap: break-word;    word-spacing: normal;    word-break: break-word; "
    "direction:rtl; text-align: justify;font-family:\"IRANSans\" !important;text-align:justify "
    "!important;} table{direction:rtl}</style></head><body><div id='iosContainer' "
    "style='text-align:justify !important; direction:rtl !important; float:right;font-size:x-small;'>";
constexpr std::string_view kDescriptionHead =
    "<!doctype html><html><head><style>*{}img { width: 100%;    height: auto;text-align:center;} body "
    "{margin:8px;padding:0;word-wrap: break-word;    word-spacing: normal;    word-break: break-word; "
    "direction:rtl; text-align: justify;font-family:\"IRANSans\" !important;text-align:justify "
    "!important;} table{direction:rtl}</style></head><body><div id='iosContainer' "
    "style='text-align:justify !important; direction:rtl !important; float:right;font-size:x-small;'>";
// Closes the div, body and html that both heads leave open; a tag added to a head needs its end
// here.
constexpr std::string_view kTail = "</div> </body></html>";

}  // namespace

// A view 375 wide gives 375 - 60 = 315, so the page reads "body {width:315.0px;".
std::string customTab(std::string_view desc, kit::CGFloat viewWidth) {
    std::string html(kTabHead);
    // Printed as a CGFloat prints: 315.0, 314.5.
    html += kit::text::shortestDouble(viewWidth - 60);
    html += kTabBody;
    html += desc;
    html += kTail;
    return html;
}

std::string description(std::string_view text) {
    std::string html(kDescriptionHead);
    html += text;
    html += kTail;
    return html;
}

kit::NSParagraphStyle tabParagraphStyle() {
    kit::NSParagraphStyle style;
    style.lineSpacing = 15;
    style.baseWritingDirection = kit::NSWritingDirection::rightToLeft;
    style.alignment = kit::NSTextAlignment::right;
    return style;
}

kit::NSAttributedString customTabText(std::string_view desc, kit::CGFloat viewWidth) {
    return kit::HTMLReader::read(customTab(desc, viewWidth), {.paragraphStyle = tabParagraphStyle()});
}

}  // namespace app::ProductHTML
