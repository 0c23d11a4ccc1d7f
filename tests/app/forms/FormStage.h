/*
 * Builds the surroundings the form tests share: a reset platform, registered scenes and images,
 * and a key window with a navigation controller. FormStage sets this up in its constructor, open()
 * creates and pushes the form, and the helpers below it read back tags, titles, banners and the
 * save button. The free functions make fields and states without going through JSON. Helpers that
 * read the form need open() to have run first.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CustomFieldModel.h"
#include "core/GlobalVariables.h"
#include "core/StateModel.h"
#include "forms/FormsScenes.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"
#include "services/Effects.h"
#include "shell/ShellScenes.h"
#include "support/RunLoopHelpers.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace formtest {

// Returns the shared object by reference, so a test's changes are seen by code that reads
// GlobalVariables. Settings the form needs while it loads must be made before open().
inline app::ShopSettings& shop() {
    return app::GlobalVariables::shared().ShopSetting;
}

// A field as the parser makes it, with only what a test sets.
struct FieldShape {
    std::string name;
    app::CustomFieldsEnum kind = app::CustomFieldsEnum::text;
    bool require = false;
    std::string label = "برچسب";
    std::string title = "عنوان";
    std::string placeholder{};
    std::string value{};
    // No value and an empty list are different: the first leaves the model's options unset, the
    // second gives it a list with no entries.
    std::optional<std::vector<std::pair<std::string, std::string>>> options{};
    bool visible = true;
};

inline app::CustomFieldModel field(const FieldShape& shape) {
    app::CustomFieldModel made;
    made.name = shape.name;
    made.field_type_enum = shape.kind;
    made.require = shape.require;
    made.label = shape.label;
    made.title = shape.title;
    made.placeholder = shape.placeholder;
    made.value = shape.value;
    made.visible = shape.visible;
    if (shape.options) {
        // Creates the list before the loop, so an empty set of options still ends up present. The
        // pairs keep their order.
        made.options.emplace();
        for (const auto& [key, value] : *shape.options) {
            app::KeyValueModel option;
            option.key = key;
            option.value = value;
            made.options->push_back(option);
        }
    }
    return made;
}

inline app::StateModel state(std::string id, std::string name, std::vector<std::string> cities) {
    app::StateModel made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.cities = std::move(cities);
    return made;
}

// Tehran with cities, Qom without.
inline std::vector<app::StateModel> provinces() {
    return {state("TE", "تهران", {"تهران", "ری"}), state("QM", "قم", {})};
}

// A clean platform with the form's scene, a host screen in a navigation controller in a key window.
class FormStage {
  public:
    // The reset has to come first, since the scenes, images and sink are set up on the platform it
    // clears. The window is shown before settle() so that there is something to lay out.
    FormStage() {
        kit::testing::resetPlatform();
        // Discards console output. A test that wants to read it must set its own sink after the
        // stage is built.
        kit::Console::setSink([](std::string_view) {});
        app::registerFormsScenes();
        for (const char* name : {"user", "ic_locationBanner", "ic_pin", "checkedDay", "uncheckedDay",
                                 "ic_circle_selected", "ic_circle_unselected"})
            registerImage(name);
        host_ = kit::make<kit::UIViewController>();
        navigation = kit::make<kit::UINavigationController>(host_);
        navigation->setStoryboard(kit::make<kit::UIStoryboard>("Main"), "");
        window_ = kit::make<kit::UIWindow>();
        window_->setRootViewController(navigation);
        window_->makeKeyAndVisible();
        settle();
    }
    // Runs before the members are released, so the window and controllers still exist during the
    // reset.
    ~FormStage() { kit::testing::resetPlatform(); }

    // Registers a 20 by 20 image with a name and no picture data, enough for a lookup by name to
    // return an object that tests can compare.
    static void registerImage(const std::string& name) {
        kit::UIImage::registerNamed(
            name, std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = name, .size = {20, 20}}));
    }

    // Makes the form with the opener's settings and pushes it, so it loads and builds.
    std::shared_ptr<app::NewRegisterVC> open(const std::function<void(app::NewRegisterVC&)>& configure = {}) {
        // Also stored in the public form member, which the reading helpers use. The configure
        // callback runs between creation and push, because the push makes the form load and later
        // settings would miss its setup.
        form = kit::UIStoryboard("Main").instantiateViewController<app::NewRegisterVC>("NewRegisterVC");
        if (configure) configure(*form);
        navigation->pushViewController(form, false);
        settle();
        return form;
    }

    // Runs the loop on both sides of the layout: pending work can change what is laid out, and the
    // layout can queue more work.
    void settle() const {
        kit::RunLoop::main().runUntilIdle();
        window_->layoutIfNeeded();
        kit::RunLoop::main().runUntilIdle();
    }

    // The tags of the rows shown now, in order; "-" for a row without a tag.
    std::vector<std::string> shownTags() const {
        std::vector<std::string> tags;
        for (const auto& row : form->form()->rows()) tags.push_back(row->tag().value_or("-"));
        return tags;
    }
    // Reads allRows() where shownTags() reads rows(), so comparing the two tells a hidden row from
    // one that was never built.
    std::vector<std::string> allTags() const {
        std::vector<std::string> tags;
        for (const auto& row : form->form()->allRows()) tags.push_back(row->tag().value_or("-"));
        return tags;
    }
    std::string title(const std::string& tag) const {
        auto row = form->form()->rowBy(tag);
        return row ? row->title().value_or("") : "<none>";
    }

    // Status-bar and navigation-bar banners, as "placement|title".
    static std::vector<std::string> banners() {
        std::vector<std::string> shown;
        for (const auto& effect : kit::Effects::shared().entries("banner"))
            shown.push_back(effect.field("placement") + "|" + effect.field("title"));
        return shown;
    }

    // The save button under the section.
    std::shared_ptr<kit::UIButton> saveButton() const {
        // The cast gives null when the footer is missing or is not a button, so check the result
        // before use.
        return std::dynamic_pointer_cast<kit::UIButton>(form->form()->lastSection()->footerView());
    }

    std::shared_ptr<kit::UINavigationController> navigation;
    // Empty until open() is called, and replaced by each further call.
    std::shared_ptr<app::NewRegisterVC> form;

  private:
    std::shared_ptr<kit::UIViewController> host_;
    std::shared_ptr<kit::UIWindow> window_;
};

}  // namespace formtest
