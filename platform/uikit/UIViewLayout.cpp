// UIView: the layout pass. Dirty views are queued; at the end of the run-loop turn the queue is laid out
// from the outermost views in, so a superview's layout settles its subviews' frames before they lay out.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIView.h"

namespace kit {

namespace {

// Passes that keep dirtying other views stop after this many rounds in one turn.
constexpr int kMaxRounds = 8;

struct LayoutQueue {
    std::vector<std::weak_ptr<UIView>> dirty;
    int observer = 0;
    bool scheduled = false;
    bool running = false;
};

void runLayoutPass();

LayoutQueue& layoutQueue() {
    static LayoutQueue queue = [] {
        testing::registerReset("kit.uikit.layout", [] {
            auto& q = layoutQueue();
            if (q.scheduled) RunLoop::main().removeEndOfTurnObserver(q.observer);
            q = LayoutQueue{};
        });
        return LayoutQueue{};
    }();
    return queue;
}

void scheduleLayoutPass() {
    auto& queue = layoutQueue();
    if (queue.scheduled || queue.running) return;
    queue.observer = RunLoop::main().addEndOfTurnObserver(runLayoutPass);
    queue.scheduled = true;
}

std::size_t depth(const UIView& view) {
    std::size_t levels = 0;
    for (auto parent = view.superview(); parent; parent = parent->superview()) ++levels;
    return levels;
}

void runLayoutPass() {
    auto& queue = layoutQueue();
    RunLoop::main().removeEndOfTurnObserver(queue.observer);
    queue.scheduled = false;
    queue.running = true;
    for (int round = 0; round < kMaxRounds && !queue.dirty.empty(); ++round) {
        std::vector<std::shared_ptr<UIView>> views;
        std::unordered_set<const UIView*> seen;
        for (auto& weak : queue.dirty) {
            auto view = weak.lock();
            if (view && seen.insert(view.get()).second) views.push_back(std::move(view));
        }
        queue.dirty.clear();
        std::stable_sort(views.begin(), views.end(),
                         [](const auto& a, const auto& b) { return depth(*a) < depth(*b); });
        for (auto& view : views) view->layoutIfNeeded();
    }
    queue.running = false;
    if (!queue.dirty.empty()) scheduleLayoutPass();
}

}  // namespace

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    auto self = sharedAs<UIView>();
    if (!self) return;
    layoutQueue().dirty.push_back(self);
    scheduleLayoutPass();
}

void UIView::layoutIfNeeded() {
    auto keep = sharedAs<UIView>();
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    auto children = subviews_;
    for (auto& view : children) view->layoutIfNeeded();
}

}  // namespace kit
