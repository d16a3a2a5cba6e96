/*
 * Checks how a layout manager turns SVG drawings into component IDs, bounds, texts and text
 * styles, using drawings small enough to work out by hand. A drawing is parsed to an XML tree,
 * handed to a manager as a pointer, and queried for one element or for maps over the tree.
 * Component types have to be registered before the manager's own component queries list anything,
 * while the static queries take an element and need no registration. Absent drawings and elements
 * are expected to give empty results.
 */
#include <gtest/gtest.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

// The layout reader on small drawings written for each rule; the embedded drawing itself is read in the
// resources tests.
namespace
{
    using Manager = zeltra::View::Manager;

    struct Placeholder : juce::Component
    {
    };

    std::unique_ptr<juce::XmlElement> parse (const char* svg)
    {
        auto xml = juce::XmlDocument::parse (juce::String::fromUTF8 (svg));
        // A non-fatal check, since a helper that returns a value can't use the ASSERT macros; the
        // failing drawing is printed and the null is still returned.
        EXPECT_NE (xml, nullptr) << svg;
        return xml;
    }

    // Depth-first search, the start element included; null means no match. The pointer belongs to
    // the tree and is valid only while the tree lives.
    const juce::XmlElement* findMarked (const juce::XmlElement& element)
    {
        if (element.hasAttribute ("marked"))
            return &element;
        for (const auto* child : element.getChildIterator())
            if (const auto* found = findMarked (*child))
                return found;
        return nullptr;
    }

    /** A reader over one drawing with the layout's component types registered. */
    struct Reader
    {
        explicit Reader (const char* svg, bool registerTypes = true)
            : drawing (parse (svg)),
              manager (nullptr, drawing.get())
        {
            if (registerTypes)
                for (const auto* type : { "knob", "textBox", "toggle1", "toggle2", "simpleLabel", "logo", "scrollingText" })
                    manager.registerComponent<Placeholder> (type);
        }

        // Declared before the manager, since members are initialised in declaration order and the
        // manager's initialiser reads drawing.get(). On destruction the manager goes first, so its
        // pointer doesn't outlive the tree.
        std::unique_ptr<juce::XmlElement> drawing;
        Manager manager;
    };

    struct IdCase
    {
        const char* what;
        const char* svg; // the rectangle asked about carries the attribute "marked"
        const char* componentID;
    };

    // The type comes from the part of id before the colon and the name from serif:id, so both are
    // needed for a full ID. Inside a g the group's name is cut from the label, put in front and
    // upper-cased: group equaliser and label "equaliser q" leave q, giving EQUALISER_Q. With
    // equaliser1 nothing matches in "equaliser q", so the result is EQUALISER1_EQUALISER_Q. A
    // master group's name is cut from the label too but isn't put in front, hence BYPASS for
    // "master bypass".
    const IdCase idCases[] {
        { "rect directly under the root keeps its name as written", R"(<svg><rect marked="" id="knob:-gain" serif:id="knob: gain"/></svg>)", "knob_gain" },
        { "group name repeated in the label leads the ID once", R"(<svg><g id="equaliser"><rect marked="" id="knob:-equaliser-q" serif:id="knob: equaliser q"/></g></svg>)", "knob_EQUALISER_Q" },
        { "the group's serif:id wins over its id", R"(<svg><g id="high-pass" serif:id="high pass"><rect marked="" id="textBox:-high-pass-frequency" serif:id="textBox: high pass frequency"/></g></svg>)", "textBox_HIGH_PASS_FREQUENCY" },
        { "a portrait group without serif:id leaks its id", R"(<svg><g id="equaliser1"><rect marked="" id="knob:-equaliser-q1" serif:id="knob: equaliser q"/></g></svg>)", "knob_EQUALISER1_EQUALISER_Q" },
        { "the master group adds no group name", R"(<svg><g serif:id="MASTER"><rect marked="" id="knob:-output" serif:id="knob: output"/></g></svg>)", "knob_OUTPUT" },
        { "the group name is removed only in its own case", R"(<svg><g serif:id="MASTER"><rect marked="" id="knob:-Master-output" serif:id="knob: Master output"/></g></svg>)", "knob_MASTER_OUTPUT" },
        { "master bypass", R"(<svg><g id="master"><rect marked="" id="toggle1:-master-bypass" serif:id="toggle1: master bypass"/></g></svg>)", "toggle1_BYPASS" },
        { "a type that is not registered", R"(<svg><rect marked="" id="slider:-gain" serif:id="slider: gain"/></svg>)", "" },
        { "the tag is compared exactly", R"(<svg><RECT marked="" id="knob:-gain" serif:id="knob: gain"/></svg>)", "" },
        { "a rect without id", R"(<svg><rect marked="" serif:id="knob: gain"/></svg>)", "" },
        { "an empty group name", R"(<svg><g serif:id=""><rect marked="" id="knob:-gain" serif:id="knob: gain"/></g></svg>)", "" },
        { "a group element that is not g keeps the name", R"(<svg><a id="link"><rect marked="" id="knob:-gain" serif:id="knob: gain"/></a></svg>)", "knob_gain" },
        { "the root itself has no parent", R"(<rect marked="" id="knob:-gain" serif:id="knob: gain"/>)", "" },
        { "no serif:id gives an empty name", R"(<svg><rect marked="" id="knob:-gain"/></svg>)", "knob_" },
    };

