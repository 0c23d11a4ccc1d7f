#pragma once

#include <optional>
#include <string>

#include "uikit/UIView.h"

namespace kit {

template <class View>
class ReusePool;

// A view that a collection view reuses: its cells, and its section headers and footers. Reuse clears
// nothing; prepareForReuse is the subclass's hook.
class UICollectionReusableView : public UIView {
  public:
    UICollectionReusableView();
    explicit UICollectionReusableView(const CGRect& frame);
    explicit UICollectionReusableView(const Coder& coder);

    // The identifier it was registered under; none until a collection view made or dequeued it.
    const std::optional<std::string>& reuseIdentifier() const { return reuseIdentifier_; }

    // Called when the collection view hands the view out again.
    virtual void prepareForReuse() {}

  protected:
    std::string describeContent() const override;

  private:
    template <class View>
    friend class ReusePool;

    std::optional<std::string> reuseIdentifier_;
};

}  // namespace kit
