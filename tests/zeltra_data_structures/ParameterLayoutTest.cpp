/*
 * Checks how Layout turns an XML description into JUCE parameters: their IDs, names, groups,
 * ranges, tapers, defaults, host order and value texts. Some tests use the description embedded in
 * the binary, others wrap a few handwritten rows to reach a special case. Both kinds mostly pass
 * through TestProcessor, which hands the finished layout to a parameter state, so the results are
 * read as a host would see them. The text functions and attribute getters are also called directly
 * on the XML. Descriptions that cannot be turned into parameters must throw std::out_of_range
 * before a processor exists.
 */
#include <BinaryData.h>
#include <StubProcessor.h>
#include <gtest/gtest.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

namespace
{
    using zeltra::Parameter::Layout;
    using zeltra::Platform::OS;

    std::unique_ptr<juce::XmlElement> embeddedDescription()
    {
        int size = 0;
        // The call also writes size, so it has to come before the conversion, which needs the
        // length in bytes.
        const auto* data = BinaryData::getNamedResource ("ParameterLayout_xml", size);
        return juce::parseXML (juce::String::fromUTF8 (data, size));
    }

    /** A processor whose parameter store is built from a description, as the plug-in builds its own. */
    struct TestProcessor : public varo::test::StubProcessor
    {
        // The layout is complete before the state takes it over and registers the parameters with
        // this processor. The description may be null, which gives no parameters, and os decides
        // the order of the groups.
        TestProcessor (const juce::XmlElement* description, OS os)
            : state (*this, nullptr, "VARO", Layout::get (description, os))
        {
        }

        juce::AudioProcessorValueTreeState state;
    };

    // The IDs come in the flat order in which the host counts the parameters. The cast is
    // dereferenced unchecked, which holds because parameters made through the state carry an ID.
    juce::StringArray parameterIDs (const juce::AudioProcessor& processor)
    {
        juce::StringArray ids;
        for (auto* parameter : processor.getParameters())
            ids.add (dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->getParameterID());
        return ids;
    }

    //==============================================================================
    enum class Kind
    {
        boolean,
        floating
    };

    struct ParameterRow
    {
        const char* id;
        const char* name;
        const char* groupID;
        const char* groupName;
        Kind kind;
        // An interval of 0 means a continuous range without steps.
        float start, end, interval;
        float middle; // the value at the normalised position 0.5
        float defaultValue; // after snapping to the steps, which count from the start
        const char* defaultText;
    };

    // GoogleTest finds this overload by argument type and shows the ID instead of the raw bytes of
    // the row.
    void PrintTo (const ParameterRow& row, std::ostream* os) { *os << row.id; }

    // The middles reveal the tapers. High pass frequency has 5 + 995 * 0.05 = 54.75 and low pass
    // frequency 1000 + 19000 * 0.05 = 1950, so half the travel covers 5 % of the range. Equaliser
    // frequency has 1000, the geometric mean of 100 and 10000, and Q has 0.707, the plain mean of
    // its ends. The Q default of 0.7075 lies on the grid: 0.3535 plus 354 steps of 0.001.
    const ParameterRow embeddedParameters[] {
        { "BYPASS", "Bypass", "MASTER", "Master", Kind::boolean, 0, 1, 1, 0.5f, 0, "OFF" },
        { "HIGH_PASS_BYPASS", "High Pass Bypass", "HIGH_PASS", "High Pass", Kind::boolean, 0, 1, 1, 0.5f, 1, "HPF OFF" },
        { "HIGH_PASS_FREQUENCY", "High Pass Frequency", "HIGH_PASS", "High Pass", Kind::floating, 5, 1000, 0, 54.75f, 5, "5 Hz" },
        { "EQUALISER_TILT", "Equaliser Tilt", "EQUALISER", "Equaliser", Kind::floating, -15, 15, 0.1f, 0, 0, "0 dB" },
        { "EQUALISER_FREQUENCY", "Equaliser Frequency", "EQUALISER", "Equaliser", Kind::floating, 100, 10000, 0.1f, 1000, 1000, "1000 Hz" },
        { "EQUALISER_Q", "Equaliser Q", "EQUALISER", "Equaliser", Kind::floating, 0.3535f, 1.0605f, 0.001f, 0.707f, 0.7075f, "0.7075 Q" },
        { "LOW_PASS_BYPASS", "Low Pass Bypass", "LOW_PASS", "Low Pass", Kind::boolean, 0, 1, 1, 0.5f, 1, "LPF OFF" },
        { "LOW_PASS_FREQUENCY", "Low Pass Frequency", "LOW_PASS", "Low Pass", Kind::floating, 1000, 20000, 1, 1950, 20000, "20000 Hz" },
        { "OUTPUT", "Output", "MASTER", "Master", Kind::floating, -15, 15, 0.1f, 0, 0, "0 dB" },
    };

