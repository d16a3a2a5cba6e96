/*
 * Holds made values in a list ordered by use, with a hash index of iterators into it. The header's
 * get asks find first and calls add once the value is made; add then evicts from the old end of
 * the list until that sort of value is within its bound again. List, index and the two held totals
 * must change together. A separate lingering holder keeps the process's store alive for a while
 * after an editor's hold goes.
 */
namespace zeltra::Graphics
{
    SharedStore::SharedStore (std::size_t maximumPictureBytesToHold, std::size_t maximumShapeCountToHold) noexcept
        : maximumPictureBytes (maximumPictureBytesToHold),
          maximumShapeCount (maximumShapeCountToHold)
    {
    }

    SharedStore::~SharedStore() = default;

    SharedStore::Entries::const_iterator SharedStore::locate (std::type_index type, std::size_t hash, const void* key, Equal equals) const
    {
        // Keys of different kinds can share a hash, so the type is checked before equals runs,
        // because equals casts both pointers to its own key type.
        const auto [first, last] = index.equal_range (hash);
        for (auto it = first; it != last; ++it)
            if (it->second->type == type && it->second->equals == equals && equals (it->second->key.get(), key))
                return it->second;
        return entries.end();
    }

    std::shared_ptr<const void> SharedStore::find (std::type_index type, std::size_t hash, const void* key, Equal equals)
    {
        const auto found = locate (type, hash, key, equals);
        if (found == entries.end())
            return {};

        // Splicing moves the node to the front without invalidating iterators, so the index needs
        // no update.
        entries.splice (entries.begin(), entries, found);
        return entries.front().value;
    }

    std::shared_ptr<const void> SharedStore::peekAt (std::type_index type, std::size_t hash, const void* key, Equal equals) const
    {
        const auto found = locate (type, hash, key, equals);
        return found == entries.end() ? nullptr : found->value;
    }

    void SharedStore::add (std::type_index type, std::size_t hash, std::shared_ptr<const void> key, Equal equals, std::shared_ptr<const void> value, std::size_t pictureBytes)
    {
        // Counted before the early returns, so a value that turns out to be a duplicate or too
        // large to store still counts as made.
        ++madeCounts[type];

        // Making the value may have stored the same key already (through the store itself).
        if (locate (type, hash, key.get(), equals) != entries.end())
            return;

        const auto picture = pictureBytes > 0;
        // A picture is refused when it alone exceeds the byte bound, a shape only when no shapes
        // may be held at all. Whatever passes fits by itself, which evict relies on.
        if (picture ? pictureBytes > maximumPictureBytes : maximumShapeCount == 0)
            return;

        entries.push_front ({ type, hash, std::move (key), std::move (value), equals, pictureBytes });
        index.emplace (hash, entries.begin());

        if (picture)
            heldPictureBytes += pictureBytes;
        else
            ++heldShapeCount;

        // With a bound of 100 bytes and 80 held, adding a picture of 50 makes 130, so the oldest
        // pictures go until at most 100 remain. Shapes are left alone.
        evict (picture);
    }

    void SharedStore::evict (bool pictures)
    {
        const auto over = [&] { return pictures ? heldPictureBytes > maximumPictureBytes : heldShapeCount > maximumShapeCount; };

        // The newest entry is within the bound on its own, so it never goes here.
        for (auto it = std::prev (entries.end()); over() && it != entries.begin();)
        {
            // The iterator steps towards the front before the victim is erased, so it stays valid.
            // Entries of the other sort are passed over.
            const auto victim = it--;
            if ((victim->pictureBytes > 0) == pictures)
                remove (victim);
        }
    }

    void SharedStore::remove (Entries::iterator entry)
    {
        const auto [first, last] = index.equal_range (entry->hash);
        // Several entries may share the hash, so the one to drop from the index is found by its
        // list position.
        for (auto it = first; it != last; ++it)
            if (it->second == entry)
            {
                index.erase (it);
                break;
            }

        if (entry->pictureBytes > 0)
            heldPictureBytes -= entry->pictureBytes;
        else
            --heldShapeCount;

        // The node goes last, since its hash and byte count are read above. Callers that still
        // hold the value keep it alive through their own pointer.
        entries.erase (entry);
    }

    void SharedStore::clear()
    {
        index.clear();
        entries.clear();
        heldPictureBytes = 0;
        heldShapeCount = 0;
        madeCounts.clear();
    }

    int SharedStore::madeCountOf (std::type_index type) const noexcept
    {
        const auto found = madeCounts.find (type);
        return found == madeCounts.end() ? 0 : found->second;
    }

    namespace
    {
        // Keeps the store for a while after the last hold goes: one timer, restarted by every close, so
        // that a host opening and closing editors often keeps one pointer, not one per close. Deleted at
        // shutdown, and the store with it. Message thread.
        class LingeringStore final : private juce::Timer,
                                     public juce::DeletedAtShutdown
        {
        public:
            // Clears the singleton pointer so that getInstance cannot return a deleted object.
            ~LingeringStore() override { clearSingletonInstance(); }

            void keep (const juce::SharedResourcePointer<SharedStore>& store)
            {
                if (! kept.has_value())
                    kept.emplace (store);
                // Starting a running timer begins its interval again: closes at 0 and 1500 ms
                // release the store at 3500 ms, not at 2000.
                startTimer (SharedStore::lingerMilliseconds);
            }

            JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL_INLINE (LingeringStore)

        private:
            void timerCallback() override
            {
                // The timer would repeat otherwise; the next keep starts it again.
                stopTimer();
                kept.reset();
            }

            std::optional<juce::SharedResourcePointer<SharedStore>> kept;
        };
    } // namespace

    SharedStore::Hold::~Hold()
    {
        // This body runs before the store member is destroyed, so the lingering copy is taken
        // while the store is still held and the count does not touch zero in between. On any other
        // thread the hold simply ends.
        if (juce::MessageManager::existsAndIsCurrentThread())
            LingeringStore::getInstance()->keep (store);
    }

    std::size_t hashPath (const juce::Path& path) noexcept
    {
        // The winding rule is hashed as well, since the same outline can fill differently under
        // it. Feeding the seed back in makes the order of the elements count.
        auto seed = combineHashes (path.isUsingNonZeroWinding());
        for (juce::Path::Iterator it (path); it.next();)
            seed = combineHashes (seed, (int) it.elementType, it.x1, it.y1, it.x2, it.y2, it.x3, it.y3);
        return seed;
    }
} // namespace zeltra::Graphics
