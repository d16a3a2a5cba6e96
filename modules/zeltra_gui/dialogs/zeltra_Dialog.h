#pragma once

namespace zeltra
{
    class Model;

    /** Runs the body of a click, modal or asynchronous callback so that nothing it throws reaches the
        message loop or the host. */
    template <typename Body>
    void runGuarded (Body&& body) noexcept
    {
        try
        {
            body();
        }
        catch (...)
        {
            jassertfalse;
        }
    }

    namespace Button
    {
        /** An icon button that shows another component (not owned) in a modal window with a native
            title bar, titled with the component's name (the project's name when it has none). The button
            alone owns its window; the window closes when the user closes it, presses
            Escape or (when asked for) clicks outside it, and with the button. Message thread. */
        class Dialog : public juce::Component
        {
        public:
            struct Launcher
            {
                class Window : public juce::DialogWindow
                {
                public:
                    /** The title is what the native title bar shows. */
                    Window (const juce::String& title, juce::Colour background, float desktopScale, bool closeOnOutsideClick);

                    void inputAttemptWhenModal() override;
                    void closeButtonPressed() override;

                    const bool closeOnOutsideClick;

                private:
                    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Window)
                };
            };

            /** The button must not be empty. */
            Dialog (Model& model,
                    std::unique_ptr<juce::Button> button,
                    juce::Component& content,
                    const juce::String& componentID,
                    bool closeOnOutsideClick);
            ~Dialog() override;

            /** Called each time the window has been opened. */
            std::function<void()> onOpen;
            /** Called each time the window's modal state has ended. */
            std::function<void()> onClose;

            Model& model;
            juce::Component& content;
            std::unique_ptr<juce::Button> button;
            std::unique_ptr<Launcher::Window> window;
            const bool closeOnOutsideClick;
            const juce::Rectangle<int> contentSize;

            void resized() override;

            /** The button's click handler. */
            std::function<void()> launchDialog();

            bool isOpen() const noexcept { return window != nullptr; }

        private:
            void open();
            void closed (Launcher::Window* closedWindow);

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dialog)
        };
    } // namespace Button

    namespace MessageBox
    {
        /** Shows an asynchronous alert with a single "OK" button. The callback (may be empty) gets 0 when
            the alert is dismissed; a null component leaves the alert unattached. Message thread. */
        void showAlert (const juce::String& title,
                        const juce::String& message,
                        juce::Component* associatedComponent,
                        std::function<void (int)> callback,
                        juce::MessageBoxIconType icon);

        /** The options showAlert shows. */
        juce::MessageBoxOptions makeAlertOptions (const juce::String& title,
                                                  const juce::String& message,
                                                  juce::Component* associatedComponent,
                                                  juce::MessageBoxIconType icon);

        // Ready-made boxes. Alerts carry the warning icon, reports of success the information icon;
        // questions the question icon and the buttons "YES" and "NO", whose callback (may be empty) gets
        // 0 for YES and 1 for NO. The component may be null: the box is then shown unattached. Message
        // thread.

        inline constexpr int yesButton = 0, noButton = 1;

        /** Shows a question box; the options it shows are makeQuestionOptions'. */
        void askQuestion (const juce::String& title, const juce::String& message, juce::Component* associatedComponent, std::function<void (int)> callback);
        juce::MessageBoxOptions makeQuestionOptions (const juce::String& title, const juce::String& message, juce::Component* associatedComponent);

        void showNewerPresetVersion (const juce::String& presetName, juce::Component* associatedComponent, std::function<void (int)> callback);
        void askReplacePreset (juce::StringRef name, juce::Component* associatedComponent, std::function<void (int)> callback);
        void askReplaceFile (juce::StringRef name, juce::Component* associatedComponent, std::function<void (int)> callback);
        void showPresetNotLoaded (const juce::String& presetName, juce::Component* associatedComponent);
        void showPresetNotSaved (const juce::String& presetName, const juce::String& reason, juce::Component* associatedComponent);
        void showSaved (const juce::String& presetName, juce::Component* associatedComponent);
        void showSavedAt (const juce::File& file, juce::Component* associatedComponent);
        void showUserManualNotFound (juce::Component* associatedComponent);
        void showImpulseResponseNameTooLong (juce::Component* associatedComponent);
        void showImpulseResponseFormatUnknown (juce::Component* associatedComponent);
    } // namespace MessageBox
} // namespace zeltra
