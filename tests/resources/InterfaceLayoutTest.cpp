/*
 * Parses the embedded SVG and holds it against two hand-written tables, one describing each
 * orientation and one giving every control's stored text and resulting rectangle. The helpers at
 * the top work out component IDs, bounds and sizes by the reader's rules on their own, so the
 * first tests check the drawing without the program's reader. The last tests hand the same parsed
 * tree to zeltra::View::Manager and expect the same table values from it. Other tests render the
 * background group alone and compare its extent and pixels. A control moved in the drawing
 * therefore needs both its attribute strings and its relative rectangle changed in the table.
 */
#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <zeltra_data_structures/zeltra_data_structures.h>

#include <map>
#include <set>

// The embedded layout drawing is read by id, label and group, never by drawing order or looks, so these tests check
// the structure the layout reader relies on: every labelled rectangle, its group, the bounds and background groups.
namespace
{
    // Gives null both when the resource is absent and when its text is not well-formed XML; the
    // fixture's SetUp turns either into a failure.
    std::unique_ptr<juce::XmlElement> parseLayout()
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource ("InterfaceLayout_svg", size);
        if (data == nullptr || size <= 0)
            return {};
        return juce::XmlDocument::parse (juce::String::fromUTF8 (data, size));
    }

    // Depth first with the element itself first, values compared ignoring case: how the program finds its ids.
    juce::XmlElement* findByAttribute (juce::XmlElement* element, juce::StringRef name, juce::StringRef value)
    {
        // The child iterator yields no null elements, so this guards the first call, made with
        // whatever root the caller holds.
        if (element == nullptr)
            return nullptr;
        // A missing attribute reads as an empty string, so searching for an empty value would
        // match the first element that lacks the attribute. Callers pass a value with at least a
        // prefix, such as "bounds:-".
        if (element->getStringAttribute (name).equalsIgnoreCase (value))
            return element;
        for (auto* child : element->getChildIterator())
            if (auto* found = findByAttribute (child, name, value))
                return found;
        return nullptr;
    }

    // The callable is handed down as an lvalue, so one and the same object sees the whole subtree
    // and a lambda capturing by reference can collect results across it.
    template <typename Visit>
    void walk (juce::XmlElement& element, Visit&& visit)
    {
        // The element comes before its children, which makes the visiting order the document
        // order.
        visit (element);
        for (auto* child : element.getChildIterator())
            walk (*child, visit);
    }

    // Turns a label's parts into the form ids have in the drawing: "bounds" and "PORTRAIT" give
    // "bounds:-PORTRAIT", where the visible label reads "bounds: PORTRAIT". Spaces are replaced in
    // the name only, not in the type.
    juce::String toSVGid (const juce::String& type, const juce::String& name)
    {
        return type + ":-" + name.replace (" ", "-");
    }

    // The drawing uses the first four. With the other three listed as well, a rectangle carrying
    // one of those types would show up as an extra control in the counts below.
    const juce::StringArray registeredTypes { "knob", "textBox", "toggle1", "toggle2", "simpleLabel", "logo", "scrollingText" };

    // The component ID a labelled rectangle yields under the reader's rules: type before the id's colon, name after the
    // label's colon, the group's name (its serif:id, else its id) taken out of the name, "master" dropping the group.
    juce::String componentIdOf (juce::XmlElement& root, juce::XmlElement& rect)
    {
        // Traced for the portrait high pass knob: the id "knob:-high-pass-frequency1" gives the
        // type "knob", the label gives "high pass frequency", the group "high pass" is taken out
        // to leave "frequency", and putting the group back in front yields
        // "knob_HIGH_PASS_FREQUENCY". An empty result means the element is not a control.
        const auto id = rect.getStringAttribute ("id");
        if (rect.getTagName() != "rect" || id.isEmpty())
            return {};
        // An id without a colon is kept whole, so the frame's "InterfaceLayout" becomes its own
        // type and drops out at the next check, as does "bounds" from the bounds rectangles.
        const auto type = id.upToFirstOccurrenceOf (":", false, false).trim();
        if (! registeredTypes.contains (type))
            return {};
        // Without a colon in the label, or without a label, the name comes out empty.
        auto name = rect.getStringAttribute ("serif:id").fromFirstOccurrenceOf (":", false, false).trim();
        // An XmlElement has no link to its parent, so the parent is searched for from the root
        // down. The root itself has none and yields no ID.
        auto* parent = root.findParentElementOf (&rect);
        if (parent == nullptr)
            return {};
        const auto upperUnderscore = [] (const juce::String& text) { return text.replace (" ", "_").toUpperCase(); };
        // Outside a group the name is used as written, with neither capitals nor underscores put
        // in.
        if (! parent->getTagName().equalsIgnoreCase ("g"))
            return type + "_" + name;
        // The label has to win over the id because portrait ids end in "1". With "equaliser1" as
        // the group, nothing would be removed from "equaliser q" and the ID would become
        // "knob_EQUALISER1_EQUALISER_Q", no longer the one landscape gives.
        const auto group = parent->hasAttribute ("serif:id") ? parent->getStringAttribute ("serif:id")
                                                             : parent->getStringAttribute ("id");
        if (group.isEmpty())
            return {};
        // The comparison minds case and the replacement removes each occurrence. "master bypass"
        // in the master group is cut to "bypass", while "output" does not hold the group's name
        // and stays as it is.
        if (name.contains (group))
            name = name.replace (group, "").trim();
        // Controls in this group go without a prefix: "master bypass" ends as "toggle1_BYPASS" and
        // "output" as "knob_OUTPUT".
        if (group.equalsIgnoreCase ("master"))
            return type + "_" + upperUnderscore (name);
        return type + "_" + upperUnderscore (group + " " + name);
    }

    // Fractions are cut off, not rounded: x "1326.53" becomes 1326, which less the landscape
    // origin of 600 is the 726 in the table. Reading stops at the first character that is not a
    // digit, so a trailing "px" does no harm, and a missing attribute counts as 0.
    juce::Rectangle<int> boundsOf (const juce::XmlElement& element)
    {
        return { element.getStringAttribute ("x").getIntValue(),
                 element.getStringAttribute ("y").getIntValue(),
                 element.getStringAttribute ("width").getIntValue(),
                 element.getStringAttribute ("height").getIntValue() };
    }

    // What the view shows of an orientation: its bounds rectangle's size, else the whole drawing's.
    std::pair<int, int> uiSizeOf (juce::XmlElement& root, const juce::String& orientation, float scale)
    {
        // The search ignores case, so "portrait" finds "bounds:-PORTRAIT". A name with no bounds
        // rectangle, such as "SQUARE", falls through to the root.
        const auto* source = findByAttribute (&root, "id", toSVGid ("bounds", orientation));
        if (source == nullptr)
            source = &root;
        // The size is cut to whole units before scaling and rounded after it: 1560 at 0.64 is
        // 998.4 and gives 998, and 450 gives 288.
        return { juce::roundToInt ((float) source->getStringAttribute ("width").getIntValue() * scale),
                 juce::roundToInt ((float) source->getStringAttribute ("height").getIntValue() * scale) };
    }

    // Expected contents of one orientation. Controls point at these objects and the tests compare
    // the addresses, so a copy of an Orientation would match none of the controls.
    struct Orientation
    {
        const char* name;
        // Appended to the ids of the groups, the control rectangles and the grid, because both
        // orientations live in one document and each id may occur once.
        const char* suffix;
        // In the drawing's coordinates; its top left corner is the origin from which control
        // rectangles are measured.
        juce::Rectangle<int> bounds;
        // Extent of the wordmark's shapes, also in the drawing's coordinates and compared to
        // within one unit.
        juce::Rectangle<float> wordmark;
        std::vector<std::pair<const char*, const char*>> groups; // id, serif:id ("" when absent)
        std::vector<std::vector<const char*>> labels; // per group, in document order
    };

    // The groups here are mostly without a label, so their id doubles as the group name. Only the
    // two names with a space need a serif:id.
    const Orientation landscape {
        "LANDSCAPE",
        "",
        { 600, 80, 1560, 450 },
        { 1731.0f, 112.0f, 290.0f, 76.0f },
        { { "equaliser", "" }, { "high-pass", "high pass" }, { "low-pass", "low pass" }, { "master", "" } },
        { { "textBox: equaliser q", "knob: equaliser q", "textBox: equaliser frequency", "knob: equaliser frequency", "textBox: equaliser tilt", "knob: equaliser tilt" },
          { "toggle2: high pass bypass", "knob: high pass frequency", "textBox: high pass frequency" },
          { "toggle2: low pass bypass", "knob: low pass frequency", "textBox: low pass frequency" },
          { "knob: output", "textBox: output", "toggle1: master bypass" } }
    };

    // Every group has a label here, since the "1" on its id must stay out of the component IDs.
    // Low pass precedes high pass, and the rectangles within the groups are ordered differently
    // from landscape too.
    const Orientation portrait {
        "PORTRAIT",
        "1",
        { 80, 80, 450, 1560 },
        { 115.0f, 130.0f, 277.0f, 74.0f },
        { { "equaliser1", "equaliser" }, { "low-pass1", "low pass" }, { "high-pass1", "high pass" }, { "master1", "master" } },
        { { "knob: equaliser q", "knob: equaliser frequency", "knob: equaliser tilt", "textBox: equaliser q", "textBox: equaliser frequency", "textBox: equaliser tilt" },
          { "knob: low pass frequency", "textBox: low pass frequency", "toggle2: low pass bypass" },
          { "knob: high pass frequency", "toggle2: high pass bypass", "textBox: high pass frequency" },
          { "knob: output", "textBox: output", "toggle1: master bypass" } }
    };

    // The position is held twice: as the exact attribute text of the file, and as the whole-number
    // rectangle the reader should make of it. The first catches an edit too small to alter the
    // second.
    struct Control
    {
        const Orientation* orientation;
        // The same in both orientations, so it identifies a control only together with the
        // orientation.
        const char* componentId;
        const char* label;
        // The orientation's suffix is added before comparing, so "low-pass" stands for "low-pass1"
        // in portrait.
        const char* group; // the landscape group id
        const char* x;
        const char* y;
        const char* width;
        const char* height;
        juce::Rectangle<int> rect; // relative to the orientation's bounds rectangle
    };

    // Fifteen rows for landscape, then the same fifteen controls for portrait. A row's last column
    // follows from its strings: the portrait tilt knob at x "162.015", y "469" is cut to 162 and
    // 469, and less the origin of 80, 80 gives 82 and 389.
    const std::vector<Control> controls {
        { &landscape, "knob_EQUALISER_TILT", "knob: equaliser tilt", "equaliser", "954.495", "128", "288.011", "348.013", { 354, 48, 288, 348 } },
        { &landscape, "textBox_EQUALISER_TILT", "textBox: equaliser tilt", "equaliser", "1024.48", "480.013", "140", "40", { 424, 400, 140, 40 } },
        { &landscape, "knob_EQUALISER_FREQUENCY", "knob: equaliser frequency", "equaliser", "1326.53", "299.019", "140", "183", { 726, 219, 140, 183 } },
        { &landscape, "textBox_EQUALISER_FREQUENCY", "textBox: equaliser frequency", "equaliser", "1326.53", "484", "140", "40", { 726, 404, 140, 40 } },
        { &landscape, "knob_EQUALISER_Q", "knob: equaliser q", "equaliser", "1448", "92.983", "140", "183", { 848, 12, 140, 183 } },
        { &landscape, "textBox_EQUALISER_Q", "textBox: equaliser q", "equaliser", "1448", "280.983", "140", "40", { 848, 200, 140, 40 } },
        { &landscape, "toggle2_HIGH_PASS_BYPASS", "toggle2: high pass bypass", "high-pass", "679", "202", "104", "64", { 79, 122, 104, 64 } },
        { &landscape, "knob_HIGH_PASS_FREQUENCY", "knob: high pass frequency", "high-pass", "669", "285", "124", "174", { 69, 205, 124, 174 } },
        { &landscape, "textBox_HIGH_PASS_FREQUENCY", "textBox: high pass frequency", "high-pass", "661", "464", "140", "40", { 61, 384, 140, 40 } },
        { &landscape, "toggle2_LOW_PASS_BYPASS", "toggle2: low pass bypass", "low-pass", "1699", "202", "104", "64", { 1099, 122, 104, 64 } },
        { &landscape, "knob_LOW_PASS_FREQUENCY", "knob: low pass frequency", "low-pass", "1689", "285", "124", "174", { 1089, 205, 124, 174 } },
        { &landscape, "textBox_LOW_PASS_FREQUENCY", "textBox: low pass frequency", "low-pass", "1681", "464", "140", "40", { 1081, 384, 140, 40 } },
        { &landscape, "knob_OUTPUT", "knob: output", "master", "1866", "229", "124", "174", { 1266, 149, 124, 174 } },
        { &landscape, "textBox_OUTPUT", "textBox: output", "master", "1858", "408", "140", "40", { 1258, 328, 140, 40 } },
        { &landscape, "toggle1_BYPASS", "toggle1: master bypass", "master", "2060", "110", "70", "75", { 1460, 30, 70, 75 } },

        { &portrait, "knob_EQUALISER_TILT", "knob: equaliser tilt", "equaliser", "162.015", "469", "288.011", "348.013", { 82, 389, 288, 348 } },
        { &portrait, "textBox_EQUALISER_TILT", "textBox: equaliser tilt", "equaliser", "232", "821.013", "140", "40", { 152, 741, 140, 40 } },
        { &portrait, "knob_EQUALISER_FREQUENCY", "knob: equaliser frequency", "equaliser", "130.015", "869", "140", "183", { 50, 789, 140, 183 } },
        { &portrait, "textBox_EQUALISER_FREQUENCY", "textBox: equaliser frequency", "equaliser", "130.015", "1057", "140", "40", { 50, 977, 140, 40 } },
        { &portrait, "knob_EQUALISER_Q", "knob: equaliser q", "equaliser", "340", "984", "140", "183", { 260, 904, 140, 183 } },
        { &portrait, "textBox_EQUALISER_Q", "textBox: equaliser q", "equaliser", "340", "1172", "140", "40", { 260, 1092, 140, 40 } },
        { &portrait, "toggle2_HIGH_PASS_BYPASS", "toggle2: high pass bypass", "high-pass", "338", "1274", "104", "64", { 258, 1194, 104, 64 } },
        { &portrait, "knob_HIGH_PASS_FREQUENCY", "knob: high pass frequency", "high-pass", "177", "1226", "124", "174", { 97, 1146, 124, 174 } },
        { &portrait, "textBox_HIGH_PASS_FREQUENCY", "textBox: high pass frequency", "high-pass", "169", "1405", "140", "40", { 89, 1325, 140, 40 } },
        { &portrait, "toggle2_LOW_PASS_BYPASS", "toggle2: low pass bypass", "low-pass", "338", "254", "104", "64", { 258, 174, 104, 64 } },
        { &portrait, "knob_LOW_PASS_FREQUENCY", "knob: low pass frequency", "low-pass", "177", "211", "124", "174", { 97, 131, 124, 174 } },
        { &portrait, "textBox_LOW_PASS_FREQUENCY", "textBox: low pass frequency", "low-pass", "169", "390", "140", "40", { 89, 310, 140, 40 } },
        { &portrait, "knob_OUTPUT", "knob: output", "master", "243", "1408", "124", "174", { 163, 1328, 124, 174 } },
        { &portrait, "textBox_OUTPUT", "textBox: output", "master", "235", "1586", "140", "40", { 155, 1506, 140, 40 } },
        { &portrait, "toggle1_BYPASS", "toggle1: master bypass", "master", "430", "110", "70", "75", { 350, 30, 70, 75 } },
    };

    // Each test gets its own freshly parsed tree, so elements and pointers found in one test are
    // not shared with the next.
    class InterfaceLayout : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            layout = parseLayout();
            // A fatal failure in SetUp keeps the test body from running, which is why the tests
            // may dereference layout without checking it.
            ASSERT_NE (layout, nullptr);
        }

        juce::XmlElement& layoutGroup (const Orientation& o) const
        {
            // Reports a missing group with EXPECT, as ASSERT can't be used in a function that
            // returns a value, and then falls back to the root so that the reference returned is
            // still valid.
            auto* group = findByAttribute (layout.get(), "id", toSVGid ("LAYOUT", o.name));
            EXPECT_NE (group, nullptr) << o.name;
            return group != nullptr ? *group : *layout;
        }

        std::unique_ptr<juce::XmlElement> layout;
    };

    // The background group wrapped as a document of its own, the way the view draws it.
    std::unique_ptr<juce::Drawable> drawableOf (const juce::XmlElement& group, juce::Rectangle<int> size)
    {
        // The new root repeats the fill rule, line caps and joins that the group's shapes would
        // inherit, and declares the namespace prefixes used inside it. It has no viewBox, so
        // shapes keep the coordinates of the whole drawing: the landscape background still starts
        // at 600, 80. Only the width and height of the size are used.
        const auto document = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                                            "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                                            "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n")
                              + "<svg width=\"" + juce::String (size.getWidth()) + "px\" height=\""
                              + juce::String (size.getHeight()) + "px\" version=\"1.1\" "
                              + "xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                              + "xml:space=\"preserve\" xmlns:serif=\"http://www.serif.com/\" "
                              + "style=\"fill-rule:evenodd;clip-rule:evenodd;stroke-linecap:round;"
                              + "stroke-linejoin:round;stroke-miterlimit:1.5;\">\n"
                              + group.toString() + "\n</svg>";
        const auto xml = juce::XmlDocument::parse (document);
        // Null for text that doesn't parse; callers assert on the result before drawing.
        return xml != nullptr ? juce::Drawable::createFromSVG (*xml) : nullptr;
    }

    void savePreviewWhenAsked (const juce::Image& image, const juce::String& name)
    {
        // Set VARO_LAYOUT_PREVIEW to look at the drawing; the tests never need the pictures.
        if (juce::SystemStats::getEnvironmentVariable ("VARO_LAYOUT_PREVIEW", {}).isEmpty())
            return;
        const auto file = juce::File (VARO_TEST_BUILD_DIR).getChildFile ("layout-preview").getChildFile (name + ".png");
        file.getParentDirectory().createDirectory();
        // FileOutputStream opens an existing file at its end, so without the deletion a second run
        // would append its picture behind the first.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    TEST_F (InterfaceLayout, EmbeddedCopyIsTheAuthoredFileWithUnixLineEnds)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource ("InterfaceLayout_svg", size);
        ASSERT_NE (data, nullptr);
        juce::MemoryBlock authored;
        ASSERT_TRUE (juce::File (VARO_SOURCE_DIR).getChildFile ("resources/InterfaceLayout.svg").loadFileAsData (authored));
        // Compared byte for byte, so a change in encoding or white space fails as well as a change
        // of content.
        EXPECT_EQ (juce::MemoryBlock (data, (size_t) size), authored);
        EXPECT_EQ (juce::String::fromUTF8 (data, size).indexOfChar ('\r'), -1);
    }

    // The positions in the control table hold only if one drawing unit is one pixel at scale 1,
    // and the checks on the root pin that down.
    TEST_F (InterfaceLayout, RootIsTheWholeEditorAreaWithoutViewBoxAndHoldsBothOrientations)
    {
        EXPECT_EQ (layout->getTagName(), "svg");
        EXPECT_EQ (layout->getStringAttribute ("width"), "2240px");
        EXPECT_EQ (layout->getStringAttribute ("height"), "1720px");
        EXPECT_EQ (layout->getStringAttribute ("version"), "1.1");
        // A viewBox would put a scale or an offset between the attributes as read and the picture
        // as drawn.
        EXPECT_FALSE (layout->hasAttribute ("viewBox"));
        EXPECT_EQ (layout->getStringAttribute ("xmlns"), "http://www.w3.org/2000/svg");
        EXPECT_EQ (layout->getStringAttribute ("xmlns:xlink"), "http://www.w3.org/1999/xlink");
        EXPECT_EQ (layout->getStringAttribute ("xmlns:serif"), "http://www.serif.com/");

        // The frame comes first, then landscape, then portrait. The loop below relies on these
        // indices, and a search of the whole tree meets landscape first.
        ASSERT_EQ (layout->getNumChildElements(), 3);
        const auto* frame = layout->getChildElement (0);
        EXPECT_EQ (frame->getTagName(), "rect");
        EXPECT_EQ (frame->getStringAttribute ("id"), "InterfaceLayout");
        EXPECT_EQ (boundsOf (*frame), juce::Rectangle<int> (0, 0, 2240, 1720));
        EXPECT_TRUE (frame->getStringAttribute ("style").contains ("fill:none"));

        for (auto [index, orientation] : { std::pair { 1, "LANDSCAPE" }, std::pair { 2, "PORTRAIT" } })
        {
            const auto* group = layout->getChildElement (index);
            EXPECT_EQ (group->getTagName(), "g");
            EXPECT_EQ (group->getStringAttribute ("id"), juce::String ("LAYOUT:-") + orientation);
            EXPECT_EQ (group->getStringAttribute ("serif:id"), juce::String ("LAYOUT: ") + orientation);
        }
    }

    TEST_F (InterfaceLayout, EachOrientationHoldsItsParameterGroupsAndRectanglesInOrderThenItsBackground)
    {
        for (const auto* o : { &landscape, &portrait })
        {
            SCOPED_TRACE (o->name);
            auto& group = layoutGroup (*o);
            // One child more than the parameter groups: the background, which has to come last.
            ASSERT_EQ (group.getNumChildElements(), (int) o->groups.size() + 1);
            for (size_t i = 0; i < o->groups.size(); ++i)
            {
                const auto& parameterGroup = *group.getChildElement ((int) i);
                EXPECT_EQ (parameterGroup.getTagName(), "g");
                EXPECT_EQ (parameterGroup.getStringAttribute ("id"), o->groups[i].first);
                // A missing attribute and an empty one both read as "", so presence is checked
                // separately from the text.
                EXPECT_EQ (parameterGroup.hasAttribute ("serif:id"), juce::String (o->groups[i].second).isNotEmpty());
                EXPECT_EQ (parameterGroup.getStringAttribute ("serif:id"), o->groups[i].second);

                juce::StringArray labels;
                for (auto* rect : parameterGroup.getChildIterator())
                    labels.add (rect->getStringAttribute ("serif:id"));
                // Compares order as well as content. The component map of the reader is later
                // expected to follow this same order.
                EXPECT_EQ (labels, juce::StringArray (o->labels[i].data(), (int) o->labels[i].size()));
            }
            const auto* background = group.getChildElement ((int) o->groups.size());
            EXPECT_EQ (background->getStringAttribute ("id"), toSVGid ("background", o->name));
        }
    }

    class LabelledRectangle : public InterfaceLayout, public ::testing::WithParamInterface<Control>
    {
    };

    // Runs once for each row of the table, so a failure names the one control concerned.
    TEST_P (LabelledRectangle, SitsInItsGroupWithItsLabelIdAndStoredPlace)
    {
        const auto& c = GetParam();
        // "toggle2: low pass bypass" in portrait becomes "toggle2:-low-pass-bypass1".
        const auto id = juce::String (c.label).replace (" ", "-") + c.orientation->suffix;
        auto* rect = findByAttribute (&layoutGroup (*c.orientation), "id", id);
        ASSERT_NE (rect, nullptr) << id;
        // Not redundant after the search, which ignores case; this asks for the exact spelling.
        EXPECT_EQ (rect->getStringAttribute ("id"), id);
        EXPECT_EQ (rect->getTagName(), "rect");
        EXPECT_EQ (rect->getStringAttribute ("serif:id"), c.label);
        EXPECT_EQ (rect->getStringAttribute ("x"), c.x);
        EXPECT_EQ (rect->getStringAttribute ("y"), c.y);
        EXPECT_EQ (rect->getStringAttribute ("width"), c.width);
        EXPECT_EQ (rect->getStringAttribute ("height"), c.height);
        // boundsOf() looks at the plain attributes only, so a transform would make the drawn place
        // differ from the one read.
        EXPECT_FALSE (rect->hasAttribute ("transform"));

        const auto style = rect->getStringAttribute ("style");
        EXPECT_TRUE (style.contains ("fill:none"));
        // Text boxes are outlined in yellow, knobs and toggles in magenta. The semicolon in the
        // pattern makes sure the three digits are the whole colour value.
        EXPECT_TRUE (style.contains (juce::String (c.label).startsWith ("textBox") ? "stroke:#ff0;" : "stroke:#f0f;")) << style;

        auto* parent = layout->findParentElementOf (rect);
        ASSERT_NE (parent, nullptr);
        EXPECT_EQ (parent->getStringAttribute ("id"), juce::String (c.group) + c.orientation->suffix);
        // Compares addresses: the parameter group has to be a direct child of this orientation's
        // group, not merely somewhere beneath it.
        EXPECT_EQ (layout->findParentElementOf (parent), &layoutGroup (*c.orientation));

        EXPECT_EQ (componentIdOf (*layout, *rect), c.componentId);
        EXPECT_EQ (boundsOf (*rect) - c.orientation->bounds.getPosition(), c.rect);
        // Checked in the drawing's coordinates, so no part of a control may stick out of what the
        // view shows.
        EXPECT_TRUE (c.orientation->bounds.contains (boundsOf (*rect)));
    }

    // Test names must be unique, and each component ID occurs twice in the table, so the
    // orientation goes in front, as in "portrait_knob_OUTPUT".
    INSTANTIATE_TEST_SUITE_P (BothOrientations, LabelledRectangle, ::testing::ValuesIn (controls), [] (const auto& info) { return juce::String (info.param.orientation->name).toLowerCase().toStdString() + "_"
                                                                                                                                  + info.param.componentId; });

    TEST_F (InterfaceLayout, ReaderRulesYieldExactlyTheFifteenControlsPerOrientation)
    {
        for (const auto* o : { &landscape, &portrait })
        {
            SCOPED_TRACE (o->name);
            const auto origin = boundsOf (*findByAttribute (layout.get(), "id", toSVGid ("bounds", o->name))).getPosition();
            // Comparing two whole maps reports a control that is missing, one too many and one in
            // the wrong place alike.
            std::map<juce::String, juce::Rectangle<int>> found, expected;
            walk (layoutGroup (*o),
                  [&] (juce::XmlElement& e) {
                      // emplace keeps the first rectangle for an ID. A repeated one would not show
                      // here but raises the count of typed elements in the next test.
                      if (const auto id = componentIdOf (*layout, e); id.isNotEmpty())
                          found.emplace (id, boundsOf (e) - origin);
                  });
            for (const auto& c : controls)
                if (c.orientation == o)
                    expected.emplace (c.componentId, c.rect);
            EXPECT_EQ (found, expected);
        }

        std::set<juce::String> wholeDrawing;
        walk (*layout,
              [&] (juce::XmlElement& e) {
                  if (const auto id = componentIdOf (*layout, e); id.isNotEmpty())
                      wholeDrawing.insert (id);
              });
        // Fifteen and not thirty, because a control has the same ID in both orientations and the
        // set merges the pair.
        EXPECT_EQ (wholeDrawing.size(), 15u);
    }

    TEST_F (InterfaceLayout, NoOtherElementCarriesTheIdOfAComponentTypeOrALookedUpIdTwice)
    {
        // The keys are in lower case because the lookup ignores case: two ids differing only in
        // capitals would compete for the same search.
        std::map<juce::String, int> lookedUp;
        for (const auto* name : { "LANDSCAPE", "PORTRAIT" })
            for (const auto* kind : { "LAYOUT", "bounds", "background" })
                lookedUp[toSVGid (kind, name).toLowerCase()] = 0;

        // Counts elements of whatever tag, with the type compared ignoring case, so a stray group
        // or a "Knob" is noticed although componentIdOf() would pass over it.
        int typed = 0;
        walk (*layout,
              [&] (juce::XmlElement& e) {
                  const auto id = e.getStringAttribute ("id");
                  if (auto it = lookedUp.find (id.toLowerCase()); it != lookedUp.end())
                      ++it->second;
                  // No two of the types are equal ignoring case, so an element adds at most one.
                  for (const auto& type : registeredTypes)
                      if (id.upToFirstOccurrenceOf (":", false, false).trim().equalsIgnoreCase (type))
                          ++typed;
                  // the reader takes attributes as they stand and the background is drawn on its own
                  EXPECT_FALSE (e.hasAttribute ("transform")) << id;
                  EXPECT_FALSE (e.getTagName() == "use" || e.getTagName() == "defs") << id;
                  // A url() would point to a gradient or clip path elsewhere in the drawing, which
                  // is not there once drawableOf() has wrapped a single group as its own document.
                  EXPECT_FALSE (e.getStringAttribute ("style").contains ("url(")) << id;
              });
        // Thirty in all, one for each row of the table.
        EXPECT_EQ (typed, (int) controls.size());
        for (const auto& [id, count] : lookedUp)
            EXPECT_EQ (count, 1) << id;
    }

    TEST_F (InterfaceLayout, SizeOfEachOrientationIsItsBoundsRectangleScaled)
    {
        struct Case
        {
            const char* orientation;
            float scale;
            std::pair<int, int> size;
        };
        // The lower-case name must find the same rectangle as the capitals. "SQUARE" and the empty
        // name have no bounds rectangle and take the root's 2240 by 1720, the latter halved by its
        // scale.
        for (const auto& c : { Case { "LANDSCAPE", 1.0f, { 1560, 450 } },
                               Case { "PORTRAIT", 1.0f, { 450, 1560 } },
                               Case { "portrait", 1.0f, { 450, 1560 } },
                               Case { "LANDSCAPE", 0.64f, { 998, 288 } },
                               Case { "SQUARE", 1.0f, { 2240, 1720 } },
                               Case { "", 0.5f, { 1120, 860 } } })
            EXPECT_EQ (uiSizeOf (*layout, c.orientation, c.scale), c.size) << c.orientation << " x" << c.scale;
    }

    // Takes pointers to the two Orientation objects rather than copies of them.
    class Background : public InterfaceLayout, public ::testing::WithParamInterface<const Orientation*>
    {
    };

    TEST_P (Background, HoldsBoundsGridAndWordmark)
    {
        const auto& o = *GetParam();
        auto& layoutGroupOfOrientation = layoutGroup (o);
        // Picks the last child by position and then checks its id, so a background that has moved
        // forward is reported by the next lines.
        auto* background = layoutGroupOfOrientation.getChildElement (layoutGroupOfOrientation.getNumChildElements() - 1);
        ASSERT_NE (background, nullptr);
        EXPECT_EQ (background->getStringAttribute ("id"), toSVGid ("background", o.name));
        EXPECT_EQ (background->getStringAttribute ("serif:id"), juce::String ("background: ") + o.name);
        ASSERT_EQ (background->getNumChildElements(), 3);

        const auto& bounds = *background->getChildElement (0);
        EXPECT_EQ (bounds.getTagName(), "rect");
        EXPECT_EQ (bounds.getStringAttribute ("id"), toSVGid ("bounds", o.name));
        EXPECT_EQ (bounds.getStringAttribute ("serif:id"), juce::String ("bounds: ") + o.name);
        EXPECT_EQ (boundsOf (bounds), o.bounds);
        EXPECT_TRUE (bounds.getStringAttribute ("style").contains ("fill:none"));

        const auto& grid = *background->getChildElement (1);
        EXPECT_EQ (grid.getStringAttribute ("id"), juce::String ("grid-trimmed") + o.suffix);
        // Sixty-eight curves and, after them, the frame rectangle that is read further down at
        // index 68.
        ASSERT_EQ (grid.getNumChildElements(), 69);
        // The starting values lie outside the expected range on either side, so the first path
        // replaces both.
        float thinnest = 100.0f, thickest = 0.0f;
        for (int i = 0; i < 68; ++i)
        {
            const auto& path = *grid.getChildElement (i);
            EXPECT_EQ (path.getTagName(), "path");
            EXPECT_TRUE (path.getStringAttribute ("d").containsChar ('C'));
            const auto style = path.getStringAttribute ("style");
            EXPECT_TRUE (style.contains ("fill:none"));
            // Reads the number after the property name and stops at a unit. A path without a
            // stroke width reads as 0 and would make the check on the thinnest line fail.
            const auto width = style.fromFirstOccurrenceOf ("stroke-width:", false, false).getFloatValue();
            thinnest = std::min (thinnest, width);
            thickest = std::max (thickest, width);
        }
        EXPECT_FLOAT_EQ (thinnest, 2.0f);
        EXPECT_FLOAT_EQ (thickest, 18.68f);
        // The colours of the first and last curve together fix the direction in which the grid is
        // drawn.
        EXPECT_TRUE (grid.getChildElement (0)->getStringAttribute ("style").contains ("stroke:#5780c1;"));
        EXPECT_TRUE (grid.getChildElement (67)->getStringAttribute ("style").contains ("stroke:#5424a1;"));
        const auto& gridFrame = *grid.getChildElement (68);
        EXPECT_EQ (gridFrame.getTagName(), "rect");
        EXPECT_EQ (boundsOf (gridFrame), o.bounds);
        EXPECT_TRUE (gridFrame.getStringAttribute ("style").contains ("fill:none"));

        const auto& wordmark = *background->getChildElement (2);
        int rects = 0, paths = 0;
        for (auto* shape : wordmark.getChildIterator())
        {
            // A shape of another kind adds to neither count, though it still has to carry the fill
            // colour.
            rects += shape->getTagName() == "rect" ? 1 : 0;
            paths += shape->getTagName() == "path" ? 1 : 0;
            EXPECT_TRUE (shape->getStringAttribute ("style").contains ("fill:#ff7cbc"));
        }
        EXPECT_EQ (rects, 6);
        EXPECT_EQ (paths, 10);
        // Rendering the wordmark alone gives the extent of its real outlines. It stays in drawing
        // coordinates, so it can be compared with the table directly.
        const auto wordmarkDrawable = drawableOf (wordmark, o.bounds);
        ASSERT_NE (wordmarkDrawable, nullptr);
        const auto extent = wordmarkDrawable->getDrawableBounds();
        EXPECT_NEAR (extent.getX(), o.wordmark.getX(), 1.0f);
        EXPECT_NEAR (extent.getY(), o.wordmark.getY(), 1.0f);
        EXPECT_NEAR (extent.getRight(), o.wordmark.getRight(), 1.0f);
        EXPECT_NEAR (extent.getBottom(), o.wordmark.getBottom(), 1.0f);
    }

    // Guards the fit between artwork and controls: the view scales the background by its extent,
    // so that extent has to equal the bounds rectangle.
    TEST_P (Background, DrawnOnItsOwnFillsExactlyItsBoundsWithGridAndWordmark)
    {
        const auto& o = *GetParam();
        auto* background = findByAttribute (layout.get(), "id", toSVGid ("background", o.name));
        ASSERT_NE (background, nullptr);
        // Moving the size to a zero origin does not move the artwork, as drawableOf() uses only
        // width and height.
        const auto drawable = drawableOf (*background, o.bounds.withZeroOrigin());
        ASSERT_NE (drawable, nullptr);

        // Anything reaching past the bounds rectangle would shift and shrink the artwork against the controls.
        const auto extent = drawable->getDrawableBounds();
        // Measured in drawing coordinates, so landscape starts at 600, 80 and not at zero.
        EXPECT_NEAR (extent.getX(), (float) o.bounds.getX(), 0.01f);
        EXPECT_NEAR (extent.getY(), (float) o.bounds.getY(), 0.01f);
        EXPECT_NEAR (extent.getWidth(), (float) o.bounds.getWidth(), 0.01f);
        EXPECT_NEAR (extent.getHeight(), (float) o.bounds.getHeight(), 0.01f);

        // Drawn as the view draws it: fitted into its area grown by 18 on each side.
        const auto area = o.bounds.withZeroOrigin().toFloat().expanded (18.0f);
        // The placement keeps proportions and takes the smaller scale. In landscape 1596 / 1560 is
        // about 1.023 and 486 / 450 is 1.08, so the width decides: the artwork becomes 1596 by
        // about 460 and, centred in the grown area, starts near y = -5.
        const auto transform = juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (extent, area);
        // Cleared at creation and held in main memory, where getPixelAt() can read it back.
        juce::Image image (juce::Image::ARGB, o.bounds.getWidth(), o.bounds.getHeight(), true, juce::SoftwareImageType());
        {
            // The braces end the graphics context before the pixels are read.
            juce::Graphics g (image);
            // The fill's blue of 30 is well under the threshold of 100 below, so bare background
            // is not counted as grid.
            g.fillAll (juce::Colour (0xff16161e));
            drawable->draw (g, 1.0f, transform);
        }
        savePreviewWhenAsked (image, juce::String ("background-") + o.name);

        int gridPixels = 0;
        // Every second pixel each way, a quarter of the image. The test for blue well above red
        // accepts grid colours such as #5780c1 (193 against 87) and rejects the wordmark's
        // #ff7cbc, where red is higher.
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                if (const auto p = image.getPixelAt (x, y); p.getBlue() > p.getRed() + 40 && p.getBlue() > 100)
                    ++gridPixels;
        // Asks for more than a twentieth of the sampled pixels: in landscape 1560 * 450 / 4 is
        // 175500 samples, so the count must exceed 8775.
        EXPECT_GT (gridPixels, image.getWidth() * image.getHeight() / 4 / 20) << "grid hardly drawn";

        // the middle of the wordmark's tallest bar shows its colour
        const auto& stem = *background->getChildElement (2)->getChildElement (1);
        // Read as floats, unlike the control rectangles, and taken through the same transform as
        // the drawing to find where this bar landed in the image.
        const auto centre = juce::Rectangle<float> (stem.getStringAttribute ("x").getFloatValue(),
                                                    stem.getStringAttribute ("y").getFloatValue(),
                                                    stem.getStringAttribute ("width").getFloatValue(),
                                                    stem.getStringAttribute ("height").getFloatValue())
                                .getCentre()
                                .transformedBy (transform);
        // An exact match works because the centre lies fully inside the bar, away from its blended
        // edges.
        EXPECT_EQ (image.getPixelAt (juce::roundToInt (centre.x), juce::roundToInt (centre.y)).toString(), "ffff7cbc");
    }

    // The lower-case orientation name is enough here, as there is one test instance for each.
    INSTANTIATE_TEST_SUITE_P (BothOrientations, Background, ::testing::Values (&landscape, &portrait), [] (const auto& info) { return juce::String (info.param->name).toLowerCase().toStdString(); });

    TEST_F (InterfaceLayout, WholeDrawingIsADrawableOfItsFullSize)
    {
        // Takes the parsed root directly, without the wrapping that single groups need.
        const auto drawable = juce::Drawable::createFromSVG (*layout);
        ASSERT_NE (drawable, nullptr);
        const auto extent = drawable->getDrawableBounds();
        // The outer frame has no fill, yet it counts towards the extent, which is how the drawing
        // reaches its full size.
        EXPECT_NEAR (extent.getX(), 0.0f, 0.01f);
        EXPECT_NEAR (extent.getY(), 0.0f, 0.01f);
        EXPECT_NEAR (extent.getWidth(), 2240.0f, 0.01f);
        EXPECT_NEAR (extent.getHeight(), 1720.0f, 0.01f);

        // Half of 2240 by 1720, so the proportions match and the drawing fills the image at scale
        // 0.5. The picture only feeds the preview; the checks are on the extent above.
        juce::Image image (juce::Image::ARGB, 1120, 860, true, juce::SoftwareImageType());
        {
            juce::Graphics g (image);
            g.fillAll (juce::Colours::black);
            drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        }
        savePreviewWhenAsked (image, "InterfaceLayout");
    }

    // An empty component is enough for registration, since these tests read the maps and create no
    // controls.
    struct Placeholder : juce::Component
    {
    };

    // The program's own reader over the embedded drawing, with the layout's four control types registered.
    class LayoutReaderOnTheDrawing : public InterfaceLayout
    {
    protected:
        void SetUp() override
        {
            // Has to come first: the reader is given the raw pointer to the tree parsed here.
            InterfaceLayout::SetUp();
            reader = std::make_unique<zeltra::View::Manager> (nullptr, layout.get());
            for (const auto* type : { "knob", "textBox", "toggle1", "toggle2" })
                reader->registerComponent<Placeholder> (type);
        }

        // As a member of the derived class it is destroyed before the base's layout, so its
        // pointer into the tree stays valid for its whole life.
        std::unique_ptr<zeltra::View::Manager> reader;
    };

    TEST_F (LayoutReaderOnTheDrawing, ComponentMapHoldsTheFifteenControlsInLandscapeDocumentOrder)
    {
        // Follows the groups and labels of landscape in their order and looks up each label's ID
        // in the table. The orientation is part of the match because portrait rows carry the same
        // labels. The first entry is "textBox_EQUALISER_Q".
        juce::StringArray expected;
        for (const auto& group : landscape.labels)
            for (const auto* label : group)
                for (const auto& c : controls)
                    if (c.orientation == &landscape && juce::String (c.label) == label)
                        expected.add (c.componentId);

        const auto map = reader->getComponentMap();
        EXPECT_EQ (map.getKeys(), expected);
        // The mapped value is the registered type, which is also the part before the first
        // underscore: "toggle2" for "toggle2_LOW_PASS_BYPASS".
        for (const auto& [id, type] : map)
            EXPECT_EQ (type, id.upToFirstOccurrenceOf ("_", false, false)) << id;
    }

    TEST_F (LayoutReaderOnTheDrawing, BoundsMapOfEachOrientationGivesEveryControlItsRectangle)
    {
        for (const auto* o : { &landscape, &portrait })
        {
            SCOPED_TRACE (o->name);
            const auto map = reader->getBoundsMap (o->name);
            // The size rules out extra entries; the loop then checks each expected one.
            EXPECT_EQ (map.size(), 15u);
            for (const auto& c : controls)
            {
                if (c.orientation == o)
                {
                    EXPECT_EQ (map.at (c.componentId), c.rect) << c.componentId;
                }
            }
        }
    }

    TEST_F (LayoutReaderOnTheDrawing, SizeOfEachOrientationAndTheWholeDrawing)
    {
        // The same figures uiSizeOf() gives, now from the program's reader, including the fallback
        // to the whole drawing for an unknown name.
        EXPECT_EQ (reader->getUIsize ("LANDSCAPE", 1.0f), std::make_pair (1560, 450));
        EXPECT_EQ (reader->getUIsize ("PORTRAIT", 1.0f), std::make_pair (450, 1560));
        EXPECT_EQ (reader->getUIsize ("SQUARE", 0.5f), std::make_pair (1120, 860));
    }

    TEST_F (InterfaceLayout, MapsReadFromTheDrawingFollowEveryChangeOfTheRegistrations)
    {
        // A manager of its own, because this test needs to start without any registered type.
        zeltra::View::Manager view (nullptr, layout.get());
        // Asks for both maps anew on each call, so a map kept from before a change of
        // registrations would show as a wrong count.
        const auto count = [&view] (const juce::String& type) {
            int components = 0, rectangles = 0;
            for (const auto& [id, found] : view.getComponentMap())
                components += found == type ? 1 : 0;
            // The bounds map holds no type, so it is taken from the component ID.
            for (const auto& [id, bounds] : view.getBoundsMap ("LANDSCAPE"))
                rectangles += zeltra::View::ComponentID::getType (id) == type ? 1 : 0;
            return std::pair { components, rectangles };
        };

        // The first reading happens before anything is registered, so an empty result already
        // exists when the first type is added.
        EXPECT_EQ (count ("knob"), (std::pair { 0, 0 }));

        view.registerComponent<Placeholder> ("knob");
        const auto knobs = count ("knob");
        EXPECT_GT (knobs.first, 0);
        EXPECT_GT (knobs.second, 0);
        EXPECT_EQ (count ("toggle1"), (std::pair { 0, 0 }));

        // Registered again: nothing changes; another type: it joins the maps.
        view.registerComponent<juce::Label> ("knob");
        // Registering under a name already taken must neither double its entries nor drop them,
        // even with a different component class.
        EXPECT_EQ (count ("knob"), knobs);
        view.registerComponent<Placeholder> ("toggle1");
        EXPECT_GT (count ("toggle1").first, 0);
        EXPECT_EQ (count ("knob"), knobs);

        // Taken out through the registrations themselves.
        view.getFunctionMap().create.erase ("knob");
        // The entry is erased directly from the function map, without a call on the manager that
        // could announce the change, and the next reading still has to leave the knobs out.
        EXPECT_EQ (count ("knob"), (std::pair { 0, 0 }));
        // Removing one type must not take the other along with it.
        EXPECT_GT (count ("toggle1").first, 0);
    }
} // namespace
