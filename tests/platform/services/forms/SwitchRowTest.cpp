#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace {

class SwitchRowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = kit::make<kit::FormViewController>();
        section = kit::make<kit::Section>();
        screen->form()->append(section);
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    template <class R>
    std::shared_ptr<R> add(const std::string& tag) {
        auto row = kit::make<R>(tag);
        section->append(row);
        window->layoutIfNeeded();
        return row;
    }

    std::shared_ptr<kit::FormViewController> screen;
    std::shared_ptr<kit::Section> section;
    std::shared_ptr<kit::UIWindow> window;
};

TEST_F(SwitchRowTest, Taps_SetOnThenOff_AndNoValueShowsOff) {
    auto row = add<kit::SwitchRow>("flag");
    std::vector<std::optional<bool>> seen;
    row->onChange([&](const auto& changed) { seen.push_back(changed->value()); });
    auto control = row->cell()->switchControl();
    EXPECT_FALSE(control->isOn());
    EXPECT_FALSE(row->hasValue());
    ASSERT_FALSE(control->simulateTap());
    ASSERT_FALSE(control->simulateTap());
    EXPECT_EQ(seen, (std::vector<std::optional<bool>>{true, false}));
    row->setValue(std::nullopt);
    row->updateCell();
    EXPECT_FALSE(control->isOn());
}

}  // namespace
