/*
 * Exercises the tree wrapper in three areas: editing nodes, binding a component hierarchy to a
 * tree, and merging a saved tree into a live one. Node identity is the thread through all of them,
 * because handles and bound values point at particular nodes and would go stale if those nodes
 * were swapped for copies. The equality checks between trees rely on this: juce::ValueTree
 * compares the shared node it refers to, not the content. Changes that travel through juce::Value
 * arrive asynchronously, so tests run the message loop before they read the other side.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

#include "TemporaryHome.h"

namespace
{
    using Ids = zeltra::Identifier<juce::Identifier>;
    using varo::test::TemporaryHome;

    // Dispatches messages for 20 ms, which gives pending juce::Value notifications time to arrive.
    // Without it the checks on sliders and bound values could see the old state.
    void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    juce::ValueTree node (const char* type, const juce::var& id = {})
    {
        juce::ValueTree tree { juce::Identifier (type) };
        // A void id adds no property at all, so node ("SCALE") has no id rather than an empty one.
        if (! id.isVoid())
            tree.setProperty (Ids::id, id, nullptr);
        return tree;
    }

    TEST (ValueTreeEditing, SetValueInsertAndGetOrCreate)
    {
        zeltra::ValueTree owner ("STATE");
        // This handle shares its node with the owner's tree once appended, so later edits made
        // through the owner can be read here.
        auto settings = node ("SETTINGS");
        settings.appendChild (node ("SCALE"), nullptr);
        owner.tree->appendChild (settings, nullptr);

        // The arguments are the parent type, the child type, the value and an optional property
        // name. The third call names a child that does not exist, and the child count below shows
        // that none is created for it.
        owner.setValue ("SETTINGS", "SCALE", 2);
        owner.setValue ("SETTINGS", "SCALE", "x", "unit");
        owner.setValue ("SETTINGS", "MISSING", 3);
        owner.setValue ("MISSING", "SCALE", 4);
        EXPECT_EQ (static_cast<int> (settings.getChild (0)[Ids::value]), 2) << "an empty property means value";
        EXPECT_EQ (settings.getChild (0)["unit"], juce::var ("x"));
        EXPECT_EQ (settings.getNumChildren(), 1);

        // Inserting a node whose type is already present moves the new content into the existing
        // node. THEME must then be at index 0, where SCALE was, while the settings handle stays
        // valid.
        auto replacement = node ("SETTINGS", "new");
        replacement.appendChild (node ("THEME"), nullptr);
        owner.insert (replacement);
        EXPECT_EQ (owner.tree->getChild (0), settings) << "the node of the type takes the content in place";
        EXPECT_EQ (settings[Ids::id], juce::var ("new"));
        EXPECT_TRUE (settings.getChild (0).hasType ("THEME"));

        // No node of this type exists yet, so it is appended at the end.
        owner.insert (node ("NEW"));
        EXPECT_TRUE (owner.tree->getChild (owner.tree->getNumChildren() - 1).hasType ("NEW"));

        // The type matches the root itself, so the root takes over the content. The inserted node
        // has no children, which leaves the root with none either.
        owner.insert (node ("STATE", "whole"));
        EXPECT_EQ ((*owner.tree)[Ids::id], juce::var ("whole"));
        EXPECT_EQ (owner.tree->getNumChildren(), 0);

        auto deep = zeltra::ValueTree::getOrCreateChildWithName (*owner.tree, "STATE");
        EXPECT_EQ (deep, *owner.tree) << "the node itself counts";
        // The first call creates the child and the second must return that same node instead of
        // adding another.
        auto made = zeltra::ValueTree::getOrCreateChildWithName (*owner.tree, "MADE");
        EXPECT_EQ (made.getParent(), *owner.tree);
        EXPECT_EQ (zeltra::ValueTree::getOrCreateChildWithName (*owner.tree, "MADE"), made);

        const auto xml = owner.createXml();
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "STATE");
        // A wrapper built without a type has no valid tree, so there is no XML and callers must
        // expect null.
        EXPECT_EQ (zeltra::ValueTree().createXml(), nullptr);
    }

    // A small form for the binding tests. The panel holds a named group with two sliders, a
    // toggle, a plain component that is no control, and a group without an ID that holds one more
    // slider. Component IDs decide the node and property names.
    struct Panel
    {
        juce::Component panel, group, unknown, unnamedGroup;
        juce::Slider low, high, hidden;
        juce::ToggleButton bypass;

        Panel()
        {
            panel.setComponentID ("panel");
            group.setComponentID ("filters");
            low.setComponentID ("low");
            high.setComponentID ("high");
            bypass.setComponentID ("bypass");
            unknown.setComponentID ("unknown");
            hidden.setComponentID ("hidden");
            group.addAndMakeVisible (low);
            group.addAndMakeVisible (high);
            unnamedGroup.addAndMakeVisible (hidden);
            panel.addAndMakeVisible (group);
            panel.addAndMakeVisible (bypass);
            panel.addAndMakeVisible (unknown);
            panel.addAndMakeVisible (unnamedGroup);
            // A slider clamps to its range, so the values 7 and 3 used later must lie within it.
            low.setRange (0, 10);
            high.setRange (0, 10);
        }
    };

    TEST (ValueTreeAttachAll, ContainersBecomeNodesAndControlsProperties)
    {
        Panel ui;
        // The root has the same name as the panel's ID, so the panel binds to the root itself. The
        // single child counted below is "filters", with no extra "panel" node in between.
        zeltra::ValueTree owner ("panel");
        // Set before attaching, while the toggle is still off, to show that the tree overrides the
        // control and not the reverse.
        owner.tree->setProperty ("bypass", true, nullptr);
        auto calls = 0;
        owner.callback = [&calls] { ++calls; };

        owner.attachAll (&ui.panel);

        const auto& tree = *owner.tree;
        const auto filters = tree.getChildWithName ("filters");
        ASSERT_TRUE (filters.isValid());
        EXPECT_TRUE (filters.hasProperty ("low"));
        EXPECT_TRUE (filters.hasProperty ("high"));
        EXPECT_TRUE (ui.bypass.getToggleState()) << "the stored value wins";
        EXPECT_FALSE (tree.hasProperty ("unknown")) << "a control of no known kind is not bound";
        EXPECT_FALSE (tree.hasProperty ("hidden")) << "a container without an ID has no node";
        EXPECT_EQ (tree.getNumChildren(), 1);

        // First direction, from control to tree: the slider's new value must reach the property
        // and fire the callback.
        ui.low.setValue (7);
        runMessageLoop();
        EXPECT_EQ (static_cast<double> (filters["low"]), 7.0);
        EXPECT_GE (calls, 1);

        // Second direction, from tree to control: writing the property must move the slider.
        owner.tree->getChildWithName ("filters").setProperty ("high", 3, nullptr);
        runMessageLoop();
        EXPECT_EQ (ui.high.getValue(), 3.0);

        // The fallback value of unknown controls stays free of bindings and listeners.
        auto& fallback = zeltra::Value::getFrom (&ui.unknown);
        EXPECT_TRUE (fallback.getValue().isVoid());
        EXPECT_FALSE (zeltra::Value::isSupported (&ui.unknown));
        EXPECT_TRUE (zeltra::Value::isSupported (&ui.low));
    }

    TEST (ValueTreeAttachAll, StaticFormBindsWithoutAListenerUnderANamedNode)
    {
        Panel ui;
        juce::ValueTree root ("ROOT");

        // Here the root's type differs from the panel's ID, so a "panel" child is created and
        // "filters" goes below it. A null listener is allowed.
        zeltra::ValueTree::attachAll (root, &ui.panel, nullptr);
        EXPECT_TRUE (root.getChildWithName ("panel").getChildWithName ("filters").hasProperty ("low"));

        // Neither a top component without an ID nor a null component may add a node to the tree.
        ui.panel.setComponentID ({});
        juce::ValueTree untouched ("ROOT");
        zeltra::ValueTree::attachAll (untouched, &ui.panel, nullptr);
        zeltra::ValueTree::attachAll (untouched, nullptr, nullptr);
        EXPECT_EQ (untouched.getNumChildren(), 0);
    }

    // PAGE(A, B) with a listener bound to A's value, and a saved copy that changes both.
    struct Pages
    {
        juce::ValueTree live { "STATE" };
        // Both handles refer to the nodes that the constructor appends to the live tree, so a test
        // can tell whether a merge kept them.
        juce::ValueTree first = node ("PARAM", "A"), second = node ("PARAM", "B");
        juce::Value bound;

        Pages()
        {
            live.setProperty ("kept", 1, nullptr);
            first.setProperty (Ids::value, 1, nullptr);
            live.appendChild (first, nullptr);
            live.appendChild (second, nullptr);
            live.appendChild (node ("SINGLE", "s"), nullptr);
            // The value is tied to this one node. If a merge put a new node in its place, the
            // value would go on showing the old 1.
            bound.referTo (first.getPropertyAsValue (Ids::value, nullptr));
        }
    };

    TEST (ValueTreeMerge, KeepsLiveNodesForSingleAndRepeatedTypes)
    {
        Pages pages;
        juce::ValueTree saved ("STATE");
        // The live tree holds only A and B, so C has no partner and has to be added.
        for (const auto* id : { "A", "B", "C" })
        {
            auto param = node ("PARAM", id);
            param.setProperty (Ids::value, 5, nullptr);
            saved.appendChild (param, nullptr);
        }
        auto single = node ("SINGLE", "s");
        single.setProperty ("x", 9, nullptr);
        saved.appendChild (single, nullptr);
        saved.setProperty ("version", "2", nullptr);

        EXPECT_TRUE (zeltra::ValueTree::merge (pages.live, saved));
        runMessageLoop();

        // A and B pair with the live PARAM nodes, and "s" with the live SINGLE. C lands at index
        // 3, behind SINGLE, because unpaired children go to the end. The property "kept" is
        // missing from the saved tree and so stays as it was.
        EXPECT_EQ (pages.live.getChild (0), pages.first) << "nodes are merged into, never replaced";
        EXPECT_EQ (pages.live.getChild (1), pages.second);
        EXPECT_EQ (static_cast<int> (pages.bound.getValue()), 5) << "bindings follow the merged value";
        EXPECT_EQ (static_cast<int> (pages.live.getChildWithName ("SINGLE")["x"]), 9);
        EXPECT_EQ (pages.live.getNumChildren(), 4);
        EXPECT_EQ (pages.live.getChild (3)[Ids::id], juce::var ("C")) << "an unpaired source child is appended";
        EXPECT_EQ (static_cast<int> (pages.live["kept"]), 1);
        EXPECT_EQ (pages.live["version"], juce::var ("2"));

        // Fewer saved children than live ones: the rest stay.
        juce::ValueTree shorter ("STATE");
        // Pairing goes by type and position, not by id: A2 is the first PARAM, so it merges into A
        // and renames it.
        shorter.appendChild (node ("PARAM", "A2"), nullptr);
        EXPECT_TRUE (zeltra::ValueTree::merge (pages.live, shorter));
        EXPECT_EQ (pages.live.getNumChildren(), 4);
        EXPECT_EQ (pages.first[Ids::id], juce::var ("A2"));
    }

    // Children of several types in any order: each pairs with the live child of its own type and rank.
    TEST (ValueTreeMerge, PairsTheNthChildOfEachTypeWhateverTheOrder)
    {
        juce::ValueTree live ("STATE");
        // The first element fixes the pair type for the whole braced list, so the others can be
        // written with bare braces.
        for (const auto& [type, id] : { std::pair { "PARAM", "a" }, { "PAGE", "x" }, { "PARAM", "b" } })
            live.appendChild (node (type, id), nullptr);
        // Handles taken before the merge, to prove afterwards that the same three nodes are still
        // in the same places.
        const juce::ValueTree liveNodes[] { live.getChild (0), live.getChild (1), live.getChild (2) };

        juce::ValueTree saved ("STATE");
        // x2 is the first PAGE and goes to index 1, while a2 and b2 go to 0 and 2. c2 is a third
        // PARAM and y2 a second PAGE, so both are appended, in saved order, at 3 and 4.
        for (const auto& [type, id] : { std::pair { "PAGE", "x2" }, { "PARAM", "a2" }, { "PARAM", "b2" }, { "PARAM", "c2" }, { "PAGE", "y2" } })
            saved.appendChild (node (type, id), nullptr);

        EXPECT_TRUE (zeltra::ValueTree::merge (live, saved));
        ASSERT_EQ (live.getNumChildren(), 5);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (live.getChild (i), liveNodes[i]);
        EXPECT_EQ (liveNodes[0][Ids::id], juce::var ("a2"));
        EXPECT_EQ (liveNodes[1][Ids::id], juce::var ("x2"));
        EXPECT_EQ (liveNodes[2][Ids::id], juce::var ("b2"));
        EXPECT_EQ (live.getChild (3)[Ids::id], juce::var ("c2"));
        EXPECT_EQ (live.getChild (4)[Ids::id], juce::var ("y2"));
    }

    TEST (ValueTreeMerge, RefusesAForeignRootType)
    {
        Pages pages;
        const auto before = pages.live.toXmlString();

        // The foreign tree carries a property that the live one also has, so even a partial merge
        // would show up in the XML comparison.
        auto foreign = node ("OTHER");
        foreign.setProperty ("kept", 2, nullptr);
        EXPECT_FALSE (zeltra::ValueTree::merge (pages.live, foreign));
        EXPECT_FALSE (zeltra::ValueTree::merge (pages.live, {}));
        EXPECT_EQ (pages.live.toXmlString(), before);
    }

    TEST_F (TemporaryHome, LoadingAFileMergesOnlyAReadableTreeOfTheSameType)
    {
        Pages pages;
        const auto before = pages.live.toXmlString();
        // Creates a file in the fixture's folder and returns it, so that a document can be written
        // right where it is used.
        const auto write = [this] (const char* name, const juce::String& text) {
            const auto file = root.getChildFile (name);
            EXPECT_TRUE (file.replaceWithText (text));
            return file;
        };

        // Covers a missing file, another root type, two document type declarations, 10000 nested
        // elements, a document above the size limit, a cut-off tag and a folder. In the huge file
        // the padding alone reaches the limit, so the tags push it over.
        const juce::File refused[] {
            root.getChildFile ("missing.xml"),
            write ("foreign.xml", "<OTHER kept=\"3\"/>"),
            write ("doctype.xml", "<!DOCTYPE STATE [<!ENTITY e \"3\">]><STATE kept=\"&e;\"/>"),
            write ("system.xml", "<!DOCTYPE STATE SYSTEM \"/etc/passwd\"><STATE kept=\"3\"/>"),
            write ("deep.xml", "<STATE>" + juce::String::repeatedString ("<A>", 10000) + juce::String::repeatedString ("</A>", 10000) + "</STATE>"),
            write ("huge.xml", "<STATE kept=\"3\">" + juce::String::repeatedString (" ", (int) zeltra::File::maximumDocumentSize) + "</STATE>"),
            write ("broken.xml", "<STATE kept=\"3\""),
            root,
        };

        // Checked after each file, so a refusal that had already changed part of the tree would be
        // caught along with the file that caused it.
        for (const auto& file : refused)
        {
            EXPECT_FALSE (zeltra::ValueTree::loadFromFile (pages.live, file)) << file.getFileName();
            EXPECT_EQ (pages.live.toXmlString(), before) << file.getFileName();
        }

        // A valid file goes through the same merge: "kept" turns from 1 to 3, and the bound value
        // follows its node from 1 to 8.
        EXPECT_TRUE (zeltra::ValueTree::loadFromFile (pages.live, write ("saved.xml", "<STATE kept=\"3\"><PARAM id=\"A\" value=\"8\"/></STATE>")));
        runMessageLoop();
        EXPECT_EQ (static_cast<int> (pages.live["kept"]), 3);
        EXPECT_EQ (static_cast<int> (pages.bound.getValue()), 8);
        EXPECT_EQ (pages.live.getChild (0), pages.first);
    }
} // namespace
