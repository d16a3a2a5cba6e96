/*
 * Checks searching in value trees and XML, and binding tree properties to values and controls.
 * Tree searches are depth first and start at the node itself; the XML search by name instead
 * prefers direct children and skips the starting element. Binding follows one rule in both
 * directions: a stored value wins over the control, and a missing one is created from it. A
 * control is bound only if it has an ID and a known kind of value, which zeltra::Value::getFrom
 * supplies. Listener calls are asynchronous, so those tests run the message loop before checking.
 */
#include <gtest/gtest.h>
#include <zeltra_core/zeltra_core.h>

namespace
{
    using Ids = zeltra::Identifier<juce::Identifier>;

    juce::ValueTree node (const char* type, const juce::var& id = {})
    {
        juce::ValueTree tree { juce::Identifier (type) };
        if (! id.isVoid())
            tree.setProperty (Ids::id, id, nullptr);
        return tree;
    }

    // ROOT(id "root") ─┬─ BRANCH ─── LEAF(id "deep") ─── PARAM(id "A")
    //                  └─ PARAM(id "deep")
    //                  └─ PARAM(id "a")
    juce::ValueTree makeTree()
    {
        // The ids are chosen to clash: "deep" occurs twice at different depths, and "A" and "a"
        // differ only in case. BRANCH has no id at all.
        auto root = node ("ROOT", "root");
        auto branch = node ("BRANCH");
        auto leaf = node ("LEAF", "deep");
        leaf.appendChild (node ("PARAM", "A"), nullptr);
        branch.appendChild (leaf, nullptr);
        root.appendChild (branch, nullptr);
        root.appendChild (node ("PARAM", "deep"), nullptr);
        root.appendChild (node ("PARAM", "a"), nullptr);
        return root;
    }

    void runMessageLoop() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    TEST (ValueTreeSearch, ByIDRunsDepthFirstFromTheNodeItself)
    {
        const auto root = makeTree();

        EXPECT_EQ (zeltra::ValueTree::getChildWithID (root, "root"), root);
        EXPECT_TRUE (zeltra::ValueTree::getChildWithID (root, "deep").hasType ("LEAF")) << "the earlier branch wins over a higher node";
        EXPECT_EQ (zeltra::ValueTree::getChildWithID (root, "A").getParent().getProperty (Ids::id), "deep");
        EXPECT_EQ (zeltra::ValueTree::getChildWithID (root, "a").getParent(), root) << "ids compare with case";
        // BRANCH has a void id, which would equal "" if it were compared as text.
        EXPECT_FALSE (zeltra::ValueTree::getChildWithID (root, "").isValid()) << "nodes without an id never match";
        EXPECT_FALSE (zeltra::ValueTree::getChildWithID (root, "missing").isValid());
    }

    TEST (ValueTreeSearch, ByNameIncludesTheNodeItself)
    {
        const auto root = makeTree();

        EXPECT_EQ (zeltra::ValueTree::getChildWithName (root, "ROOT"), root);
        // Two more PARAM nodes sit directly under the root, but the one inside BRANCH comes first
        // in depth-first order.
        EXPECT_EQ (zeltra::ValueTree::getChildWithName (root, "PARAM").getProperty (Ids::id), "A");
        EXPECT_FALSE (zeltra::ValueTree::getChildWithName (root, "param").isValid());
    }

    TEST (ValueTreeSearch, ApplyStopsAtTheFirstTrueResult)
    {
        juce::StringArray visited;
        const auto found = zeltra::ValueTree::applyFunctionRecursively (makeTree(), [&] (const juce::ValueTree& n) {
            // A missing id turns into empty text, which is why BRANCH is recorded as "BRANCH:".
            visited.add (n.getType().toString() + ":" + n.getProperty (Ids::id).toString());
            return n.getProperty (Ids::id) == juce::var ("deep") && n.hasType ("PARAM");
        });

        EXPECT_TRUE (found);
        // LEAF also has the id "deep" but is of the wrong type, so the walk goes on to the PARAM.
        // The last node, "a", is missing from the list because the true result ended the walk.
        EXPECT_EQ (visited.joinIntoString (" "), "ROOT:root BRANCH: LEAF:deep PARAM:A PARAM:deep");

        EXPECT_FALSE (zeltra::ValueTree::applyFunctionRecursively (makeTree(), [] (const juce::ValueTree&) { return false; }));
        EXPECT_THROW (zeltra::ValueTree::applyFunctionRecursively (makeTree(), {}), std::bad_function_call);
    }

