#pragma once

namespace zeltra::View
{
    /** A map from text to T that keeps the order in which keys first arrived: the layout readers fill it in
        document order, and whatever a caller builds by walking it (child order, stacking, menus) must not
        depend on a hash. Lookups are by hash; a key that is already present keeps its first value. */
    template <typename T>
    class OrderedMap
    {
    public:
        using value_type = std::pair<juce::String, T>;
        using const_iterator = typename std::vector<value_type>::const_iterator;

        /** Adds the entry unless the key is present; returns whether it was added. */
        bool try_emplace (const juce::String& key, T value)
        {
            if (index.find (key) != index.end())
                return false;
            index.emplace (key, entries.size());
            entries.emplace_back (key, std::move (value));
            return true;
        }

        /** Throws std::out_of_range for a key that is not present, as std::unordered_map::at does. */
        const T& at (const juce::String& key) const { return entries[index.at (key)].second; }
        T& at (const juce::String& key) { return entries[index.at (key)].second; }

        const_iterator find (const juce::String& key) const
        {
            const auto found = index.find (key);
            return found == index.end() ? entries.end() : entries.begin() + (std::ptrdiff_t) found->second;
        }

        std::size_t count (const juce::String& key) const { return index.count (key); }
        bool contains (const juce::String& key) const { return count (key) != 0; }
        std::size_t size() const noexcept { return entries.size(); }
        bool empty() const noexcept { return entries.empty(); }

        const_iterator begin() const noexcept { return entries.begin(); }
        const_iterator end() const noexcept { return entries.end(); }

        /** The keys in arrival order. */
        juce::StringArray getKeys() const
        {
            juce::StringArray keys;
            for (const auto& entry : entries)
                keys.add (entry.first);
            return keys;
        }

    private:
        std::vector<value_type> entries;
        std::unordered_map<juce::String, std::size_t> index;
    };
} // namespace zeltra::View
