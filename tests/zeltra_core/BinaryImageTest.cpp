/*
 * Checks how embedded images are found by file name, decoded and cached. The fixture adds a table
 * of small test images for the length of a test, and lookups then reach both these and the
 * product's own items. One test runs without the fixture to prove that the images are absent by
 * default, so what the others find must come from the added table.
 */
#include <ZeltraCoreTestImages.h>
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    // Stays at namespace scope so that it outlives the scoped tables made from it.
    const BinaryData::Table fixtureImages { ZeltraCoreTestImages::namedResourceList,
                                            ZeltraCoreTestImages::originalFilenames,
                                            ZeltraCoreTestImages::namedResourceListSize,
                                            &ZeltraCoreTestImages::getNamedResource };

    class BinaryImage : public ::testing::Test
    {
    protected:
        BinaryData::ScopedTable images { fixtureImages };
    };

    // Has a suite name of its own because GoogleTest does not allow TEST and TEST_F in one suite.
    TEST (BinaryImageLookup, FixturesAreNotInTheProductTable)
    {
        EXPECT_FALSE (BinaryData::Raw ("knob.png").isValid());
        EXPECT_TRUE (BinaryData::getImage ("knob.png").isNull());
    }

    TEST_F (BinaryImage, CStringAndStringFindTheSameItem)
    {
        const BinaryData::Raw fromText (juce::String ("knob.png"));
        const BinaryData::Raw fromCString ("knob.png");

        ASSERT_TRUE (fromCString.isValid());
        // Compares addresses, not contents: both constructors must end at the same embedded bytes.
        EXPECT_EQ (fromText.data, fromCString.data);
        EXPECT_EQ (fromText.size, fromCString.size);
        EXPECT_EQ (fromCString.size, ZeltraCoreTestImages::knob_pngSize);

        // The product's own items are still found first and unchanged.
        EXPECT_TRUE (BinaryData::Raw ("ParameterLayout.xml").isValid());
    }

    TEST_F (BinaryImage, NamesThatAreNotEmbeddedFindNothing)
    {
        // Near misses of "knob.png": a capital letter, no extension, an upper-case extension and a
        // leading space. Names must match exactly, and a miss gives size 0 and a null image.
        for (const auto* name : { "", "Knob.png", "knob", "knob.PNG", " knob.png" })
        {
            const BinaryData::Raw raw (name);
            EXPECT_FALSE (raw.isValid()) << name;
            EXPECT_EQ (raw.size, 0) << name;
            EXPECT_TRUE (BinaryData::getImage (name).isNull()) << name;
            EXPECT_TRUE (BinaryData::getAlternativeImage (name).isNull()) << name;
        }

        // The cast gives the null pointer a type, so that the C-string constructor is the one
        // tested.
        EXPECT_FALSE (BinaryData::Raw (static_cast<const char*> (nullptr)).isValid());
    }

    TEST_F (BinaryImage, DecodesThePlainOrTheAlternativeVersion)
    {
        const auto plain = BinaryData::getImage ("knob.png");
        const auto alternative = BinaryData::getAlternativeImage ("knob.png");

        // A failed ASSERT ends the test, so no pixel is read from a null image below.
        ASSERT_TRUE (plain.isValid());
        ASSERT_TRUE (alternative.isValid());
        // The versions differ in both size and colour, 4 by 3 and red against 5 by 2 and blue, so
        // a mix-up cannot pass.
        EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (4, 3));
        EXPECT_EQ (plain.getPixelAt (0, 0), juce::Colour (0xffff0000));
        EXPECT_EQ (alternative.getBounds(), juce::Rectangle<int> (5, 2));
        EXPECT_EQ (alternative.getPixelAt (0, 0), juce::Colour (0xff0000ff));

        EXPECT_EQ (BinaryData::getImage ("knob.png", false).getPixelAt (0, 0), plain.getPixelAt (0, 0));
        EXPECT_EQ (BinaryData::getImage ("knob.png", true).getPixelAt (0, 0), alternative.getPixelAt (0, 0));
    }

    TEST_F (BinaryImage, AnImageWithoutAnAlternativeGivesItself)
    {
        const auto image = BinaryData::getAlternativeImage ("plain.png");
        ASSERT_TRUE (image.isValid());
        // The fallback is the green plain image itself, whereas a name that is not embedded at all
        // gives a null image.
        EXPECT_EQ (image.getPixelAt (1, 1), juce::Colour (0xff00ff00));
    }

    TEST_F (BinaryImage, AskingTwiceReturnsTheCachedImage)
    {
        const auto first = BinaryData::getImage ("plain.png");
        const auto second = BinaryData::getImage ("plain.png");
        // Equal pointers mean one shared pixel buffer. As `first` is still held, a second decoding
        // could not reuse its address.
        EXPECT_EQ (first.getPixelData(), second.getPixelData());
    }
} // namespace
