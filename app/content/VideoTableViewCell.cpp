/*
 * Builds a video row and opens a player from it. The nib functions create the subviews and tie the
 * play button to an action name, which postInit maps to showVideo. bind stores the model and the
 * navigation controller and dresses the views, and a later tap works from what bind stored. The
 * views and the navigation controller are held weakly, so each use locks them first and skips its
 * step when they are gone.
 */
#include "content/VideoTableViewCell.h"

#include "net/URL.h"
#include "services/AVPlayerViewController.h"
#include "services/IconFont.h"
#include "services/ImageLoader.h"
#include "strips/StripOutlets.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "uikit/UINib.h"

namespace app {

namespace {

constexpr const char* kShowVideo = "showVideo:";
constexpr const char* kPlayLabel = "پخش ویدیو";
constexpr int kPlayGlyph = 504;
constexpr kit::CGFloat kWidth = 375;

using StripOutlets::find;
using StripOutlets::named;

kit::NibContents::Objects buildNib(const std::shared_ptr<kit::Object>&) {
    auto cell = kit::make<VideoTableViewCell>(kit::Coder{});
    cell->setFrame({0, 0, kWidth, 220});
    const auto& content = cell->contentView();
    content->setFrame(cell->bounds());
    // Margins of 8 in a row of 220 leave the picture 204 points of height.
    content->addSubview(named<kit::UIImageView>("img_viewTbl", {8, 8, kWidth - 16, 204}));
    // Plate and play button share the picture's centre at (187.5, 110): the plate covers 75 to 145
    // from the top, the button 85 to 135. The order of adding matters, as later subviews lie above
    // earlier ones.
    content->addSubview(named<kit::UIButton>("img_viewIconTbl", {kWidth / 2 - 35, 75, 70, 70}));
    auto play = named<kit::UIButton>("btn_playVideo", {kWidth / 2 - 25, 85, 50, 50});
    play->setAccessibilityLabel(std::string(kPlayLabel));
    content->addSubview(play);
    return {cell};
}

void connectNib(const std::shared_ptr<kit::Object>&, const kit::NibContents::Objects& objects) {
    auto cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<VideoTableViewCell>(objects[0]);
    if (!cell) return;
    cell->img_viewTbl = find<kit::UIImageView>(cell, "img_viewTbl");
    cell->img_viewIconTbl = find<kit::UIButton>(cell, "img_viewIconTbl");
    auto play = find<kit::UIButton>(cell, "btn_playVideo");
    cell->btn_playVideo = play;
    // The cell itself is the target, so the name is looked up among the actions that postInit
    // registered on it.
    if (play) play->addTarget(cell, kShowVideo, kit::UIControlEvents::touchUpInside);
}

}  // namespace

VideoTableViewCell::VideoTableViewCell(kit::UITableViewCellStyle style,
                                       std::optional<std::string> reuseIdentifier)
    : kit::UITableViewCell(style, std::move(reuseIdentifier)) {}
VideoTableViewCell::VideoTableViewCell(const kit::Coder& coder) : kit::UITableViewCell(coder) {}

void VideoTableViewCell::registerNib() {
    if (!kit::UINib::exists(kIdentifier)) kit::UINib::registerNib(kIdentifier, {buildNib, connectNib});
}

void VideoTableViewCell::postInit() {
    kit::UITableViewCell::postInit();
    // Must use the same constant as addTarget in connectNib, or a tap would find no method.
    registerAction(kShowVideo, &VideoTableViewCell::showVideo);
}

void VideoTableViewCell::bind(const std::shared_ptr<VideoModel>& model,
                              const std::shared_ptr<kit::UINavigationController>& navigation) {
    video = model;
    navigationController = navigation;
    // A null model still goes to the loader, as no address, so the picture step is not left out
    // when a row is reused.
    if (auto thumbnail = img_viewTbl.lock())
        kit::ImageLoader::shared().setImage(thumbnail,
                                            model ? std::optional(model->thumbnail) : std::nullopt);
    if (auto plate = img_viewIconTbl.lock()) {
        UIViewExt::roundCorners(*plate, 10);
        plate->setBackgroundColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
    }
    if (auto play = btn_playVideo.lock()) {
        play->setImage(kit::IconFont::image(kPlayGlyph, {50, 50}, kit::UIColor::white()),
                       kit::UIControlState::normal);
        play->setTintColor(kit::UIColor::white());
    }
}

void VideoTableViewCell::showVideo(const kit::Object::Sender&) {
    // A row that was never bound, or whose video has no address, ignores the tap.
    if (!video || video->video_url.empty()) return;
    // Only a web address reaches the player; anything else the shop sends is ignored.
    const auto url = kit::URL::parse(video->video_url);
    if (!url || !url->isWeb()) return;
    // Checked before the player is made, so nothing is created when there is no screen left to
    // present on.
    auto navigation = navigationController.lock();
    if (!navigation) return;
    auto player = std::make_shared<kit::AVPlayer>(*url);
    auto screen = kit::make<kit::AVPlayerViewController>();
    screen->player = player;
    // The completion copies the shared pointer, so the player is still there when it runs after
    // this function has returned.
    navigation->present(screen, true, [player] { player->play(); });
}

}  // namespace app
