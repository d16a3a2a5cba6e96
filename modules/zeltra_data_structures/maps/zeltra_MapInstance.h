#pragma once

namespace zeltra::Map
{
    /** A fixed table pairing an integer code with an option name, filled by a subclass's constructor and
        read-only afterwards. Names compare exactly, case included; a failed lookup throws
        std::out_of_range, so callers holding outside input must catch it or check first. */
    class Instance
    {
    public:
        Instance() = default;

        /** The options as a menu; none in the base. */
        virtual juce::PopupMenu getMenu (bool upperCase) const
        {
            juce::ignoreUnused (upperCase);
            return {};
        }

        /** The name of code 1. */
        virtual juce::String getDefaultValue() const
        {
            return nameOf (1);
        }

        virtual ~Instance() = default;

        /** The code of a name; the lowest code when several carry it. */
        int get (const juce::String& name) const
        {
            if (const auto code = find (name))
                return *code;

            throwKeyNotFound();
        }

        /** The code of a name, or nothing when the map does not hold it. */
        std::optional<int> find (const juce::String& name) const
        {
            for (const auto& [code, entry] : map)
                if (entry == name)
                    return code;

            return std::nullopt;
        }

        /** The code of a name read from outside (state, settings file), or the default's code when the
            map does not hold it; throws only for a map without a default. */
        int getCodeOrDefault (const juce::String& name) const
        {
            if (const auto code = find (name))
                return *code;

            return get (getDefaultValue());
        }

        /** Code to name, in ascending code order. */
        std::map<int, juce::String> map;

    protected:
        juce::String nameOf (int code) const
        {
            if (const auto found = map.find (code); found != map.end())
                return found->second;

            throwKeyNotFound();
        }

        [[noreturn]] static void throwKeyNotFound()
        {
            // The same text on every standard library.
            throw std::out_of_range ("map::at:  key not found");
        }

        JUCE_DECLARE_NON_COPYABLE (Instance)
    };
} // namespace zeltra::Map
