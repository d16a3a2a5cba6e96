/*
 * Opens a component in a modal desktop window when an icon button is clicked, and shows the
 * ready-made alert and question boxes. A click runs the handler from launchDialog(), which reaches
 * open(); that stores the window and attaches a callback for the end of its modal state. Closing
 * the window just ends that state, and the callback then calls closed(), which frees the window.
 * The message boxes go through showAlert or askQuestion, which hand their options to Platform and
 * return before the answer comes.
 */
namespace zeltra
{
    namespace Button
    {
        // The two true arguments let Escape close the window and put it on the desktop at once, at
        // the given scale.
        Dialog::Launcher::Window::Window (const juce::String& title, juce::Colour background, float desktopScale, bool closeOnOutside)
            : juce::DialogWindow (title, background, true, true, desktopScale),
              closeOnOutsideClick (closeOnOutside)
        {
        }

        // JUCE calls this when the user clicks something that the modal window blocks. The click
        // either closes the window or brings first the process and then the window to the front,
        // so a dialog covered by other windows can be found again.
        void Dialog::Launcher::Window::inputAttemptWhenModal()
        {
            runGuarded ([this] {
                if (closeOnOutsideClick)
                {
                    // Ends the modal state with result 0 but deletes nothing, as the window is
                    // still running this method. The callback attached in open() frees it
                    // afterwards.
                    exitModalState (0);
                    return;
                }
                Platform::get().bringProcessToFront();
                toFront (true);
            });
        }

        void Dialog::Launcher::Window::closeButtonPressed()
        {
            // Only this window: other dialogs, of this instance or another, stay open.
            exitModalState (0);
        }

        //==============================================================================
        Dialog::Dialog (Model& modelToUse,
                        std::unique_ptr<juce::Button> buttonToUse,
                        juce::Component& contentToShow,
                        const juce::String& componentID,
                        bool closeOnOutside)
            : model (modelToUse),
              content (contentToShow),
              button (std::move (buttonToUse)),
              closeOnOutsideClick (closeOnOutside),
              contentSize (0, 0, contentToShow.getWidth(), contentToShow.getHeight())
        {
            // The assertion speaks up in debug builds only. In a release build an empty pointer
            // leaves a component without button or click handler, and resized() tests for that
            // again.
            jassert (button != nullptr);
            if (componentID.isNotEmpty())
                setComponentID (componentID);

            if (button != nullptr)
            {
                addAndMakeVisible (*button);
                button->onClick = launchDialog();
            }
        }

        Dialog::~Dialog()
        {
            // Deleting the window ends its modal state; the pending end-of-modal callback then finds this
            // button gone and does nothing.
            window.reset();
        }

        void Dialog::resized()
        {
            if (button != nullptr)
                button->setBounds (getLocalBounds());
        }

        std::function<void()> Dialog::launchDialog()
        {
            // The handler is a copyable object that may be kept longer than the dialog, so it
            // holds the dialog weakly and does nothing once that is gone.
            return [safe = juce::Component::SafePointer<Dialog> (this)] {
                runGuarded ([&safe] {
                    if (safe != nullptr)
                        safe->open();
                });
            };
        }

