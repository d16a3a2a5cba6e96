/*
 * Checks that resources built into the program can be looked up by their source file names and
 * match the source files byte for byte. A lookup through BinaryData::Raw gives a pointer and a
 * size, or null and 0 for an unknown name. Expected bytes are read from disk at run time, from the
 * source or the build folder.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    struct EmbeddedCase
    {
        const char* sourceFileName;
        const char* pathOfSource; // relative to the build folder when it starts with "build:"
    };

    juce::File locate (juce::String path)
    {
        // The prefix is cut off before the path is joined, so "build:resources/a.xml" means
        // resources/a.xml below the build folder.
        if (path.startsWith ("build:"))
            return juce::File (VARO_TEST_BUILD_DIR).getChildFile (path.fromFirstOccurrenceOf ("build:", false, false));

        return juce::File (VARO_SOURCE_DIR).getChildFile (path);
    }

    class EmbeddedItem : public ::testing::TestWithParam<EmbeddedCase>
    {};

    TEST_P (EmbeddedItem, IsFoundByItsSourceFileNameWithExactlyItsBytes)
    {
        const BinaryData::Raw raw (juce::String::fromUTF8 (GetParam().sourceFileName));

        juce::MemoryBlock expected;
        ASSERT_TRUE (locate (GetParam().pathOfSource).loadFileAsData (expected));

        // These two checks stop the test before memcmp could read through a null pointer or past
        // the end of the shorter block.
        ASSERT_NE (raw.data, nullptr);
        ASSERT_EQ (static_cast<size_t> (raw.size), expected.getSize());
        EXPECT_EQ (std::memcmp (raw.data, expected.getData(), expected.getSize()), 0);
    }

    INSTANTIATE_TEST_SUITE_P (BinaryData, EmbeddedItem, ::testing::Values (EmbeddedCase { "ParameterLayout.xml", "build:resources/embedded/ParameterLayout.xml" }, EmbeddedCase { "InterfaceLayout.svg", "resources/InterfaceLayout.svg" }, EmbeddedCase { "VARO EQUALIZER ICON-01.png", "resources/VARO EQUALIZER ICON-01.png" }));

    class NotEmbedded : public ::testing::TestWithParam<const char*>
    {};

    TEST_P (NotEmbedded, GivesNullAndZero)
    {
        const BinaryData::Raw raw (GetParam());
        EXPECT_EQ (raw.data, nullptr);
        EXPECT_EQ (raw.size, 0);
    }

    // Names must match exactly: other letter case, an underscore in place of the dot and a
    // trailing space all count as unknown.
    INSTANTIATE_TEST_SUITE_P (BinaryData, NotEmbedded, ::testing::Values ("parameterlayout.xml", "PARAMETERLAYOUT.XML", "ParameterLayout_xml", "InterfaceLayout_svg", "ParameterLayout.xml ", "OpenSans-Bold.ttf", ""));

    TEST (BinaryData, EmbeddedDocumentsParseFromExactlyTheirBytes)
    {
        for (const auto* name : { "ParameterLayout.xml", "InterfaceLayout.svg" })
        {
            const BinaryData::Raw raw (name);
            ASSERT_NE (raw.data, nullptr) << name;

            // The size is passed along because the data is a block of bytes whose end is not to be
            // found by a terminator.
            const auto text = juce::String::createStringFromData (raw.data, raw.size);
            const auto root = juce::XmlDocument::parse (text);
            EXPECT_NE (root, nullptr) << name;
        }

        const BinaryData::Raw layout ("ParameterLayout.xml");
        const auto text = juce::String::createStringFromData (layout.data, layout.size);
        EXPECT_TRUE (text.startsWith ("<?xml"));
        // The line endings must come through as CR LF, unchanged by embedding.
        EXPECT_TRUE (text.contains ("\r\n"));
    }
} // namespace
