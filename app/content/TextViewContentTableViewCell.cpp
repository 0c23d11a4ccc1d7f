/*
 * Shows one HTML text in a table row whose height follows the loaded page. The nib functions make
 * the cell and connect its outlets, and awakeFromNib makes the cell the web view's delegate.
 * FillItemWithContent collapses the web view and starts the load; webViewDidFinishLoad stores the
 * measured height and has the table look at the row again. The constant of the height constraint
 * is the state that joins the two sides, as systemLayoutSizeFitting answers from it.
 */
#include "content/TextViewContentTableViewCell.h"

#include "content/PostHTML.h"
#include "home/RowBinder.h"
#include "strips/StripOutlets.h"
#include "ui/UIViewOverlays.h"
#include "ui/UIWebViewExt.h"
#include "uikit/UINib.h"

namespace app {

namespace {

constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kMargin = 8;

using StripOutlets::find;
using StripOutlets::named;

kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto cell = kit::make<TextViewContentTableViewCell>(kit::Coder{});
    // Two margins around a web view of height zero: 16 points until a page is measured.
    cell->setFrame({0, 0, kWidth, 2 * kMargin});
    const auto& content = cell->contentView();
    content->setFrame(cell->bounds());
    auto web = named<kit::UIWebView>("txt_content", {kMargin, kMargin, kWidth - 2 * kMargin, 0});
    content->addSubview(web);
    auto height =
        kit::NSLayoutConstraint::constraint(web, kit::NSLayoutAttribute::height, kit::NSLayoutRelation::equal,
                                            nullptr, kit::NSLayoutAttribute::notAnAttribute, 1, 0);
    height->setIdentifier("txt_content_height");
    height->setActive(true);
    // The constraint is no view and cannot be found by name in the tree, so it travels as the
    // second object. connectNib picks both by position, which makes this order fixed.
    return {cell, height};
}

void connectNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell =
        objects.empty() ? nullptr : std::dynamic_pointer_cast<TextViewContentTableViewCell>(objects[0]);
    if (!cell) return;
    cell->txt_content = find<kit::UIWebView>(cell, "txt_content");
    // A list with the cell alone is accepted; the height outlet then stays empty, and the code
    // that uses it checks for that.
    if (objects.size() > 1)
        cell->txt_content_height = std::dynamic_pointer_cast<kit::NSLayoutConstraint>(objects[1]);
}

}  // namespace

TextViewContentTableViewCell::TextViewContentTableViewCell(kit::UITableViewCellStyle style,
                                                           std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
TextViewContentTableViewCell::TextViewContentTableViewCell(const kit::Coder& coder)
    : kit::UITableViewCell(coder) {}

void TextViewContentTableViewCell::registerNib() {
    if (!kit::UINib::exists(kIdentifier)) kit::UINib::registerNib(kIdentifier, {buildNib, connectNib});
}

std::string TextViewContentTableViewCell::pageFor(const std::string& content) {
    return PostHTML::post(content);
}

void TextViewContentTableViewCell::awakeFromNib() {
    kit::UITableViewCell::awakeFromNib();
    // The outlet has to be connected before this runs. Without a web view no delegate is set, and
    // the cell would not learn that a load has ended.
    auto web = txt_content.lock();
    if (!web) return;
    web->setDelegate(std::weak_ptr<kit::UIWebViewDelegate>(sharedAs<TextViewContentTableViewCell>()));
    // The web view is given the page's full height, so scrolling is left to the table around it.
    web->scrollView()->setScrollEnabled(false);
}

void TextViewContentTableViewCell::FillItemWithContent(const std::string& content,
                                                       const std::shared_ptr<kit::UITableView>& tableview,
                                                       const kit::IndexPath&) {
    auto web = txt_content.lock();
    // Leaving before content_ is set keeps shows() from claiming a text that was never loaded.
    if (!web) return;
    UIViewExt::showActivityIndicatory(web);
    tbl_table = tableview;
    // A reused cell still has the height of its former text, so it is collapsed before the new
    // load starts.
    if (auto height = txt_content_height.lock()) height->setConstant(0);
    // Recorded at the start of the load, so shows() is true for a text still on its way and the
    // row need not be filled twice.
    content_ = content;
    web->loadHTMLString(pageFor(content), std::nullopt);
}

void TextViewContentTableViewCell::webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) {
    if (!webView) return;
    const auto fitted = UIWebViewExt::fitToContent(*webView).height;
    // Set before the table is asked to measure again, because systemLayoutSizeFitting reads this
    // constant.
    if (auto height = txt_content_height.lock()) height->setConstant(fitted);
    UIViewExt::deleteActivityIndicatory(webView);
    loaded = true;
    if (auto table = tbl_table.lock()) RowBinder::remeasureIfChanged(*table, *this);
}

// The wrapper document and web sub-loads stay in place; any other scheme the shop's HTML names is refused.
bool TextViewContentTableViewCell::webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>&,
                                                              const kit::URLRequest& request,
                                                              kit::UIWebViewNavigationType navigationType) {
    return UIWebViewExt::loadsInPlace(request, navigationType);
}

kit::CGSize TextViewContentTableViewCell::systemLayoutSizeFitting(const kit::CGSize& targetSize) const {
    auto height = txt_content_height.lock();
    const kit::CGFloat content = height ? height->constant() : 0;
    // A page of 120 gives a row of 136. A height of zero gives zero and not 16, so a row still
    // loading leaves no gap.
    return {targetSize.width, content > 0 ? content + 2 * kMargin : 0};
}

}  // namespace app
