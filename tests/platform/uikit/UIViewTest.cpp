/*
 * Checks the view tree and what depends on it: order of subviews, ownership, tree hooks, tint
 * colour, first responder and the text dump. Order is compared twice in several tests, once for
 * the views and once for their layers, because the two lists have to move together. RecordingView
 * logs the hooks in the order they arrive, and Field takes the first-responder status and counts
 * its changes. That status is global to the platform, so the fixture's reset before each test also
 * guards against one left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIView.h"

namespace {

using kit::CGRect;
using kit::UIView;
using Views = std::vector<std::shared_ptr<UIView>>;

class UIViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    static std::shared_ptr<UIView> tagged(int tag) {
        auto view = kit::make<UIView>();
        view->setTag(tag);
        return view;
    }
    // Maps views to their layers in the same order, so a parent's sublayers can be compared with
    // its subviews in one step.
    static std::vector<std::shared_ptr<kit::CALayer>> layersOf(const Views& views) {
        std::vector<std::shared_ptr<kit::CALayer>> layers;
        for (const auto& view : views) layers.push_back(view->layer());
        return layers;
    }
};

// Writes every tree hook it receives, with its own name, into a shared log.
class RecordingView : public UIView {
  public:
    RecordingView(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // A null target means the view is being taken out of the tree, and the log marks that with
    // "(none)" to tell removal from a move.
    void willMoveToSuperview(const std::shared_ptr<UIView>& to) override {
        log_.push_back(name_ + (to ? " willMoveToSuperview" : " willMoveToSuperview(none)"));
    }
    void didMoveToSuperview() override { log_.push_back(name_ + " didMoveToSuperview"); }
    void didAddSubview(const std::shared_ptr<UIView>&) override { log_.push_back(name_ + " didAddSubview"); }
    void willRemoveSubview(const std::shared_ptr<UIView>&) override {
        log_.push_back(name_ + " willRemoveSubview");
    }
    void tintColorDidChange() override { log_.push_back(name_ + " tintColorDidChange"); }

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Takes the first-responder status; refuses to give it up while `holdOn` is set.
class Field : public UIView {
  public:
    bool holdOn = false;
    // Counting the calls, instead of keeping a flag, shows when a hook fires twice for one change.
    int began = 0;
    int ended = 0;
    bool canBecomeFirstResponder() const override { return true; }
    // Asked before the status is given up, but only where a refusal is allowed; forced ways out
    // pass over it.
    bool canResignFirstResponder() const override { return !holdOn; }

  protected:
    void didBecomeFirstResponder() override { ++began; }
    void didResignFirstResponder() override { ++ended; }
};

TEST_F(UIViewTest, ViewWithTag_ChecksReceiverThenDepthFirstInIndexOrder) {
    auto root = tagged(0);
    auto first = tagged(1);
    auto deep = tagged(7);
    auto second = tagged(7);
    root->addSubview(first);
    first->addSubview(deep);
    root->addSubview(second);
    // The search goes root, first, deep, second. Two views carry the tag 7, and the deeper one
    // wins because the whole branch under the first subview is finished before its sibling is
    // looked at.
    EXPECT_EQ(root->viewWithTag(7), deep) << "the first subview's subtree comes before the second subview";
    EXPECT_EQ(root->viewWithTag(0), root);
    EXPECT_EQ(first->viewWithTag(1), first);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
    // The view that is asked counts as well and comes before everything below it.
    root->setTag(7);
    EXPECT_EQ(root->viewWithTag(7), root);
}

TEST_F(UIViewTest, InsertSubview_IndexOutOfRange_IsClamped) {
    auto parent = kit::make<UIView>();
    auto a = kit::make<UIView>(), b = kit::make<UIView>(), top = kit::make<UIView>(),
         bottom = kit::make<UIView>();
    parent->addSubview(a);
    parent->addSubview(b);
    // With two subviews, 1000 is cut down to the end of the list and -3 is raised to 0, so neither
    // call fails or drops the view.
    parent->insertSubview(top, 1000);
    parent->insertSubview(bottom, -3);
    EXPECT_EQ(parent->subviews(), (Views{bottom, a, b, top}));
    EXPECT_EQ(parent->layer()->sublayers(), layersOf(parent->subviews()));
}

TEST_F(UIViewTest, BringToFrontAndSendToBack_ReorderViewsAndLayers) {
    auto parent = kit::make<UIView>();
    auto a = kit::make<UIView>(), b = kit::make<UIView>(), c = kit::make<UIView>();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->addSubview(c);
    // The end of the list is the front. Moving the first of (a, b, c) there gives (b, c, a), and
    // sending c back then gives (c, b, a).
    parent->bringSubviewToFront(a);
    EXPECT_EQ(parent->subviews(), (Views{b, c, a}));
    EXPECT_EQ(parent->layer()->sublayers(), layersOf(parent->subviews()));
    parent->sendSubviewToBack(c);
    EXPECT_EQ(parent->subviews(), (Views{c, b, a}));
    EXPECT_EQ(parent->layer()->sublayers(), layersOf(parent->subviews()));
    auto stranger = kit::make<UIView>();
    // A view that is not a subview of this parent is ignored. It must not be adopted by the
    // reordering call.
    parent->bringSubviewToFront(stranger);
    EXPECT_EQ(parent->subviews().size(), 3u);
    EXPECT_EQ(stranger->superview(), nullptr);
}

TEST_F(UIViewTest, InsertBelowAndAbove_PlaceNextToSibling) {
    auto parent = kit::make<UIView>();
    auto a = kit::make<UIView>(), b = kit::make<UIView>(), x = kit::make<UIView>(), y = kit::make<UIView>();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubviewBelow(x, b);
    // Starting from (a, b), x goes below b to give (a, x, b), then y directly above a to give (a,
    // y, x, b).
    parent->insertSubviewAbove(y, a);
    EXPECT_EQ(parent->subviews(), (Views{a, y, x, b}));
    // The view is taken out before the sibling's place is looked up: (y, x, b) remains, and a goes
    // after b. With the old index the result would be off by one.
    parent->insertSubviewAbove(a, b);  // an own subview moves
    EXPECT_EQ(parent->subviews(), (Views{y, x, b, a}));
    EXPECT_EQ(parent->layer()->sublayers(), layersOf(parent->subviews()));
}

TEST_F(UIViewTest, SubviewLayer_StaysBelowLayersAddedLaterToTheParent) {
    auto parent = kit::make<UIView>();
    auto a = kit::make<UIView>();
    parent->addSubview(a);
    auto overlay = kit::make<kit::CALayer>();
    // This layer belongs to no view, so the parent has more sublayers than subviews and an index
    // in one list need not fit the other.
    parent->layer()->addSublayer(overlay);
    auto b = kit::make<UIView>();
    // Inserting at 0 puts the new layer below the first subview's layer, and the loose layer stays
    // on top.
    parent->insertSubview(b, 0);
    EXPECT_EQ(parent->layer()->sublayers(),
              (std::vector<std::shared_ptr<kit::CALayer>>{b->layer(), a->layer(), overlay}));
}

TEST_F(UIViewTest, WeakOutlet_ReadsEmptyAfterRemovalFromSuperview) {
    auto screen = kit::make<UIView>();
    std::weak_ptr<UIView> pinnedMessage;
    {
        auto label = kit::make<UIView>();
        screen->addSubview(label);
        // Once this block ends, the superview holds the only lasting reference to the label.
        pinnedMessage = label;
    }
    // An assertion and not an expectation, because the next line dereferences the locked pointer.
    ASSERT_FALSE(pinnedMessage.expired());
    // The pointer from lock keeps the label alive until this statement is done, which is long
    // enough for the removal to finish. After that nothing owns it.
    pinnedMessage.lock()->removeFromSuperview();
    EXPECT_TRUE(pinnedMessage.expired());
    EXPECT_TRUE(screen->subviews().empty());
    EXPECT_TRUE(screen->layer()->sublayers().empty());
}

TEST_F(UIViewTest, Superview_IsWeak) {
    auto child = kit::make<UIView>();
    {
        auto parent = kit::make<UIView>();
        parent->addSubview(child);
        EXPECT_EQ(child->superview(), parent);
    }
    // The child outlives its parent here. Its link upwards must read as empty instead of dangling,
    // and the same goes for its layer.
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->layer()->superlayer(), nullptr);
}

TEST_F(UIViewTest, AddSubview_FromAnotherParent_Moves) {
    auto first = kit::make<UIView>(), second = kit::make<UIView>(), child = kit::make<UIView>();
    first->addSubview(child);
    // No explicit removal comes first: adding to a new parent takes the child out of the old one,
    // views and layers alike, so it never has two parents.
    second->addSubview(child);
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_TRUE(first->layer()->sublayers().empty());
    EXPECT_EQ(child->superview(), second);
    EXPECT_EQ(child->layer()->superlayer(), second->layer());
}

TEST_F(UIViewTest, AddSubview_SelfOrAncestor_IsIgnored) {
    auto root = kit::make<UIView>(), child = kit::make<UIView>();
    root->addSubview(child);
    // A parent owns its subviews, so letting a view hold its own ancestor, or itself, would close
    // a ring of owners and make walks through the tree endless. Both calls leave the tree as it
    // was.
    child->addSubview(root);
    child->addSubview(child);
    EXPECT_EQ(root->superview(), nullptr);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_TRUE(child->isDescendant(*root));
    EXPECT_FALSE(root->isDescendant(*child));
}

TEST_F(UIViewTest, Hooks_AddMoveAndRemove_ArriveInOrder) {
    std::vector<std::string> log;
    auto first = kit::make<RecordingView>("first", log);
    auto second = kit::make<RecordingView>("second", log);
    auto child = kit::make<RecordingView>("child", log);
    first->addSubview(child);
    // A move is one change, not a removal followed by an addition: the child hears of it once
    // before and once after, while the old parent is told before the new one.
    second->addSubview(child);
    child->removeFromSuperview();
    // The child has no superview any more, so this second call adds nothing to the log. The three
    // real changes account for three, four and three entries.
    child->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"child willMoveToSuperview", "first didAddSubview",
                                             "child didMoveToSuperview", "child willMoveToSuperview",
                                             "first willRemoveSubview", "second didAddSubview",
                                             "child didMoveToSuperview", "child willMoveToSuperview(none)",
                                             "second willRemoveSubview", "child didMoveToSuperview"}));
}

TEST_F(UIViewTest, TintColor_InheritedUntilSet_ChangeReachesInheritors) {
    std::vector<std::string> log;
    auto root = kit::make<RecordingView>("root", log);
    auto own = kit::make<RecordingView>("own", log);
    auto inherits = kit::make<RecordingView>("inherits", log);
    auto underOwn = kit::make<RecordingView>("underOwn", log);
    root->addSubview(own);
    root->addSubview(inherits);
    own->addSubview(underOwn);
    // With no colour set anywhere up the tree, the system blue is what comes back.
    EXPECT_EQ(inherits->tintColor(), kit::UIColor::systemBlue());
    own->setTintColor(kit::UIColor::green());
    // Setting the colour above already logged its own changes, which are not what is tested here.
    log.clear();
    // The change runs down the tree but stops at a view with its own colour. That view and the one
    // below it stay green and are not notified.
    root->setTintColor(kit::UIColor::red());
    EXPECT_EQ(inherits->tintColor(), kit::UIColor::red());
    EXPECT_EQ(underOwn->tintColor(), kit::UIColor::green());
    EXPECT_EQ(log, (std::vector<std::string>{"root tintColorDidChange", "inherits tintColorDidChange"}));
}

TEST_F(UIViewTest, GestureRecognizers_NoneAndEmptyStayDistinct) {
    auto view = kit::make<UIView>();
    EXPECT_FALSE(view->gestureRecognizers().has_value());
    // An empty list is a value somebody set, while a missing one means nobody did. The setter must
    // not fold the first into the second.
    view->setGestureRecognizers(UIView::GestureRecognizers{});
    ASSERT_TRUE(view->gestureRecognizers().has_value());
    EXPECT_TRUE(view->gestureRecognizers()->empty());
}

TEST_F(UIViewTest, FirstResponder_OneAtATime) {
    auto a = kit::make<Field>(), b = kit::make<Field>();
    auto plain = kit::make<UIView>();
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(a->becomeFirstResponder());
    // Asking again while already holding the status succeeds but must not call the hook a second
    // time, so the count stays at 1.
    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_EQ(a->began, 1);
    // Taking the status first makes the current holder resign, which is why its end is counted
    // once.
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_TRUE(b->isFirstResponder());
    EXPECT_EQ(a->ended, 1);
    EXPECT_EQ(UIView::currentFirstResponder(), b);
}

TEST_F(UIViewTest, FirstResponder_RefusingToResign_KeepsStatusUnlessForced) {
    auto screen = kit::make<UIView>();
    auto field = kit::make<Field>(), other = kit::make<Field>();
    screen->addSubview(field);
    field->becomeFirstResponder();
    field->holdOn = true;
    // The holder refuses to let go, so the newcomer is turned down although it could take the
    // status itself.
    EXPECT_FALSE(other->becomeFirstResponder());
    EXPECT_FALSE(screen->endEditing(false));
    EXPECT_TRUE(field->isFirstResponder());
    // Forcing skips the question but not the notice: the field is still told that it resigned, and
    // exactly once.
    EXPECT_TRUE(screen->endEditing(true));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->ended, 1);
}

TEST_F(UIViewTest, EndEditing_OnlyReachesTheReceiversSubtree) {
    auto screen = kit::make<UIView>(), elsewhere = kit::make<UIView>();
    auto field = kit::make<Field>();
    screen->addSubview(field);
    field->becomeFirstResponder();
    // Force applies only within the tree below the view that is asked. The field is elsewhere, so
    // the call returns false and leaves it alone.
    EXPECT_FALSE(elsewhere->endEditing(true));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(screen->endEditing(false));
    EXPECT_EQ(UIView::currentFirstResponder(), nullptr);
}

TEST_F(UIViewTest, RemoveFromSuperview_FirstResponderInside_Resigns) {
    auto screen = kit::make<UIView>(), form = kit::make<UIView>();
    auto field = kit::make<Field>();
    screen->addSubview(form);
    form->addSubview(field);
    field->becomeFirstResponder();
    // Set to show that leaving the tree does not ask for consent. The field sits one level below
    // the removed view, so the whole branch has to be considered.
    field->holdOn = true;
    form->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(UIViewTest, FirstResponder_DestroyedView_LeavesNone) {
    {
        auto field = kit::make<Field>();
        // Holding the status does not keep the view alive, and after its destruction the current
        // responder reads as null.
        field->becomeFirstResponder();
    }
    EXPECT_EQ(UIView::currentFirstResponder(), nullptr);
}

TEST_F(UIViewTest, NextResponder_IsTheSuperview) {
    auto parent = kit::make<UIView>(), child = kit::make<UIView>();
    parent->addSubview(child);
    // The chain ends at the top of the tree, where a view without a superview has no next
    // responder.
    EXPECT_EQ(child->nextResponder(), parent);
    EXPECT_EQ(parent->nextResponder(), nullptr);
}

TEST_F(UIViewTest, DumpTree_OneLinePerViewWithWhatDiffers) {
    auto root = kit::make<UIView>(CGRect(0, 0, 375, 667));
    auto box = kit::make<UIView>(CGRect(10, 20.5, 40, 40));
    box->setTag(2000);
    box->setAlpha(0.5);
    box->setBackgroundColor(kit::UIColor::white());
    box->setAccessibilityIdentifier("spinnerBox");
    auto hidden = kit::make<UIView>();
    hidden->setHidden(true);
    hidden->setUserInteractionEnabled(false);
    root->addSubview(box);
    box->addSubview(hidden);
    // Each level is indented by two spaces. Type and frame are always written, while the rest
    // appears only when it differs from the default: the root shows no tag or alpha, and the half
    // point in 20.5 is kept.
    EXPECT_EQ(root->dumpTree(),
              "UIView (0, 0, 375, 667)\n"
              "  UIView (10, 20.5, 40, 40) tag=2000 id=spinnerBox alpha=0.5 bg=#FFFFFFFF\n"
              "    UIView (0, 0, 0, 0) hidden noninteractive\n");
}

}  // namespace
