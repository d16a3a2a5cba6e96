#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>
#include <zeltra_animation/zeltra_animation.h>

namespace
{
    TEST (ProjectConstants, NameMakerAndVersion)
    {
        EXPECT_EQ (zeltra::projectName, "Varo");
        EXPECT_EQ (zeltra::String::toValidID (zeltra::projectName, true), "VARO");
        EXPECT_EQ (zeltra::companyName, "Zeltra");
        EXPECT_EQ (zeltra::versionString, "1.0.0");
        EXPECT_EQ (zeltra::legalCompanyName, juce::String::fromUTF8 (ZELTRA_LEGAL_COMPANY_NAME));
        EXPECT_TRUE (zeltra::legalCompanyName.isNotEmpty());
    }

    TEST (SVGTemplate, DeclarationFilledWithADrawingParsesAtItsSize)
    {
        using zeltra::String::replaceholder;
        const auto& declaration = zeltra::SVG::Template::declaration;

        EXPECT_EQ (juce::StringArray::fromLines (declaration).size(), 5);
        EXPECT_FALSE (declaration.endsWithChar ('\n'));

        auto text = replaceholder (declaration, "svgWidth", "300");
        text = replaceholder (text, "svgHeight", "200");
        text = replaceholder (text, "svgString", R"(<rect serif:id="box" x="10" y="20" width="30" height="40"/>)");

        const auto root = juce::XmlDocument::parse (text);
        ASSERT_NE (root, nullptr) << text;
        EXPECT_TRUE (root->hasTagName ("svg"));
        EXPECT_EQ (root->getDoubleAttribute ("width"), 300.0);
        EXPECT_EQ (root->getDoubleAttribute ("height"), 200.0);
        EXPECT_EQ (root->getStringAttribute ("xmlns:serif"), "http://www.serif.com/");
        EXPECT_EQ (root->getStringAttribute ("style"),
                   "fill-rule:evenodd;clip-rule:evenodd;stroke-linecap:round;stroke-linejoin:round;stroke-miterlimit:1.5;");

        const auto* rect = root->getChildByName ("rect");
        ASSERT_NE (rect, nullptr);
        EXPECT_EQ (rect->getStringAttribute (zeltra::Identifier<juce::StringRef>::serifID), "box");

        const auto bounds = zeltra::SVG::getPath (root.get(), { 0.0f, 0.0f, 300.0f, 200.0f }).getBounds();
        EXPECT_EQ (bounds, juce::Rectangle<float> (10.0f, 20.0f, 30.0f, 40.0f));
    }

    TEST (SVGTemplate, GeneratedButtonHeaderHasItsFixedShape)
    {
        const auto lines = juce::StringArray::fromLines (zeltra::SVG::Template::Headers::drawableButton);

        ASSERT_EQ (lines.size(), 43);
        EXPECT_EQ (lines[1], "    " + juce::String::repeatedString ("-", 29) + " DO NOT EDIT " + juce::String::repeatedString ("-", 31));
        EXPECT_EQ (lines[15], "namespace %%namespace%%");
        EXPECT_EQ (lines[26], "    ");
        EXPECT_EQ (lines[42], "/** " + juce::String::repeatedString ("-", 29) + " DO NOT EDIT " + juce::String::repeatedString ("-", 31) + " */");
        EXPECT_EQ (zeltra::SVG::Template::Ptr::literal, "\n        R\"ZeltraSVG(\n%%filtered%%\n        )ZeltraSVG\"");
    }

    TEST (SharedPresets, ScrambledTextFillsCellsWithANoBreakSpace)
    {
        const auto& whitespace = zeltra::Animation::ScrambledText::whitespace;
        EXPECT_EQ (whitespace.length(), 1);
        EXPECT_EQ (whitespace[0], static_cast<juce::juce_wchar> (0x00a0));
        EXPECT_STREQ (whitespace.toRawUTF8(), "\xc2\xa0");
    }

    TEST (SharedPresets, LogoShadesInOutlineOrder)
    {
        const std::vector<juce::Colour> expected { juce::Colour (0xfff0552b), juce::Colour (0xffce3c28), juce::Colour (0xffae2924) };
        EXPECT_EQ (zeltra::Graphics::Logo::default3, expected);
    }

    TEST (SharedLayouts, FlexBoxPresetsSpaceTheirItemsBetween)
    {
        for (const auto* box : { &zeltra::FlexBox::column, &zeltra::FlexBox::row })
        {
            EXPECT_EQ (box->flexWrap, juce::FlexBox::Wrap::noWrap);
            EXPECT_EQ (box->alignContent, juce::FlexBox::AlignContent::stretch);
            EXPECT_EQ (box->alignItems, juce::FlexBox::AlignItems::stretch);
            EXPECT_EQ (box->justifyContent, juce::FlexBox::JustifyContent::spaceBetween);
            EXPECT_TRUE (box->items.isEmpty());
        }

        EXPECT_EQ (zeltra::FlexBox::column.flexDirection, juce::FlexBox::Direction::column);
        EXPECT_EQ (zeltra::FlexBox::row.flexDirection, juce::FlexBox::Direction::row);
    }
} // namespace
