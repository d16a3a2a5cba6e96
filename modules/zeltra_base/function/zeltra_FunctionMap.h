#pragma once

namespace zeltra::Function
{
    /** The owning base of every stored callable, so that callables of any signature share one table. */
    class Common
    {
    public:
        virtual ~Common() = default;
    };

    /** One stored callable returning R and taking Args (by rvalue reference). */
    template <typename R, typename... Args>
    class Element final : public Common
    {
    public:
        template <typename Callable>
        explicit Element (Callable&& callableToHold)
            : callable (std::forward<Callable> (callableToHold))
        {
        }

        R operator() (Args&&... args) const { return callable (std::forward<Args> (args)...); }

    private:
        std::function<R (Args...)> callable;
    };

    /** Hashes keys for the table; juce::String keys use JUCE's own string hash. */
    template <typename Key>
    struct KeyHash
    {
        std::size_t operator() (const Key& key) const noexcept { return std::hash<Key> {}(key); }
    };

    template <>
    struct KeyHash<juce::String>
    {
        std::size_t operator() (const juce::String& key) const noexcept { return static_cast<std::size_t> (key.hash()); }
    };

    /** A table of callables keyed by Key, each returning R.

        Entries are added once and then only called, so a lookup neither allocates nor throws and may run
        on the audio thread. A call whose argument types are not those the entry was added with does nothing.
    */
    template <typename Key, typename R>
    class Map
    {
    public:
        /** Stores the callable under the key; a key already present keeps its first entry. */
        template <typename Callable>
        void add (const Key& key, Callable&& callable)
        {
            using Signature = decltype (std::function { std::declval<std::decay_t<Callable>>() });
            static_assert (std::is_same_v<typename Signature::result_type, R>, "the callable must return the map's result type");

            if (entries.find (key) != entries.end())
                return;

            entries.emplace (key, makeElement (std::forward<Callable> (callable), static_cast<Signature*> (nullptr)));
        }

        /** Calls the entry under the key with the arguments; nothing happens for a missing key or another signature. */
        template <typename... Args>
        auto call (const Key& key, Args&&... args) const
        {
            using Result = std::conditional_t<std::is_void_v<R>, void, std::optional<R>>;

            const auto entry = entries.find (key);

            if (entry == entries.end())
                return Result();

            const auto* element = dynamic_cast<const Element<R, std::decay_t<Args>...>*> (entry->second.get());

            if (element == nullptr)
            {
                jassertfalse; // called with other argument types than the entry was added with
                return Result();
            }

            if constexpr (std::is_void_v<R>)
                (*element) (std::decay_t<Args> (std::forward<Args> (args))...);
            else
                return Result ((*element) (std::decay_t<Args> (std::forward<Args> (args))...));
        }

        bool contains (const Key& key) const { return entries.find (key) != entries.end(); }
        std::size_t size() const noexcept { return entries.size(); }

    private:
        template <typename Callable, typename Result, typename... Args>
        static std::unique_ptr<Common> makeElement (Callable&& callable, std::function<Result (Args...)>*)
        {
            return std::make_unique<Element<Result, std::decay_t<Args>...>> (std::forward<Callable> (callable));
        }

        std::unordered_map<Key, std::unique_ptr<Common>, KeyHash<Key>> entries;
    };
} // namespace zeltra::Function
