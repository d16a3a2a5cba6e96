/*
 * Checks how SVG text or a parsed element becomes a juce::Path: which shapes are collected, how
 * their numbers are read and how the drawing is fitted into a target. The fitting cases go through
 * getPath and compare only the bounds of the result. Most other tests call getAllFoundPath, which
 * takes no target, so they see raw coordinates and the choice of shape type. Null, empty or
 * malformed input must end in an empty path.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    using zeltra::SVG::ElementType;

    // The root attributes are inserted as given, so a case can leave out both the view box and the
    // size by passing an empty string.
    juce::String svg (const juce::String& rootAttributes, const juce::String& content)
    {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes + ">" + content + "</svg>";
    }

    struct FitCase
    {
        // GoogleTest appends this to the test name, so it must be unique in the suite and hold
        // only letters, digits or underscores.
        const char* name;
        juce::String document;
        juce::Rectangle<float> target;
        juce::Rectangle<float> expectedBounds;
    };

    class Fitting : public ::testing::TestWithParam<FitCase>
    {};

    TEST_P (Fitting, PlacesTheDrawingCentredInsideTheTarget)
    {
        const auto& c = GetParam();
        const auto bounds = zeltra::SVG::getPath (c.document, c.target).getBounds();

        EXPECT_NEAR (bounds.getX(), c.expectedBounds.getX(), 1.0e-4f);
        EXPECT_NEAR (bounds.getY(), c.expectedBounds.getY(), 1.0e-4f);
        EXPECT_NEAR (bounds.getWidth(), c.expectedBounds.getWidth(), 1.0e-4f);
        EXPECT_NEAR (bounds.getHeight(), c.expectedBounds.getHeight(), 1.0e-4f);
    }

    const auto fullSquare = juce::String ("<rect x=\"0\" y=\"0\" width=\"48\" height=\"48\"/>");

    // The scale is the smaller ratio of target to box, and the spare space is halved. In the first
    // case min (24 / 48, 12 / 48) = 0.25 gives a 12 x 12 drawing; 12 units of width are left, so x
    // = 10 + 6 = 16 while y stays 10. Without a view box the width and height serve as the box, so
    // 100 x 50 doubles to 200 x 100. With neither, coordinates pass through and the target has no
    // effect, even at 1 x 1.
    INSTANTIATE_TEST_SUITE_P (SVG, Fitting, ::testing::Values (FitCase { "ViewBoxScaledAndCentredHorizontally", svg ("viewBox=\"0 0 48 48\"", fullSquare), { 10, 10, 24, 12 }, { 16, 10, 12, 12 } }, FitCase { "WideTargetLeavesEqualMargins", svg ("viewBox=\"0 0 10 10\"", "<circle cx=\"5\" cy=\"5\" r=\"5\"/>"), { 0, 0, 30, 10 }, { 10, 0, 10, 10 } }, FitCase { "ViewBoxWithOffset", svg ("viewBox=\"10 10 20 20\"", "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\"/>"), { 0, 0, 40, 40 }, { 0, 0, 40, 40 } }, FitCase { "CommaSeparatedViewBox", svg ("viewBox=\"0,0,48,48\"", fullSquare), { 0, 0, 24, 24 }, { 0, 0, 24, 24 } }, FitCase { "SizeWithoutViewBox", svg ("width=\"100px\" height=\"50px\"", "<rect x=\"0\" y=\"0\" width=\"100\" height=\"50\"/>"), { 0, 0, 200, 100 }, { 0, 0, 200, 100 } }, FitCase { "NoBoxIsNotScaled", svg ("", "<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\"/>"), { 0, 0, 100, 100 }, { 5, 5, 10, 10 } }, FitCase { "GroupsAndRootShapesTogether", svg ("viewBox=\"0 0 100 100\"", "<g><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></g><ellipse cx=\"90\" cy=\"90\" rx=\"10\" ry=\"10\"/>"), { 0, 0, 100, 100 }, { 0, 0, 100, 100 } }, FitCase { "UnitsAfterNumbersAreIgnored", svg ("", "<rect x=\"30px\" y=\"0\" width=\"10px\" height=\"5\"/>"), { 0, 0, 1, 1 }, { 30, 0, 10, 5 } }), [] (const auto& info) { return std::string (info.param.name); });

    TEST (SVG, ElementNamesIgnoreCaseButAttributeNamesDoNot)
    {
        const auto upper = juce::parseXML (svg ("", "<CIRCLE cx=\"10\" cy=\"10\" r=\"2\"/>"));
        EXPECT_EQ (zeltra::SVG::getAllFoundPath (upper.get(), ElementType::circle).getBounds(), juce::Rectangle<float> (8, 8, 4, 4));

        // CX is not taken for cx, so the centre falls back to x = 0 and the bounds start at 0 - 2
        // = -2.
        const auto upperAttribute = juce::parseXML (svg ("", "<circle CX=\"10\" cy=\"10\" r=\"2\"/>"));
        EXPECT_EQ (zeltra::SVG::getAllFoundPath (upperAttribute.get(), ElementType::circle).getBounds(), juce::Rectangle<float> (-2, 8, 4, 4));
    }

    TEST (SVG, ShapesInNestedGroupsAreNotCollected)
    {
        // Shapes inside one group are read, as a fitting case shows. Here the only shape sits a
        // second level down, so the path stays empty.
        const auto text = svg ("viewBox=\"0 0 10 10\"", "<g><g><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></g></g>");
        EXPECT_TRUE (zeltra::SVG::getPath (text, { 0, 0, 10, 10 }).isEmpty());
    }

    TEST (SVG, TypeSelectsTheKindsAndAllKeepsTheirOrder)
    {
        // The shapes stand in another order than the types in the loop below, so the final
        // comparison can tell grouping by type from document order.
        const auto root = juce::parseXML (svg ("", "<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/>"
                                                   "<circle cx=\"5\" cy=\"5\" r=\"1\"/>"
                                                   "<path d=\"M 0 0 L 4 0 L 4 4 Z\"/>"
                                                   "<ellipse cx=\"8\" cy=\"8\" rx=\"2\" ry=\"1\"/>"));
        ASSERT_NE (root, nullptr);

        juce::Path expected;
        for (auto type : { ElementType::path, ElementType::ellipse, ElementType::circle, ElementType::rect })
        {
            const auto part = zeltra::SVG::getAllFoundPath (root.get(), type);
            // An empty part would add nothing to the expected path, and the comparison below would
            // then say nothing about that type.
            EXPECT_FALSE (part.isEmpty());
            expected.addPath (part);
        }

        EXPECT_EQ (zeltra::SVG::getAllFoundPath (root.get(), ElementType::all).toString(), expected.toString());

        const auto pathsOnly = juce::parseXML (svg ("", "<path d=\"M 0 0 L 4 0 L 4 4 Z\"/>"));
        EXPECT_TRUE (zeltra::SVG::getAllFoundPath (pathsOnly.get(), ElementType::rect).isEmpty());
        EXPECT_FALSE (zeltra::SVG::getAllFoundPath (pathsOnly.get(), ElementType::all).isEmpty());
    }

    TEST (SVG, NothingToReadGivesAnEmptyPath)
    {
        EXPECT_TRUE (zeltra::SVG::getPath (juce::String(), { 0, 0, 10, 10 }).isEmpty());
        EXPECT_TRUE (zeltra::SVG::getPath ("<svg><rect", { 0, 0, 10, 10 }).isEmpty());
        EXPECT_TRUE (zeltra::SVG::getPath (static_cast<const juce::XmlElement*> (nullptr), { 0, 0, 10, 10 }).isEmpty());
        EXPECT_TRUE (zeltra::SVG::getAllFoundPath (nullptr).isEmpty());
    }
} // namespace