    class ComponentIDOfARectangle : public ::testing::TestWithParam<IdCase>
    {
    };
} // namespace

TEST_P (ComponentIDOfARectangle, FollowsTheLabelAndItsGroup)
{
    const Reader reader (GetParam().svg);
    const auto* rect = findMarked (*reader.drawing);
    // Fatal, because a null rectangle also gives an empty ID and would pass the rows that expect
    // one.
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (reader.manager.getComponentID (rect), GetParam().componentID);
}

// Test names may hold only letters, digits and underscores, so the readable descriptions can't
// serve; the first row becomes case0.
INSTANTIATE_TEST_SUITE_P (Cases, ComponentIDOfARectangle, ::testing::ValuesIn (idCases), [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (LayoutReader, ComponentIDsSplitAtTheFirstUnderscore)
{
    using zeltra::View::ComponentID;
    const std::tuple<const char*, const char*, const char*> cases[] {
        { "knob_EQUALISER_TILT", "knob", "EQUALISER_TILT" },
        { "toggle1_BYPASS", "toggle1", "BYPASS" },
        { "textBox_HIGH_PASS_FREQUENCY", "textBox", "HIGH_PASS_FREQUENCY" },
        { "logo", "logo", "" },
        { "_x", "", "x" },
        { "", "", "" },
    };
    for (const auto& [id, type, parameter] : cases)
    {
        EXPECT_EQ (ComponentID::getType (id), type) << id;
        EXPECT_EQ (ComponentID::getParameterID (id), parameter) << id;
    }
}

namespace
{
    // Both layouts hold an output knob, at different places. The landscape group repeats it and
    // adds an unregistered slider, to show that duplicates and unknown types drop out; the toggle
    // exists only in portrait and has no height. Each bounds rectangle gives the origin for its
    // layout's coordinates.
    const char* const twoOrientations = R"(<svg width="1000px" height="800px">
        <rect id="InterfaceLayout" x="0" y="0" width="1000" height="800"/>
        <g id="LAYOUT:-LANDSCAPE" serif:id="LAYOUT: LANDSCAPE">
          <g id="master">
            <rect id="textBox:-output" serif:id="textBox: output" x="130.9" y="140" width="40" height="20"/>
            <rect id="knob:-output" serif:id="knob: output" x="1326.53" y="299.019" width="140" height="183"/>
            <rect id="knob:-output-again" serif:id="knob: output" x="0" y="0" width="1" height="1"/>
            <rect id="slider:-output" serif:id="slider: output" x="0" y="0" width="9" height="9"/>
          </g>
          <g id="background:-LANDSCAPE"><rect id="bounds:-LANDSCAPE" x="600" y="80" width="700" height="450"/></g>
        </g>
        <g id="LAYOUT:-PORTRAIT" serif:id="LAYOUT: PORTRAIT">
          <g id="master1" serif:id="master">
            <rect id="knob:-output1" serif:id="knob: output" x="700" y="990" width="50" height="60"/>
            <rect id="toggle1:-master-bypass1" serif:id="toggle1: master bypass" x="10" y="20" width="30"/>
          </g>
          <g id="background:-PORTRAIT"><rect id="bounds:-PORTRAIT" x="80" y="90" width="450" height="700"/></g>
        </g>
      </svg>)";
} // namespace

TEST (LayoutReader, ComponentMapHoldsEachControlOnceInDocumentOrderWithItsType)
{
    const Reader reader (twoOrientations);
    // Both layouts feed one map. The second landscape knob and the portrait knob resolve to
    // knob_OUTPUT, which is already there, so three keys remain; slider, bounds and
    // InterfaceLayout are not registered types.
    const auto map = reader.manager.getComponentMap();
    EXPECT_EQ (map.getKeys(), juce::StringArray ({ "textBox_OUTPUT", "knob_OUTPUT", "toggle1_BYPASS" }));
    EXPECT_EQ (map.at ("knob_OUTPUT"), "knob");
    EXPECT_EQ (map.at ("textBox_OUTPUT"), "textBox");
    EXPECT_EQ (map.at ("toggle1_BYPASS"), "toggle1");
    EXPECT_THROW (map.at ("slider_OUTPUT"), std::out_of_range);
}

TEST (LayoutReader, BoundsMapOfAnOrientationIsRelativeToItsBoundsAndFirstRectangleWins)
{
    const Reader reader (twoOrientations);

    const auto landscape = reader.manager.getBoundsMap ("LANDSCAPE");
    ASSERT_EQ (landscape.size(), 2u);
    // The bounds origin (600, 80) is subtracted: 1326 - 600 = 726 and 299 - 80 = 219. The later 1
    // by 1 rectangle with the same ID doesn't replace this one.
    EXPECT_EQ (landscape.at ("knob_OUTPUT"), juce::Rectangle<int> (726, 219, 140, 183)); // 1326.53 is cut, not rounded
    // Controls left of the bounds keep negative positions. 130.9 is cut to 130 before 600 is
    // subtracted, giving -470; truncating -469.1 afterwards would give -469.
    EXPECT_EQ (landscape.at ("textBox_OUTPUT"), juce::Rectangle<int> (-470, 60, 40, 20));

    const auto portrait = reader.manager.getBoundsMap ("PORTRAIT");
    ASSERT_EQ (portrait.size(), 2u);
    EXPECT_EQ (portrait.at ("knob_OUTPUT"), juce::Rectangle<int> (620, 900, 50, 60));
    // With the portrait origin (80, 90) the toggle lands at 10 - 80 and 20 - 90. A rectangle
    // without height stays in this map, unlike in the one built from a root element further down.
    EXPECT_EQ (portrait.at ("toggle1_BYPASS"), juce::Rectangle<int> (-70, -70, 30, 0)); // a missing height reads 0

    // No such layout group: the whole drawing, without offset; the landscape rectangle comes first.
    const auto whole = reader.manager.getBoundsMap ("SIDEWAYS");
    EXPECT_EQ (whole.getKeys(), juce::StringArray ({ "textBox_OUTPUT", "knob_OUTPUT", "toggle1_BYPASS" }));
    EXPECT_EQ (whole.at ("knob_OUTPUT"), juce::Rectangle<int> (1326, 299, 140, 183));
    EXPECT_EQ (reader.manager.getBoundsMap (juce::String()).size(), 3u);
}

TEST (LayoutReader, WithoutRegisteredTypesOrDrawingNothingIsAComponent)
{
    const Reader unregistered (twoOrientations, false);
    EXPECT_TRUE (unregistered.manager.getComponentMap().empty());
    EXPECT_TRUE (unregistered.manager.getBoundsMap ("LANDSCAPE").empty());
    // The size comes from the layout's bounds rectangle, which needs no registered type; at scale
    // 1 its 700 by 450 stay as they are.
    EXPECT_EQ (unregistered.manager.getUIsize ("LANDSCAPE", 1.0f), std::make_pair (700, 450));

    Manager none (nullptr, nullptr);
    EXPECT_TRUE (none.getComponentMap().empty());
    EXPECT_TRUE (none.getBoundsMap ("LANDSCAPE").empty());
    EXPECT_EQ (none.getComponentID (unregistered.drawing.get()), "");
    EXPECT_EQ (none.getUIsize ("LANDSCAPE", 1.0f), std::make_pair (0, 0));

    const Reader empty ("<svg/>");
    EXPECT_TRUE (empty.manager.getComponentMap().empty());
    EXPECT_TRUE (empty.manager.getBoundsMap ("PORTRAIT").empty());
    EXPECT_EQ (empty.manager.getComponentID (nullptr), "");
    EXPECT_EQ (empty.manager.getRectangle (nullptr, 0, 0), juce::Rectangle<int>());
}

TEST (LayoutReader, RectangleIsReadOnlyForLabelledRectanglesOfRegisteredTypes)
{
    // The checks below pick the children by index, so their order matters: a usable rectangle, an
    // unregistered type, a rectangle without id, and a group with a valid label.
    const Reader reader (R"(<svg>
        <RECT id="knob:-a" x="10.9" y="-5" width="30px" height="40"/>
        <rect id="slider:-a" x="10" y="20" width="30" height="40"/>
        <rect x="10" y="20" width="30" height="40"/>
        <g id="knob:-group" x="10" y="20" width="30" height="40"/>
      </svg>)");
    const auto& root = *reader.drawing;
    // Fractions are cut and the offsets subtracted: 10.9 gives 10 - 5 = 5, and -5 - 5 = -10; 30px
    // reads as 30. The tag may be upper case here, whereas getComponentID rejects RECT.
    EXPECT_EQ (reader.manager.getRectangle (root.getChildElement (0), 5, 5), juce::Rectangle<int> (5, -10, 30, 40));
    for (int i : { 1, 2, 3 })
        EXPECT_EQ (reader.manager.getRectangle (root.getChildElement (i), 0, 0), juce::Rectangle<int>()) << i;
}

namespace
{
    // Laid out like an about box: one top-level group with the text groups, labelled texts and rectangles.
    const char* const aboutLike = R"(<svg width="460px" height="420px">
        <g id="content">
          <g id="text:-developer" serif:id="text: developer">
            <text style="font-family:'OpenSans-Regular', 'Open Sans';font-size:12px;fill:#f0f;">Ada</text>
            <text>Grace</text>
            <text>Ada</text>
            <text><tspan>Lin</tspan><tspan>us</tspan></text>
          </g>
          <text id="version" style="font-family:'OpenSans-Bold', 'Open Sans', sans-serif;font-weight:700;font-size:16px;fill:#f0f;fill-rule:nonzero;">VERSION</text>
          <text serif:id="PRODUCT" style="font-family:&quot;Open Sans&quot;;font-size:32.5px;fill:#f0552b;">%%PRODUCT%%</text>
          <text serif:id="plain">no style</text>
          <text serif:id="plain">second with the same ID</text>
          <rect serif:id="logo: zeltra" id="logo:-zeltra" x="21" y="68.7" width="170" height="170"/>
          <rect serif:id="simpleLabel: version String" id="simpleLabel:-versionString" x="225.5" y="107" width="200" height="20"/>
          <rect id="simpleLabel:-empty" x="1" y="1" width="0" height="20"/>
          <rect id="about_us" x="0" y="0" width="460" height="420"/>
          <rect serif:id="about: us" x="0" y="0" width="460" height="420"/>
        </g>
      </svg>)";
} // namespace