    TEST (ValueTreeBinding, ValueFromChildWithIDReadsAndWritesTheNode)
    {
        auto root = makeTree();
        auto param = zeltra::ValueTree::getChildWithID (root, "a");
        param.setProperty (Ids::value, 3, nullptr);

        auto value = zeltra::ValueTree::getValueFromChildWithID (root, "a", Ids::value);
        EXPECT_EQ (static_cast<int> (value.getValue()), 3);
        // Assigning to a bound value writes to the tree at once. Only listeners are told later, so
        // no message loop is needed here.
        value = 7;
        EXPECT_EQ (static_cast<int> (param.getProperty (Ids::value)), 7);

        auto nowhere = zeltra::ValueTree::getValueFromChildWithID (root, "missing", Ids::value);
        EXPECT_TRUE (nowhere.getValue().isVoid());
        // With no node behind it the value accepts the write but keeps nothing, so callers need
        // not check for a missing id first.
        nowhere = 5;
        EXPECT_TRUE (nowhere.getValue().isVoid());
    }

    TEST (ValueTreeBinding, ValueFormCreatesAMissingPropertyAndOtherwiseTakesTheStoredOne)
    {
        auto root = makeTree();

        // The node exists but has no such property yet, so attaching stores the initial value
        // "LIGHT".
        juce::Value fresh (juce::var ("LIGHT"));
        zeltra::ValueTree::attach (root, fresh, "a", "value");
        EXPECT_EQ (root.getChildWithProperty (Ids::id, "a").getProperty (Ids::value), "LIGHT");

        juce::Value second (juce::var ("DARK"));
        // Now the property exists, so "DARK" is dropped in favour of "LIGHT". The assignment
        // afterwards shows that the value is truly bound and did not just receive a copy.
        zeltra::ValueTree::attach (root, second, "a", "value");
        EXPECT_EQ (second.toString(), "LIGHT");
        second = "DARK";
        EXPECT_EQ (root.getChildWithProperty (Ids::id, "a").getProperty (Ids::value), "DARK");

        juce::Value unbound (juce::var (1));
        zeltra::ValueTree::attach (root, unbound, "A", "value"); // a grandchild: only direct children count
        unbound = 2;
        EXPECT_FALSE (zeltra::ValueTree::getChildWithID (root, "A").hasProperty (Ids::value));
    }

    // One control can be bound and two cannot: the unnamed label has a value but no ID, and the
    // plain component has an ID but no value. The owner is declared before the controls and so is
    // destroyed after them, which means it must cope with controls that are already gone.
    struct SettingsFixture : public ::testing::Test
    {
        void SetUp() override
        {
            settings.setComponentID ("SETTINGS");
            uiScale.setComponentID ("UI_SCALE");
            // Set silently before attaching, so this is the text a missing node is created from.
            uiScale.setText ("MEDIUM", juce::dontSendNotification);
            settings.addAndMakeVisible (uiScale);
            settings.addAndMakeVisible (unnamed);
            settings.addAndMakeVisible (plain);
            plain.setComponentID ("PLAIN");

            owner.tree = std::make_unique<juce::ValueTree> ("VARO");
            owner.callback = [this] { ++callbacks; };
        }

        zeltra::ValueTree owner;
        juce::Component settings;
        juce::Label uiScale, unnamed;
        juce::Component plain;
        int callbacks = 0;
    };

    TEST_F (SettingsFixture, ComponentFormTakesTheStoredValue)
    {
        juce::ValueTree stored ("SETTINGS");
        juce::ValueTree scale ("UI_SCALE");
        scale.setProperty (Ids::value, "HUGE", nullptr);
        stored.appendChild (scale, nullptr);
        owner.tree->appendChild (stored, nullptr);

        zeltra::ValueTree::attach (owner, &settings);

        EXPECT_EQ (uiScale.getText(), "HUGE");
        // The existing SETTINGS node was used; a second one would make the count 2.
        EXPECT_EQ (owner.tree->getNumChildren(), 1);
        EXPECT_EQ (stored.getNumChildren(), 1) << "unnamed and unknown controls are not bound";
        EXPECT_GT (callbacks, 0) << "binding informs the owner";
    }

