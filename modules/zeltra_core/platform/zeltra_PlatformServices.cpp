namespace zeltra::Platform
{
    OS Services::getOS() const
    {
#if JUCE_WINDOWS
        return OS::windows;
#elif JUCE_MAC
        return OS::macOS;
#else
        return OS::other;
#endif
    }

    juce::File Services::getSpecialLocation (juce::File::SpecialLocationType type) const
    {
        return juce::File::getSpecialLocation (type);
    }

    bool Services::isDarkModeActive() const
    {
        return juce::Desktop::getInstance().isDarkModeActive();
    }

    std::optional<juce::Rectangle<int>> Services::getPrimaryDisplayUserArea() const
    {
        const juce::MessageManagerLock lock;
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->userArea;
        return std::nullopt;
    }

    bool Services::openDocument (const juce::File& file) const
    {
        return file.startAsProcess();
    }

    bool Services::openURL (const juce::URL& url) const
    {
        return url.launchInDefaultBrowser();
    }

    namespace
    {
        std::atomic<Services*> installed { nullptr };
    }

    Services& get()
    {
        static Services defaults;
        if (auto* services = installed.load())
            return *services;
        return defaults;
    }

    ScopedServices::ScopedServices (Services& replacement)
        : previous (installed.exchange (&replacement))
    {
    }

    ScopedServices::~ScopedServices()
    {
        installed.store (previous);
    }
} // namespace zeltra::Platform
