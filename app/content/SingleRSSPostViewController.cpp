/*
 * Shows one post and borrows the navigation bar while it is on screen. viewDidLoad installs the
 * delegates and calls Bindpost, whose reply replaces post and runs SetProductDetails, which fills
 * the labels, the header and the web view. When the HTML has loaded, webViewDidFinishLoad sets the
 * web view's height constraint and the outer scroll area to fit. ChangeNavigationColors alters the
 * bar on appearance and restoreNavigationBar resets it on leaving, so the two have to be changed
 * together.
 */
#include "content/SingleRSSPostViewController.h"

#include <algorithm>

#include "content/PostHTML.h"
#include "core/FeedbackModel.h"
#include "core/GlobalVariables.h"
#include "core/StringExt.h"
#include "models/CustomerModel.h"
#include "services/IconFont.h"
#include "services/UIActivityViewController.h"
#include "ui/SliderType.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewOverlays.h"
#include "ui/UIWebViewExt.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"

namespace app {

namespace {

constexpr const char* kPlaceholder = "img_blog_placeholder";
constexpr kit::CGFloat kIconSide = 30;
// The pull past which the header opens full screen, counted from under the bar.
constexpr kit::CGFloat kBarOffset = 64;
// A strict limit: a content offset of -154 gives -154 + 64 = -90 and does nothing, while -155
// gives -91 and opens the header.
constexpr kit::CGFloat kPullToOpen = -90;

// An image with no content, not null: a null image makes the bar go back to its default look,
// which is what restoreNavigationBar relies on.
std::shared_ptr<kit::UIImage> emptyImage() {
    return kit::make<kit::UIImage>(kit::UIImageDescriptor{});
}

}  // namespace

SingleRSSPostViewController::SingleRSSPostViewController() = default;
SingleRSSPostViewController::SingleRSSPostViewController(const kit::Coder& coder)
    : MyUIViewController(coder) {}

void SingleRSSPostViewController::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_likeWithSender:", &SingleRSSPostViewController::btn_likeWithSender);
    registerAction("btn_shareWithSender:", &SingleRSSPostViewController::btn_shareWithSender);
}

void SingleRSSPostViewController::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // Id 0 counts as no post: nothing is fetched and the delegates stay unset.
    if (!post || post->id == 0) return;
    auto self = sharedAs<SingleRSSPostViewController>();
    if (auto scroll = scrollView.lock()) scroll->setDelegate(std::weak_ptr<kit::UIScrollViewDelegate>(self));
    if (auto web = lbl_desc.lock()) web->setDelegate(std::weak_ptr<kit::UIWebViewDelegate>(self));
    Bindpost();
}

void SingleRSSPostViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    // Set at each appearance because restoreNavigationBar blanks the title on leaving.
    navigationItem()->setTitle(post ? post->title : std::string());
    if (auto scroll = scrollView.lock()) {
        scroll->setBounces(true);
        scroll->setAlwaysBounceVertical(true);
        scroll->setAlwaysBounceHorizontal(false);
    }
    ChangeNavigationColors();
}

void SingleRSSPostViewController::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    restoreNavigationBar();
}

void SingleRSSPostViewController::viewDidDisappear(bool animated) {
    MyUIViewController::viewDidDisappear(animated);
    if (navigationbarGradiant) navigationbarGradiant->removeFromSuperlayer();
}

void SingleRSSPostViewController::willMove(const std::shared_ptr<kit::UIViewController>& parent) {
    MyUIViewController::willMove(parent);
    // A null parent means the controller is being taken out of its container. viewWillDisappear
    // may reset the bar as well, which is harmless because the same values are set twice.
    if (!parent) restoreNavigationBar();
}

