#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/Coder.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIWebView.h"

namespace app {

// A text row of a page-builder post: its HTML in the post wrapper, in a web view that takes no height until
// the page has loaded and then the page's own height, the table measuring its rows again.
class TextViewContentTableViewCell : public kit::UITableViewCell, public kit::UIWebViewDelegate {
  public:
    static constexpr const char* kIdentifier = "TextViewContentTableViewCell";

    TextViewContentTableViewCell(kit::UITableViewCellStyle style, std::optional<std::string> reuseIdentifier);
    explicit TextViewContentTableViewCell(const kit::Coder& coder);

    std::weak_ptr<kit::UIWebView> txt_content;
    std::weak_ptr<kit::NSLayoutConstraint> txt_content_height;
    std::weak_ptr<kit::UITableView> tbl_table;
    bool loaded = false;

    void awakeFromNib() override;
    // Starts showing one HTML text; the index path is not used.
    void FillItemWithContent(const std::string& content, const std::shared_ptr<kit::UITableView>& tableview,
                             const kit::IndexPath& indexPath);
    // Whether this cell already shows (or loads) exactly this text, so a reused cell is filled again only
    // for another row's text.
    bool shows(const std::string& content) const { return content_ && *content_ == content; }
    void webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) override;
    bool webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>& webView,
                                    const kit::URLRequest& request,
                                    kit::UIWebViewNavigationType navigationType) override;

    kit::CGSize systemLayoutSizeFitting(const kit::CGSize& targetSize) const override;

    // The page the web view loads: the post wrapper's head, the text as it stands, the tail.
    static std::string pageFor(const std::string& content);
    static void registerNib();

  private:
    std::optional<std::string> content_;
};

}  // namespace app