TEST (LayoutReader, OtherDrawingsAreKeyedByValidIDs)
{
    const Reader reader (aboutLike);
    const auto* root = reader.drawing.get();

    // The ID is built from serif:id, where the colon becomes an underscore and the space goes.
    // Built from id, the dash would add a second underscore, as in simpleLabel__empty below.
    EXPECT_EQ (Manager::getValidID (root->getChildByName ("g")->getChildElement (0)), "text_developer");
    EXPECT_EQ (Manager::getValidID (nullptr), "");

    // This static form knows no registered types, so about_us is listed as well, with the part
    // before its underscore as type. The two about rectangles reduce to the same ID and share one
    // entry.
    const auto components = Manager::getComponentMap (root);
    EXPECT_EQ (components.getKeys(), juce::StringArray ({ "logo_zeltra", "simpleLabel_versionString", "simpleLabel__empty", "about_us" }));
    EXPECT_EQ (components.at ("simpleLabel_versionString"), "simpleLabel");
    EXPECT_EQ (components.at ("about_us"), "about");

    // Positive sizes of registered types only; "about_us" has no registered type before its colon.
    const auto bounds = reader.manager.getBoundsMap (root);
    EXPECT_EQ (bounds.getKeys(), juce::StringArray ({ "logo_zeltra", "simpleLabel_versionString" }));
    EXPECT_EQ (bounds.at ("logo_zeltra"), juce::Rectangle<int> (21, 68, 170, 170));
    EXPECT_EQ (bounds.at ("simpleLabel_versionString"), juce::Rectangle<int> (225, 107, 200, 20));

    const auto texts = Manager::getTextMap (root);
    // Texts without an ID, such as the rows of the developer group, are left out, and the first of
    // two equal IDs keeps its text.
    EXPECT_EQ (texts.getKeys(), juce::StringArray ({ "version", "PRODUCT", "plain" }));
    EXPECT_EQ (texts.at ("plain"), "no style");
    EXPECT_EQ (texts.at ("PRODUCT"), "%%PRODUCT%%");
}

