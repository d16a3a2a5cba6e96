namespace zeltra::Font
{
    void Manager::add (const juce::String& name, juce::Typeface::Ptr typeface)
    {
        fonts.try_emplace (name, juce::FontOptions (std::move (typeface)));
    }

    juce::FontOptions Manager::get (const juce::String& name) const
    {
        if (auto options = find (name))
            return *options;

        throw std::runtime_error ("Font not found: " + name.toStdString());
    }

    std::optional<juce::FontOptions> Manager::find (const juce::String& name) const
    {
        if (const auto entry = fonts.find (name); entry != fonts.end())
            return entry->second;

        return std::nullopt;
    }

    bool Manager::contains (const juce::String& name) const
    {
        return fonts.contains (name);
    }
} // namespace zeltra::Font
