/*
 * Checks the font registry, which maps names to typefaces and hands out fonts by name. Each test
 * starts with a new manager filled with the product's fonts, so entries added by one test do not
 * reach another. Lookups go through get, which throws for an unknown name, or find, which returns
 * an empty optional.
 */
#include "LookAndFeelTestSupport.h"

namespace
{
    using varo::test::Typefaces;

    class FontManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override { varo::test::fillProductFonts (fonts); }

        zeltra::Font::Manager fonts;
    };

    TEST_F (FontManagerTest, HandsOutTheRegisteredTypefaces)
    {
        EXPECT_EQ (fonts.get ("OpenSans-Semibold").getTypeface(), Typefaces::semiBold());
        EXPECT_EQ (fonts.get ("OpenSans-Bold").getTypeface(), Typefaces::bold());
        EXPECT_EQ (fonts.get ("title").getTypeface(), Typefaces::bold()) << "two names may share one typeface";
        EXPECT_EQ (fonts.get ("OpenSans-Regular").getName(), Typefaces::regular()->getName());
    }

    TEST_F (FontManagerTest, AnUnknownNameRaisesFontNotFound)
    {
        // The lower-case entry shows that names are matched with their case.
        for (const juce::String name : { "OpenSans-Black", "opensans-bold", "" })
        {
            SCOPED_TRACE (name);

            try
            {
                fonts.get (name);
                // Reached only if get did not throw. The try block is used because the message is
                // checked too.
                ADD_FAILURE() << "no exception";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_EQ (juce::String (error.what()), "Font not found: " + name);
            }

            EXPECT_FALSE (fonts.find (name).has_value());
        }
    }

    TEST_F (FontManagerTest, AddingANameTwiceKeepsTheFirstEntry)
    {
        // The name already stands for the bold typeface, so this call must change nothing.
        fonts.add ("title", Typefaces::regular());
        EXPECT_EQ (fonts.get ("title").getTypeface(), Typefaces::bold());
    }

    TEST_F (FontManagerTest, ANullTypefaceIsNotEntered)
    {
        EXPECT_FALSE (fonts.add ("Segment", nullptr));
        EXPECT_FALSE (fonts.contains ("Segment"));
        EXPECT_THROW (fonts.get ("Segment"), std::runtime_error);

        EXPECT_FALSE (fonts.add ("title", nullptr));
        EXPECT_EQ (fonts.get ("title").getTypeface(), Typefaces::bold()) << "the entry stays as it was";

        // A refused null must not reserve the name, or a later valid typeface would be turned
        // away.
        EXPECT_TRUE (fonts.add ("Segment", Typefaces::regular())) << "the name is still free";
        EXPECT_EQ (fonts.get ("Segment").getTypeface(), Typefaces::regular());
    }

    TEST_F (FontManagerTest, ChangingACopyLeavesTheRegistryAsItWas)
    {
        auto copy = fonts.get ("OpenSans-Medium");
        const auto height = copy.getHeight();
        // withHeight returns a new font, and copy is a value of its own, so the height read back
        // below must be the old one.
        copy = copy.withHeight (height + 20.0f);

        EXPECT_EQ (fonts.get ("OpenSans-Medium").getHeight(), height);
    }
} // namespace