    /** A table of cases run against one test processor built from the embedded description. */
    template <typename Case>
    class EmbeddedProcessorTable : public ::testing::TestWithParam<Case>
    {
    protected:
        // Runs once per test suite, not per case, so the cases share one processor. They must
        // leave its parameter values alone, because the current text is expected to be that of the
        // default.
        static void SetUpTestSuite()
        {
            description = embeddedDescription();
            processor = std::make_unique<TestProcessor> (description.get(), OS::windows);
        }

        static void TearDownTestSuite()
        {
            // The processor goes before the description it was built from.
            processor.reset();
            description.reset();
        }

        // Being static members of a template, these exist once per Case type, so the two suites
        // built on it do not share a processor.
        static inline std::unique_ptr<juce::XmlElement> description;
        static inline std::unique_ptr<TestProcessor> processor;
    };

    class EmbeddedParameters : public EmbeddedProcessorTable<ParameterRow>
    {
    };

    TEST_P (EmbeddedParameters, MatchTheDescription)
    {
        const auto& row = GetParam();
        auto* parameter = processor->state.getParameter (row.id);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // JUCE lists the enclosing groups from the outermost inwards, so the last one is the
        // direct parent.
        auto* group = processor->getParameterTree().getGroupsForParameter (parameter).getLast();
        ASSERT_NE (group, nullptr);
        EXPECT_EQ (group->getID(), row.groupID);
        EXPECT_EQ (group->getName(), row.groupName);

        if (row.kind == Kind::boolean)
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr);
        else
            EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr);

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.start);
        EXPECT_FLOAT_EQ (range.end, row.end);
        EXPECT_FLOAT_EQ (range.interval, row.interval);
        // The allowance is relative plus absolute: about 0.01 for a middle of 1000, and still
        // 0.00001 for a middle of 0, where a relative one alone would vanish.
        EXPECT_NEAR (range.convertFrom0to1 (0.5f), row.middle, std::abs (row.middle) * 1.0e-5f + 1.0e-5f);
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultValue);
        // Nothing has set the parameter yet, so its current text is the text of the default.
        EXPECT_EQ (parameter->getCurrentValueAsText(), row.defaultText);
    }

    INSTANTIATE_TEST_SUITE_P (Layout, EmbeddedParameters, ::testing::ValuesIn (embeddedParameters), [] (const auto& info) { return std::string (info.param.id); });

    TEST (Layout, HostOrderIsFixedPerPlatform)
    {
        const auto description = embeddedDescription();
        // BYPASS and OUTPUT are the first and last rows of the description but stand together
        // here, because rows are collected by group. The other platforms reverse the order of the
        // groups and keep the order inside each one.
        const TestProcessor windows (description.get(), OS::windows);
        EXPECT_EQ (parameterIDs (windows).joinIntoString (","),
                   "BYPASS,OUTPUT,HIGH_PASS_BYPASS,HIGH_PASS_FREQUENCY,EQUALISER_TILT,EQUALISER_FREQUENCY,EQUALISER_Q,"
                   "LOW_PASS_BYPASS,LOW_PASS_FREQUENCY");

        for (const auto os : { OS::macOS, OS::other })
        {
            const TestProcessor other (description.get(), os);
            EXPECT_EQ (parameterIDs (other).joinIntoString (","),
                       "LOW_PASS_BYPASS,LOW_PASS_FREQUENCY,EQUALISER_TILT,EQUALISER_FREQUENCY,EQUALISER_Q,"
                       "HIGH_PASS_BYPASS,HIGH_PASS_FREQUENCY,BYPASS,OUTPUT");
        }
    }

    //==============================================================================
    struct TextCase
    {
        const char* id;
        float value;
        const char* text;
    };

    void PrintTo (const TextCase& c, std::ostream* os) { *os << c.id << " " << c.text; }

    class ValueTexts : public EmbeddedProcessorTable<TextCase>
    {
    };

    // Goes from value to text and back, so the parser must cope with what the formatter writes,
    // unit or label included.
    TEST_P (ValueTexts, ReadBothWays)
    {
        const auto& c = GetParam();
        auto* parameter = processor->state.getParameter (c.id);
        ASSERT_NE (parameter, nullptr);
        const auto normalised = parameter->convertTo0to1 (c.value);
        EXPECT_EQ (parameter->getText (normalised, 100), c.text);
        EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValueForText (c.text)), c.value, 1.0e-3f);
    }

    // The filter switches are bypasses, so 1 reads "HPF OFF" or "LPF OFF", while the master BYPASS
    // reads "ON" at 1.
    INSTANTIATE_TEST_SUITE_P (Layout, ValueTexts, ::testing::Values (TextCase { "EQUALISER_FREQUENCY", 1000.0f, "1000 Hz" }, TextCase { "EQUALISER_Q", 0.7075f, "0.7075 Q" }, TextCase { "EQUALISER_TILT", -1.5f, "-1.5 dB" }, TextCase { "OUTPUT", 14.9f, "14.9 dB" }, TextCase { "LOW_PASS_FREQUENCY", 20000.0f, "20000 Hz" }, TextCase { "HIGH_PASS_FREQUENCY", 5.0f, "5 Hz" }, TextCase { "HIGH_PASS_BYPASS", 1.0f, "HPF OFF" }, TextCase { "HIGH_PASS_BYPASS", 0.0f, "HPF ON" }, TextCase { "LOW_PASS_BYPASS", 1.0f, "LPF OFF" }, TextCase { "LOW_PASS_BYPASS", 0.0f, "LPF ON" }, TextCase { "BYPASS", 1.0f, "ON" }, TextCase { "BYPASS", 0.0f, "OFF" }), [] (const auto& info) {
        // IDs occur more than once in the list, so the index keeps the names unique, as in
        // HIGH_PASS_BYPASS_6 and HIGH_PASS_BYPASS_7.
        return std::string (info.param.id) + "_" + std::to_string (info.index);
    });

    TEST (Layout, TypedTextThatIsNoNumberKeepsTheDefault)
    {
        const auto description = embeddedDescription();
        const TestProcessor processor (description.get(), OS::windows);
        for (const char* id : { "HIGH_PASS_FREQUENCY", "EQUALISER_Q", "OUTPUT" })
        {
            auto* parameter = processor.state.getParameter (id);
            // C number parsing accepts "nan" as a number, and a NaN would slip through ordinary
            // range clamping since its comparisons are false. The default is expected instead,
            // with or without a unit behind the text.
            for (const char* text : { "nan", "-nan Hz" })
            {
                const auto normalised = parameter->getValueForText (text);
                EXPECT_TRUE (std::isfinite (normalised)) << id << " " << text;
                EXPECT_FLOAT_EQ (normalised, parameter->getDefaultValue()) << id << " " << text;
            }
            // Infinities have a direction, so they end at the top or bottom of the range and not
            // at the default.
            EXPECT_FLOAT_EQ (parameter->getValueForText ("inf"), 1.0f) << id;
            EXPECT_FLOAT_EQ (parameter->getValueForText ("-inf"), 0.0f) << id;
        }
    }

    //==============================================================================
    std::unique_ptr<juce::XmlElement> descriptionWithRows (const juce::String& rows)
    {
        // The rows go in as raw XML, so plain text placed between them reaches the tree too.
        return juce::parseXML ("<VADEVE><ATTRIBUTE/><parameter>" + rows + "</parameter></VADEVE>");
    }

    // Picks the text function that matches the row's type; choice rows share the int path, with
    // the value as index. The function is called without a check, so the row must be one that has
    // a text.
    juce::String textOf (const juce::XmlElement& row, float value)
    {
        const auto type = row.getStringAttribute ("type");
        if (type == "float")
            return Layout::stringFromValue<float> (&row) (value, 0);
        if (type == "bool")
            return Layout::stringFromValue<bool> (&row) (value != 0.0f, 0);
        return Layout::stringFromValue<int> (&row) (static_cast<int> (value), 0);
    }

    struct RowTextCase
    {
        const char* row;
        float value;
        const char* text;
    };

    void PrintTo (const RowTextCase& c, std::ostream* os) { *os << c.row << " " << c.value; }

    class RowTexts : public ::testing::TestWithParam<RowTextCase>
    {
    };

    // The rows are parsed alone, without a parameter or processor around them, so values outside
    // the range can reach the formatter.
    TEST_P (RowTexts, FollowLabelsUnitsAndNumberFormat)
    {
        const auto row = juce::parseXML (GetParam().row);
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (textOf (*row, GetParam().value), juce::String::fromUTF8 (GetParam().text));
    }

    // Numbers keep six significant digits: 123456.7 becomes 123457 and 1234567 becomes
    // 1.23457e+06. Known units get their usual spelling, such as kHz for khz, others stay as
    // written, and a missing unit still leaves the blank in "5 ". An end label replaces number and
    // unit at exactly that end, so -60 reads "-inf" but -59.9 reads "-59.9 dB". An int end is cut
    // towards zero first: -3.7 becomes -3, which then reads "low". Choice index 7 of three has no
    // name, leaving just " x".
    INSTANTIATE_TEST_SUITE_P (
        Layout,
        RowTexts,
        ::testing::Values (RowTextCase { R"(<P type="float" min="0" max="200000" unit="hz"/>)", 123456.7f, "123457 Hz" },
                           RowTextCase { R"(<P type="float" min="0" max="2e6" unit="khz"/>)", 1234567.0f, "1.23457e+06 kHz" },
                           RowTextCase { R"(<P type="float" min="0" max="10"/>)", 5.0f, "5 " },
                           RowTextCase { R"(<P type="float" min="0" max="10" unit="DB"/>)", 0.0f, "0 dB" },
                           RowTextCase { R"(<P type="float" min="-60" max="0" minLabel="-inf" maxLabel="top" unit="dB"/>)", -60.0f, "-inf" },
                           RowTextCase { R"(<P type="float" min="-60" max="0" minLabel="-inf" maxLabel="top" unit="dB"/>)", 0.0f, "top" },
                           RowTextCase { R"(<P type="float" min="-60" max="0" minLabel="-inf" unit="dB"/>)", -59.9f, "-59.9 dB" },
                           RowTextCase { R"(<P type="int" min="-3" max="3" unit="st"/>)", -3.0f, "-3 st" },
                           RowTextCase { R"(<P type="int" min="-3.7" max="3" minLabel="low"/>)", -3.0f, "low" },
                           RowTextCase { R"(<P type="choice" min="0" max="2" choices="a|b|c" unit="x"/>)", 1.0f, "b x" },
                           RowTextCase { R"(<P type="choice" min="0" max="2" choices="a|b|c" unit="x"/>)", 7.0f, " x" },
                           RowTextCase { R"(<P type="choice" min="0" max="2" choices="a|b|c" maxLabel="last"/>)", 2.0f, "last" },
                           RowTextCase { R"(<P type="bool"/>)", 1.0f, "ON" },
                           RowTextCase { R"(<P type="bool" minLabel="dry"/>)", 0.0f, "dry" }));

    // The indices follow the order of the description, not the host order, so they line up with
    // embeddedParameters.
    TEST (Layout, EmbeddedRowsWriteTheirValues)
    {
        const auto description = embeddedDescription();
        const auto rows = Layout::getRows (description.get());
        ASSERT_EQ (rows.size(), 9);
        EXPECT_EQ (textOf (*rows[4], 1000.0f), "1000 Hz");
        // The formatter does not snap: 0.707 stays as it is, although the parameter would move it
        // to 0.7075.
        EXPECT_EQ (textOf (*rows[5], 0.707f), "0.707 Q");
        EXPECT_EQ (textOf (*rows[3], -1.5f), "-1.5 dB");
        EXPECT_EQ (textOf (*rows[1], 1.0f), "HPF OFF");
        EXPECT_EQ (textOf (*rows[0], 0.0f), "OFF");
    }

    // Asking for a type other than the row's own yields an empty function, which tests as false.
    TEST (Layout, TextFunctionsExistOnlyForTheRowsType)
    {
        const auto floatRow = juce::parseXML (R"(<P type="float"/>)");
        const auto boolRow = juce::parseXML (R"(<P type="bool"/>)");
        EXPECT_FALSE (Layout::stringFromValue<bool> (floatRow.get()));
        EXPECT_FALSE (Layout::stringFromValue<int> (floatRow.get()));
        EXPECT_FALSE (Layout::stringFromValue<float> (boolRow.get()));
        EXPECT_TRUE (Layout::stringFromValue<float> (floatRow.get()));
    }

    TEST (Layout, NamesIDsAndGroupsFollowTheRows)
    {
        // The rows mix the special cases: the Master group, a group with a blank in its name, an
        // empty group, and two "band two" rows with another row between them.
        const auto description = descriptionWithRows (
            R"(<PARAM group="Master" name="gain" type="float" min="0" max="1" taper="linear"/>)"
            R"(<PARAM group="band two" name="mix level" type="int" min="0" max="10" default="3"/>)"
            R"(<PARAM group="" name="free" type="choice" choices="x||z" default="2"/>)"
            R"(<PARAM group="band two" name="on" type="bool" default="yes"/>)");
        const auto rows = Layout::getRows (description.get());
        ASSERT_EQ (rows.size(), 4);
        EXPECT_EQ (Layout::getParameterName (rows[0]), "Gain");
        // The Master group is left out of both the name and the ID.
        EXPECT_EQ (Layout::getParameterID (rows[0]), "GAIN");
        EXPECT_EQ (Layout::getParameterName (rows[1]), "Band Two Mix Level");
        EXPECT_EQ (Layout::getParameterID (rows[1]), "BAND_TWO_MIX_LEVEL");
        // The empty entry keeps its place; without it "z" would move to index 1 and the default of
        // 2 would point past the end.
        EXPECT_EQ (Layout::getChoices (rows[2]), juce::StringArray ({ "x", "", "z" }));
        EXPECT_TRUE (Layout::getChoices (rows[0]).isEmpty());

        const TestProcessor processor (description.get(), OS::windows);
        // The row without a group comes first although it is third in the description.
        EXPECT_EQ (parameterIDs (processor).joinIntoString (","), "_FREE,GAIN,BAND_TWO_MIX_LEVEL,BAND_TWO_ON");

        const auto& tree = processor.getParameterTree();
        const auto groups = tree.getSubgroups (false);
        // The empty group name creates no group, and the separated "band two" rows share one.
        ASSERT_EQ (groups.size(), 2);
        EXPECT_EQ (groups[0]->getID(), "MASTER");
        EXPECT_EQ (groups[0]->getName(), "Master");
        EXPECT_EQ (groups[1]->getID(), "BAND_TWO");
        EXPECT_EQ (groups[1]->getName(), "Band Two");
        EXPECT_EQ (groups[1]->getParameters (false).size(), 2);

        EXPECT_EQ (Layout::getParameterName (rows[2]), "Free");
        // An empty group still contributes the underscore to the ID, though it adds nothing to the
        // name.
        EXPECT_EQ (Layout::getParameterID (rows[2]), "_FREE") << "the ID stored sessions know";
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.state.getParameter ("_FREE"));
        ASSERT_NE (choice, nullptr);
        EXPECT_EQ (choice->getIndex(), 2);
        auto* integer = dynamic_cast<juce::AudioParameterInt*> (processor.state.getParameter ("BAND_TWO_MIX_LEVEL"));
        ASSERT_NE (integer, nullptr);
        EXPECT_EQ (integer->get(), 3);
        EXPECT_EQ (integer->getRange(), juce::Range<int> (0, 10));
        auto* boolean = dynamic_cast<juce::AudioParameterBool*> (processor.state.getParameter ("BAND_TWO_ON"));
        ASSERT_NE (boolean, nullptr);
        EXPECT_TRUE (boolean->get());
    }

    TEST (Layout, DecibelRowsUseTheDecibelTaper)
    {
        const auto description = descriptionWithRows (
            R"(<PARAM group="out" name="level" type="float" min="-60" max="0" default="0" taper="log5" dB="1"/>)"
            R"(<PARAM group="out" name="plain" type="float" min="-60" max="0" default="0" taper="log5" dB="0"/>)");
        const TestProcessor processor (description.get(), OS::windows);
        // With dB="1" the 5 % point is taken on the gain, not on the decibels: -60 dB is a gain of
        // 0.001, and 0.001 + 0.999 * 0.05 = 0.05095 is -25.857 dB. With dB="0" the same taper
        // works on the numbers themselves and gives -57.
        EXPECT_NEAR (processor.state.getParameterRange ("OUT_LEVEL").convertFrom0to1 (0.5f), -25.857f, 1.0e-3f);
        EXPECT_NEAR (processor.state.getParameterRange ("OUT_PLAIN").convertFrom0to1 (0.5f), -60.0f + 60.0f * 0.05f, 1.0e-3f);
    }

    TEST (Layout, UnknownTypeOrTaperThrowsTheMapsError)
    {
        // In turn: a type in the wrong case, an unknown type, an unknown taper and a float row
        // with no taper at all.
        for (const char* row : { R"(<PARAM name="a" type="Float" min="0" max="1" taper="linear"/>)",
                                 R"(<PARAM name="a" type="double" min="0" max="1" taper="linear"/>)",
                                 R"(<PARAM name="a" type="float" min="0" max="1" taper="log7"/>)",
                                 R"(<PARAM name="a" type="float" min="0" max="1"/>)" })
        {
            const auto description = descriptionWithRows (row);
            try
            {
                Layout::get (description.get(), OS::windows);
                ADD_FAILURE() << row;
            }
            catch (const std::out_of_range& e)
            {
                EXPECT_STREQ (e.what(), "map::at:  key not found") << row;
            }
        }
    }

    // Converting NaN, an infinity or a number beyond the int range to int is undefined in C++, so
    // such rows must be refused before the conversion.
    TEST (Layout, IntegerEndsThatNoIntCanHoldRejectTheRow)
    {
        struct Case
        {
            const char* type;
            const char* min;
            const char* max;
            bool accepted;
        };

        // Both int limits are accepted and one step beyond either is not. As a float, 2147483647
        // rounds to 2147483648, so the check needs double precision to tell them apart. Fractions
        // are accepted, and so are the empty ends of a choice row.
        for (const auto& c : { Case { "int", "0", "10", true },
                               Case { "int", "-2147483648", "2147483647", true },
                               Case { "int", "1.5", "9.9", true },
                               Case { "choice", "", "", true },
                               Case { "int", "nan", "10", false },
                               Case { "int", "0", "inf", false },
                               Case { "int", "-inf", "0", false },
                               Case { "int", "1e20", "1e21", false },
                               Case { "int", "0", "2147483648", false },
                               Case { "int", "-2147483649", "0", false },
                               Case { "choice", "0", "nan", false },
                               Case { "choice", "-1e20", "1", false } })
        {
            const auto row = juce::String ("<PARAM group=\"band\" name=\"n\" type=\"") + c.type + "\" min=\"" + c.min + "\" max=\"" + c.max
                             + "\" default=\"0\" choices=\"a|b\"/>";
            SCOPED_TRACE (row);
            // The second row is valid, so the rejected cases show that one bad row makes the whole
            // layout throw.
            const auto description = descriptionWithRows (row + R"(<PARAM group="band" name="f" type="float" min="0" max="1" taper="linear"/>)");

            if (c.accepted)
            {
                const TestProcessor processor (description.get(), OS::other);
                EXPECT_EQ (processor.getParameters().size(), 2);
                EXPECT_FALSE (Layout::stringFromValue<int> (Layout::getRows (description.get())[0]) (1, 0).isEmpty());
            }
            else
            {
                EXPECT_THROW (Layout::get (description.get(), OS::other), std::out_of_range);
                // The text function refuses by being empty, where the layout refuses by throwing.
                EXPECT_FALSE (Layout::stringFromValue<int> (Layout::getRows (description.get())[0])) << "no text for a refused row";
            }
        }
    }

    TEST (Layout, TextBetweenRowsIsNoRow)
    {
        const auto description = descriptionWithRows (R"(rows: <PARAM group="a" name="x" type="bool"/> and <!-- c --> <PARAM group="a" name="y" type="bool"/>.)");
        // Three pieces of text and two rows; the XML comment adds no child.
        ASSERT_EQ (description->getChildByName ("parameter")->getNumChildElements(), 5) << "the text parts are children too";
        EXPECT_EQ (Layout::getRows (description.get()).size(), 2);

        const TestProcessor processor (description.get(), OS::other);
        EXPECT_EQ (parameterIDs (processor).joinIntoString (","), "A_X,A_Y");
    }

    TEST (Layout, DescriptionWithoutRowsGivesNoParameters)
    {
        // One description has no element for rows, the other has an empty one.
        for (const char* text : { "<VADEVE/>", "<VADEVE><PARAMETER/></VADEVE>" })
        {
            const auto description = juce::parseXML (text);
            const TestProcessor processor (description.get(), OS::windows);
            EXPECT_TRUE (processor.getParameters().isEmpty()) << text;
            EXPECT_TRUE (processor.getParameterTree().getSubgroups (false).isEmpty()) << text;
        }
        const TestProcessor none (nullptr, OS::windows);
        EXPECT_TRUE (none.getParameters().isEmpty());
    }

    TEST (Layout, ParameterTypesHaveTheirCodes)
    {
        const auto& types = zeltra::Map::AudioParameter::instance();
        EXPECT_EQ (types.map, (std::map<int, juce::String> { { 0, "float" }, { 1, "bool" }, { 2, "choice" }, { 3, "int" } }));
        // The constant and the table are written separately, so this ties the name "choice" to
        // code 2 in both.
        EXPECT_EQ (types.get ("choice"), zeltra::Map::AudioParameter::choice);
        EXPECT_THROW (types.get ("Bool"), std::out_of_range);
    }

    TEST (Layout, ProductAndPresetAttributes)
    {
        const auto description = embeddedDescription();
        EXPECT_EQ (Layout::getProduct (description.get(), "name"), "Varo");
        EXPECT_EQ (Layout::getProduct (description.get(), "version"), "1.0.0");
        EXPECT_EQ (Layout::getPreset (description.get(), "extension"), "zvrp");
        EXPECT_EQ (Layout::getPreset (description.get(), "default"), "INIT");
        // A missing attribute, a missing preset element and a null description all give an empty
        // string instead of an exception.
        EXPECT_EQ (Layout::getProduct (description.get(), "missing"), "");

        // The element names are in lower case here, and the preset element is left out.
        const auto bare = juce::parseXML ("<VADEVE><attribute><product name='x'/></attribute></VADEVE>");
        EXPECT_EQ (Layout::getProduct (bare.get(), "name"), "x");
        EXPECT_EQ (Layout::getPreset (bare.get(), "default"), "");
        EXPECT_EQ (Layout::getProduct (nullptr, "name"), "");
    }
} // namespace
