#pragma once

namespace zeltra::Graphics
{
    /** A key of the shared store: a small value naming everything its value is made from, with
    `operator==`, a `std::hash` and the type of the value it names. Two kinds of value never meet,
    since each kind has a key type of its own. */
    template <typename Key>
    concept StoreKey = std::copy_constructible<Key> && std::equality_comparable<Key> && requires (const Key& key)
    {
        typename Key::Value;
        {
            std::hash<Key> {}(key)
            } -> std::convertible_to<std::size_t>;
    };

    /** The bytes a stored value holds in pictures; a value of none is a shape. */
    inline std::size_t getPictureBytes (const juce::Image& image) noexcept
    {
        if (! image.isValid())
            return 0;

        const auto channels = image.getFormat() == juce::Image::SingleChannel ? 1u : (image.getFormat() == juce::Image::RGB ? 3u : 4u);
        return (std::size_t) image.getWidth() * (std::size_t) image.getHeight() * channels;
    }

    template <typename Value>
    std::size_t getPictureBytes (const Value&) noexcept
    {
        return 0;
    }

    /** Everything that the editors of a process draw alike and share: blurred masks, knob bodies and
    glows, backgrounds, outlines, fitted symbols, label widths, layouts.

    Rule of use: the message thread, or a thread holding the message manager's lock. Any other thread
    gets a value made for it and kept by no one, so drawing off the message thread is slower, never
    wrong.

    Bounds: pictures (values holding image pixels) by their bytes, everything else (shapes) by count;
    past either bound the least recently used value of that sort goes. A value is made with nothing of
    the store held, so making one may use the store too.

    Lifetime: the editors hold it through juce::SharedResourcePointer (see Hold), so it is made with
    the first editor and goes a short while after the last one closes: a reopen within that while
    finds everything, and a host with no editor open keeps none of it. Tests make their own. */
    class SharedStore
    {
    public:
        static constexpr std::size_t defaultPictureBytes = 48u << 20;
        static constexpr std::size_t defaultShapeCount = 2048;

        SharedStore() = default;
        SharedStore (std::size_t maximumPictureBytes, std::size_t maximumShapeCount) noexcept;
        ~SharedStore();

        /** The value stored for the key, made by `make` (and stored, on the message thread) when the
            store has none. */
        template <StoreKey Key, std::invocable Make>
        requires std::convertible_to < std::invoke_result_t<Make>,
        typename Key::Value > std::shared_ptr<const typename Key::Value> get (const Key& key, Make&& make)
        {
            using Value = typename Key::Value;

            if (! juce::MessageManager::existsAndIsLockedByCurrentThread())
                return std::make_shared<const Value> (std::invoke (std::forward<Make> (make)));

            const auto hash = hashOf (key);
            if (auto found = find (typeid (Key), hash, &key, &equal<Key>))
                return std::static_pointer_cast<const Value> (found);

            auto value = std::make_shared<const Value> (std::invoke (std::forward<Make> (make)));
            add (typeid (Key), hash, std::make_shared<const Key> (key), &equal<Key>, value, getPictureBytes (*value));
            return value;
        }

        /** The value stored for the key, or nothing; no value is made and nothing moves in the order of
            use. For tests and diagnostics. Message thread. */
        template <StoreKey Key>
        std::shared_ptr<const typename Key::Value> peek (const Key& key) const
        {
            return std::static_pointer_cast<const typename Key::Value> (peekAt (typeid (Key), hashOf (key), &key, &equal<Key>));
        }

        /** How many values of the key's kind were made on the message thread (stored, or too large
            to store) since this store was made or cleared. */
        template <StoreKey Key>
        int getMadeCount() const noexcept
        {
            return madeCountOf (typeid (Key));
        }

        /** Forgets every value; each is made anew when next asked for. Message thread. */
        void clear();

        std::size_t getHeldPictureBytes() const noexcept { return heldPictureBytes; }
        std::size_t getHeldShapeCount() const noexcept { return heldShapeCount; }
        std::size_t getHeldValueCount() const noexcept { return entries.size(); }

        /** The process's store while something holds it (an editor does), or nothing: for code that
            shares what it makes while editors are open and must not keep the store alive itself. */
        static std::optional<juce::SharedResourcePointer<SharedStore>> findHeld()
        {
            return juce::SharedResourcePointer<SharedStore>::getSharedObjectWithoutCreating();
        }

        /** How long the store stays after the last editor that held it closes. */
        static constexpr int lingerMilliseconds = 2000;

        /** What an editor holds: the process's store, kept for lingerMilliseconds more once the hold
            goes (when a message loop runs), so that closing and reopening an editor finds it warm.
            Message thread. */
        class Hold
        {
        public:
            Hold() = default;
            ~Hold();

            SharedStore& operator*() const noexcept { return *store; }
            SharedStore* operator->() const noexcept { return store.operator->(); }

        private:
            juce::SharedResourcePointer<SharedStore> store;

            JUCE_DECLARE_NON_COPYABLE (Hold)
        };

    private:
        using Equal = bool (*) (const void*, const void*);

        struct Entry
        {
            std::type_index type;
            std::size_t hash;
            std::shared_ptr<const void> key, value;
            Equal equals;
            std::size_t pictureBytes;
        };

        using Entries = std::list<Entry>;

        template <typename Key>
        static bool equal (const void* a, const void* b)
        {
            return *static_cast<const Key*> (a) == *static_cast<const Key*> (b);
        }

        template <typename Key>
        static std::size_t hashOf (const Key& key)
        {
            return std::hash<Key> {}(key);
        }

        std::shared_ptr<const void> find (std::type_index, std::size_t hash, const void* key, Equal);
        std::shared_ptr<const void> peekAt (std::type_index, std::size_t hash, const void* key, Equal) const;
        void add (std::type_index, std::size_t hash, std::shared_ptr<const void> key, Equal, std::shared_ptr<const void> value, std::size_t pictureBytes);
        void evict (bool pictures);
        void remove (Entries::iterator);
        Entries::const_iterator locate (std::type_index, std::size_t hash, const void* key, Equal) const;
        int madeCountOf (std::type_index) const noexcept;

        const std::size_t maximumPictureBytes = defaultPictureBytes;
        const std::size_t maximumShapeCount = defaultShapeCount;

        // Most recently used first; the index finds an entry by its kind and hash.
        Entries entries;
        std::unordered_multimap<std::size_t, Entries::iterator> index;
        std::size_t heldPictureBytes = 0, heldShapeCount = 0;
        std::unordered_map<std::type_index, int> madeCounts;

        JUCE_DECLARE_NON_COPYABLE (SharedStore)
    };

    /** Combines hashes of a key's members, for the keys' std::hash specialisations. */
    template <typename... Values>
    std::size_t combineHashes (const Values&... values) noexcept
    {
        std::size_t seed = 0;
        ((seed ^= std::hash<Values> {}(values) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)), ...);
        return seed;
    }

    /** A hash of a path's elements and points, for keys holding a path (which compare paths whole). */
    std::size_t hashPath (const juce::Path&) noexcept;
} // namespace zeltra::Graphics
