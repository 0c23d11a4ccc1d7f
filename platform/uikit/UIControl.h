#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/UIView.h"

namespace kit {

// Bits of the events a control sends; the app passes some of them as raw numbers (64 for touch up inside).
struct UIControlEvents {
    static constexpr std::uint32_t touchDown = 1u << 0;
    static constexpr std::uint32_t touchDownRepeat = 1u << 1;
    static constexpr std::uint32_t touchDragInside = 1u << 2;
    static constexpr std::uint32_t touchDragOutside = 1u << 3;
    static constexpr std::uint32_t touchDragEnter = 1u << 4;
    static constexpr std::uint32_t touchDragExit = 1u << 5;
    static constexpr std::uint32_t touchUpInside = 1u << 6;
    static constexpr std::uint32_t touchUpOutside = 1u << 7;
    static constexpr std::uint32_t touchCancel = 1u << 8;
    static constexpr std::uint32_t valueChanged = 1u << 12;
    static constexpr std::uint32_t primaryActionTriggered = 1u << 13;
    static constexpr std::uint32_t editingDidBegin = 1u << 16;
    static constexpr std::uint32_t editingChanged = 1u << 17;
    static constexpr std::uint32_t editingDidEnd = 1u << 18;
    static constexpr std::uint32_t editingDidEndOnExit = 1u << 19;
    static constexpr std::uint32_t allTouchEvents = 0x00000FFFu;
    static constexpr std::uint32_t allEditingEvents = 0x000F0000u;
    static constexpr std::uint32_t applicationReserved = 0x0F000000u;
    static constexpr std::uint32_t systemReserved = 0xF0000000u;
    static constexpr std::uint32_t allEvents = 0xFFFFFFFFu;
};

// Bits of a control's state; per-state looks of buttons are keyed by these.
struct UIControlState {
    static constexpr std::uint32_t normal = 0;
    static constexpr std::uint32_t highlighted = 1u << 0;
    static constexpr std::uint32_t disabled = 1u << 1;
    static constexpr std::uint32_t selected = 1u << 2;
    static constexpr std::uint32_t focused = 1u << 3;
};

enum class UIControlContentHorizontalAlignment {
    center = 0,
    left = 1,
    right = 2,
    fill = 3,
    leading = 4,
    trailing = 5
};
enum class UIControlContentVerticalAlignment { center = 0, top = 1, bottom = 2, fill = 3 };

// A view that sends actions by name to targets when events happen. Targets are held weakly: an action whose
// target has gone is skipped. A target without the named action is skipped too.
class UIControl : public UIView {
  public:
    using UIView::UIView;

    // The same target, action and events registered twice count once; new events for a known target and
    // action are added to it.
    void addTarget(const std::shared_ptr<Object>& target, std::string action, std::uint32_t events);
    // No target means every target, no action every action; the events are taken off the matching entries.
    void removeTarget(const std::shared_ptr<Object>& target, const std::optional<std::string>& action,
                      std::uint32_t events);
    // The live targets, each once, in the order they were first added.
    std::vector<std::shared_ptr<Object>> allTargets() const;
    // The actions registered for the target on any of the events; none when there are none.
    std::optional<std::vector<std::string>> actions(const std::shared_ptr<Object>& target,
                                                    std::uint32_t events) const;
    std::uint32_t allControlEvents() const;

    // Runs every action registered for any of the events, in registration order, whatever the control's
    // state: the app and tests use it to fire an event by name.
    void sendActions(std::uint32_t events);
    // Runs one action on one target with this control as the sender.
    void sendAction(const std::string& action, const std::shared_ptr<Object>& target);

    // A finger on the control from the host or a test: refused (with the reason) when the control could
    // not take the touch; else highlight, touch down, touch up inside, unhighlight.
    [[nodiscard]] std::optional<std::string> simulateTap();

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // Disabled, highlighted and selected bits of the current state.
    std::uint32_t state() const;

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontal_; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return vertical_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment alignment);

  protected:
    bool isTouchEnabled() const override { return enabled_; }
    std::string describeContent() const override;
    // After the enabled, selected or highlighted state changed.
    virtual void stateDidChange() {}

  private:
    struct Entry {
        std::weak_ptr<Object> target;
        std::string action;
        std::uint32_t events = 0;
    };
    static bool sameTarget(const std::weak_ptr<Object>& a, const std::shared_ptr<Object>& b);
    bool isRegistered(const std::shared_ptr<Object>& target, const std::string& action,
                      std::uint32_t events) const;

    std::vector<Entry> entries_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    UIControlContentHorizontalAlignment horizontal_ = UIControlContentHorizontalAlignment::center;
    UIControlContentVerticalAlignment vertical_ = UIControlContentVerticalAlignment::center;
};

}  // namespace kit
