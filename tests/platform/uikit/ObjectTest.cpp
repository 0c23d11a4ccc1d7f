/*
 * Tests the base object: creation through make(), access to its own shared pointer, the class
 * name, and actions called by text. An action is registered under a name and later run by
 * perform(), which returns whether the name was found. Parent records what its creation hook sees,
 * and Screen records which senders its action receives.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/Testing.h"
#include "uikit/Object.h"

namespace {

class ObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Builds a child in its post-construction hook, which needs shared_from_this.
class Parent : public kit::Object {
  public:
    // Weak, because an object holding a shared pointer to itself would never be freed.
    std::weak_ptr<Parent> selfSeenInHook;
    int hookRuns = 0;

  protected:
    // Runs after construction, when a shared owner exists; inside the constructor sharedAs() could
    // not yet find one.
    void postInit() override {
        kit::Object::postInit();
        ++hookRuns;
        selfSeenInHook = sharedAs<Parent>();
    }
};

class Screen : public kit::Object {
  public:
    std::vector<std::string> calls;
    // Callers use the text, colon included, not the C++ method name, so the two may differ.
    Screen() { registerAction("SaveOrEditWithSender:", &Screen::saveOrEdit); }
    void saveOrEdit(const Sender& sender) { calls.push_back(sender ? sender->className() : "none"); }
};

TEST_F(ObjectTest, Make_RunsHookOnceWithSharedSelf) {
    auto parent = kit::make<Parent>();
    EXPECT_EQ(parent->hookRuns, 1);
    EXPECT_EQ(parent->selfSeenInHook.lock(), parent);
}

TEST_F(ObjectTest, SharedAs_OutsideSharedOwnership_GivesNone) {
    // An object on the stack has no shared owner, and sharedAs() answers null instead of throwing.
    Screen onStack;
    EXPECT_EQ(onStack.sharedAs<Screen>(), nullptr);
}

TEST_F(ObjectTest, ClassName_IsUnqualifiedDynamicType) {
    std::shared_ptr<kit::Object> screen = kit::make<Screen>();
    // The pointer's static type is Object, so the name has to come from the real type, without its
    // namespace.
    EXPECT_EQ(screen->className(), "Screen");
    EXPECT_EQ(kit::make<kit::Object>()->className(), "Object");
}

TEST_F(ObjectTest, Perform_RegisteredMethod_RunsWithSender) {
    auto screen = kit::make<Screen>();
    auto sender = kit::make<Parent>();
    EXPECT_TRUE(screen->respondsTo("SaveOrEditWithSender:"));
    EXPECT_TRUE(screen->perform("SaveOrEditWithSender:", sender));
    // Without a sender the action still runs and receives null, logged as "none".
    EXPECT_TRUE(screen->perform("SaveOrEditWithSender:"));
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"Parent", "none"}));
}

TEST_F(ObjectTest, Perform_UnknownOrNearMissName_DoesNothing) {
    auto screen = kit::make<Screen>();
    // Names match exactly: the first try lacks the colon and the second differs only in the case
    // of one letter.
    EXPECT_FALSE(screen->perform("SaveOrEditWithSender"));
    EXPECT_FALSE(screen->perform("saveOrEditWithSender:"));
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(ObjectTest, RegisterAction_SameNameAgain_ReplacesIt) {
    auto screen = kit::make<Screen>();
    int replaced = 0;
    screen->registerAction("SaveOrEditWithSender:", [&](const kit::Object::Sender&) { ++replaced; });
    EXPECT_TRUE(screen->perform("SaveOrEditWithSender:"));
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(screen->calls.empty());
}

TEST_F(ObjectTest, Perform_ActionDropsLastOwner_ObjectSurvivesUntilActionReturns) {
    auto screen = kit::make<Screen>();
    std::weak_ptr<Screen> weak = screen;
    // The action captures the address of the pointer, not a copy. A copy stored inside the object
    // would own it in a cycle, and the weak pointer would never expire.
    std::shared_ptr<Screen>* holder = &screen;
    screen->registerAction("close", [holder](const kit::Object::Sender&) { holder->reset(); });
    auto raw = screen.get();
    // The call goes through the raw pointer because the action empties the shared one midway.
    // perform() must hold its own reference while the action runs and release it on return, which
    // the expired weak pointer then confirms.
    EXPECT_TRUE(raw->perform("close"));
    EXPECT_TRUE(weak.expired());
}

}  // namespace
