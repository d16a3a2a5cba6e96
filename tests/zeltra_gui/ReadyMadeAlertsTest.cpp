/*
 * Checks the ready-made message boxes through the fixture's services object, which records each
 * request so that a test can read it back. One test runs a table of alerts and compares title,
 * message, icon, buttons and associated component. The other answers the recorded boxes in the
 * order they were asked and follows the button index to the callbacks. A box must be requested
 * before it is inspected or answered, and the record is emptied between cases that count its
 * entries.
 */
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::TemporaryHome;

    // The parts of an alert that a user would see, held as plain values so that expected and
    // actual are compared field by field.
    struct Shown
    {
        juce::String title, message;
        juce::MessageBoxIconType icon;
        juce::StringArray buttons;
    };

    Shown describe (const juce::MessageBoxOptions& options)
    {
        juce::StringArray buttons;
        // The count comes from the options themselves, so an extra or missing button changes the
        // array's length and fails the comparison.
        for (int i = 0; i < options.getNumButtons(); ++i)
            buttons.add (options.getButtonText (i));
        return { options.getTitle(), options.getMessage(), options.getIconType(), buttons };
    }

    class ReadyMadeAlerts : public TemporaryHome
    {
    };

    TEST_F (ReadyMadeAlerts, EachShowsItsTitleMessageIconAndButtons)
    {
        const auto folder = root.getChildFile ("presets");
        // The test does not create this file: showSavedAt is checked for its path and for a title
        // without the extension, so Warm.zvrp gives "Warm".
        const auto warm = folder.getChildFile ("Warm.zvrp");
        const juce::StringArray ok { "OK" }, yesNo { "YES", "NO" };
        constexpr auto warning = juce::MessageBoxIconType::WarningIcon;
        constexpr auto question = juce::MessageBoxIconType::QuestionIcon;
        constexpr auto information = juce::MessageBoxIconType::InfoIcon;

        struct Case
        {
            // Goes into the trace text, so that a failure names its row.
            const char* function;
            std::function<void (juce::Component*)> show;
            Shown expected;
        };
        // Empty callbacks are enough here because this test answers no box. In the
        // showPresetNotSaved row the reason is passed without a full stop and the expected message
        // has one, so the box has to add it.
        const std::vector<Case> cases {
            { "showNewerPresetVersion", [] (juce::Component* c) { zeltra::MessageBox::showNewerPresetVersion ("Warm", c, {}); }, { "Warm", zeltra::Text::newerPresetVersion ("Varo"), warning, ok } },
            { "askReplacePreset", [] (juce::Component* c) { zeltra::MessageBox::askReplacePreset ("Warm", c, {}); }, { "Preset Warm already exists.", "Do you want to replace it?", question, yesNo } },
            { "askReplaceFile", [] (juce::Component* c) { zeltra::MessageBox::askReplaceFile ("a.wav", c, {}); }, { "File a.wav already exists.", "Do you want to replace it?", question, yesNo } },
            { "showPresetNotLoaded", [] (juce::Component* c) { zeltra::MessageBox::showPresetNotLoaded ("Warm", c); }, { "Warm", zeltra::Text::presetNotLoaded ("Varo"), warning, ok } },
            { "showPresetNotSaved", [] (juce::Component* c) { zeltra::MessageBox::showPresetNotSaved ("Warm", "The folder /x cannot be written to", c); }, { "Warm", "was not saved.\nThe folder /x cannot be written to.\nAny file of that name is left as it was.", warning, ok } },
            { "showSaved", [] (juce::Component* c) { zeltra::MessageBox::showSaved ("Warm", c); }, { "Warm", "Saved!", information, ok } },
            { "showSavedAt", [warm] (juce::Component* c) { zeltra::MessageBox::showSavedAt (warm, c); }, { "Warm", "Saved at " + warm.getFullPathName(), information, ok } },
            { "showUserManualNotFound", [] (juce::Component* c) { zeltra::MessageBox::showUserManualNotFound (c); }, { "Varo", "User Manual not found", warning, ok } },
            { "showImpulseResponseNameTooLong", [] (juce::Component* c) { zeltra::MessageBox::showImpulseResponseNameTooLong (c); }, { "Impulse Response file name or location is too long", "Please choose another location with shorter name or location.", warning, ok } },
            { "showImpulseResponseFormatUnknown", [] (juce::Component* c) { zeltra::MessageBox::showImpulseResponseFormatUnknown (c); }, { "Impulse Response file format not recognised", "Please choose another file.", warning, ok } },
        };

        juce::Component editor;
        for (const auto& c : cases)
        {
            // The cast gives both list entries the type juce::Component*; with a bare nullptr the
            // type of the braced list could not be deduced.
            for (auto* component : { &editor, static_cast<juce::Component*> (nullptr) })
            {
                SCOPED_TRACE (juce::String (c.function) + (component != nullptr ? " attached" : " unattached"));
                services.messageBoxes.clear();
                c.show (component);

                // This check is fatal because the next line reads entry 0.
                ASSERT_EQ (services.messageBoxes.size(), 1u);
                const auto& options = services.messageBoxes[0].options;
                const auto shown = describe (options);
                EXPECT_EQ (shown.title, c.expected.title);
                EXPECT_EQ (shown.message, c.expected.message);
                EXPECT_EQ (shown.icon, c.expected.icon);
                EXPECT_EQ (shown.buttons, c.expected.buttons);
                EXPECT_EQ (options.getAssociatedComponent(), component);
            }
        }
        EXPECT_TRUE (zeltra::Text::newerPresetVersion ("Varo").startsWith ("was made using a newer version of Varo"));
    }

    TEST_F (ReadyMadeAlerts, QuestionsHandTheButtonIndexOnAndAnEmptyCallbackIgnoresIt)
    {
        juce::Array<int> answers;
        zeltra::MessageBox::askReplacePreset ("Warm", nullptr, [&] (int answer) { answers.add (answer); });
        zeltra::MessageBox::askReplaceFile ("a.wav", nullptr, [&] (int answer) { answers.add (answer); });
        zeltra::MessageBox::askReplaceFile ("b.wav", nullptr, {});
        // This box is the fourth one asked, so the fourth answer below reaches the throwing
        // callback, and its exception must not leave answerMessageBox.
        zeltra::MessageBox::showNewerPresetVersion ("Warm", nullptr, [] (int) { throw std::runtime_error ("from a callback"); });

        EXPECT_TRUE (services.answerMessageBox (zeltra::MessageBox::yesButton));
        EXPECT_TRUE (services.answerMessageBox (zeltra::MessageBox::noButton));
        // The third answer belongs to the box with the empty callback. Calling an empty
        // std::function throws std::bad_function_call, so the answer has to be dropped instead.
        EXPECT_NO_THROW (services.answerMessageBox (zeltra::MessageBox::yesButton));
        EXPECT_NO_THROW (services.answerMessageBox (0));
        // Two answers arrive, 0 for yesButton and 1 for noButton; the last two boxes add nothing
        // to the array.
        EXPECT_EQ (answers, (juce::Array<int> { 0, 1 }));
    }
} // namespace