        void Dialog::open()
        {
            // A click while the window is open raises that window. Building a second one would
            // overwrite the pointer and destroy the first in the middle of its modal state.
            if (window != nullptr)
            {
                window->toFront (true);
                return;
            }

            // A scale read from a host's state may be anything; the window then opens unscaled.
            auto scale = model.getDesktopScale();
            // NaN fails the first comparison, as do zero and negative scales; infinity passes it
            // and is caught by isfinite.
            if (! (scale > 0.0f && std::isfinite (scale)))
                scale = 1.0f;
            // Without a parent this is the button itself, so there is still a component to centre
            // around.
            auto* topLevel = getTopLevelComponent();

            // Without a name the native title bar would read "Unnamed Window".
            const auto title = content.getName().isNotEmpty() ? content.getName() : projectName;
            auto newWindow = std::make_unique<Launcher::Window> (title,
                                                                 findColour (juce::ResizableWindow::backgroundColourId),
                                                                 scale,
                                                                 closeOnOutsideClick);
            // Restores the size noted in the constructor, because setContentNonOwned below fits
            // the window to the content. Content that measured 400 by 300 at construction opens at
            // 400 by 300 each time, whatever size it was given in between.
            content.setBounds (content.getX(), content.getY(), contentSize.getWidth(), contentSize.getHeight());
            // Comes before the content and the centring, since the kind of title bar changes the
            // frame that both are computed with.
            newWindow->setUsingNativeTitleBar (true);
            newWindow->setContentNonOwned (&content, true);
            newWindow->centreAroundComponent (topLevel, newWindow->getWidth(), newWindow->getHeight());
            newWindow->setResizable (false, false);

            // No auto-delete: this button alone owns the window.
            newWindow->enterModalState (true, nullptr, false);
            // Stored before onOpen runs, so isOpen() is already true inside that handler.
            window = std::move (newWindow);
            window->setAlwaysOnTop (true);
            // A window on the desktop has no parent to inherit a look and feel from, so it is
            // given this button's.
            window->setLookAndFeel (&getLookAndFeel());

            if (onOpen)
                onOpen();

            // The handler can reset the public window pointer; there is then nothing to attach a
            // callback to.
            if (window == nullptr)
                return;

            // Serves closed() as an identity: it is compared there but not dereferenced, so it may
            // outlast the window.
            auto* opened = window.get();
            juce::ModalComponentManager::getInstance()->attachCallback (
                opened,
                juce::ModalCallbackFunction::create ([safe = juce::Component::SafePointer<Dialog> (this), opened] (int) {
                    runGuarded ([&] {
                        if (safe != nullptr)
                            safe->closed (opened);
                    });
                }));
        }

        void Dialog::closed (Launcher::Window* closedWindow)
        {
            // A window this button no longer holds has been dealt with already.
            if (window.get() != closedWindow)
                return;

            // Takes the content out before the window is deleted. It belongs to someone else and
            // is put into a new window at the next click.
            window->clearContentComponent();
            // Freed before onClose runs, so isOpen() is false in that handler and a click handler
            // called from it can open a new window.
            window.reset();

            if (onClose)
                onClose();
        }
    } // namespace Button

    namespace MessageBox
    {
        // Opens nothing itself, so the options can be inspected without a box on the screen.
        juce::MessageBoxOptions makeAlertOptions (const juce::String& title,
                                                  const juce::String& message,
                                                  juce::Component* associatedComponent,
                                                  juce::MessageBoxIconType icon)
        {
            return juce::MessageBoxOptions()
                .withTitle (title)
                .withIconType (icon)
                .withMessage (message)
                .withButton ("OK")
                .withAssociatedComponent (associatedComponent);
        }

        void showAlert (const juce::String& title,
                        const juce::String& message,
                        juce::Component* associatedComponent,
                        std::function<void (int)> callback,
                        juce::MessageBoxIconType icon)
        {
            // Capturing by reference works here because runGuarded runs its body before showAlert
            // returns.
            runGuarded ([&] {
                Platform::get().showMessageBox (makeAlertOptions (title, message, associatedComponent, icon),
                                                [callback] (int result) {
                                                    // The answer comes after showAlert has returned. The
                                                    // callback was therefore copied into the lambda, and
                                                    // it needs its own guard because the outer one has
                                                    // ended by then.
                                                    runGuarded ([&] {
                                                        if (callback)
                                                            callback (result);
                                                    });
                                                });
            });
        }

