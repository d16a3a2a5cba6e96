#pragma once

namespace zeltra::Font
{
    /** The editor's fonts by name. It hands out font options, so every user sets its own height and
    kerning on its copy. Names are case-sensitive. */
    class Manager
    {
    public:
        Manager() = default;

        /** Enters the typeface under the name and returns true; a name that is already present keeps its
        first entry, and a null typeface (embedded data that could not be read) is not entered. */
        bool add (const juce::String& name, juce::Typeface::Ptr typeface);

        /** A copy of the options registered under the name.
        @throws std::runtime_error "Font not found: " followed by the name. */
        juce::FontOptions get (const juce::String& name) const;

        /** As get, but empty for a name that is not registered; for callers that must not throw. */
        std::optional<juce::FontOptions> find (const juce::String& name) const;

        bool contains (const juce::String& name) const;

    private:
        std::unordered_map<juce::String, juce::FontOptions> fonts;

        JUCE_LEAK_DETECTOR (Manager)
    };
} // namespace zeltra::Font
