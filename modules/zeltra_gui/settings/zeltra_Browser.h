#pragma once

namespace zeltra
{
    /** A folder button that asks for a file or folder through the system's chooser; the chosen full path
        becomes its value. */
    class Browser : public zeltra::Component,
                    public juce::Value::Listener
    {
    public:
        /** The flags asking for a folder: juce::FileBrowserComponent::openMode | canSelectDirectories. */
        static constexpr int chooseDirectoryFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories;

        Browser (juce::StringRef componentID, int chooserFlags);
        ~Browser() override;

        /** Called on every change of the value. */
        std::function<void()> onValueChange;
        /** Called after the chooser delivered a path. */
        std::function<void()> onPathChosen;
        /** Opens the chooser; also the button's click handler. */
        std::function<void()> openBrowser;

        juce::Value value;
        std::unique_ptr<juce::Button> button;
        /** The chooser of the last opening, kept until the next opening or destruction. */
        Platform::PendingChooser fileChooser;
        const int flags;

        void resized() override;
        juce::Value& getValueObject() override { return value; }
        void valueChanged (juce::Value&) override;

        /** The chooser's title for these flags. */
        static juce::String getTitle (int chooserFlags);

    private:
        void launch();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Browser)
    };

    /** A Browser, a read-only text field showing its path, and an optional button that puts the default
        path back. */
    class PathBrowser : public zeltra::Component
    {
    public:
        /** A given reset button is used only when the reset button is shown; an empty one gets an undo icon. */
        PathBrowser (juce::StringRef componentID,
                     bool showResetButton,
                     std::unique_ptr<juce::Button> resetButton,
                     int chooserFlags,
                     const juce::String& defaultPath);
        ~PathBrowser() override;

        /** Called after the shown path was updated. */
        std::function<void()> onValueChange;
        /** Called after the chooser delivered a path. */
        std::function<void()> onPathChosen;

        std::unique_ptr<Browser> browser;
        const juce::String defaultPath;
        std::unique_ptr<juce::TextEditor> textEditor;
        std::unique_ptr<juce::Button> resetButton;

        void setPath (juce::StringRef path);

        void resized() override;
        void colourChanged() override;
        juce::Value& getValueObject() override { return browser->getValueObject(); }

        static constexpr int gap = 4;

        /** The shared store's key of the text field's I-beam cursor, kept so that reopening an editor
            finds the window system's cursor alive. */
        struct TextCursorKey
        {
            using Value = juce::MouseCursor;

            juce::MouseCursor::StandardCursorType type = juce::MouseCursor::IBeamCursor;

            bool operator== (const TextCursorKey&) const = default;
        };

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PathBrowser)
    };
} // namespace zeltra

template <>
struct std::hash<zeltra::PathBrowser::TextCursorKey>
{
    std::size_t operator() (const zeltra::PathBrowser::TextCursorKey& key) const noexcept
    {
        return zeltra::Graphics::combineHashes ((int) key.type);
    }
};
