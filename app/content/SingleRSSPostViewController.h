#pragma once

#include <memory>

#include "core/PostModel.h"
#include "home/MainSlideShowView.h"
#include "ui/MyUIViewController.h"
#include "uikit/CAGradientLayer.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UIWebView.h"

namespace app {

// One blog post in full: title, date, author, a header picture (with the post's video) and the HTML content
// inside the post wrapper, with like and share. The post is fetched again by its id; while the page shows,
// the navigation bar is transparent over a dark gradient. Scene "SingleRSSPostViewController" of the main
// storyboard; the opener sets `post` and pushes it.
class SingleRSSPostViewController : public MyUIViewController,
                                    public kit::UIWebViewDelegate,
                                    public kit::UIScrollViewDelegate {
  public:
    SingleRSSPostViewController();
    explicit SingleRSSPostViewController(const kit::Coder& coder);

    // Set by the opener before the push; replaced by the fetched post.
    std::shared_ptr<PostModel> post;
    // Made at the first appearance and reused at every later one.
    std::shared_ptr<kit::CAGradientLayer> navigationbarGradiant;

    std::weak_ptr<kit::UIScrollView> scrollView;
    std::weak_ptr<MainSlideShowView> slideshow;
    std::weak_ptr<kit::UILabel> lbl_title;
    std::weak_ptr<kit::UILabel> lbl_date;
    std::weak_ptr<kit::UIImageView> img_calendarImage;
    std::weak_ptr<kit::UILabel> lbl_authorName;
    std::weak_ptr<kit::UIImageView> img_authorImage;
    std::weak_ptr<kit::UIWebView> lbl_desc;
    std::weak_ptr<kit::NSLayoutConstraint> con_productDescriptionHeight;
    std::weak_ptr<kit::NSLayoutConstraint> slider_topConstarint;
    std::weak_ptr<kit::NSLayoutConstraint> slider_bottomConstarint;

    void Bindpost();
    void SetProductDetails();
    void ChangeNavigationColors();
    void btn_likeWithSender(const kit::Object::Sender& sender);
    void btn_shareWithSender(const kit::Object::Sender& sender);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void willMove(const std::shared_ptr<kit::UIViewController>& parent) override;

    bool webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>& webView,
                                    const kit::URLRequest& request,
                                    kit::UIWebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) override;
    void scrollViewDidScroll(const std::shared_ptr<kit::UIScrollView>& scrollView) override;

    static void registerScene();

  protected:
    void postInit() override;

  private:
    void setHeader();
    void setContent();
    // Title, gradient and the ordinary bar back, as on leaving.
    void restoreNavigationBar();
};

}  // namespace app
