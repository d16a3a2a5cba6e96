/*
 * Keeps a map from names to font options: add builds an entry from a typeface, and get relies on
 * find, turning its empty result into an exception.
 */
namespace zeltra::Font
{
    bool Manager::add (const juce::String& name, juce::Typeface::Ptr typeface)
    {
        // FontOptions reads the typeface's name on construction.
        if (typeface == nullptr)
            return false;

        // The second member tells whether the name was new, which is what add reports.
        return fonts.try_emplace (name, juce::FontOptions (std::move (typeface))).second;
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
