#pragma once

#include <functional>
#include <memory>

#include "services/forms/Row.h"

namespace kit {

class UIViewController;

// A controller a row presents: the builder hands it the dismissal action of the row's presentation.
class RowControllerType {
  public:
    using DismissCallback = std::function<void(const std::shared_ptr<UIViewController>& controller)>;
    virtual ~RowControllerType() = default;

    const DismissCallback& onDismissCallback() const { return onDismissCallback_; }
    void setOnDismissCallback(DismissCallback callback) { onDismissCallback_ = std::move(callback); }

  private:
    DismissCallback onDismissCallback_;
};

// A presented controller that edits a row's value of type T.
template <class T>
class TypedRowControllerType : public RowControllerType {
  public:
    std::shared_ptr<Row<T>> row() const { return row_.lock(); }
    void setRow(const std::shared_ptr<Row<T>>& row) { row_ = row; }

  private:
    // The row lives in the form, which outlives its presented controllers.
    std::weak_ptr<Row<T>> row_;
};

}  // namespace kit