void SingleRSSPostViewController::ChangeNavigationColors() {
    auto navigation = navigationController();
    if (!navigation) return;
    const auto& bar = navigation->navigationBar();
    bar->setBackgroundImage(emptyImage(), kit::UIBarMetricsKind::defaultMetrics);
    bar->setShadowImage(emptyImage());
    bar->setTranslucent(true);
    navigation->view()->setBackgroundColor(kit::UIColor::clear());
    // Built once, with its frame taken from the bar's size at that moment; later appearances just
    // insert it again.
    if (!navigationbarGradiant) {
        navigationbarGradiant = kit::make<kit::CAGradientLayer>();
        navigationbarGradiant->setColors(
            {UIColorExt::color(UIColorExt::my::black, "88"), kit::UIColor::clear()});
        navigationbarGradiant->setLocations(std::vector<kit::CGFloat>{0, 1});
        // Equal x values make the gradient run straight down, dark at the top and clear at the
        // bottom.
        navigationbarGradiant->setStartPoint({1, 0});
        navigationbarGradiant->setEndPoint({1, 1});
        const auto size = bar->bounds().size;
        // Starts 20 points above the bar and ends 10 below it: a 44-point bar gives a height of
        // 74, from -20 to 54.
        navigationbarGradiant->setFrame({0, -20, size.width, size.height + 30});
    }
    // Index 0 puts the gradient beneath the bar's other sublayers, so it does not cover them.
    bar->layer()->insertSublayer(navigationbarGradiant, 0);
}

void SingleRSSPostViewController::restoreNavigationBar() {
    navigationItem()->setTitle(std::string());
    if (navigationbarGradiant) navigationbarGradiant->removeFromSuperlayer();
    auto navigation = navigationController();
    if (!navigation) return;
    const auto& bar = navigation->navigationBar();
    bar->setTranslucent(false);
    bar->setBackgroundImage(nullptr, kit::UIBarMetricsKind::defaultMetrics);
    bar->setShadowImage(nullptr);
    navigation->setNavigationBarHidden(false);
}

void SingleRSSPostViewController::Bindpost() {
    if (!post) return;
    UIViewControllerExt::loadingShow(*this, 0, 0, 1);
    // The callbacks hold the controller strongly, so it lives until the request ends and either
    // outcome can dismiss the indicator.
    auto self = sharedAs<SingleRSSPostViewController>();
    FeedbackModel::shared().getRequest(
        fullURL(GlobalVariables::Addresses::RSSPosts) + "/" + std::to_string(post->id), {},
        [self](const kit::JSON& reply) {
            // Must come before SetProductDetails, which reads post. The opener's object is left
            // alone, since a new one takes its place.
            self->post = std::make_shared<PostModel>(reply["post"]);
            self->SetProductDetails();
            UIViewControllerExt::loadingDismis(*self);
        },
        [self](const std::string&) { UIViewControllerExt::loadingDismis(*self); });
}

void SingleRSSPostViewController::SetProductDetails() {
    if (!post) return;
    if (auto title = lbl_title.lock()) title->setText(post->title);
    if (auto date = lbl_date.lock()) date->setText(post->date);
    if (auto author = lbl_authorName.lock()) author->setText(post->author ? post->author->name : "");
    // The web view is grown to its content height later, so the outer scroll view does the
    // scrolling.
    if (auto web = lbl_desc.lock()) web->scrollView()->setScrollEnabled(false);
    const auto black = UIColorExt::color(UIColorExt::my::black, "FF");
    if (auto icon = img_authorImage.lock())
        icon->setImage(kit::IconFont::image(kit::IconGlyph::author, {kIconSide, kIconSide}, black));
    if (auto icon = img_calendarImage.lock())
        icon->setImage(kit::IconFont::image(kit::IconGlyph::calendar, {kIconSide, kIconSide}, black));
    setHeader();
    setContent();
}

