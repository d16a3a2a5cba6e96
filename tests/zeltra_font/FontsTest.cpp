/*
 * Checks that five embedded typefaces load, keep their identity and can measure text. One table of
 * faces feeds three parameterised tests, and a plain test compares the same entries with each
 * other. The table stores addresses, so conversion to a JUCE typeface happens inside the tests.
 */
#include <gtest/gtest.h>
#include <zeltra_font/zeltra_font.h>

namespace
{
    struct FaceCase
    {
        const char* name;
        const zeltra::Fonts::EmbeddedTypeface* typeface;
        const char* family;
        const char* style;
    };

    // FreeType reports the typographic family and style where a font has them, so Medium and
    // SemiBold are "Open Sans" faces here rather than families of their own.
    const FaceCase faces[] {
        { "OpenSansMedium", &zeltra::Fonts::OpenSansMedium, "Open Sans", "Medium" },
        { "OpenSansRegular", &zeltra::Fonts::OpenSansRegular, "Open Sans", "Regular" },
        { "OpenSansSemiBold", &zeltra::Fonts::OpenSansSemiBold, "Open Sans", "SemiBold" },
        { "OpenSansBold", &zeltra::Fonts::OpenSansBold, "Open Sans", "Bold" },
        { "Segment", &zeltra::Fonts::Segment, "Segment", "Regular" },
    };

    class EmbeddedTypeface : public ::testing::TestWithParam<FaceCase>
    {};

    TEST_P (EmbeddedTypeface, LoadsWithItsFamilyAndStyle)
    {
        const juce::Typeface::Ptr typeface = *GetParam().typeface;

        // Stops the test here on null, because the next lines dereference the pointer.
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), GetParam().family);
        EXPECT_EQ (typeface->getStyle(), GetParam().style);
        // Reaches the name through the embedded object's own arrow operator, not through the
        // converted pointer above.
        EXPECT_EQ ((*GetParam().typeface)->getName(), GetParam().family);
    }

    TEST_P (EmbeddedTypeface, IsOneSharedObject)
    {
        // Bound by reference, so both get() calls below go to the same embedded object.
        const auto& typeface = *GetParam().typeface;
        EXPECT_EQ (typeface.get(), typeface.get());
        EXPECT_EQ (static_cast<juce::Typeface::Ptr> (typeface), typeface.get());
    }

    TEST_P (EmbeddedTypeface, DrawsText)
    {
        const juce::Font font { juce::FontOptions (*GetParam().typeface).withHeight (20.0f) };
        EXPECT_GT (juce::GlyphArrangement::getStringWidth (font, "0123 Varo"), 0.0f);
    }

    // The name becomes the test's suffix, so it must be unique and hold only letters, digits or
    // underscores.
    INSTANTIATE_TEST_SUITE_P (Fonts, EmbeddedTypeface, ::testing::ValuesIn (faces), [] (const auto& info) { return std::string (info.param.name); });

    TEST (Fonts, TheFiveFacesAreDistinct)
    {
        // A set drops repeated pointers, so two entries sharing one typeface would leave fewer
        // than five.
        std::set<juce::Typeface*> distinct;
        for (const auto& face : faces)
            distinct.insert (face.typeface->get().get());

        EXPECT_EQ (distinct.size(), std::size (faces));
    }
} // namespace
