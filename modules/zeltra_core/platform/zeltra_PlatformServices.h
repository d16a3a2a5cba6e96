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

        /** Opens a document or folder with the system's default application. */
        virtual bool openDocument (const juce::File& file) const;

        /** Opens a web page in the default browser. */
        virtual bool openURL (const juce::URL& url) const;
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
