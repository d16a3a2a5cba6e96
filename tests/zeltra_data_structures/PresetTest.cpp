/*
 * Checks that presets are written to and read from XML correctly. savePreset takes the current
 * parameter values and writes them as PARAM elements, and loadPreset applies those that it can use
 * and reports how many it applied and how many it could not. The table of LoadCase entries runs
 * one document each through the same body, starting from known values. Further tests cover refused
 * paths, the gestures around each applied value, and presets that are null or empty.
 */
#include "ModelFixture.h"

namespace varo::test
{
    class PresetTest : public ModelTest
    {
    protected:
        juce::File presetFile() { return root.getChildFile ("Preset.zvrp"); }

        // A document that does not parse fails the test here, but the assertion returns only from
        // this helper, so the caller carries on with nothing loaded.
        void load (const juce::String& document)
        {
            const auto xml = juce::XmlDocument::parse (document);
            ASSERT_NE (xml, nullptr);
            model().loadPreset (xml.get());
        }
    };

    TEST_F (PresetTest, SavedFileHoldsEveryParameterButBypassInJucesTextFormat)
    {
        addPanel();
        addPages();
        // With the panel and pages added above, the state now has three kinds of child besides
        // PARAM, and none of them may appear in the file.
        state().appendChild (juce::ValueTree ("SETTINGS"), nullptr);
        set ("OUTPUT", -3.0f);
        ASSERT_TRUE (model().savePreset (presetFile()));

        const auto text = presetFile().loadFileAsString();
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        // Once each CR LF pair is removed no LF may remain, so every line ends in CR LF and not
        // just the first.
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

        const auto xml = juce::XmlDocument::parse (text);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "VARO");
        EXPECT_EQ (xml->getStringAttribute ("version"), "1.0.0");

        juce::StringArray ids;
        for (auto* child : xml->getChildIterator())
        {
            EXPECT_EQ (child->getTagName(), "PARAM");
            ids.add (child->getStringAttribute ("id"));
        }
        // Eight of the nine parameters, in the order of the state's nodes. BYPASS is left out, so
        // saving a preset does not record whether the effect was switched off.
        EXPECT_EQ (ids, juce::StringArray ({ "EQUALISER_FREQUENCY", "EQUALISER_Q", "EQUALISER_TILT", "HIGH_PASS_BYPASS", "HIGH_PASS_FREQUENCY", "LOW_PASS_BYPASS", "LOW_PASS_FREQUENCY", "OUTPUT" }));
        // Saved at once after the change, not a flush later.
        EXPECT_NEAR (xml->getChildByAttribute ("id", "OUTPUT")->getDoubleAttribute ("value"), -3.0, 1.0e-4);

