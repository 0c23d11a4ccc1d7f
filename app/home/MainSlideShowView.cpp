/*
 * Builds the slideshow's nib in code and turns a list of banners into image pages. On creation
 * postInit registers the tap actions and loads the nib, and connectNib fills the outlets. A later
 * bindImages sets up the video buttons, the tap and the pages, recording in pageSlides_ which
 * banner each page came from. ShowCategory reads that record to find the tapped banner and passes
 * it to HomeLinks. The nib must be registered before a view is made.
 */
#include "home/MainSlideShowView.h"

#include "core/StringExt.h"
#include "home/HomeLinks.h"
#include "services/RemoteImageSource.h"
#include "ui/BundleExt.h"
#include "ui/SliderType.h"
#include "ui/UIColorExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewExt.h"
#include "uikit/UINib.h"
#include "uikit/UITapGestureRecognizer.h"

namespace app {

namespace {

constexpr const char* kShowCategory = "ShowCategory";
constexpr const char* kFullScreen = "FullScreen";
constexpr kit::CGFloat kWidth = 375;
constexpr kit::CGFloat kHeight = 200;

// The name is stored as the accessibility identifier, which is how findNamed later recognises the
// view; renaming one here means renaming it in connectNib.
template <class View>
std::shared_ptr<View> outlet(const char* name, const kit::CGRect& frame) {
    auto view = kit::make<View>(kit::Coder{});
    view->setFrame(frame);
    view->setAccessibilityIdentifier(std::string(name));
    return view;
}

kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto content = kit::make<kit::UIView>(kit::Coder{});
    content->setFrame({0, 0, kWidth, kHeight});
    auto slides = outlet<kit::ImageSlideshow>("slideShow", {0, 0, kWidth, kHeight});
    slides->setAutoresizingMask(kit::UIViewAutoresizing::flexibleWidth |
                                kit::UIViewAutoresizing::flexibleHeight);
    content->addSubview(slides);
    // The button's top is 200 - 44 = 156 and its height 32, leaving 12 points below it. The next
    // one starts at 16 + 120 + 8 = 144.
    auto show = outlet<kit::UIButton>("btn_showVideo", {16, kHeight - 44, 120, 32});
    show->setTitle("نمایش ویدیو", kit::UIControlState::normal);
    content->addSubview(show);
    auto download = outlet<kit::UIButton>("btn_downloadVideo", {144, kHeight - 44, 120, 32});
    download->setTitle("دانلود ویدیو", kit::UIControlState::normal);
    content->addSubview(download);
    return {content};
}

// Searches depth first. A view with the right name but another class yields null for its branch,
// and the search goes on with its siblings.
template <class View>
std::shared_ptr<View> findNamed(const std::shared_ptr<kit::UIView>& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->accessibilityIdentifier() == name) return std::dynamic_pointer_cast<View>(root);
    for (const auto& child : root->subviews()) {
        if (auto found = findNamed<View>(child, name)) return found;
    }
    return nullptr;
}

void connectNib(const std::shared_ptr<kit::Object>& owner, const kit::NibContents::Objects& objects) {
    auto view = std::dynamic_pointer_cast<MainSlideShowView>(owner);
    auto root = objects.empty() ? nullptr : std::dynamic_pointer_cast<kit::UIView>(objects.front());
    if (!view || !root) return;
    // The outlets are weak, so these assignments keep nothing alive; the view tree has to own the
    // views.
    view->contentView = root;
    view->slideShow = findNamed<kit::ImageSlideshow>(root, "slideShow");
    view->btn_showVideo = findNamed<kit::UIButton>(root, "btn_showVideo");
    view->btn_downloadVideo = findNamed<kit::UIButton>(root, "btn_downloadVideo");
}

bool isHomePage(int sliderType) {
    return sliderType == rawValue(SliderType::homePage);
}

}  // namespace

MainSlideShowView::MainSlideShowView() = default;
MainSlideShowView::MainSlideShowView(const kit::CGRect& frame) : kit::UIView(frame) {}
MainSlideShowView::MainSlideShowView(const kit::Coder& coder) : kit::UIView(coder) {}

void MainSlideShowView::registerNib() {
    if (!kit::UINib::exists(kNib)) kit::UINib::registerNib(kNib, {buildNib, connectNib});
}

void MainSlideShowView::postInit() {
    kit::UIView::postInit();
    // Actions are registered before commonInit, since binding may add a tap recognizer that refers
    // to them by name. The captured this is a plain pointer, so the view does not own itself
    // through its action.
    registerAction(kShowCategory, [this](const Sender&) { ShowCategory(); });
    registerAction(kFullScreen, [this](const Sender&) { FullScreen(); });
    registerAction("product_fullScreen:", &MainSlideShowView::product_fullScreen);
    commonInit();
}

