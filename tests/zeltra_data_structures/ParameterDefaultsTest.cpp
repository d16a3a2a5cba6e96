/*
 * Checks the table of default values that Layout reads from an XML parameter description.
 * Handwritten rows come first, to pin down IDs, duplicates and unusable numbers; then the
 * product's own description is turned into both a table and a set of host parameters, and the two
 * must agree. The last test asks a Manager built from the same description for its preset file and
 * its defaults.
 */
#include <ProductParameters.h>
#include <StubProcessor.h>
#include <TemporaryHome.h>
#include <gtest/gtest.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

namespace
{
    using varo::test::TemporaryHome;
    using zeltra::Parameter::Layout;

    // The XML tree is destroyed on return, so callers read the table after its source is gone.
    std::unordered_map<juce::String, juce::var> defaultsOf (const juce::String& rows)
    {
        const auto root = juce::parseXML ("<ROOT><PARAMETER>" + rows + "</PARAMETER></ROOT>");
        return Layout::getDefaultValues (root.get());
    }

    TEST (ParameterDefaults, TableFromTheRows)
    {
        // The odd rows each have a purpose: "q" states no default, "steep" is no number, 1e999 is
        // too large for a double, and the last row repeats the first ID with another value. The
        // first three must end up as 0 and the 99 must be dropped.
        const auto defaults = defaultsOf ("<PARAM group=\"high pass\" name=\"frequency\" default=\"5\"/>"
                                          "<ROW group=\"master\" name=\"output\" default=\"-1.5\"/>"
                                          "<PARAM group=\"equaliser\" name=\"q\"/>"
                                          "<PARAM group=\"equaliser\" name=\"tilt\" default=\"steep\"/>"
                                          "<PARAM group=\"equaliser\" name=\"huge\" default=\"1e999\"/>"
                                          "<PARAM group=\"high pass\" name=\"frequency\" default=\"99\"/>");

        const std::unordered_map<juce::String, juce::var> expected {
            { "HIGH_PASS_FREQUENCY", 5.0 }, // the first of two rows with one ID
            { "OUTPUT", -1.5 }, // any tag, the master group left out
            { "EQUALISER_Q", 0.0 },
            { "EQUALISER_TILT", 0.0 },
            { "EQUALISER_HUGE", 0.0 },
        };
        EXPECT_EQ (defaults, expected);

        EXPECT_TRUE (Layout::getDefaultValues (juce::parseXML ("<ROOT><PRODUCT/></ROOT>").get()).empty());
        EXPECT_TRUE (Layout::getDefaultValues (nullptr).empty());

        // For a single row, a stated 0 and an absent default differ, though the table stores 0.0
        // for both.
        const auto row = juce::parseXML ("<PARAM default=\"0\"/>");
        EXPECT_EQ (Layout::getDefaultValue (row.get()), 0.0) << "a stated 0 is a default";
        EXPECT_EQ (Layout::getDefaultValue (juce::parseXML ("<PARAM/>").get()), std::nullopt);
    }

    TEST (ParameterDefaults, ProductTableMatchesItsHostParameters)
    {
        const auto description = varo::test::parseParameterDescription();
        const auto defaults = Layout::getDefaultValues (description.get());

        // Declared before the state, which keeps a reference to it and must be destroyed first.
        varo::test::StubProcessor processor;
        juce::AudioProcessorValueTreeState state (processor, nullptr, "VARO", Layout::get (description.get()));

        // An empty table would let the loop below pass without checking anything.
        ASSERT_EQ (defaults.size(), 9u);
        EXPECT_EQ (static_cast<double> (defaults.at ("EQUALISER_TILT")), 0.0);
        EXPECT_EQ (static_cast<double> (defaults.at ("LOW_PASS_FREQUENCY")), 20000.0);

        for (const auto& [id, value] : defaults)
        {
            auto* parameter = state.getParameter (id);
            ASSERT_NE (parameter, nullptr) << id;
            // The host default is normalised to 0..1, so it is converted back to the parameter's
            // own unit first. The tolerance absorbs float rounding and small shifts from snapping
            // to steps.
            EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getDefaultValue()), static_cast<double> (value), 1.0e-3) << id;
        }
    }

    TEST_F (TemporaryHome, DefaultPresetFileLivesInTheCreatedPresetsFolder)
    {
        const auto description = varo::test::parseParameterDescription();
        const zeltra::Parameter::Manager manager (description.get());

        const auto file = manager.getDefaultPresetFile();
        EXPECT_EQ (file.getFileName(), manager.defaultPresetFile);
        EXPECT_EQ (file.getParentDirectory(), manager.getDefaultPresetsDirectory());
        EXPECT_TRUE (file.getParentDirectory().isDirectory());
        EXPECT_TRUE (file.isAChildOf (home));
        // Asking for the file creates its folder but not the file itself.
        EXPECT_FALSE (file.exists());
        EXPECT_EQ (manager.getDefaultValues(), Layout::getDefaultValues (description.get()));
    }
} // namespace