        // Only the preset itself is left behind: no temporary file that a "*.zvrp" scan would list.
        EXPECT_EQ (root.findChildFiles (juce::File::findFiles, false, "*.zvrp").size(), 1);
    }

    TEST_F (PresetTest, SaveRefusesAnEmptyPathOrAFolderAtOnce)
    {
        // An empty File has no path to write to, and root is an existing folder; both must come
        // back as a failed result.
        EXPECT_FALSE (model().savePreset (juce::File()));
        EXPECT_FALSE (model().savePreset (root));
        // The parent folder does not exist. The save must say so and must not create it, which the
        // last check confirms.
        const auto missing = root.getChildFile ("missing folder/Preset.zvrp");
        const auto result = model().savePreset (missing);
        EXPECT_TRUE (result.failed());
        EXPECT_TRUE (result.getErrorMessage().contains (missing.getParentDirectory().getFullPathName())) << "the reason names what the user knows";
        EXPECT_FALSE (missing.getParentDirectory().exists());
    }

    TEST_F (PresetTest, SaveAndLoadRoundTrip)
    {
        set ("EQUALISER_TILT", 4.5f);
        set ("HIGH_PASS_FREQUENCY", 120.0f);
        ASSERT_TRUE (model().savePreset (presetFile()));
        // Moves both parameters away from the saved values, so that the checks below can pass only
        // if the load brings them back.
        set ("EQUALISER_TILT", 0.0f);
        set ("HIGH_PASS_FREQUENCY", 5.0f);

        const auto xml = juce::XmlDocument::parse (presetFile());
        model().loadPreset (xml.get());
        EXPECT_NEAR (valueOf ("EQUALISER_TILT"), 4.5f, 1.0e-4f);
        EXPECT_NEAR (valueOf ("HIGH_PASS_FREQUENCY"), 120.0f, 0.01f);
    }

    struct LoadCase
    {
        // Serves as the failure message and, with some characters replaced, as the test's name, so
        // it must differ from the other cases' names.
        const char* name;
        const char* document;
        const char* parameterID;
        float expected;
    };

    class PresetLoadTest : public PresetTest,
                           public ::testing::WithParamInterface<LoadCase>
    {
    };

    // OUTPUT and EQUALISER_TILT start from a value the cases can tell apart.
    TEST_P (PresetLoadTest, AppliesWhatItCanAndSkipsTheRest)
    {
        const auto& c = GetParam();
        // An expected 7 in the table means that the element was skipped; any other number means
        // that it was applied, as 99 is, clamped to 15.
        set ("OUTPUT", 7.0f);
        set ("EQUALISER_TILT", 7.0f);
        load (c.document);
        EXPECT_NEAR (valueOf (c.parameterID), c.expected, 1.0e-3f) << c.name;
        EXPECT_TRUE (std::isfinite (valueOf (c.parameterID)));
    }

    // Text that is no number reads as 0, yet nan and inf are skipped. The value 1e300 fits a
    // double but becomes infinite as a float, so it is skipped as well, not clamped to 15 like 99.
    // Without a value HIGH_PASS_FREQUENCY ends at 5, where its range starts. The last case has a
    // page's PARAMETER as its root and shows that BYPASS is applied when a document does contain
    // it.
    INSTANTIATE_TEST_SUITE_P (
        Cases,
        PresetLoadTest,
        ::testing::Values (
            LoadCase { "lower-case tag", R"(<VARO><param id="OUTPUT" value="-2"/></VARO>)", "OUTPUT", -2.0f },
            LoadCase { "unknown id skipped, others applied", R"(<VARO><PARAM id="NOPE" value="1"/><PARAM id="OUTPUT" value="-4"/></VARO>)", "OUTPUT", -4.0f },
            LoadCase { "out of range clamps", R"(<VARO><PARAM id="OUTPUT" value="99"/></VARO>)", "OUTPUT", 15.0f },
            LoadCase { "missing value is the range start", R"(<VARO><PARAM id="HIGH_PASS_FREQUENCY"/></VARO>)", "HIGH_PASS_FREQUENCY", 5.0f },
            LoadCase { "non-numeric value is 0", R"(<VARO><PARAM id="OUTPUT" value="loud"/></VARO>)", "OUTPUT", 0.0f },
            LoadCase { "nan skipped", R"(<VARO><PARAM id="OUTPUT" value="nan"/></VARO>)", "OUTPUT", 7.0f },
            LoadCase { "inf skipped", R"(<VARO><PARAM id="OUTPUT" value="inf"/></VARO>)", "OUTPUT", 7.0f },
            LoadCase { "huge overflows float, skipped", R"(<VARO><PARAM id="OUTPUT" value="1e300"/></VARO>)", "OUTPUT", 7.0f },
            LoadCase { "id matched exactly", R"(<VARO><PARAM id="output" value="1"/></VARO>)", "OUTPUT", 7.0f },
            LoadCase { "other elements ignored", R"(<VARO><KNOB id="OUTPUT" value="1"/></VARO>)", "OUTPUT", 7.0f },
            LoadCase { "only direct children", R"(<VARO><GROUP><PARAM id="OUTPUT" value="1"/></GROUP></VARO>)", "OUTPUT", 7.0f },
            LoadCase { "bypass in a page applies", R"(<PARAMETER id="A"><PARAM id="BYPASS" value="1"/></PARAMETER>)", "BYPASS", 1.0f }),
        [] (const auto& info) {
            // GoogleTest takes only letters, digits and underscores in these names. Space, comma
            // and hyphen each become an underscore, so "lower-case tag" turns into lower_case_tag;
            // a case name with another kind of punctuation needs it added to both strings, which
            // must stay equally long.
            return juce::String (info.param.name).replaceCharacters (" ,-", "___").toStdString();
        });

    TEST_F (PresetTest, EachLoadedValueIsOneGestureThatReachesTheProcessor)
    {
        struct GestureCounter : juce::AudioProcessorParameter::Listener
        {
            void parameterValueChanged (int, float) override { ++changes; }
            // Counts starts and ends separately, so a gesture that is opened but not closed shows
            // up as unequal numbers.
            void parameterGestureChanged (int, bool starting) override { starting ? ++begun : ++ended; }
            int begun = 0, ended = 0, changes = 0;
        } counter;

        parameter ("OUTPUT").addListener (&counter);
        load (R"(<VARO><PARAM id="OUTPUT" value="-5"/></VARO>)");
        // The counter is a local object, so it has to be removed from the parameter before the
        // test ends.
        parameter ("OUTPUT").removeListener (&counter);

        EXPECT_EQ (counter.begun, 1);
        EXPECT_EQ (counter.ended, 1);
        // A single change means that the value goes straight to -5, without a stop at the default
        // or another value on the way.
        EXPECT_EQ (counter.changes, 1);
        ASSERT_FALSE (processor->changes.empty());
        EXPECT_EQ (processor->changes.back().first, "OUTPUT");
        EXPECT_NEAR (processor->changes.back().second, -5.0f, 1.0e-4f);
    }

    TEST_F (PresetTest, LoadingTellsWhatWasAppliedAndWhatCouldNotBeUsed)
    {
        // Of the five elements OUTPUT is applied, while the nan and the lower-case equaliser_q
        // count as unusable. NOPE and KNOB are in neither figure, so the two add up to 3.
        const auto xml = juce::XmlDocument::parse (R"(<VARO><PARAM id="OUTPUT" value="-2"/><PARAM id="EQUALISER_TILT" value="nan"/>)"
                                                   R"(<PARAM id="equaliser_q" value="1"/><PARAM id="NOPE" value="1"/><KNOB id="OUTPUT" value="1"/></VARO>)");
        ASSERT_NE (xml, nullptr);
        const auto loaded = model().loadPreset (xml.get());
        EXPECT_EQ (loaded.applied, 1);
        EXPECT_EQ (loaded.unusable, 2) << "the non-finite value and the id in another case; another product's id is no concern";

        // A null document is accepted and reports that nothing was applied.
        EXPECT_EQ (model().loadPreset (nullptr).applied, 0);
    }

    TEST_F (PresetTest, NullOrEmptyPresetChangesNothing)
    {
        set ("OUTPUT", 7.0f);
        // Setting OUTPUT has itself been recorded, so the list is cleared to leave only what the
        // two loads might cause.
        processor->changes.clear();
        model().loadPreset (nullptr);
        load ("<VARO/>");
        EXPECT_TRUE (processor->changes.empty());
        EXPECT_NEAR (valueOf ("OUTPUT"), 7.0f, 1.0e-4f);
    }
} // namespace varo::test