void MainSlideShowView::commonInit() {
    if (!BundleExt::loadOwnedNib(*this, kNib)) return;
    bindImages();
}

void MainSlideShowView::bindImages() {
    // Slides has no value by default, so the call made during creation normally stops here and the
    // pages wait for the caller's own bindImages.
    if (!Slides) return;
    BindApearanceDidLoad();
    auto slides = slideShow.lock();
    if (!slides) return;
    slides->pageIndicator()->setCurrentPageIndicatorTintColor(
        UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
    slides->pageIndicator()->setPageIndicatorTintColor(UIColorExt::color(UIColorExt::my::blacklight, "88"));
    if (isHomePage(sliderType)) {
        slides->setContentScaleMode(kit::UIViewContentMode::scaleToFill);
        // A null first banner leaves the interval as it was.
        if (!Slides->empty() && Slides->front())
            slides->setSlideshowInterval(static_cast<double>(Slides->front()->rotate_time / 1000));
    } else {
        slides->setContentScaleMode(kit::UIViewContentMode::scaleAspectFill);
    }
    std::vector<kit::RemoteImageSource> sources;
    // Sources and pageSlides_ grow in step, one entry each per usable banner. If the second of
    // three banners has no valid image, two pages are built and pageSlides_ is {0, 2}, so page 1
    // leads to banner 2.
    pageSlides_.clear();
    for (std::size_t i = 0; i < Slides->size(); ++i) {
        const auto& banner = (*Slides)[i];
        auto source =
            banner ? kit::RemoteImageSource::make(banner->image, UIImageExt::PlaceHolder()) : std::nullopt;
        if (!source) continue;
        sources.push_back(*source);
        pageSlides_.push_back(i);
    }
    slides->setImageInputs(std::move(sources));
    // Runs last, so the callback receives a slideshow that already has its images.
    if (callback) callback(slides);
}

void MainSlideShowView::BindApearanceDidLoad() {
    auto show = btn_showVideo.lock();
    auto download = btn_downloadVideo.lock();
    if (videoUrl && !StringExt::isBlank(*videoUrl)) {
        videoUrl = StringExt::urlEncoded(*videoUrl).value_or("");
        if (show) {
            show->setBackgroundColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
            UIViewExt::roundCorners(*show);
            show->setHidden(false);
        }
        if (download) {
            download->setBackgroundColor(UIColorExt::color(UIColorExt::my::whitedark, "FF"));
            UIViewExt::roundCorners(*download);
            download->setHidden(false);
        }
    } else {
        // Hidden is set in both branches because a view can be bound again: one that showed a
        // video before must lose its buttons when the new content has none.
        if (show) show->setHidden(true);
        if (download) download->setHidden(true);
    }
    auto slides = slideShow.lock();
    if (!Slides || !slides) return;
    const auto& recognizers = slides->gestureRecognizers();
    // Rebinding must not add a second recognizer, or one tap would act twice. The target is
    // therefore chosen on the first bind with slides, and sliderType has to be set by then.
    if (recognizers && !recognizers->empty()) return;
    const char* target = isHomePage(sliderType) ? kShowCategory : kFullScreen;
    slides->addGestureRecognizer(kit::make<kit::UITapGestureRecognizer>(sharedAs<kit::Object>(), target));
}

void MainSlideShowView::FullScreen() {
    auto navigation = navigationController.lock();
    auto top = navigation ? navigation->topViewController() : nullptr;
    auto slides = slideShow.lock();
    // The viewer is presented over the stack's top screen, so without a living navigation
    // controller the tap does nothing.
    if (!top || !slides) return;
    slides->presentFullScreenController(top);
}

void MainSlideShowView::product_fullScreen(const kit::Object::Sender&) {
    FullScreen();
}

std::optional<std::size_t> MainSlideShowView::slideIndexForPage(int page) const {
    // The negative test comes before the cast to an unsigned index, where -1 would become a huge
    // number.
    if (page < 0 || page >= static_cast<int>(pageSlides_.size())) return std::nullopt;
    return pageSlides_[static_cast<std::size_t>(page)];
}

void MainSlideShowView::ShowCategory() {
    auto navigation = navigationController.lock();
    auto board = navigation ? navigation->storyboard() : nullptr;
    auto slides = slideShow.lock();
    if (!board || !slides || !Slides) return;
    const auto index = slideIndexForPage(slides->currentPage());
    // Slides is public and may have been replaced since the pages were built, so the recorded
    // index is checked against the present list: index 2 with one banner left opens nothing.
    if (!index || *index >= Slides->size() || !(*Slides)[*index]) return;
    // The search and tab callbacks stay empty, as the slide route uses neither.
    HomeLinks::follow(HomeLinks::Tapped::slide, HomeLinks::of(*(*Slides)[*index]),
                      {.storyboard = board, .navigation = navigation});
}

}  // namespace app
