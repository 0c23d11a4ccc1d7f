/*
 * Declares a button whose title, colour and images are kept in maps keyed by control state and
 * shown through a label and image views it owns. Getters taking a state resolve it with fallbacks,
 * and the current ones pass in the control's present state. Overridden control hooks refresh the
 * shown values, so callers never copy them into the parts themselves.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "uikit/NSAttributedString.h"
#include "uikit/UIControl.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace kit {

// Title colour is where the type matters: custom falls back to white, and the other types fall
// back to the tint.
enum class UIButtonType {
    custom = 0,
    system = 1,
    detailDisclosure = 2,
    infoLight = 3,
    infoDark = 4,
    contactAdd = 5
};

// A control with a title and an image per state. A state without its own value shows the normal one.
// The title label and image view exist from the start and join the button when there is something to
// show; the app styles them directly (font, transform, content mode).
class UIButton : public UIControl {
  public:
    UIButton();
    explicit UIButton(UIButtonType type);
    // Making a button from a frame leaves its type at custom, as the default constructor does.
    explicit UIButton(const CGRect& frame);
    explicit UIButton(const Coder& coder);

    UIButtonType buttonType() const { return type_; }

    // Passing none gives the state an empty title of its own; it does not bring back the normal
    // one.
    void setTitle(std::optional<std::string> title, std::uint32_t state);
    std::optional<std::string> title(std::uint32_t state) const;
    void setAttributedTitle(std::optional<NSAttributedString> title, std::uint32_t state);
    std::optional<NSAttributedString> attributedTitle(std::uint32_t state) const;
    // Passing none here does restore the fallback, unlike the title and image setters.
    void setTitleColor(std::optional<UIColor> color, std::uint32_t state);
    // System buttons default to the tint, custom ones to white.
    UIColor titleColor(std::uint32_t state) const;
    void setImage(std::shared_ptr<UIImage> image, std::uint32_t state);
    std::shared_ptr<UIImage> image(std::uint32_t state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, std::uint32_t state);
    std::shared_ptr<UIImage> backgroundImage(std::uint32_t state) const;

    // For the current state.
    std::optional<std::string> currentTitle() const { return title(state()); }
    UIColor currentTitleColor() const { return titleColor(state()); }
    std::shared_ptr<UIImage> currentImage() const { return image(state()); }
    std::shared_ptr<UIImage> currentBackgroundImage() const { return backgroundImage(state()); }

    // The label and image view are null until postInit has run. Text, text colour and image set
    // directly on them can be overwritten by the next refresh, so set those through the button.
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<UIImageView>& imageView() const { return imageView_; }

    // Content insets enlarge the intrinsic size and shrink the area the parts are placed in; title
    // and image insets only shift their own part.
    const UIEdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    const UIEdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);
    const UIEdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool shows) { showsTouch_ = shows; }
    bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsWhenHighlighted_ = adjusts; }
    bool adjustsImageWhenDisabled() const { return adjustsWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts) { adjustsWhenDisabled_ = adjusts; }

    CGSize intrinsicContentSize() const override;
    CGSize sizeThatFits(const CGSize& size) const override;
    void layoutSubviews() override;

  protected:
    // Creates the parts, so an override has to call this version before using them.
    void postInit() override;
    void stateDidChange() override;
    void tintColorDidChange() override;
    std::string describeContent() const override;

  private:
    // The template's body is in the .cpp, so it can be used only from there.
    template <class T>
    static std::optional<T> lookUp(const std::map<std::uint32_t, T>& values, std::uint32_t state);
    void refreshContent();
    CGSize titleSize() const;
    CGSize imageSize() const;

    UIButtonType type_ = UIButtonType::custom;
    // There are three cases per state: no entry falls back, an entry holding none shows nothing,
    // and an entry with text shows that text.
    std::map<std::uint32_t, std::optional<std::string>> titles_;
    std::map<std::uint32_t, std::optional<NSAttributedString>> attributedTitles_;
    // Colours are held without an optional, so a missing entry is the only way to say "not set".
    std::map<std::uint32_t, UIColor> titleColors_;
    // A null pointer stored here means "no image in this state", which differs from having no
    // entry.
    std::map<std::uint32_t, std::shared_ptr<UIImage>> images_;
    std::map<std::uint32_t, std::shared_ptr<UIImage>> backgroundImages_;
    // Refresh and layout test only this pointer before using all three parts, so the three have to
    // be created together.
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    // It has no accessor; its content comes from setBackgroundImage alone.
    std::shared_ptr<UIImageView> backgroundView_;
    UIEdgeInsets contentEdgeInsets_;
    UIEdgeInsets titleEdgeInsets_;
    UIEdgeInsets imageEdgeInsets_;
    bool showsTouch_ = false;
    bool adjustsWhenHighlighted_ = true;
    bool adjustsWhenDisabled_ = true;
};

}  // namespace kit