TEST (LayoutReader, TextLinesAreTheDistinctRowsOfTheirGroup)
{
    const Reader reader (aboutLike);
    // The second Ada is dropped, and the two tspan pieces are joined into one row, Linus.
    EXPECT_EQ (Manager::getText (reader.drawing.get(), "developer"), juce::StringArray ({ "Ada", "Grace", "Linus" }));
    EXPECT_TRUE (Manager::getText (reader.drawing.get(), "pluginWrapper").isEmpty());
    EXPECT_TRUE (Manager::getText (nullptr, "developer").isEmpty());

    // Only the root's first child element is searched.
    const auto bare = parse (R"(<svg><g id="text:-developer"><text>Ada</text></g></svg>)");
    EXPECT_TRUE (Manager::getText (bare.get(), "developer").isEmpty());
}

TEST (LayoutReader, StyleEntriesAreFoundByTheirPropertyName)
{
    const auto element = parse (R"(<text style="fill:#f0f;font-size:12px; fill-rule:nonzero;font-size : 14px;font-size-adjust:0.5"/>)");
    // Names are compared whole. A later entry wins, so a match by prefix would return fill-rule
    // here.
    EXPECT_EQ (Manager::getStyle (element.get(), "fill"), "fill:#f0f");
    // The 14px entry replaces the earlier 12px one and keeps the space before its colon;
    // font-size-adjust comes last but is another property.
    EXPECT_EQ (Manager::getStyle (element.get(), "font-size"), "font-size : 14px");
    EXPECT_EQ (Manager::getStyle (element.get(), "fill-rule"), "fill-rule:nonzero");
    EXPECT_EQ (Manager::getStyle (element.get(), "stroke"), "");
    EXPECT_EQ (Manager::getStyle (nullptr, "fill"), "");

    // The first family of a fallback list is wanted, without its quotes and outer spaces; a
    // missing or empty property gives an empty name.
    const std::pair<const char*, const char*> families[] {
        { "font-family:'OpenSans-Bold', 'Open Sans'", "OpenSans-Bold" },
        { "font-family:'Open Sans', sans-serif", "Open Sans" },
        { "font-family:\"Segment\"", "Segment" },
        { "font-family: OpenSans-Regular ;font-size:3px", "OpenSans-Regular" },
        { "font-family:", "" },
        { "font-size:3px", "" },
    };
    for (const auto& [style, family] : families)
    {
        juce::XmlElement text ("text");
        text.setAttribute ("style", style);
        EXPECT_EQ (Manager::getFontFamily (&text), family) << style;
    }
}

TEST (LayoutReader, TextStylesCarryFamilyColourAndSize)
{
    // Colours are written as alpha, red, green, blue. Three-digit values double each digit, so
    // #0a0 gives 00aa00 with full alpha; six-digit values are read as they stand. The other forms,
    // none, red and eight digits, give 000000ff, whose alpha is zero. A style without font-size
    // yields size 0, and fill-opacity leaves the alpha alone.
    const std::tuple<const char*, juce::uint32, float> cases[] {
        { "fill:#0a0;font-size:14px", 0xff00aa00, 14.0f },
        { "fill:#f0f", 0xffff00ff, 0.0f },
        { "fill:#F0552B;font-size:32.5px", 0xfff0552b, 32.5f },
        { "font-size:9px", 0xff000000, 9.0f }, // no fill: SVG draws black
        { "fill: #ff7cbc ", 0xffff7cbc, 0.0f },
        { "fill:none", 0x000000ff, 0.0f },
        { "fill:red", 0x000000ff, 0.0f },
        { "fill:#80ff7cbc", 0x000000ff, 0.0f },
        { "fill:#f0f;fill-opacity:0.5", 0xffff00ff, 0.0f },
    };
    for (const auto& [style, colour, size] : cases)
    {
        juce::XmlElement root ("svg");
        auto* text = root.createNewChildElement ("text");
        // The map is keyed by this ID; a text without one isn't listed, and the size check below
        // would fail.
        text->setAttribute ("id", "t");
        text->setAttribute ("style", style);

        const auto styles = Manager::getTextStyleMap (&root);
        ASSERT_EQ (styles.size(), 1u) << style;
        EXPECT_EQ (styles.at ("t").colour, colour) << style;
        EXPECT_FLOAT_EQ (styles.at ("t").fontSize, size) << style;
        // Kerning is the same for each row, whatever the style says.
        EXPECT_FLOAT_EQ (styles.at ("t").kerning, 0.025f);
    }

    const Reader reader (aboutLike);
    const auto styles = Manager::getTextStyleMap (reader.drawing.get());
    EXPECT_EQ (styles.getKeys(), juce::StringArray ({ "version", "PRODUCT", "plain" }));
    EXPECT_EQ (styles.at ("version").fontFamily, "OpenSans-Bold");
    EXPECT_EQ (styles.at ("PRODUCT").fontFamily, "Open Sans");
    EXPECT_EQ (styles.at ("plain").colour, 0xff000000u);
    EXPECT_TRUE (Manager::getTextStyleMap (nullptr).empty());
}
