/*
 * Checks that loading a nib gives its first object as the type asked for, and that a missing nib
 * or an object of another type ends the process with a message naming that type.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/BundleExt.h"
#include "uikit/Object.h"
#include "uikit/UILabel.h"

namespace app {
namespace {

// Adds nothing to a plain view; it is a type of its own so that a label cannot be cast to it.
class RowView : public kit::UIView {
  public:
    using kit::UIView::UIView;
};

class BundleExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::UINib::registerNib(
            "RowView", {.build = [](const auto&) { return kit::NibContents::Objects{kit::make<RowView>()}; },
                        .connect = {}});
        kit::UINib::registerNib(
            "LabelOnly",
            {.build = [](const auto&) { return kit::NibContents::Objects{kit::make<kit::UILabel>()}; },
             .connect = {}});
    }
};

TEST_F(BundleExtTest, LoadNib_ExpectedType_GivesTheFirstObject) {
    EXPECT_TRUE(BundleExt::loadNib<RowView>("RowView"));
    // A label is a view, so asking for the base type succeeds.
    EXPECT_TRUE(BundleExt::loadNib<kit::UIView>("LabelOnly"));
}

TEST_F(BundleExtTest, LoadNib_MissingOrOtherType_StopsWithTheTypeName) {
    // This style starts the test binary anew for each death test instead of carrying on in a bare
    // fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(BundleExt::loadNib<RowView>("LabelOnly"), "Could not load view with type RowView");
    EXPECT_DEATH(BundleExt::loadNib<RowView>("Missing"), "Could not load view with type RowView");
}

}  // namespace
}  // namespace app
