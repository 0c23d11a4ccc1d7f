/*
 * Exercises kit::NotificationCenter through the shared default centre: handlers are registered
 * under a name, a post runs them, and many tests compare the marks they pushed into `calls`. A
 * registration is tied either to an observer object, and ends with its life or its removal, or to
 * a NotificationToken, and ends when that is reset, destroyed or assigned over. Several tests
 * change registrations while a handler or a removal is still running. SetUp resets the platform
 * because the default centre outlives a single test and would carry registrations into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/Testing.h"

namespace {

// An observer without members, since the tests use only its identity and its lifetime.
struct Screen {};

class NotificationCenterTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // Registers `observer` for `name`, recording `mark` for each call.
    void observe(const std::shared_ptr<Screen>& observer, const std::string& name, const std::string& mark) {
        // The handler captures `mark` and the fixture but not `observer`: a shared pointer held in
        // the closure would keep the observer alive and defeat the tests that let it go.
        center.addObserver(observer, "handle", name,
                           [this, mark](const kit::Notification&) { calls.push_back(mark); });
    }

    // Some tests go on using this reference after a resetPlatform of their own, so a reset has to
    // empty this centre in place and not replace it.
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    // Marks in call order, so that comparing the whole list shows a missing, extra or misplaced
    // call.
    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, Post_CallsRegistrationsOfThatNameInOrderBeforeReturning) {
    auto a = std::make_shared<Screen>();
    auto b = std::make_shared<Screen>();
    observe(a, "UPDATETOTAL", "a");
    // Sits between the two observer registrations to show that both kinds share one order. The
    // token has to be kept in a variable: if it were dropped, the registration would end before
    // the post.
    auto token =
        center.addObserver("UPDATETOTAL", [&](const kit::Notification&) { calls.push_back("block"); });
    observe(b, "UPDATETOTAL", "b");
    observe(b, "UPDATEITEMS", "other name");
    center.post("UPDATETOTAL");
    // Compared straight after the post, with no loop pumped in between, so delivery has to be
    // synchronous.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "block", "b"}));
}

TEST_F(NotificationCenterTest, TokensDroppedAndAddedAcrossNames_KeepEachNamesOrder) {
    std::vector<kit::NotificationToken> tokens;
    for (int i = 0; i < 300; ++i) {
        const std::string mark = std::to_string(i);
        tokens.push_back(center.addObserver(
            i % 3 == 0 ? "A" : "B", [this, mark](const kit::Notification&) { calls.push_back(mark); }));
    }
    // Ends the even marks, which thins both names. "A" held the multiples of 3, so what survives
    // there is 3, 9, 15 and so on up to 297.
    for (std::size_t i = 0; i < tokens.size(); i += 2) tokens[i].reset();
    auto late = center.addObserver("A", [this](const kit::Notification&) { calls.push_back("late"); });
    center.post("A");
    std::vector<std::string> expected;
    // The fifty survivors in registration order; "late" follows them and must not take the place
    // of a dropped registration.
    for (int i = 3; i < 300; i += 6) expected.push_back(std::to_string(i));
    expected.push_back("late");
    EXPECT_EQ(calls, expected);

    // Ends the rest, leaving both names empty. "B" is then used again below, since an emptied name
    // must still accept registrations.
    for (std::size_t i = 1; i < tokens.size(); i += 2) tokens[i].reset();
    late.reset();
    calls.clear();
    center.post("A");
    center.post("B");
    EXPECT_TRUE(calls.empty());
    auto again = center.addObserver("B", [this](const kit::Notification&) { calls.push_back("again"); });
    center.post("B");
    EXPECT_EQ(calls, std::vector<std::string>{"again"});
}

TEST_F(NotificationCenterTest, Post_DeliversNameObjectAndUserInfo) {
    std::optional<kit::Notification> seen;
    // Copies the notification out, so that it can be examined once the post has returned.
    auto token = center.addObserver("UPDATETOTAL", [&](const kit::Notification& n) { seen = n; });
    center.post("UPDATETOTAL", 1250.5, {{"count", 3}});
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->name, "UPDATETOTAL");
    // std::any_cast throws unless the held type matches exactly, so these lines also pin that
    // 1250.5 arrives as a double and 3 as an int.
    EXPECT_EQ(std::any_cast<double>(seen->object), 1250.5);
    EXPECT_EQ(std::any_cast<int>(seen->userInfo.at("count")), 3);
}

TEST_F(NotificationCenterTest, ObserverGone_NeverCalledAndRegistrationReleased) {
    auto screen = std::make_shared<Screen>();
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> capturedWatch = captured;
    // The handler shares ownership of `captured`. Once the local pointer is reset, `capturedWatch`
    // tells whether the centre still keeps the handler.
    center.addObserver(screen, "handle", "toggleMenu",
                       [captured, this](const kit::Notification&) { calls.push_back("called"); });
    captured.reset();
    screen.reset();
    center.post("toggleMenu");
    EXPECT_TRUE(calls.empty());
    // Pruned, not just skipped: what the handler held is gone.
    EXPECT_TRUE(capturedWatch.expired());
}

TEST_F(NotificationCenterTest, DuplicateRegistration_CalledOncePerRegistration) {
    auto cell = std::make_shared<Screen>();
    observe(cell, "CartChange", "cell");
    // The same arguments again make a second registration and do not replace the first, so code
    // that registers repeatedly has to remove first, as the next test does.
    observe(cell, "CartChange", "cell");
    center.post("CartChange");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(NotificationCenterTest, RemoveThenAdd_LeavesOneRegistration) {
    auto screen = std::make_shared<Screen>();
    for (int appearance = 0; appearance < 3; ++appearance) {
        // In the first round nothing is registered yet, so removing an unknown observer must do no
        // harm. Without this line the three rounds would leave three registrations.
        center.removeObserver(screen);
        observe(screen, "UPDATEITEMS", "screen");
    }
    center.post("UPDATEITEMS");
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(NotificationCenterTest, RemoveObserverForName_KeepsItsOtherNamesAndOtherObservers) {
    auto screen = std::make_shared<Screen>();
    auto other = std::make_shared<Screen>();
    observe(screen, "UPDATEITEMS", "screen items");
    observe(screen, "UPDATETOTAL", "screen total");
    observe(other, "UPDATEITEMS", "other items");
    // If the removal ignored the name, "screen total" would be lost; if it ignored the observer,
    // "other items" would be.
    center.removeObserver(screen, "UPDATEITEMS");
    center.post("UPDATEITEMS");
    center.post("UPDATETOTAL");
    EXPECT_EQ(calls, (std::vector<std::string>{"other items", "screen total"}));
}

TEST_F(NotificationCenterTest, RemoveObserver_MatchesOwnerThroughAnotherPointerType) {
    auto screen = std::make_shared<Screen>();
    observe(screen, "UPDATEITEMS", "screen");
    // Shares ownership with `screen` under another static type, so the match has to rest on the
    // owner and not on the pointer's type.
    std::shared_ptr<void> asVoid = screen;
    center.removeObserver(asVoid);
    center.post("UPDATEITEMS");
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, Token_EndsRegistrationWhenDestroyedResetOrRemoved) {
    int calledA = 0, calledB = 0, calledC = 0, calledMoved = 0;
    {
        // Leaves its scope at once, which ends the registration through the destructor.
        auto a = center.addObserver("n", [&](const kit::Notification&) { ++calledA; });
    }
    auto b = center.addObserver("n", [&](const kit::Notification&) { ++calledB; });
    b.reset();
    auto c = center.addObserver("n", [&](const kit::Notification&) { ++calledC; });
    center.removeObserver(c);
    auto original = center.addObserver("n", [&](const kit::Notification&) { ++calledMoved; });
    // Moving hands the registration over, so that one token alone can end it. If `original` still
    // held it, the reset below would end it and calledMoved would stay 0.
    kit::NotificationToken moved = std::move(original);
    original.reset();  // the moved-from token owns nothing any more
    center.post("n");
    EXPECT_EQ(calledA + calledB + calledC, 0);
    EXPECT_EQ(calledMoved, 1);
    EXPECT_TRUE(moved.isActive());
}

TEST_F(NotificationCenterTest, Token_AssignedOver_EndsItsOldRegistration) {
    int first = 0, second = 0;
    auto token = center.addObserver("n", [&](const kit::Notification&) { ++first; });
    // The new registration is made before the assignment lets the old one go, so both exist for a
    // moment and only the second may remain.
    token = center.addObserver("n", [&](const kit::Notification&) { ++second; });
    center.post("n");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(NotificationCenterTest, CallbackRemovingLaterRegistration_ThatOneIsNotCalled) {
    auto later = std::make_shared<Screen>();
    auto token = center.addObserver("n", [&](const kit::Notification&) {
        calls.push_back("first");
        // The post is already under way and `later` is next in line, so a list of handlers taken
        // at its start cannot be followed blindly.
        center.removeObserver(later);
    });
    observe(later, "n", "later");
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationCenterTest, CallbackEndingItsOwnToken_IsSafeAndRunsOnce) {
    // Optional, so that its reset() destroys the token itself, where the token's own reset() would
    // only end the registration.
    std::optional<kit::NotificationToken> token;
    token = center.addObserver("n", [&](const kit::Notification&) {
        calls.push_back("self");
        token.reset();  // destroys the token, and so the registration, while its handler runs
        // Uses the captured `this` after the registration has ended, so the running closure must
        // stay alive until it returns.
        calls.push_back("still running");
    });
    center.post("n");
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "still running"}));
}

TEST_F(NotificationCenterTest, CallbackAddingRegistration_NewOneWaitsForNextPost) {
    auto added = std::make_shared<Screen>();
    bool addedOnce = false;
    auto token = center.addObserver("n", [&](const kit::Notification&) {
        calls.push_back("first");
        if (!addedOnce) {
            addedOnce = true;
            observe(added, "n", "added");
        }
    });
    // `added` joins the list behind the running handler, so a walk over the live list to its end
    // would reach it within this same post.
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(NotificationCenterTest, CallbackPostingAgain_DeliversNestedPostAtOnce) {
    auto token = center.addObserver("outer", [&](const kit::Notification&) {
        calls.push_back("outer");
        // Runs to its end before the outer handler goes on, which puts "inner" between the two
        // outer marks; a queued post would come after "outer done".
        center.post("inner");
        calls.push_back("outer done");
    });
    auto inner = center.addObserver("inner", [&](const kit::Notification&) { calls.push_back("inner"); });
    center.post("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "outer done"}));
}

// A callback may hold the last reference to an object with a registration of its own; ending the first
// registration then ends the second from inside the removal.
TEST_F(NotificationCenterTest, EndingRegistrationWhoseCallbackOwnsAnotherToken_EndsBoth) {
    // Owns a registration, so destroying a Model calls back into the centre.
    struct Model {
        kit::NotificationToken token;
    };
    enum class End { tokenReset, observerRemoved, observerGoneThenPost, platformReset };
    const std::pair<const char*, End> cases[] = {
        {"token reset", End::tokenReset},
        {"observer removed", End::observerRemoved},
        {"observer gone, then a post prunes it", End::observerGoneThenPost},
        {"platform reset", End::platformReset},
    };
    for (const auto& [label, end] : cases) {
        SCOPED_TRACE(label);
        auto model = std::make_shared<Model>();
        model->token =
            center.addObserver("model", [this](const kit::Notification&) { calls.push_back("model"); });
        const std::weak_ptr<Model> weakModel = model;
        auto screen = std::make_shared<Screen>();
        kit::NotificationToken holder;
        // Either kind of registration gets a closure that holds the model, so the end of the
        // closure can be the end of the model.
        if (end == End::tokenReset) {
            holder = center.addObserver("n", [model](const kit::Notification&) {});
        } else {
            center.addObserver(screen, "handle", "n", [model](const kit::Notification&) {});
        }
        // From here the closure under "n" holds the last reference. Ending that registration
        // destroys the model, whose token then ends the "model" registration while the first
        // removal is still in progress.
        model.reset();
        switch (end) {
            case End::tokenReset:
                holder.reset();
                break;
            case End::observerRemoved:
                center.removeObserver(screen);
                break;
            case End::observerGoneThenPost:
                screen.reset();
                center.post("n");
                break;
            case End::platformReset:
                kit::testing::resetPlatform();
                break;
        }
        EXPECT_TRUE(weakModel.expired());
        // Would push "model" if the second registration had outlived its token.
        center.post("model");
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(NotificationCenterTest, ObserverCount_LeavesOutEndedRegistrationsAndGoneObservers) {
    auto screen = std::make_shared<Screen>();
    observe(screen, "n", "screen");
    auto token = center.addObserver("n", [](const kit::Notification&) {});
    auto other = center.addObserver("other", [](const kit::Notification&) {});
    EXPECT_EQ(center.observerCount("n"), 2u);
    token.reset();
    EXPECT_EQ(center.observerCount("n"), 1u);
    screen.reset();  // no post has pruned it yet
    // The registration may still be stored at this point, so the count has to look at whether the
    // observer lives and not just at the number of entries.
    EXPECT_EQ(center.observerCount("n"), 0u);
    EXPECT_EQ(center.observerCount("other"), 1u);
    EXPECT_EQ(center.observerCount("never"), 0u);
}

TEST_F(NotificationCenterTest, ResetPlatform_DropsRegistrationsAndLeavesOldTokensInert) {
    auto screen = std::make_shared<Screen>();
    observe(screen, "n", "screen");
    auto stale = center.addObserver("n", [&](const kit::Notification&) { calls.push_back("stale"); });
    // Leaves `stale` with a handle from before the reset. If the centre handed out the same
    // identity again, resetting `stale` would end `fresh`.
    kit::testing::resetPlatform();
    auto fresh = center.addObserver("n", [&](const kit::Notification&) { calls.push_back("fresh"); });
    stale.reset();  // must not end the fresh registration
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"fresh"}));
}

TEST_F(NotificationCenterTest, TokenOutlivingItsCentre_IsInert) {
    kit::NotificationToken token;
    {
        kit::NotificationCenter local;
        token = local.addObserver("n", [](const kit::Notification&) {});
        EXPECT_TRUE(token.isActive());
    }
    EXPECT_FALSE(token.isActive());
    // Has to do nothing rather than reach into the destroyed centre; the same holds for the
    // token's destructor at the end of the test.
    token.reset();
}

}  // namespace