    TEST_F (SettingsFixture, ComponentFormCreatesMissingNodesFromTheControls)
    {
        zeltra::ValueTree::attach (owner, &settings);

        const auto stored = owner.tree->getChildWithName ("SETTINGS");
        ASSERT_TRUE (stored.isValid());
        EXPECT_EQ (stored.getChildWithName ("UI_SCALE").getProperty (Ids::value), "MEDIUM");

        // Attaching has already called the callback, so the count starts again to catch only the
        // edit below.
        callbacks = 0;
        uiScale.setText ("SMALL", juce::sendNotificationSync);
        runMessageLoop();
        EXPECT_EQ (stored.getChildWithName ("UI_SCALE").getProperty (Ids::value), "SMALL");
        EXPECT_GT (callbacks, 0);

        // Changes the tree without touching the label, to prove that the binding works in this
        // direction too.
        stored.getChildWithName ("UI_SCALE").setProperty (Ids::value, "LARGE", nullptr);
        runMessageLoop();
        EXPECT_EQ (uiScale.getText(), "LARGE");
    }

    TEST_F (SettingsFixture, ComponentFormNeedsAnIDAndAnOwnerTree)
    {
        settings.setComponentID ({});
        zeltra::ValueTree::attach (owner, &settings);
        EXPECT_EQ (owner.tree->getNumChildren(), 0);

        settings.setComponentID ("SETTINGS");
        // An owner without a tree has nowhere to store values and a null component has nothing to
        // bind. Both calls must return without effect.
        owner.tree.reset();
        zeltra::ValueTree::attach (owner, &settings);
        zeltra::ValueTree::attach (owner, nullptr);
        EXPECT_EQ (uiScale.getText(), "MEDIUM");
    }

    TEST_F (SettingsFixture, AnOwnerStopsListeningWhenItDies)
    {
        // A second owner built in the same place would hear whatever the first one still listened to.
        std::optional<zeltra::ValueTree> bound;
        // The optional holds the object in its own storage, so both emplace calls build at the
        // same address. A listener pointer left by the first owner would then reach the second one
        // and raise the counter.
        bound.emplace();
        bound->tree = std::make_unique<juce::ValueTree> ("VARO");
        auto doomed = std::make_unique<juce::Label>();
        doomed->setComponentID ("DOOMED");
        doomed->setText ("x", juce::dontSendNotification);
        settings.addAndMakeVisible (*doomed);
        zeltra::ValueTree::attach (*bound, &settings);
        // Attaching twice is intended: the destructor must undo repeated registrations as well, or
        // one of them would be left over.
        zeltra::ValueTree::attach (*bound, &settings);
        doomed.reset(); // a control that dies first is simply forgotten

        bound.reset();
        int stale = 0;
        bound.emplace();
        bound->callback = [&stale] { ++stale; };

        uiScale.setText ("SMALL", juce::sendNotificationSync);
        runMessageLoop();
        EXPECT_EQ (stale, 0);
    }

    // A custom control that offers its value by overriding getValueObject. The value starts void,
    // which a test below relies on.
    struct ValueWidget : public zeltra::Component
    {
        ValueWidget() : zeltra::Component ("widget") {}
        juce::Value& getValueObject() override { return value; }
        juce::Value value;
    };

    TEST (ControlValue, IsFoundForEveryKnownKindOfControl)
    {
        juce::Slider slider;
        juce::Label label;
        juce::ComboBox comboBox;
        juce::ToggleButton button;
        ValueWidget widget;

        // Addresses are compared because juce::Value's equality looks at content, so an unrelated
        // value with equal content would pass. The combo box is bound by its selected ID, not by
        // its text.
        EXPECT_EQ (&zeltra::Value::getFrom (&slider), &slider.getValueObject());
        EXPECT_EQ (&zeltra::Value::getFrom (&label), &label.getTextValue());
        EXPECT_EQ (&zeltra::Value::getFrom (&comboBox), &comboBox.getSelectedIdAsValue());
        EXPECT_EQ (&zeltra::Value::getFrom (&button), &button.getToggleStateValue());
        EXPECT_EQ (&zeltra::Value::getFrom (&widget), &widget.value);
        EXPECT_EQ (widget.getComponentID(), "widget");

        EXPECT_FALSE (zeltra::Value::isNonVoid (&widget)) << "a widget whose value is still void";
        widget.value = "A";
        EXPECT_TRUE (zeltra::Value::isNonVoid (&widget));
        slider.setValue (0.5);
        EXPECT_TRUE (zeltra::Value::isNonVoid (&slider));
    }

    TEST (ControlValue, TextEditorValueFollowsItsText)
    {
        juce::TextEditor editor;
        // False suppresses the change notification; the value must show the text all the same.
        editor.setText ("typed", false);
        EXPECT_EQ (zeltra::Value::getFrom (&editor).toString(), "typed");
    }

