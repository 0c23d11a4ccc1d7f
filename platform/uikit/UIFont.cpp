/*
 * Resolves font requests to a known face name and a size. System and text-style requests go
 * through a replaceable provider, whose default methods come back to the lookup by name. That
 * lookup tries the built-in faces before the registered ones. The provider and the registered
 * names share one state object, which the test reset replaces.
 */
#include "uikit/UIFont.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "foundation/Testing.h"

namespace kit {

namespace {

constexpr std::array<std::string_view, 9> kBuiltInFaces = {
    UIFont::platformRegularFace,
    UIFont::platformBoldFace,
    UIFont::platformLightFace,
    "IRANSans",
    "IRANSans-bold",
    "Far.Alphabet",
    "Coolvetica",
    "Helvetica",
    "Helvetica-bold",
};

struct FontState {
    std::shared_ptr<UIFontProvider> provider;
    std::vector<std::string> registered;
};

FontState& state() {
    static FontState fonts = [] {
        // Registered once, while the state is first built. The callback calls state() itself, so
        // it must not run until this initialisation has finished.
        testing::registerReset("kit.uikit.fonts", [] { state() = FontState{}; });
        return FontState{};
    }();
    return fonts;
}

bool sameFace(std::string_view a, std::string_view b) {
    // The size check comes first because std::equal reads as many characters from b as a has. The
    // casts are needed since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns the stored spelling, not the caller's: "helvetica-BOLD" gives "Helvetica-bold".
std::optional<std::string> registeredSpelling(std::string_view name) {
    for (auto face : kBuiltInFaces) {
        if (sameFace(face, name)) return std::string(face);
    }
    for (const auto& face : state().registered) {
        if (sameFace(face, name)) return face;
    }
    return std::nullopt;
}

struct StyleSize {
    std::string_view style;
    CGFloat size;
    bool bold;
};

constexpr std::array<StyleSize, 11> kStyleSizes = {{
    {UIFontTextStyle::largeTitle, 34, false},
    {UIFontTextStyle::title1, 28, false},
    {UIFontTextStyle::title2, 22, false},
    {UIFontTextStyle::title3, 20, false},
    {UIFontTextStyle::headline, 17, true},
    {UIFontTextStyle::subheadline, 15, false},
    {UIFontTextStyle::body, 17, false},
    {UIFontTextStyle::callout, 16, false},
    {UIFontTextStyle::footnote, 13, false},
    {UIFontTextStyle::caption1, 12, false},
    {UIFontTextStyle::caption2, 11, false},
}};

}  // namespace

std::optional<UIFont> UIFontProvider::systemFont(CGFloat size) {
    return UIFont::named(UIFont::platformRegularFace, size);
}

std::optional<UIFont> UIFontProvider::boldSystemFont(CGFloat size) {
    return UIFont::named(UIFont::platformBoldFace, size);
}

std::optional<UIFont> UIFontProvider::lightSystemFont(CGFloat size) {
    return UIFont::named(UIFont::platformLightFace, size);
}

std::optional<UIFont> UIFontProvider::preferredFont(std::string_view textStyle) {
    for (const auto& entry : kStyleSizes) {
        // These calls are virtual, so a provider that overrides only the system and bold fonts
        // changes the text styles too: headline asks its boldSystemFont() for 17.
        if (entry.style == textStyle) return entry.bold ? boldSystemFont(entry.size) : systemFont(entry.size);
    }
    return systemFont(17);
}

std::optional<UIFont> UIFont::named(std::string_view name, CGFloat size) {
    auto spelling = registeredSpelling(name);
    if (!spelling) return std::nullopt;
    return UIFont(std::move(*spelling), size);
}

std::optional<UIFont> UIFont::systemFont(CGFloat size) {
    return provider()->systemFont(size);
}
std::optional<UIFont> UIFont::boldSystemFont(CGFloat size) {
    return provider()->boldSystemFont(size);
}
std::optional<UIFont> UIFont::lightSystemFont(CGFloat size) {
    return provider()->lightSystemFont(size);
}

std::optional<UIFont> UIFont::preferredFont(std::string_view textStyle) {
    return provider()->preferredFont(textStyle);
}

UIFont UIFont::defaultFont(CGFloat size) {
    if (auto font = systemFont(size)) return *font;
    // Builds the font directly, without the provider or the lookup, so a control gets a font even
    // when the provider answers none.
    return UIFont(std::string(platformRegularFace), size);
}

void UIFont::setProvider(std::shared_ptr<UIFontProvider> provider) {
    state().provider = std::move(provider);
}

std::shared_ptr<UIFontProvider> UIFont::provider() {
    auto& fonts = state();
    // Created on demand, which is how a null passed to setProvider(), or a test reset, brings the
    // default back. Callers get a shared pointer, so a provider replaced during its own call lives
    // until that call ends.
    if (!fonts.provider) fonts.provider = std::make_shared<UIFontProvider>();
    return fonts.provider;
}

void UIFont::registerFace(std::string name) {
    // A name differing only in case counts as known and the first spelling stays: registering
    // "IRANSANS" changes nothing.
    if (registeredSpelling(name)) return;
    state().registered.push_back(std::move(name));
}

bool UIFont::hasFace(std::string_view name) {
    return registeredSpelling(name).has_value();
}

}  // namespace kit
