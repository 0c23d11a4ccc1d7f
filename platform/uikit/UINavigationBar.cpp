/*
 * Rebuilds the bar's subviews from the top item and the one below it on each change, instead of
 * patching them. Changes to the item stack or the title attributes end in refresh(), which drops
 * the old views, makes new ones and asks for layout; layoutSubviews() then gives them frames.
 * Items put on the stack get a change handler that leads back to refresh(), so editing an item
 * updates the bar. Handlers and button actions hold weak pointers, so they keep neither the bar
 * nor an item alive.
 */
#include "uikit/UINavigationBar.h"

#include <algorithm>

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"

namespace kit {

namespace {

constexpr CGFloat kEdge = 8;
constexpr CGFloat kGap = 8;
constexpr const char* kItemAction = "kit.barItemTapped:";
constexpr const char* kBackAction = "kit.backTapped:";

// A width already set wins; only a view without one is measured, so a custom view keeps the size
// its maker gave it.
CGFloat widthOf(const UIView& view) {
    CGFloat width = view.frame().width();
    return width > 0 ? width : view.sizeThatFits({}).width;
}

}  // namespace

UINavigationBar::UINavigationBar()
    : UINavigationBar(CGRect{0, 0, UIScreen::main().bounds().width(), height}) {}

UINavigationBar::UINavigationBar(const CGRect& frame) : UIView(frame) {}

UINavigationBar::UINavigationBar(const Coder& coder) : UIView(coder) {}

void UINavigationBar::postInit() {
    UIView::postInit();
    refresh();
}

void UINavigationBar::setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool) {
    std::erase(items, nullptr);
    // Old handlers go before the new ones are set: an item may be in both lists, and clearing
    // later would cut it off from the bar.
    for (auto& old : items_) old->setChangeHandler({});
    items_ = std::move(items);
    for (auto& item : items_) watch(item);
    refresh();
}

void UINavigationBar::pushItem(const std::shared_ptr<UINavigationItem>& item, bool) {
    if (!item) return;
    items_.push_back(item);
    watch(item);
    refresh();
}

std::shared_ptr<UINavigationItem> UINavigationBar::popItem(bool) {
    if (items_.empty()) return nullptr;
    auto item = items_.back();
    items_.pop_back();
    // A popped item may live on elsewhere, and its edits must no longer rebuild this bar.
    item->setChangeHandler({});
    refresh();
    return item;
}

std::shared_ptr<UINavigationItem> UINavigationBar::topItem() const {
    return items_.empty() ? nullptr : items_.back();
}

std::shared_ptr<UINavigationItem> UINavigationBar::backItem() const {
    return items_.size() < 2 ? nullptr : items_[items_.size() - 2];
}

// The item holds the handler and the bar holds the item, so a strong pointer to the bar here would
// form a cycle and neither would be freed.
void UINavigationBar::watch(const std::shared_ptr<UINavigationItem>& item) {
    std::weak_ptr<UINavigationBar> weak = sharedAs<UINavigationBar>();
    item->setChangeHandler([weak] {
        if (auto bar = weak.lock()) bar->refresh();
    });
}

void UINavigationBar::setTitleTextAttributes(std::optional<TextAttributes> attributes) {
    titleAttributes_ = std::move(attributes);
    refresh();
}

void UINavigationBar::setBackgroundImage(std::shared_ptr<UIImage> image, UIBarMetricsKind metrics) {
    if (image) {
        backgrounds_[metrics] = std::move(image);
    } else {
        backgrounds_.erase(metrics);
    }
}

std::shared_ptr<UIImage> UINavigationBar::backgroundImage(UIBarMetricsKind metrics) const {
    auto it = backgrounds_.find(metrics);
    return it == backgrounds_.end() ? nullptr : it->second;
}

std::shared_ptr<UIView> UINavigationBar::viewForItem(const std::shared_ptr<UIBarButtonItem>& item) const {
    for (const auto* side : {&leftViews_, &rightViews_}) {
        for (const auto& [known, view] : *side) {
            if (known == item) return view;
        }
    }
    return nullptr;
}

// Forgets the views as well as removing them, since layoutSubviews() places whatever these fields
// still hold.
void UINavigationBar::clearContent() {
    auto drop = [this](const std::shared_ptr<UIView>& view) {
        // A custom view or title view belongs to its item and may have moved to another parent
        // meanwhile; it is taken out only if it is still in this bar.
        if (view && view->superview().get() == this) view->removeFromSuperview();
    };
    drop(backButton_);
    drop(titleLabel_);
    drop(titleView_);
    for (auto& [item, view] : leftViews_) drop(view);
    for (auto& [item, view] : rightViews_) drop(view);
    backButton_.reset();
    titleLabel_.reset();
    titleView_.reset();
    leftViews_.clear();
    rightViews_.clear();
}

std::shared_ptr<UIView> UINavigationBar::makeItemView(const std::shared_ptr<UIBarButtonItem>& item) {
    // A custom view is used as it is: title, image, tint, enabled state and tag of the item are
    // applied only to a button made here.
    if (auto custom = item->customView()) return custom;
    auto button = make<UIButton>(UIButtonType::system);
    button->setTitle(item->title(), 0);
    button->setImage(item->image(), 0);
    if (auto attributes = item->titleTextAttributes(0); attributes && attributes->font) {
        button->titleLabel()->setFont(attributes->font);
    }
    if (item->tintColor()) button->setTintColor(item->tintColor());
    button->setEnabled(item->isEnabled());
    button->setTag(item->tag());
    std::weak_ptr<UIBarButtonItem> weak = item;
    button->registerAction(kItemAction, [weak](const Sender&) {
        if (auto tapped = weak.lock()) (void)tapped->simulateTap();
    });
    // The button is its own target, so the action registered on it above is the one a tap runs;
    // that action passes the tap on to the item if it still exists.
    button->addTarget(button, kItemAction, UIControlEvents::touchUpInside);
    button->sizeToFit();
    return button;
}

