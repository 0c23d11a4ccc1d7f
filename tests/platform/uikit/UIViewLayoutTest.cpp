/*
 * Checks when a view's layoutSubviews runs: after it is marked dirty, either at once through
 * layoutIfNeeded or in the pass at the end of a main loop turn. ContainerView writes its name into
 * a log owned by the test, so the log shows how often and in what order views were laid out. The
 * turn helper drives the loop by hand, and nothing queued runs until a test calls it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIView.h"

namespace {

using kit::CGRect;
using kit::UIView;

class UIViewLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Runs one turn of the main loop that did some work, so its end-of-turn pass runs.
    static void turn() {
        kit::RunLoop::main().post([] {});
        kit::RunLoop::main().pump();
    }
};

// Logs its layout passes; lays its first subview out to fill it, as a container would.
class ContainerView : public UIView {
  public:
    // The log is held by reference, so it must outlive the view. The tests declare it before their
    // views, which are then destroyed first.
    ContainerView(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void layoutSubviews() override {
        log_.push_back(name_);
        // Giving the subview a new size marks it dirty in turn, which is how a layout travels down
        // the tree.
        if (!subviews().empty()) subviews().front()->setFrame(bounds());
    }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(UIViewLayoutTest, SetNeedsLayout_LaysOutOnceAtEndOfTurn) {
    std::vector<std::string> log;
    auto view = kit::make<ContainerView>("view", log);
    view->setNeedsLayout();
    // A second request before the pass adds nothing: the turn logs one layout, and the following
    // turn none.
    view->setNeedsLayout();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(view->needsLayout());
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"view"}));
    EXPECT_FALSE(view->needsLayout());
    turn();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(UIViewLayoutTest, LayoutIfNeeded_RunsNowAndOnlyForDirtyViews) {
    std::vector<std::string> log;
    auto view = kit::make<ContainerView>("view", log);
    view->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"view"})) << "a new view has never been laid out";
    view->layoutIfNeeded();
    EXPECT_EQ(log.size(), 1u);
    // The request queues a pass, and the immediate layout then clears the mark, so the turn below
    // must not count a third.
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(log.size(), 2u);
    turn();
    EXPECT_EQ(log.size(), 2u) << "the queued pass finds nothing left to do";
}

TEST_F(UIViewLayoutTest, Pass_OuterViewsFirst_ChildSeesParentsFrame) {
    std::vector<std::string> log;
    auto outer = kit::make<ContainerView>("outer", log);
    auto inner = kit::make<ContainerView>("inner", log);
    auto leaf = kit::make<UIView>();
    outer->addSubview(inner);
    inner->addSubview(leaf);
    outer->layoutIfNeeded();
    // Drops the entries of the first layout, so that the log below holds just the passes of the
    // turn.
    log.clear();
    // The inner view is marked before the outer one on purpose. Running requests in the order they
    // came would lay it out with its old size, and the leaf would not reach 200 by 100 in one
    // clean sweep.
    inner->setNeedsLayout();
    outer->setFrame(CGRect(0, 0, 200, 100));
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(leaf->frame(), CGRect(0, 0, 200, 100));
}

TEST_F(UIViewLayoutTest, BoundsSizeChange_MarksDirty_MoveDoesNot) {
    std::vector<std::string> log;
    auto view = kit::make<ContainerView>("view", log);
    view->layoutIfNeeded();
    view->setCenter({50, 50});
    EXPECT_FALSE(view->needsLayout());
    // The view starts with no size, so 10 by 10 is a real change of size.
    view->setFrame(CGRect(0, 0, 10, 10));
    EXPECT_TRUE(view->needsLayout());
}

TEST_F(UIViewLayoutTest, AddSubview_MarksBothDirty) {
    std::vector<std::string> log;
    auto parent = kit::make<ContainerView>("parent", log);
    auto child = kit::make<ContainerView>("child", log);
    // Both views are laid out first, so the marks found below can only come from adding the
    // subview.
    parent->layoutIfNeeded();
    child->layoutIfNeeded();
    parent->addSubview(child);
    EXPECT_TRUE(parent->needsLayout());
    EXPECT_TRUE(child->needsLayout());
}

TEST_F(UIViewLayoutTest, DestroyedDirtyView_IsSkipped) {
    std::vector<std::string> log;
    {
        auto gone = kit::make<ContainerView>("gone", log);
        // The queued request must not keep the view alive: it is destroyed at the end of this
        // block, and the turn skips it.
        gone->setNeedsLayout();
    }
    auto kept = kit::make<ContainerView>("kept", log);
    kept->setNeedsLayout();
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

TEST_F(UIViewLayoutTest, LayoutThatDirtiesAnotherView_SettlesInTheSameTurn) {
    std::vector<std::string> log;
    auto other = kit::make<ContainerView>("other", log);
    // Leaves the view clean, so its one log entry can only come from being marked during the other
    // view's layout.
    other->layoutIfNeeded();
    log.clear();
    struct Dirtier : UIView {
        std::weak_ptr<UIView> target;
        void layoutSubviews() override {
            // Marks a view while the pass is already running, so the pass has to look for new work
            // before the turn ends.
            if (auto t = target.lock()) t->setNeedsLayout();
        }
    };
    auto dirtier = kit::make<Dirtier>();
    dirtier->target = other;
    dirtier->setNeedsLayout();
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
    EXPECT_FALSE(other->needsLayout());
}

TEST_F(UIViewLayoutTest, Reset_DropsQueuedPasses) {
    std::vector<std::string> log;
    auto view = kit::make<ContainerView>("view", log);
    view->setNeedsLayout();
    kit::testing::resetPlatform();
    turn();
    EXPECT_TRUE(log.empty());
    // The view never got its earlier pass, yet a new request after the reset must be queued again
    // and not be taken for one already waiting.
    view->setNeedsLayout();
    turn();
    EXPECT_EQ(log, (std::vector<std::string>{"view"}));
}

}  // namespace