        juce::MessageBoxOptions makeQuestionOptions (const juce::String& title, const juce::String& message, juce::Component* associatedComponent)
        {
            // The order of the buttons carries meaning: YES is added first and NO second, matching
            // yesButton = 0 and noButton = 1 in the header.
            return juce::MessageBoxOptions()
                .withTitle (title)
                .withIconType (juce::MessageBoxIconType::QuestionIcon)
                .withMessage (message)
                .withButton ("YES")
                .withButton ("NO")
                .withAssociatedComponent (associatedComponent);
        }

        void askQuestion (const juce::String& title, const juce::String& message, juce::Component* associatedComponent, std::function<void (int)> callback)
        {
            runGuarded ([&] {
                // As in showAlert, the callback has to travel with the answer; here it is moved
                // into the lambda instead of copied.
                Platform::get().showMessageBox (makeQuestionOptions (title, message, associatedComponent),
                                                [callback = std::move (callback)] (int answer) {
                                                    runGuarded ([&] {
                                                        if (callback)
                                                            callback (answer);
                                                    });
                                                });
            });
        }

        namespace
        {
            // The default empty callback is allowed because showAlert tests it before calling.
            void warn (const juce::String& title, const juce::String& message, juce::Component* associatedComponent, std::function<void (int)> callback = {})
            {
                showAlert (title, message, associatedComponent, std::move (callback), juce::MessageBoxIconType::WarningIcon);
            }

            // The message of both replace questions; their titles say what exists already.
            const juce::String replaceQuestion { "Do you want to replace it?" };
        } // namespace

        void showNewerPresetVersion (const juce::String& presetName, juce::Component* associatedComponent, std::function<void (int)> callback)
        {
            warn (presetName, Text::newerPresetVersion (projectName), associatedComponent, std::move (callback));
        }

        void askReplacePreset (juce::StringRef name, juce::Component* associatedComponent, std::function<void (int)> callback)
        {
            // The name "Lead" gives the title "Preset Lead already exists."
            askQuestion ("Preset " + juce::String (name) + " already exists.", replaceQuestion, associatedComponent, std::move (callback));
        }

        void askReplaceFile (juce::StringRef name, juce::Component* associatedComponent, std::function<void (int)> callback)
        {
            askQuestion (Text::fileAlreadyExists (name), replaceQuestion, associatedComponent, std::move (callback));
        }

        void showPresetNotLoaded (const juce::String& presetName, juce::Component* associatedComponent)
        {
            warn (presetName, Text::presetNotLoaded (projectName), associatedComponent);
        }

        void showPresetNotSaved (const juce::String& presetName, const juce::String& reason, juce::Component* associatedComponent)
        {
            warn (presetName, Text::presetNotSaved (reason), associatedComponent);
        }

        // A success is information, not a warning.
        void showSaved (const juce::String& presetName, juce::Component* associatedComponent)
        {
            showAlert (presetName, "Saved!", associatedComponent, {}, juce::MessageBoxIconType::InfoIcon);
        }

        void showSavedAt (const juce::File& file, juce::Component* associatedComponent)
        {
            // A file "/presets/Lead.zvrp" is titled "Lead", while the message gives the full path.
            showAlert (file.getFileNameWithoutExtension(), "Saved at " + file.getFullPathName(), associatedComponent, {}, juce::MessageBoxIconType::InfoIcon);
        }

        void showUserManualNotFound (juce::Component* associatedComponent)
        {
            warn (projectName, "User Manual not found", associatedComponent);
        }

        void showImpulseResponseNameTooLong (juce::Component* associatedComponent)
        {
            // The title states the problem and the message tells the user what to do about it.
            warn (Text::impulseResponseNameTooLong(), Text::chooseShorterLocation(), associatedComponent);
        }

        void showImpulseResponseFormatUnknown (juce::Component* associatedComponent)
        {
            warn (Text::impulseResponseFormatUnknown(), Text::chooseAnotherFile(), associatedComponent);
        }
    } // namespace MessageBox
} // namespace zeltra
