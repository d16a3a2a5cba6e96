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

    /** Every service of the operating system that the library reaches goes through here, so that tests
        can replace it and keep every file they write inside a temporary folder.
        The default implementation calls JUCE. */
    class Services
    {
    public:
        virtual ~Services() = default;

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

        /** Whether openDocument accepts the file: an existing folder that is no bundle, or an existing
            regular file whose extension is ".pdf" in any case. The failure says what is wrong. */
        static juce::Result checkDocument (const juce::File& file);

        /** Whether openURL accepts the address: http or https with a host, and no space or control
            character anywhere. The failure says what is wrong. */
        static juce::Result checkURL (const juce::URL& url);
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
