/*
 * Exercises the view helpers for shadows, corners, borders, pinning to a superview and nib loading
 * by reading back the layer values, constraints and subviews they leave behind. Table-driven tests
 * build new views per case, so no case inherits state from the one before. Layout is compared as
 * text: formats() turns the installed constraints into visual format strings, and the expected
 * lists therefore depend on the order of installation as well as on the content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewExt.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/Object.h"
#include "uikit/UINib.h"

namespace app {
namespace {

class UIViewExtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        view_ = kit::make<kit::UIView>(kit::CGRect{0, 0, 100, 100});
    }

    // The visual formats installed on the view, with the metrics each was given, in order.
    static std::vector<std::string> formats(const kit::UIView& view) {
        std::vector<std::string> out;
        for (const auto& constraint : view.constraints()) {
            const auto& format = constraint->visualFormat();
            // Constraints that were not built from a visual format are left out, so a comparison
            // of the lists would not notice an extra one of that kind.
            if (!format) continue;
            std::string line = format->format;
            // std::to_string writes six decimals for a floating-point value, so a thickness of 2
            // reads " thickness=2.000000"; a format without metrics stays as it is.
            for (const auto& [name, value] : format->metrics)
                line += " " + name + "=" + std::to_string(value);
            out.push_back(line);
        }
        return out;
    }

    std::shared_ptr<kit::UIView> view_;
};

TEST_F(UIViewExtTest, AddShadow_FirstCall_CoversTheTopLeftPartAndASecondCallChangesNothing) {
    UIViewExt::AddShadow(*view_, kit::UIColor::black(), 0.5f, 4);
    // Colour, opacity and radius all differ from the first call, so the checks below fail if any
    // of them is taken over.
    UIViewExt::AddShadow(*view_, kit::UIColor::red(), 0.9f, 9);
    const kit::CALayer& layer = *view_->layer();
    ASSERT_TRUE(layer.shadowPath());
    // The path is smaller than the 100 by 100 view: it ends 28 points short of the right edge and
    // 32 short of the bottom. The radius argument of 4 serves both as its corner radius and as the
    // shadow's blur.
    EXPECT_EQ(*layer.shadowPath(), kit::UIBezierPath::roundedRect({0, 0, 72, 68}, 4));
    EXPECT_EQ(layer.shadowColor(), kit::UIColor::black());
    EXPECT_FLOAT_EQ(layer.shadowOpacity(), 0.5f);
    EXPECT_EQ(layer.shadowRadius(), 4);
    EXPECT_EQ(layer.shadowOffset(), (kit::CGSize{0, 0}));
}

TEST_F(UIViewExtTest, RoundCorners_RadiusAndColour_SetCornerAndOnePointBorder) {
    const struct {
        const char* what;
        bool withColour;
        kit::CGFloat radius;
        // An expected result in every row, but also the argument passed when withColour is set.
        kit::UIColor border;
    } cases[] = {
        {"default", false, 5, UIColorExt::color(UIColorExt::my::white, "00")},
        {"radius", false, 10, UIColorExt::color(UIColorExt::my::white, "00")},
        {"colour", true, 8, kit::UIColor(0, 1, 0, 1)},
    };
    for (const auto& c : cases) {
        auto view = kit::make<kit::UIView>(kit::CGRect{0, 0, 50, 50});
        if (c.withColour) {
            UIViewExt::roundCorners(*view, c.radius, c.border);
        } else if (c.radius == 5) {
            // Radius 5 without a colour selects the call with no arguments, which is what proves
            // the default; passing 5 explicitly would not.
            UIViewExt::roundCorners(*view);
        } else {
            UIViewExt::roundCorners(*view, c.radius);
        }
        EXPECT_EQ(view->layer()->cornerRadius(), c.radius) << c.what;
        EXPECT_EQ(view->layer()->borderWidth(), 1) << c.what;
        EXPECT_EQ(view->layer()->borderColor(), c.border) << c.what;
    }
    // The default border is one point wide yet fully transparent, so it does not show.
    EXPECT_EQ(UIColorExt::color(UIColorExt::my::white, "00").alpha(), 0);
}

TEST_F(UIViewExtTest, RoundCorners_GivenCorners_MasksTheCurrentBounds) {
    view_->setFrame({0, 0, 80, 40});
    UIViewExt::roundCorners(*view_, kit::UIRectCorner::topLeft | kit::UIRectCorner::topRight, 12);
    auto mask = std::dynamic_pointer_cast<kit::CAShapeLayer>(view_->layer()->mask());
    ASSERT_TRUE(mask);
    ASSERT_TRUE(mask->path());
    EXPECT_EQ(*mask->path(),
              kit::UIBezierPath::roundedRect(
                  {0, 0, 80, 40}, kit::UIRectCorner::topLeft | kit::UIRectCorner::topRight, {12, 12}));
    // The mask keeps the path made from the bounds at the time of the call: widening the view from
    // 80 to 200 leaves it 80 wide. Code that resizes a view has to round its corners again.
    view_->setFrame({0, 0, 200, 40});
    EXPECT_EQ(mask->path()->bounds().size.width, 80);
}

TEST_F(UIViewExtTest, BindFrameToSuperviewBounds_Insets_WriteHorizontalThenVerticalFormats) {
    // Insets run left, right, top, bottom, while the formats come horizontal first. In "--3-" the
    // first dash belongs to the format and the second is the minus sign of the inset -3.
    const struct {
        int left, right, top, bottom;
        std::vector<std::string> formats;
    } cases[] = {
        {0, 0, 0, 0, {"H:|-0-[subview]-0-|", "V:|-0-[subview]-0-|"}},
        {8, 0, 4, 0, {"H:|-8-[subview]-0-|", "V:|-4-[subview]-0-|"}},
        {-3, 12, 25, 7, {"H:|--3-[subview]-12-|", "V:|-25-[subview]-7-|"}},
    };
    for (const auto& c : cases) {
        auto parent = kit::make<kit::UIView>(kit::CGRect{0, 0, 300, 200});
        auto child = kit::make<kit::UIView>(kit::CGRect{0, 0, 10, 10});
        parent->addSubview(child);
        UIViewExt::bindFrameToSuperviewBounds(*child, c.left, c.right, c.top, c.bottom);
        // The constraints are read from the parent, since they are installed there and not on the
        // child.
        EXPECT_EQ(formats(*parent), c.formats);
        EXPECT_FALSE(child->translatesAutoresizingMaskIntoConstraints());
        for (const auto& constraint : parent->constraints()) {
            ASSERT_TRUE(constraint->visualFormat());
            EXPECT_EQ(constraint->visualFormat()->views.at("subview").lock(), child);
            EXPECT_EQ(constraint->visualFormat()->options, 0u);
        }
    }
}

TEST_F(UIViewExtTest, BindFrameToSuperviewBounds_NoSuperview_OnlyWritesTheConsoleLine) {
    std::vector<std::string> lines;
    kit::Console::setSink([&lines](std::string_view line) { lines.emplace_back(line); });
    UIViewExt::bindFrameToSuperviewBounds(*view_, 8);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Error! `superview` was nil – call `addSubview(view: UIView)` before calling "
                         "`bindFrameToSuperviewBounds()` to fix this."}));
    // Turning the translation off without adding constraints would leave the view with no layout
    // rule at all, so a failed call must change neither.
    EXPECT_TRUE(view_->translatesAutoresizingMaskIntoConstraints());
    EXPECT_TRUE(view_->constraints().empty());
}

TEST_F(UIViewExtTest, AddBorderWithEdges_Edges_AddsOneLinePerEdgeInFixedOrder) {
    using kit::UIRectEdge;
    // Each edge yields two formats: first its thickness and the side it sticks to, then its span
    // along that side. A bit mask keeps no order, so the second case expects top before bottom
    // although it names bottom first; the full sequence is top, left, right, bottom.
    const struct {
        std::uint32_t edges;
        std::vector<std::string> formats;
    } cases[] = {
        {UIRectEdge::all,
         {"V:|-(0)-[top(==thickness)] thickness=2.000000", "H:|-(0)-[top]-(0)-|",
          "H:|-(0)-[left(==thickness)] thickness=2.000000", "V:|-(0)-[left]-(0)-|",
          "H:[right(==thickness)]-(0)-| thickness=2.000000", "V:|-(0)-[right]-(0)-|",
          "V:[bottom(==thickness)]-(0)-| thickness=2.000000", "H:|-(0)-[bottom]-(0)-|"}},
        {UIRectEdge::bottom | UIRectEdge::top,
         {"V:|-(0)-[top(==thickness)] thickness=2.000000", "H:|-(0)-[top]-(0)-|",
          "V:[bottom(==thickness)]-(0)-| thickness=2.000000", "H:|-(0)-[bottom]-(0)-|"}},
        {UIRectEdge::none, {}},
    };
    const kit::UIColor colour(0.2, 0.4, 0.6, 1);
    for (const auto& c : cases) {
        auto view = kit::make<kit::UIView>(kit::CGRect{0, 0, 100, 50});
        UIViewExt::addBorderWithEdges(*view, c.edges, colour, 2);
        EXPECT_EQ(formats(*view), c.formats) << c.edges;
        // One line view stands behind each pair of formats: 8 formats mean 4 subviews, 4 mean 2,
        // and an empty list means none.
        ASSERT_EQ(view->subviews().size(), c.formats.size() / 2) << c.edges;
        for (const auto& line : view->subviews()) {
            EXPECT_EQ(line->backgroundColor(), colour);
            // The lines have no frame of their own yet, because their size and place come from the
            // constraints and no layout pass has run here.
            EXPECT_EQ(line->frame(), kit::CGRect::zero());
            EXPECT_FALSE(line->translatesAutoresizingMaskIntoConstraints());
        }
    }
}

TEST_F(UIViewExtTest, LoadFromNibNamed_FirstObject_IsGivenOnlyWhenItIsAView) {
    // Captured by the builder below, so the test can check that the very same object comes back
    // and not a copy.
    auto row = kit::make<kit::UIView>(kit::CGRect{0, 0, 10, 10});
    kit::UINib::registerNib(
        "RowView", {.build = [row](const auto&) { return kit::NibContents::Objects{row}; }, .connect = {}});
    // A nib object serves as a first object that exists but is no view, which separates the failed
    // cast from the empty list tested next.
    kit::UINib::registerNib(
        "NotAView",
        {.build = [](const auto&) { return kit::NibContents::Objects{kit::make<kit::UINib>("x")}; },
         .connect = {}});
    kit::UINib::registerNib(
        "Empty", {.build = [](const auto&) { return kit::NibContents::Objects{}; }, .connect = {}});
    EXPECT_EQ(UIViewExt::loadFromNibNamed("RowView"), row);
    EXPECT_EQ(UIViewExt::loadFromNibNamed("NotAView"), nullptr);
    EXPECT_EQ(UIViewExt::loadFromNibNamed("Empty"), nullptr);
    EXPECT_EQ(UIViewExt::loadFromNibNamed("Missing"), nullptr);
}

}  // namespace
}  // namespace app