void SingleRSSPostViewController::setHeader() {
    auto slides = slideshow.lock();
    if (!slides) return;
    // The thumbnail can be the literal text "false" as well as empty; both lead to the
    // placeholder, and the slideshow is not bound.
    if (post->thumbnail == "false" || post->thumbnail.empty()) {
        auto placeholder = kit::make<kit::UIImageView>(slides->frame());
        placeholder->setImage(kit::UIImage::named(kPlaceholder));
        placeholder->setContentMode(kit::UIViewContentMode::scaleAspectFill);
        placeholder->setClipsToBounds(true);
        slides->addSubview(placeholder);
        return;
    }
    auto banner = std::make_shared<BannerModel>();
    banner->image = post->thumbnail;
    // Cleared when the post has no video, so an address from an earlier binding cannot linger.
    if (!StringExt::isBlank(post->zephlon_video_post))
        slides->videoUrl = post->zephlon_video_post;
    else
        slides->videoUrl.reset();
    slides->Slides = std::vector<std::shared_ptr<BannerModel>>{banner};
    slides->sliderType = rawValue(SliderType::homePage);
    slides->navigationController = navigationController();
    slides->bindImages();
}

void SingleRSSPostViewController::setContent() {
    auto web = lbl_desc.lock();
    if (StringExt::isBlank(post->content)) {
        // Collapses the description. No HTML is loaded on this path, so no indicator is started
        // either.
        if (auto height = con_productDescriptionHeight.lock()) height->setConstant(0);
        return;
    }
    if (!web) return;
    // Taken down again in webViewDidFinishLoad.
    UIViewExt::showActivityIndicatory(web);
    web->loadHTMLString(PostHTML::post(post->content), std::nullopt);
}

bool SingleRSSPostViewController::webViewShouldStartLoadWith(const std::shared_ptr<kit::UIWebView>&,
                                                             const kit::URLRequest& request,
                                                             kit::UIWebViewNavigationType navigationType) {
    return UIWebViewExt::shouldStartLoad(navigationController(), request, navigationType);
}

void SingleRSSPostViewController::webViewDidFinishLoad(const std::shared_ptr<kit::UIWebView>& webView) {
    auto size = UIWebViewExt::fitToContent(*webView);
    if (auto height = con_productDescriptionHeight.lock()) height->setConstant(size.height);
    if (auto scroll = scrollView.lock()) {
        // Grows to cover the subviews: frames spanning 0 to 200 and 200 to 900 vertically give a
        // content height of 900. Starting at zero keeps the origin inside the area.
        kit::CGRect content = kit::CGRect::zero();
        for (const auto& view : scroll->subviews()) content = content.unionWith(view->frame());
        scroll->setContentSize(content.size);
    }
    UIViewExt::deleteActivityIndicatory(webView);
}

void SingleRSSPostViewController::scrollViewDidScroll(const std::shared_ptr<kit::UIScrollView>& scroll) {
    const kit::CGFloat y = scroll->contentOffset().y + kBarOffset;
    if (y >= kPullToOpen) return;
    if (auto slides = slideshow.lock()) slides->FullScreen();
}

void SingleRSSPostViewController::btn_likeWithSender(const kit::Object::Sender&) {
    if (!post) return;
    auto& customer = currentCustomer();
    const auto& wishes = customer.WishList;
    // A toggle: an id already in the list is removed, otherwise it is added.
    if (std::find(wishes.begin(), wishes.end(), post->id) != wishes.end())
        customer.removeFromWishList(post->id);
    else
        customer.addToWishList(post->id);
}

void SingleRSSPostViewController::btn_shareWithSender(const kit::Object::Sender& sender) {
    if (!post) return;
    auto sheet = kit::make<kit::UIActivityViewController>(std::vector<std::string>{post->title, post->url},
                                                          std::vector<std::string>{});
    sheet->setExcludedActivityTypes(
        {std::string(kit::UIActivityType::airDrop), std::string(kit::UIActivityType::addToReadingList)});
    // Where the sheet appears as a popover, as on iPad, UIKit needs an anchor, so this has to
    // precede present.
    if (auto view = std::dynamic_pointer_cast<kit::UIView>(sender))
        sheet->popoverPresentationController().sourceView = view;
    present(sheet, true);
}

}  // namespace app
