/*
 * Covers looking up fonts by face name and choosing system fonts through a replaceable provider.
 * Named lookups depend on a registry of faces, while systemFont, boldSystemFont and preferredFont
 * go through the current provider. Both the registry and the provider are platform-wide state, so
 * the fixture resets them before each test, and some tests reset again to check what is restored.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "uikit/UIFont.h"

namespace {

using kit::UIFont;

class UIFontTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// Answers every system-font request with one face, the way the app's override does.
class OneFaceProvider : public kit::UIFontProvider {
  public:
    explicit OneFaceProvider(std::string face) : face_(std::move(face)) {}
    // The answer is nullopt when the face is not registered, which lets a test model a provider
    // whose font is missing.
    std::optional<UIFont> systemFont(kit::CGFloat size) override { return UIFont::named(face_, size); }
    std::optional<UIFont> boldSystemFont(kit::CGFloat size) override { return UIFont::named(face_, size); }
    std::optional<UIFont> lightSystemFont(kit::CGFloat size) override { return UIFont::named(face_, size); }

  private:
    std::string face_;
};

TEST_F(UIFontTest, Named_IgnoresCase_ReportsRegisteredSpelling) {
    auto bold = UIFont::named("IRANSans-Bold", 13);
    ASSERT_TRUE(bold.has_value());
    // The request is spelled with a capital B, but the font reports the spelling under which the
    // face was registered.
    EXPECT_EQ(bold->fontName(), "IRANSans-bold");
    EXPECT_EQ(bold->pointSize(), 13);
    auto helvetica = UIFont::named("helvetica", 13);
    ASSERT_TRUE(helvetica.has_value());
    EXPECT_EQ(helvetica->fontName(), "Helvetica");
}

TEST_F(UIFontTest, Named_UnknownFace_GivesNone) {
    EXPECT_FALSE(UIFont::named("NoSuchFace", 12).has_value());
    EXPECT_FALSE(UIFont::named("", 12).has_value());
}

TEST_F(UIFontTest, RegisterFace_LastsUntilReset) {
    UIFont::registerFace("IconFace");
    EXPECT_TRUE(UIFont::named("iconface", 20).has_value());
    kit::testing::resetPlatform();
    EXPECT_FALSE(UIFont::hasFace("IconFace"));
    // The reset drops the face added by this test but keeps those the platform starts with, such
    // as this one.
    EXPECT_TRUE(UIFont::hasFace("IRANSans"));
}

TEST_F(UIFontTest, Provider_Override_AnswersEveryRequest) {
    UIFont::setProvider(std::make_shared<OneFaceProvider>("IRANSans"));
    auto bold = UIFont::boldSystemFont(11);
    ASSERT_TRUE(bold.has_value());
    EXPECT_EQ(*bold, *UIFont::named("IRANSans", 11));
    // The default provider maps text styles onto the (overridden) system fonts.
    EXPECT_EQ(UIFont::preferredFont(kit::UIFontTextStyle::caption2)->pointSize(), 11);
    // A headline normally uses the bold face, so getting the provider's single face shows that
    // text styles are resolved through the override.
    EXPECT_EQ(UIFont::preferredFont(kit::UIFontTextStyle::headline)->fontName(), "IRANSans");
    EXPECT_EQ(UIFont::defaultFont(17).fontName(), "IRANSans");
}

TEST_F(UIFontTest, Provider_MissingFace_DefaultFontFallsBackToPlatformFace) {
    UIFont::setProvider(std::make_shared<OneFaceProvider>("NotInBundle"));
    // The provider is asked and its missing face comes through as nullopt. By contrast,
    // defaultFont returns a plain font, so it needs the fallback checked next, which keeps the
    // requested size of 17.
    EXPECT_FALSE(UIFont::systemFont(17).has_value());
    EXPECT_EQ(UIFont::defaultFont(17).fontName(), UIFont::platformRegularFace);
    EXPECT_EQ(UIFont::defaultFont(17).pointSize(), 17);
}

TEST_F(UIFontTest, Provider_ResetRestoresPlatformFaces) {
    UIFont::setProvider(std::make_shared<OneFaceProvider>("IRANSans"));
    kit::testing::resetPlatform();
    EXPECT_EQ(UIFont::systemFont(17)->fontName(), UIFont::platformRegularFace);
    EXPECT_EQ(UIFont::boldSystemFont(17)->fontName(), UIFont::platformBoldFace);
}

TEST_F(UIFontTest, PreferredFont_DefaultSizesByStyle) {
    // Expected size and face for one text style. The last case uses a name that is no known style
    // and expects the same result as body: 17 points in the regular face.
    struct Case {
        std::string_view style;
        kit::CGFloat size;
        std::string_view face;
    };
    const Case cases[] = {
        {kit::UIFontTextStyle::body, 17, UIFont::platformRegularFace},
        {kit::UIFontTextStyle::headline, 17, UIFont::platformBoldFace},
        {kit::UIFontTextStyle::subheadline, 15, UIFont::platformRegularFace},
        {kit::UIFontTextStyle::footnote, 13, UIFont::platformRegularFace},
        {kit::UIFontTextStyle::caption1, 12, UIFont::platformRegularFace},
        {kit::UIFontTextStyle::caption2, 11, UIFont::platformRegularFace},
        {"someOtherStyle", 17, UIFont::platformRegularFace},
    };
    for (const auto& c : cases) {
        auto font = UIFont::preferredFont(c.style);
        // The assertion stops the test before an empty optional is dereferenced, and the streamed
        // style tells which case failed.
        ASSERT_TRUE(font.has_value()) << c.style;
        EXPECT_EQ(font->pointSize(), c.size) << c.style;
        EXPECT_EQ(font->fontName(), c.face) << c.style;
    }
}

}  // namespace
