/*
 * Exercises the registry that maps type names to functions for creating, attaching and setting
 * images, and the maps of ids and bounds that a manager reads from a drawing. The fixture tests
 * cover which registration counts and how a wrong component or an unknown type is handled. The
 * sharing test counts how often maps are made in a process-wide store, so its steps build on each
 * other and their order matters.
 */
#include "ModelFixture.h"

namespace varo::test
{
    namespace
    {
        // The only component here with an attachTo. Its counter shows how often an attach entry
        // really reached it.
        struct Knob : juce::Component
        {
            void attachTo (zeltra::Model&) { ++attached; }
            int attached = 0;
        };

        struct OtherKnob : juce::Component
        {
        };

        struct Plain : juce::Component
        {
        };
    } // namespace

    TEST_F (ModelTest, FirstRegistrationOfATypeNameWins)
    {
        auto& view = processor->viewManager;
        view.registerComponent<Knob> ("knob");
        view.registerComponent<OtherKnob> ("knob");

        const auto component = view.create ("knob");
        EXPECT_NE (dynamic_cast<Knob*> (component.get()), nullptr);
        // One registration fills all three maps, even though Knob has no function for images. The
        // second registration adds nothing to any of them.
        EXPECT_EQ (view.getFunctionMap().create.size(), 1u);
        EXPECT_EQ (view.getFunctionMap().attach.size(), 1u);
        EXPECT_EQ (view.getFunctionMap().setImage.size(), 1u);
    }

    TEST_F (ModelTest, AttachEntryActsOnlyOnItsOwnClass)
    {
        auto& view = processor->viewManager;
        view.registerComponent<Knob> ("knob");
        view.registerComponent<Plain> ("simpleLabel");
        auto& attach = view.getFunctionMap().attach;

        Knob knob;
        Plain plain;
        // Only this call may raise the counter. A component of another class and a null pointer
        // are ignored, and a type without attachTo still has an entry that can be called and does
        // nothing.
        attach.at ("knob") (&knob, model());
        attach.at ("knob") (&plain, model());
        attach.at ("knob") (nullptr, model());
        attach.at ("simpleLabel") (&plain, model());
        EXPECT_EQ (knob.attached, 1);
    }

    TEST_F (ModelTest, CreatingAnUnregisteredTypeThrowsWithItsName)
    {
        try
        {
            processor->viewManager.create ("slider");
            FAIL() << "no exception";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_STREQ (e.what(), "Could not create object. No component registered for: slider");
        }
    }
} // namespace varo::test

namespace
{
    struct Registered : juce::Component
    {
    };

    // Builds the same drawing apart from the name of the second knob, which is replaced in both id
    // attributes. The shared pointer lets several managers hold one drawing.
    std::shared_ptr<const juce::XmlElement> drawing (const juce::String& secondName)
    {
        const juce::String text = R"(<svg xmlns:serif="s"><g id="tone">
                                       <rect id="knob: one" serif:id="knob: one" x="1" y="2" width="3" height="4"/>
                                       <rect id="knob: NAME" serif:id="knob: NAME" x="5" y="6" width="7" height="8"/>
                                       <rect id="label: three" serif:id="label: three" x="9" y="9" width="9" height="9"/>
                                     </g></svg>)";
        return std::shared_ptr<const juce::XmlElement> (juce::parseXML (text.replace ("NAME", secondName)));
    }

    // Reads the component map and then the bounds of each id. A missing id would make at() throw,
    // so both maps must agree. With no components the bounds map is never requested.
    juce::StringArray idsOf (const zeltra::View::Manager& manager)
    {
        juce::StringArray ids;
        for (const auto& [id, type] : manager.getComponentMap())
            ids.add (id + " " + manager.getBoundsMap (juce::String()).at (id).toString());
        return ids;
    }

    // Managers of one kept drawing share what they read from it through the process's store, per set of
    // registered types; another drawing, or another set of types, is read for itself, and a manager
    // given a plain pointer keeps its maps to itself.
    TEST (ViewManagerSharing, ManagersOfOneKeptDrawingShareItsMapsPerRegisteredTypes)
    {
        using Manager = zeltra::View::Manager;
        const juce::SharedResourcePointer<zeltra::Graphics::SharedStore> store;
        // Clearing also sets the counts back to zero, so the numbers below do not depend on what
        // ran earlier in the process.
        store->clear();
        const auto made = [&] { return std::pair { store->getMadeCount<Manager::ComponentMapKey>(), store->getMadeCount<Manager::BoundsMapKey>() }; };

        const auto first = drawing ("two");
        const auto other = drawing ("four");

        // The plain manager gets the same drawing without a share in its ownership, and its reads
        // must not show in the counts.
        Manager a (nullptr, first), b (nullptr, first), plain (nullptr, first.get()), elsewhere (nullptr, other);
        for (auto* manager : { &a, &b, &plain, &elsewhere })
            manager->registerComponent<Registered> ("knob");

        // An id joins the type, the group and the name, the last two in upper case: "knob: one" in
        // group "tone" gives knob_TONE_ONE. The label is absent because its type is not
        // registered.
        const juce::StringArray expected { "knob_TONE_ONE 1 2 3 4", "knob_TONE_TWO 5 6 7 8" };
        EXPECT_EQ (idsOf (a), expected);
        EXPECT_EQ (idsOf (b), expected);
        EXPECT_EQ (idsOf (plain), expected);
        EXPECT_EQ (idsOf (elsewhere), (juce::StringArray { "knob_TONE_ONE 1 2 3 4", "knob_TONE_FOUR 5 6 7 8" }));
        EXPECT_EQ (made(), std::pair (2, 2)); // a and b once, elsewhere once, plain on its own

        // The set of types now differs from that of a, so b moves to maps of its own and a keeps
        // the old ones.
        b.registerComponent<Registered> ("label");
        EXPECT_EQ (idsOf (b), (juce::StringArray { "knob_TONE_ONE 1 2 3 4", "knob_TONE_TWO 5 6 7 8", "label_TONE_THREE 9 9 9 9" }));
        EXPECT_EQ (idsOf (a), expected);
        EXPECT_EQ (made(), std::pair (3, 3));

        // The create map decides which types count, so erasing there empties a. The other managers
        // have their own function maps.
        a.getFunctionMap().create.erase ("knob");
        EXPECT_TRUE (idsOf (a).isEmpty());
        EXPECT_EQ (idsOf (elsewhere).size(), 2);

        // Registering in another order names the same set of types.
        Manager c (nullptr, first);
        c.registerComponent<Registered> ("label");
        c.registerComponent<Registered> ("knob");
        // Taken before c reads anything, so equal counts afterwards mean c found the maps already
        // made for b.
        const auto before = made();
        EXPECT_EQ (idsOf (c), idsOf (b));
        EXPECT_EQ (made(), before);

        // A cleared store reads again and gives the same maps.
        store->clear();
        EXPECT_EQ (idsOf (b), idsOf (c));
        EXPECT_EQ (made(), std::pair (1, 1));
    }
} // namespace
