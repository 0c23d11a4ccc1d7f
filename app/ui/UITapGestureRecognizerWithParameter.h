#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UITapGestureRecognizer.h"

namespace app {

// A tap recogniser that carries a text for its owner; the recogniser itself never reads it.
class UITapGestureRecognizerWithParameter : public kit::UITapGestureRecognizer {
  public:
    UITapGestureRecognizerWithParameter() = default;
    UITapGestureRecognizerWithParameter(const std::shared_ptr<kit::Object>& target, std::string action)
        : kit::UITapGestureRecognizer(target, std::move(action)) {}

    const std::optional<std::string>& parameter() const { return parameter_; }
    void setParameter(std::optional<std::string> parameter) { parameter_ = std::move(parameter); }

  private:
    std::optional<std::string> parameter_;
};

}  // namespace app
