#include "ModelFixture.h"

namespace varo::test
{
    namespace
    {
        // The counter records whether attaching reached the component; Plain below has no
        // attachTo, yet can be registered.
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
        attach.at ("knob") (&knob, model());
        // The stored function takes a general component pointer, so one of another class, or null,
        // has to be passed over; of these calls just the first counts.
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
