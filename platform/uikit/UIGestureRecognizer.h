#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/Geometry.h"
#include "uikit/Object.h"

namespace kit {

class UIView;

enum class UIGestureRecognizerState {
    possible = 0,
    began = 1,
    changed = 2,
    ended = 3,
    cancelled = 4,
    failed = 5,
    recognized = ended,
};

// One step of a gesture as the host or a test drives it. The location is in the recogniser's view;
// translation and velocity matter to pans only.
struct UIGestureEvent {
    UIGestureRecognizerState state = UIGestureRecognizerState::ended;
    std::optional<CGPoint> location{};
    CGPoint translation{};
    CGPoint velocity{};
};

// Turns touches on its view into actions by name on its targets, with itself as the sender. Targets are
// held weakly; a view holds its recognisers, a recogniser sees its view weakly. There are no real touches:
// fire() plays one step of the gesture.
class UIGestureRecognizer : public Object {
  public:
    UIGestureRecognizer() = default;
    UIGestureRecognizer(const std::shared_ptr<Object>& target, std::string action);

    // The same pair twice counts once.
    void addTarget(const std::shared_ptr<Object>& target, std::string action);
    // No action means every action of the target.
    void removeTarget(const std::shared_ptr<Object>& target, const std::optional<std::string>& action);
    // The names registered for the target, in order.
    std::vector<std::string> actions(const std::shared_ptr<Object>& target) const;

    std::shared_ptr<UIView> view() const { return view_.lock(); }
    UIGestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
    std::size_t numberOfTouches() const { return touches_; }

    // Where the gesture is, in another view's coordinates; none means the root of the view's tree.
    CGPoint location(const std::shared_ptr<UIView>& view) const;

    // Plays one step: the recogniser takes the event's state and values, then runs its targets' actions.
    // Refused (false) while disabled or not on a view. After an ending step the recogniser is ready again.
    [[nodiscard]] bool fire(const UIGestureEvent& event = {});

    // A host tap on a view: the enabled tap recognisers of the nearest view, from this one upwards, that has
    // any, fire once. Gives the reason when the view would not take the touch or nothing listens.
    [[nodiscard]] static std::optional<std::string> simulateTap(const std::shared_ptr<UIView>& view);

    // Kept by UIView's add and remove.
    static void attach(const std::shared_ptr<UIView>& view,
                       const std::shared_ptr<UIGestureRecognizer>& recognizer);
    static void detach(const std::shared_ptr<UIView>& view,
                       const std::shared_ptr<UIGestureRecognizer>& recognizer);

  protected:
    // A subclass takes the parts of the event it understands.
    virtual void takeEvent(const UIGestureEvent& event) {}

  private:
    struct Entry {
        std::weak_ptr<Object> target;
        std::string action;
    };

    std::vector<Entry> entries_;
    std::weak_ptr<UIView> view_;
    UIGestureRecognizerState state_ = UIGestureRecognizerState::possible;
    bool enabled_ = true;
    bool cancelsTouches_ = true;
    std::size_t touches_ = 0;
    CGPoint location_;
};

}  // namespace kit