std::shared_ptr<UIButton> UINavigationBar::makeBackButton(const std::string& title) {
    auto button = make<UIButton>(UIButtonType::system);
    button->setTitle(title, 0);
    std::weak_ptr<UINavigationBar> weak = sharedAs<UINavigationBar>();
    button->registerAction(kBackAction, [weak](const Sender&) {
        auto bar = weak.lock();
        if (bar && bar->onBack) {
            // Calls a copy, because the callback may assign onBack anew, which would destroy the
            // function while it runs.
            auto back = bar->onBack;
            back();
        }
    });
    button->addTarget(button, kBackAction, UIControlEvents::touchUpInside);
    button->sizeToFit();
    return button;
}

void UINavigationBar::refresh() {
    // Without a shared pointer to the bar, watch() and makeBackButton() could not form their weak
    // ones, so nothing is built until postInit() or a later change.
    if (!sharedAs<UINavigationBar>()) return;
    clearContent();
    auto top = topItem();
    if (!top) return;
    auto back = backItem();
    // Left items take the place of the back button, so a screen that sets its own left item shows
    // no back button even when one could pop.
    if (back && !top->hidesBackButton() && top->leftBarButtonItems().empty()) {
        // The label comes from the item below: the title of its back item first, then its own
        // title, then this word. With "Inbox" below and no back item, the button reads "Inbox".
        std::string text = "Back";
        if (back->backBarButtonItem() && back->backBarButtonItem()->title()) {
            text = *back->backBarButtonItem()->title();
        } else if (back->title()) {
            text = *back->title();
        }
        backButton_ = makeBackButton(text);
        addSubview(backButton_);
    }
    // Each view is kept with its item, in list order: viewForItem() searches these pairs and
    // layout places them from the outer edge inwards.
    for (auto& item : top->leftBarButtonItems()) leftViews_.emplace_back(item, makeItemView(item));
    for (auto& item : top->rightBarButtonItems()) rightViews_.emplace_back(item, makeItemView(item));
    for (auto& [item, view] : leftViews_) addSubview(view);
    for (auto& [item, view] : rightViews_) addSubview(view);
    if (top->titleView()) {
        titleView_ = top->titleView();
        addSubview(titleView_);
    } else if (top->title()) {
        titleLabel_ = make<UILabel>();
        titleLabel_->setText(top->title());
        titleLabel_->setTextAlignment(NSTextAlignment::center);
        if (titleAttributes_) {
            if (titleAttributes_->font) titleLabel_->setFont(titleAttributes_->font);
            if (titleAttributes_->foregroundColor)
                titleLabel_->setTextColor(titleAttributes_->foregroundColor);
        }
        addSubview(titleLabel_);
    }
    setNeedsLayout();
}

// Views are placed inwards from both edges, and the title gets what is left. In a bar 320 wide, a
// back button 50 wide sits at x = 8 and moves left to 66; a right item 40 wide sits at x = 272 and
// moves right to 264.
void UINavigationBar::layoutSubviews() {
    CGRect area = bounds();
    CGFloat left = area.minX() + kEdge;
    CGFloat right = area.maxX() - kEdge;
    auto place = [&](const std::shared_ptr<UIView>& view, bool fromLeft) {
        CGFloat width = widthOf(*view);
        // A view without a height fills the bar and a taller one is cut to it; others are centred.
        // In a bar 44 high, a height of 30 gives y = 7.
        CGFloat h =
            std::min(view->frame().height() > 0 ? view->frame().height() : area.height(), area.height());
        CGFloat y = area.minY() + (area.height() - h) / 2;
        CGFloat x = fromLeft ? left : right - width;
        view->setFrame({x, y, width, h});
        if (fromLeft) {
            left += width + kGap;
        } else {
            right -= width + kGap;
        }
    };
    if (backButton_) place(backButton_, true);
    for (auto& [item, view] : leftViews_) place(view, true);
    for (auto& [item, view] : rightViews_) place(view, false);
    // The wider side is reserved on both sides, so the title stays centred in the bar and not in
    // the gap. With left at 66 and right at 264 in a width of 320, side is max(66, 56) = 66 and
    // the title spans 66 to 254. The width stops at 0 when the sides meet.
    CGFloat side = std::max(left - area.minX(), area.maxX() - right);
    CGRect middle{area.minX() + side, area.minY(), std::max<CGFloat>(0, area.width() - 2 * side),
                  area.height()};
    if (titleLabel_) titleLabel_->setFrame(middle);
    if (titleView_) {
        CGRect f = titleView_->frame();
        titleView_->setCenter({middle.midX(), middle.midY()});
        // A title view with a width keeps its size and is only centred; one without gets the whole
        // middle area.
        if (f.width() == 0) titleView_->setFrame(middle);
    }
}

std::string UINavigationBar::describeContent() const {
    if (barTintColor_) return "barTint=" + barTintColor_->hexText();
    return {};
}

}  // namespace kit
