#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "uikit/Geometry.h"

namespace kit {

class UIFont;

// Text styles of preferredFont(). Any other text is a style too; the default provider answers it at 17.
namespace UIFontTextStyle {
inline constexpr std::string_view largeTitle = "largeTitle";
inline constexpr std::string_view title1 = "title1";
inline constexpr std::string_view title2 = "title2";
inline constexpr std::string_view title3 = "title3";
inline constexpr std::string_view headline = "headline";
inline constexpr std::string_view subheadline = "subheadline";
inline constexpr std::string_view body = "body";
inline constexpr std::string_view callout = "callout";
inline constexpr std::string_view footnote = "footnote";
inline constexpr std::string_view caption1 = "caption1";
inline constexpr std::string_view caption2 = "caption2";
}  // namespace UIFontTextStyle

// Answers every request for the system font, from app code and from controls alike. The app installs its
// own to put its faces everywhere; none means the face it wanted is missing.
class UIFontProvider {
  public:
    virtual ~UIFontProvider() = default;
    virtual std::optional<UIFont> systemFont(CGFloat size);
    virtual std::optional<UIFont> boldSystemFont(CGFloat size);
    virtual std::optional<UIFont> lightSystemFont(CGFloat size);
    virtual std::optional<UIFont> preferredFont(std::string_view textStyle);
};

// A face at a size. Faces are looked up without regard to case ("IRANSans-Bold" finds "IRANSans-bold");
// fontName() gives the spelling the face was registered with.
class UIFont {
  public:
    // The platform's own faces, always present.
    static constexpr std::string_view platformRegularFace = ".SystemUI";
    static constexpr std::string_view platformBoldFace = ".SystemUI-Bold";
    static constexpr std::string_view platformLightFace = ".SystemUI-Light";

    // None for a face that is not registered.
    static std::optional<UIFont> named(std::string_view name, CGFloat size);

    static std::optional<UIFont> systemFont(CGFloat size);
    static std::optional<UIFont> boldSystemFont(CGFloat size);
    static std::optional<UIFont> lightSystemFont(CGFloat size);
    static std::optional<UIFont> preferredFont(std::string_view textStyle);
    // The system font, or the platform's regular face when the provider has none: what a control shows
    // when it was given no font.
    static UIFont defaultFont(CGFloat size);

    // Replaces the provider; null puts the platform's own back. Reset for tests.
    static void setProvider(std::shared_ptr<UIFontProvider> provider);
    static std::shared_ptr<UIFontProvider> provider();

    // The bundle's faces ("IRANSans", "IRANSans-bold", "Far.Alphabet", "Coolvetica", "Helvetica",
    // "Helvetica-bold") and the platform's are built in; others (the icon face) are registered at start.
    // Registered faces last until the test reset.
    static void registerFace(std::string name);
    static bool hasFace(std::string_view name);

    const std::string& fontName() const { return name_; }
    CGFloat pointSize() const { return size_; }
    UIFont withSize(CGFloat size) const { return UIFont(name_, size); }

    bool operator==(const UIFont&) const = default;

  private:
    UIFont(std::string name, CGFloat size) : name_(std::move(name)), size_(size) {}

    std::string name_;
    CGFloat size_ = 0;
};

}  // namespace kit