    TEST (ControlValue, UnknownControlsShareOneVoidValueThatCannotBeSpoilt)
    {
        juce::Component plain;

        EXPECT_TRUE (zeltra::Value::getFrom (&plain).getValue().isVoid());
        EXPECT_FALSE (zeltra::Value::isNonVoid (&plain));
        EXPECT_FALSE (zeltra::Value::isNonVoid (nullptr));
        EXPECT_EQ (&zeltra::Value::getFrom (&plain), &zeltra::Value::getFrom (nullptr));

        juce::Value elsewhere (juce::var (1));
        // The fallback is one object shared by unsupported and null controls, so what one caller
        // does to it could leak to the next. Here it is tied to another value and then fetched
        // again for writing. The 42 must neither reach that other value nor be found by the next
        // call.
        zeltra::Value::getFrom (&plain).referTo (elsewhere);
        zeltra::Value::getFrom (&plain) = 42;
        EXPECT_EQ (static_cast<int> (elsewhere.getValue()), 1) << "a later caller must not write through an old binding";
        EXPECT_TRUE (zeltra::Value::getFrom (&plain).getValue().isVoid());
    }

    std::unique_ptr<juce::XmlElement> parse (const char* text)
    {
        auto element = juce::parseXML (juce::String (text));
        // A parse failure is recorded but the null element is still returned, since ASSERT cannot
        // be used in a function with a result.
        EXPECT_NE (element, nullptr);
        return element;
    }

    TEST (XMLSearch, ByAttributeIgnoresCaseOfTheValueAndStartsWithTheElement)
    {
        const auto root = parse (R"(<VARO id="root"><PARAM id="output" value="1"/><PARAM value="2"/><X id="OUTPUT"/></VARO>)");

        EXPECT_EQ (zeltra::XML::getChildByAttribute (root.get(), "id", "ROOT"), root.get());
        // X has exactly this spelling, but the PARAM with "output" comes earlier, and case makes
        // no difference to the match.
        EXPECT_EQ (zeltra::XML::getChildByAttribute (root.get(), "id", "OUTPUT")->getStringAttribute ("value"), "1");
        // An attribute that is absent reads as empty text, so the PARAM without an id matches. The
        // value tree search above behaves differently and never matches such nodes.
        EXPECT_EQ (zeltra::XML::getChildByAttribute (root.get(), "id", "")->getStringAttribute ("value"), "2");
        EXPECT_EQ (zeltra::XML::getChildByAttribute (root.get(), "ID", "output"), nullptr) << "attribute names compare exactly";
        EXPECT_EQ (zeltra::XML::getChildByAttribute (static_cast<const juce::XmlElement*> (nullptr), "id", "x"), nullptr);
    }

    TEST (XMLSearch, ByNamePrefersDirectChildrenAndSkipsTheElement)
    {
        // The root has the searched name too, and a deeper match stands before the direct one, so
        // each wrong order of search would return a different "n".
        const auto root = parse (R"(<PARAM n="root"><GROUP n="g"><param n="deep"/></GROUP><param n="direct"/></PARAM>)");

        EXPECT_EQ (zeltra::XML::getChildByName (root.get(), "PARAM")->getStringAttribute ("n"), "direct");
        EXPECT_EQ (zeltra::XML::getChildByName (root->getChildElement (0), "PARAM")->getStringAttribute ("n"), "deep");
        // This element is itself a param but has no children, so the search finds nothing.
        EXPECT_EQ (zeltra::XML::getChildByName (root->getChildElement (1), "PARAM"), nullptr);
        EXPECT_EQ (zeltra::XML::getChildByName (static_cast<const juce::XmlElement*> (nullptr), "PARAM"), nullptr);

        const auto nested = parse (R"(<A><B><C n="1"/></B><D><C n="2"/></D></A>)");
        // Neither C is a direct child, so the branches are searched in document order and B comes
        // first. The lower-case name also shows that tag names match without case.
        EXPECT_EQ (zeltra::XML::getChildByName (nested.get(), "c")->getStringAttribute ("n"), "1");
    }

    TEST (XMLSearch, ApplyVisitsEveryElementInDocumentOrder)
    {
        const auto root = parse (R"(<A><B><C/></B>text<D/></A>)");
        juce::StringArray visited;
        // Unlike the value tree version, this callback returns nothing and cannot stop the walk.
        // Text between tags is an element with an empty tag name in JUCE, so it adds nothing to
        // the joined string.
        zeltra::XML::applyFunctionRecursively (root.get(), [&] (juce::XmlElement* e) { visited.add (e->getTagName()); });
        EXPECT_EQ (visited.joinIntoString (""), "ABCD");
    }
} // namespace
