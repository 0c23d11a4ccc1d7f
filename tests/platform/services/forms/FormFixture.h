#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Testing.h"
#include "services/forms/Forms.h"
#include "uikit/UIWindow.h"

namespace formtest {

// A form screen with one section not yet in its form; show() puts the screen in a key window.
class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = kit::make<kit::FormViewController>();
        section = kit::make<kit::Section>();
    }
    void show() {
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    std::shared_ptr<kit::FormViewController> screen;
    std::shared_ptr<kit::Section> section;
    std::shared_ptr<kit::UIWindow> window;
};

// The section in the form on screen; rows added one by one are laid out at once.
class ShownFormFixture : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        screen->form()->append(section);
        show();
    }
    template <class R>
    std::shared_ptr<R> add(const std::string& tag) {
        auto row = kit::make<R>(tag);
        section->append(row);
        window->layoutIfNeeded();
        return row;
    }
};

}  // namespace formtest
