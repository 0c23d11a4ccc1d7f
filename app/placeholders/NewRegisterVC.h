#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/CustomFieldModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the customer form lands.
class NewRegisterVC : public MyUIViewController {
  public:
    enum class RegisterPageTypeEnum { Checkout = 0, Register = 1, Lottery = 2 };

    using MyUIViewController::MyUIViewController;

    // Set by the opener before the push.
    RegisterPageTypeEnum pageType = RegisterPageTypeEnum::Register;
    bool showPassword = false;
    bool showRepeatPassword = false;
    bool isEditOrNewUser = false;
    // The lottery mode's fields, with the customer's values.
    std::optional<std::vector<CustomFieldModel>> customfieds;
    // Runs after a successful save.
    std::function<void()> successCB;
};

}  // namespace app
