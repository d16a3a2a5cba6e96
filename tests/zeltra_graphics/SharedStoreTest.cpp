/*
 * Exercises SharedStore, which makes a value through a callback on the first get for a key and
 * hands out the held one afterwards. Two small key types, one leading to images and one to floats,
 * let the tests fill the byte bound for pictures and the count bound for the rest separately. A
 * get may make a value and push others out, so the tests use peek to see what is held without
 * making anything. Nested gets, calls from another thread and the delayed release after the last
 * Hold follow.
 */
#include "HostWorkerThread.h"

#include <zeltra_graphics/zeltra_graphics.h>

#include <gtest/gtest.h>

namespace
{
    using zeltra::Graphics::SharedStore;

    struct SquareKey
    {
        using Value = juce::Image;
        int side = 0;
        bool operator== (const SquareKey&) const = default;
    };

    // Hashes like SquareKey, so the two kinds share index slots and only the key type tells them apart.
    struct WidthKey
    {
        using Value = float;
        int side = 0;
        bool operator== (const WidthKey&) const = default;
    };

    // A single-channel picture counts one byte per pixel in the store, so square (4) and square
    // (5) together hold 16 + 25 = 41 bytes.
    juce::Image square (int side)
    {
        return juce::Image (juce::Image::SingleChannel, side, side, true, juce::SoftwareImageType());
    }
} // namespace

// The specialisation must come before the first get with this key, because that is where the
// template is instantiated.
template <>
struct std::hash<SquareKey>
{
    std::size_t operator() (const SquareKey& key) const noexcept { return (std::size_t) key.side; }
};

template <>
struct std::hash<WidthKey>
{
    std::size_t operator() (const WidthKey& key) const noexcept { return (std::size_t) key.side; }
};

TEST (SharedStore, MakesEachValueOnceAndKeepsKindsApart)
{
    SharedStore store;
    int made = 0;

    const auto first = store.get (SquareKey { 4 }, [&] { ++made; return square (4); });
    const auto again = store.get (SquareKey { 4 }, [&] { ++made; return square (4); });
    const auto width = store.get (WidthKey { 4 }, [&] { ++made; return 1.5f; });
    const auto other = store.get (SquareKey { 5 }, [&] { ++made; return square (5); });

    EXPECT_EQ (made, 3);
    // Both sides are pointers, so this asks for the same object and not merely an equal picture.
    EXPECT_EQ (first, again);
    EXPECT_EQ (*width, 1.5f);
    EXPECT_EQ (other->getWidth(), 5);
    EXPECT_EQ (store.getMadeCount<SquareKey>(), 2);
    EXPECT_EQ (store.getMadeCount<WidthKey>(), 1);
    EXPECT_EQ (store.getHeldPictureBytes(), 16u + 25u);
    EXPECT_EQ (store.getHeldShapeCount(), 1u);

    // Clearing drops the values and also sets the made counts back to zero.
    store.clear();
    EXPECT_EQ (store.peek (SquareKey { 4 }), nullptr);
    EXPECT_EQ (store.getMadeCount<SquareKey>(), 0);
    EXPECT_EQ (store.getHeldPictureBytes(), 0u);
}

TEST (SharedStore, TheLeastRecentlyUsedOfEachSortGoesPastItsBound)
{
    // Pictures by bytes: three 10 × 10 masks fit in 300 bytes, a fourth pushes out the least recent.
    SharedStore store (300, 2);
    // The keys differ but each picture is 10 × 10, so the three fill the 300 bytes exactly.
    for (int side : { 10, 11, 12 })
        store.get (SquareKey { side }, [&] { return square (10); });
    store.get (SquareKey { 10 }, [] { return square (10); }); // used again: now the most recent
    // This would bring the total to 400 bytes. Key 11 goes, since key 10 was just used again.
    store.get (SquareKey { 13 }, [] { return square (10); });

    EXPECT_NE (store.peek (SquareKey { 10 }), nullptr);
    EXPECT_EQ (store.peek (SquareKey { 11 }), nullptr);
    EXPECT_NE (store.peek (SquareKey { 12 }), nullptr);
    EXPECT_EQ (store.getHeldPictureBytes(), 300u);

    // Shapes by count, without touching the pictures.
    for (int side : { 1, 2, 3 })
        store.get (WidthKey { side }, [&] { return (float) side; });
    EXPECT_EQ (store.peek (WidthKey { 1 }), nullptr);
    EXPECT_NE (store.peek (WidthKey { 3 }), nullptr);
    EXPECT_EQ (store.getHeldShapeCount(), 2u);
    EXPECT_EQ (store.getHeldPictureBytes(), 300u);

    // A picture larger than the whole bound is made and handed out, and nothing goes for it.
    const auto huge = store.get (SquareKey { 100 }, [] { return square (100); });
    // The picture takes 10000 bytes against a bound of 300, so the caller's pointer is the only
    // way to reach it.
    EXPECT_EQ (huge->getWidth(), 100);
    EXPECT_EQ (store.peek (SquareKey { 100 }), nullptr);
    EXPECT_NE (store.peek (SquareKey { 12 }), nullptr);
}

TEST (SharedStore, AValueMayBeMadeFromOthersOfTheStore)
{
    SharedStore store (1000, 1);
    // The inner get runs while the outer value is still being made, so the store has to allow a
    // get from inside a callback.
    const auto outer = store.get (SquareKey { 8 }, [&] {
        const auto width = store.get (WidthKey { 8 }, [] { return 8.0f; });
        return square ((int) *width);
    });

    EXPECT_EQ (outer->getWidth(), 8);
    EXPECT_NE (store.peek (WidthKey { 8 }), nullptr);
    EXPECT_EQ (store.peek (SquareKey { 8 }), outer);
}

TEST (SharedStore, OtherThreadsGetValuesThatNoOneKeeps)
{
    SharedStore store;
    std::shared_ptr<const juce::Image> fromWorker;
    ASSERT_TRUE (varo::test::runOnHostWorkerThread ([&] { fromWorker = store.get (SquareKey { 6 }, [] { return square (6); }); }));

    ASSERT_NE (fromWorker, nullptr);
    EXPECT_EQ (fromWorker->getWidth(), 6);
    // The worker's value lives only through the returned pointer: it is neither held nor counted
    // as made.
    EXPECT_EQ (store.getHeldValueCount(), 0u);
    EXPECT_EQ (store.getMadeCount<SquareKey>(), 0);
}

TEST (SharedStore, TheEditorsStoreStaysAWhileAfterTheLastHoldGoes)
{
    using Shared = juce::SharedResourcePointer<SharedStore>;
    ASSERT_FALSE (Shared::getSharedObjectWithoutCreating().has_value()) << "no store is made before an editor";

    {
        const SharedStore::Hold hold;
        hold->get (SquareKey { 3 }, [] { return square (3); });
    }

    {
        // The returned pointer keeps the store alive itself, so this scope must end before the
        // wait below.
        const auto lingering = Shared::getSharedObjectWithoutCreating();
        ASSERT_TRUE (lingering.has_value()) << "a reopen soon after finds the store warm";
        EXPECT_NE ((*lingering)->peek (SquareKey { 3 }), nullptr);
    }

    // The release needs a running message loop; the extra 500 ms leave it room to happen.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (SharedStore::lingerMilliseconds + 500);
    EXPECT_FALSE (Shared::getSharedObjectWithoutCreating().has_value()) << "a host with no editor open keeps no pictures";
}
