/*
 * Builds the single-post screen in code and offers it to the storyboard as a scene. registerScene
 * hands makeScreen to the storyboard, and makeScreen creates the controller and gives it two
 * hooks. buildViews lays out the view tree and fills the controller's outlets, while connectViews
 * takes the finished root and gives its buttons their actions. The hooks share no variable: a
 * button is recognised by its accessibility label, so that text ties them together.
 */
#include "content/SingleRSSPostViewController.h"
#include "services/IconFont.h"
#include "ui/MainStoryboard.h"
#include "uikit/SceneViews.h"
#include "uikit/UIButton.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "SingleRSSPostViewController";
constexpr kit::CGFloat kHeaderHeight = 250;
constexpr kit::CGFloat kInset = 8;
constexpr kit::CGFloat kIcon = 30;

std::shared_ptr<kit::UIButton> iconButton(kit::CGRect frame, kit::IconGlyph glyph, const char* label) {
    auto button = kit::make<kit::UIButton>(frame);
    button->setImage(kit::IconFont::image(glyph, {kIcon, kIcon}, kit::UIColor::black()),
                     kit::UIControlState::normal);
    button->setAccessibilityLabel(label);
    return button;
}

std::shared_ptr<kit::UIView> buildViews(kit::UIViewController& owner) {
    // A reference cast throws std::bad_cast when the owner is of another class, so this hook fits
    // only the controller that makeScreen creates.
    auto& page = dynamic_cast<SingleRSSPostViewController&>(owner);
    const kit::CGFloat width = kit::UIScreen::main().bounds().width();
    auto scroll = kit::make<kit::UIScrollView>(kit::UIScreen::main().bounds());
    auto slides = kit::make<MainSlideShowView>(kit::CGRect{0, 0, width, kHeaderHeight});
    scroll->addSubview(slides);
    // y is the top of the next row and grows by the row's height and a gap: the title starts at
    // 258, the date row at 314, the buttons at 352 and the web view at 404.
    kit::CGFloat y = kHeaderHeight + kInset;
    auto title = kit::make<kit::UILabel>(kit::CGRect{kInset, y, width - 2 * kInset, 48});
    // In UIKit's convention zero lifts the limit on lines; the frame still gives the title 48
    // points.
    title->setNumberOfLines(0);
    scroll->addSubview(title);
    y += 56;
    // Each half of the row holds a text and then its icon. At a width of 375 the date runs from 8
    // to 149.5, where the calendar starts, and the author runs from 187.5 to 329, with its icon at
    // 337.
    auto date = kit::make<kit::UILabel>(kit::CGRect{kInset, y, width / 2 - kIcon - 2 * kInset, kIcon});
    auto calendar = kit::make<kit::UIImageView>(kit::CGRect{width / 2 - kIcon - kInset, y, kIcon, kIcon});
    auto author = kit::make<kit::UILabel>(kit::CGRect{width / 2, y, width / 2 - kIcon - 2 * kInset, kIcon});
    auto authorIcon = kit::make<kit::UIImageView>(kit::CGRect{width - kIcon - kInset, y, kIcon, kIcon});
    for (const std::shared_ptr<kit::UIView>& view :
         {std::static_pointer_cast<kit::UIView>(date), std::static_pointer_cast<kit::UIView>(calendar),
          std::static_pointer_cast<kit::UIView>(author), std::static_pointer_cast<kit::UIView>(authorIcon)})
        scroll->addSubview(view);
    y += kIcon + kInset;
    scroll->addSubview(iconButton({kInset, y, 44, 44}, kit::IconGlyph::add, "پسندیدن"));
    scroll->addSubview(iconButton({kInset + 52, y, 44, 44}, kit::IconGlyph::link, "اشتراک گذاری"));
    y += 52;
    auto web = kit::make<kit::UIWebView>(kit::CGRect{0, y, width, 200});
    scroll->addSubview(web);
    // With no second item the constant alone is the height. It starts at the 200 of the frame, and
    // the page keeps the constraint so that the height can be changed through it.
    auto height =
        kit::NSLayoutConstraint::constraint(web, kit::NSLayoutAttribute::height, kit::NSLayoutRelation::equal,
                                            nullptr, kit::NSLayoutAttribute::notAnAttribute, 1, 200);
    height->setActive(true);
    page.scrollView = scroll;
    page.slideshow = slides;
    page.lbl_title = title;
    page.lbl_date = date;
    page.img_calendarImage = calendar;
    page.lbl_authorName = author;
    page.img_authorImage = authorIcon;
    page.lbl_desc = web;
    page.con_productDescriptionHeight = height;
    return scroll;
}

void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto target = owner.sharedAs<kit::Object>();
    // Only direct subviews of the root are visited, so a button placed inside another view would
    // get no action.
    for (const auto& view : root->subviews()) {
        auto button = std::dynamic_pointer_cast<kit::UIButton>(view);
        if (!button) continue;
        // The text must equal the label set in buildViews. Whatever button carries another label
        // is wired to share.
        const bool like = button->accessibilityLabel() == "پسندیدن";
        button->addTarget(target, like ? "btn_likeWithSender:" : "btn_shareWithSender:",
                          kit::UIControlEvents::touchUpInside);
    }
}

std::shared_ptr<kit::UIViewController> makeScreen() {
    MainSlideShowView::registerNib();
    auto screen = kit::make<SingleRSSPostViewController>(kit::Coder{});
    kit::setSceneViews(*screen, {buildViews, connectViews});
    return screen;
}

}  // namespace

void SingleRSSPostViewController::registerScene() {
    // The check makes repeated calls harmless: the first registration stays.
    if (!kit::UIStoryboard::hasScene(kMainStoryboard, kScene))
        kit::UIStoryboard::registerScene(kMainStoryboard, kScene, makeScreen);
}

}  // namespace app
