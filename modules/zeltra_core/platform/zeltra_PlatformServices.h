#pragma once

namespace zeltra::Platform
{
    /** The operating system whose folder and naming rules apply. */
    enum class OS
    {
        windows,
        macOS,
        other
    };

    class Services;

    /** What a file or folder chooser asks the user for. */
    struct ChooserRequest
    {
        juce::String title;
        juce::File start; // an empty file lets the system decide where the chooser starts
        juce::String patterns;
        int flags = 0; // juce::FileBrowserComponent flags
        juce::Component* parent = nullptr; // may be null: the chooser then stands alone
    };

    /** The one chooser a caller may have open. A new request through the same holder replaces the open
        chooser, and destroying or resetting the holder cancels it: its completion never runs afterwards.
        Message thread. */
    class PendingChooser
    {
    public:
        PendingChooser() = default;
        ~PendingChooser() = default;

        /** Whether a chooser was launched through this holder and has not answered or been cancelled. */
        bool isPending() const noexcept { return token != nullptr; }

        /** Cancels the open chooser, if any. */
        void reset();

    private:
        friend class Services;

        // Wraps the completion so that it runs once, and only while this request is the holder's latest.
        std::function<void (const juce::File&)> begin (std::function<void (const juce::File&)> completion);

        std::unique_ptr<juce::FileChooser> chooser;
        std::shared_ptr<int> token;

        JUCE_DECLARE_NON_COPYABLE (PendingChooser)
    };

    /** Every service of the operating system that the library reaches goes through here, so that tests
        can replace it and keep every file they write inside a temporary folder.
        The default implementation calls JUCE. */
    class Services
    {
    public:
        Services();
        virtual ~Services();

        virtual OS getOS() const;

        /** The folder JUCE gives for a special location; tests redirect the system folders. */
        virtual juce::File getSpecialLocation (juce::File::SpecialLocationType type) const;

        /** Whether the desktop currently uses a dark appearance. */
        virtual bool isDarkModeActive() const;

        /** The user area of the primary display, or an empty optional when there is no display. */
        virtual std::optional<juce::Rectangle<int>> getPrimaryDisplayUserArea() const;

        /** Opens an existing folder, or an existing regular ".pdf" file, with the desktop's default
            application; on Linux the desktop's opener is started with the path as its one argument, no
            shell involved. Anything else (checkDocument says why) is refused: nothing is started and the
            result is false. Message thread. */
        virtual bool openDocument (const juce::File& file) const;

        /** Opens an http or https page in the default browser, as openDocument does; anything else
            (checkURL says why) is refused with false. Message thread. */
        virtual bool openURL (const juce::URL& url) const;

        /** Starts the program named by the first argument, found on the PATH unless it is a path, with
            the other arguments as they stand: no shell, nothing waits for it, its output is discarded.
            False when the program cannot be found or started. The only place the library starts a
            process, so that tests can see what would run. */
        virtual bool launchProcess (const juce::StringArray& arguments) const;

        /** The folder under which the maker's user folder lies: the documents folder on Windows, the music
            folder elsewhere. */
        juce::File getUserFolderRoot() const;

        /** The common application-data folder under which the maker's shared folders lie. */
        juce::File getCommonFolderRoot() const;

        /** Asks the user for a file or folder. The chooser is kept in the holder (replacing and cancelling
            the one open there); the completion gets the chosen file, or an empty file when the user
            cancelled, and never runs once the holder has been destroyed or reused. Message thread. */
        void chooseAsync (PendingChooser& holder, const ChooserRequest& request, std::function<void (const juce::File&)> completion) const;

        /** Shows an asynchronous message box; the callback (may be empty) gets the index of the button that
            dismissed it. Message thread. */
        virtual void showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> callback) const;

        /** Brings this process's windows in front of other applications'. Message thread. */
        virtual void bringProcessToFront() const;

        /** The document in a settings file, read and parsed as zeltra::File::parseXmlFile does it (a regular
            file within the size cap, opened without blocking, no document type, bounded nesting); null when
            the file is missing or cannot be read so. The parse is kept while the file stays the same file,
            size and modification time, and stands still long enough for a change to show in them; writers
            parse the file themselves. Any thread but the audio thread: only the message thread, or a thread
            holding the message manager lock, uses and keeps parses, any other reads the file every time. */
        std::shared_ptr<const juce::XmlElement> readSettings (const juce::File& file) const;

        /** How many times readSettings has parsed a file, kept afterwards or not. */
        int getSettingsParseCount() const noexcept;

        /** Whether openDocument accepts the file: an existing folder that is no bundle, or an existing
            regular file whose extension is ".pdf" in any case. The failure says what is wrong. */
        static juce::Result checkDocument (const juce::File& file);

        /** Whether openURL accepts the address: http or https with a host, and no space or control
            character anywhere. The failure says what is wrong. */
        static juce::Result checkURL (const juce::URL& url);

    protected:
        /** Launches the chooser of a request; the completion is already guarded by the holder. Tests
            replace this to answer choosers themselves. Message thread. */
        virtual void launchChooser (std::unique_ptr<juce::FileChooser>& chooser,
                                    const ChooserRequest& request,
                                    std::function<void (const juce::File&)> completion) const;

    private:
        struct Kept;
        const std::unique_ptr<Kept> kept;

        JUCE_DECLARE_NON_COPYABLE (Services)
    };

    /** The services in effect: the ones installed with ScopedServices, or the default. */
    Services& get();

    /** Installs other services for the life of this object (tests only); scopes nest. */
    class ScopedServices
    {
    public:
        explicit ScopedServices (Services& replacement);
        ~ScopedServices();

        ScopedServices (const ScopedServices&) = delete;
        ScopedServices& operator= (const ScopedServices&) = delete;

    private:
        Services* previous;
    };
} // namespace zeltra::Platform
