/*
 * Opens alerts through showAlert and checks the options captured in services.messageBoxes, so no
 * dialog appears. Each alert is then dismissed with answerMessageBox, which runs the callback it
 * was given.
 */
#include <TemporaryHome.h>
#include <zeltra_gui/zeltra_gui.h>

namespace
{
    using varo::test::TemporaryHome;

    class AlertTest : public TemporaryHome
    {
    };

    TEST_F (AlertTest, AnAlertHasOneOKButtonAndReportsItsDismissal)
    {
        juce::Component editor;
        // Declared before the alerts because the first callback holds a reference to it.
        juce::Array<int> results;
        zeltra::MessageBox::showAlert (
            zeltra::projectName,
            "Saved!",
            &editor,
            [&] (int r) { results.add (r); },
            juce::MessageBoxIconType::WarningIcon);
        zeltra::MessageBox::showAlert (zeltra::projectName, "User Manual not found", nullptr, {}, juce::MessageBoxIconType::InfoIcon);

        // Stops the test here if an alert is missing, since the lines below index into the list.
        ASSERT_EQ (services.messageBoxes.size(), 2u);
        const auto& options = services.messageBoxes[0].options;
        EXPECT_EQ (options.getTitle(), "Varo");
        EXPECT_EQ (options.getMessage(), "Saved!");
        EXPECT_EQ (options.getIconType(), juce::MessageBoxIconType::WarningIcon);
        ASSERT_EQ (options.getNumButtons(), 1);
        EXPECT_EQ (options.getButtonText (0), "OK");
        EXPECT_EQ (options.getAssociatedComponent(), &editor);
        EXPECT_EQ (services.messageBoxes[1].options.getAssociatedComponent(), nullptr);

        EXPECT_TRUE (services.answerMessageBox (0));
        EXPECT_TRUE (services.answerMessageBox (0)); // the empty callback does nothing
        // One entry, as the second alert has no callback to add another; the dismissal arrives as
        // 0.
        EXPECT_EQ (results, juce::Array<int> { 0 });
    }

    TEST_F (AlertTest, NothingACallbackThrowsLeavesTheAlert)
    {
        zeltra::MessageBox::showAlert (
            "t",
            "m",
            nullptr,
            [] (int) { throw std::runtime_error ("Font not found: title"); },
            juce::MessageBoxIconType::NoIcon);
        // The callback runs inside this call, so an exception that the alert failed to catch would
        // surface here.
        EXPECT_NO_THROW (services.answerMessageBox (0));
    }
} // namespace
