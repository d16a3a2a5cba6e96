/*
 * Checks that the model's state survives saving and restoring, and that data which forms no
 * acceptable tree is refused. A test sets parameters and nodes, turns the state into bytes, alters
 * or forges such a block, and feeds it back to see which values result. Saving goes through the
 * processor, as a host does it, while restoring goes straight to the model because its yes-or-no
 * answer is checked too. An accepted tree takes the place of the old state, even when it is a
 * foreign one.
 */
#include "StateBlock.h"
#include "ModelFixture.h"

namespace varo::test
{
    class StateTest : public ModelTest
    {
    protected:
        juce::MemoryBlock save()
        {
            juce::MemoryBlock block;
            processor->getStateInformation (block);
            return block;
        }

        bool restore (const juce::MemoryBlock& block) { return model().restoreState (block.getData(), (int) block.getSize()); }
    };

    TEST_F (StateTest, RoundTripRestoresParametersAndProductNodes)
    {
        addPanel ("B");
        addPages();
        node ("PRESET").setProperty ("value", "Warm", nullptr);
        set ("OUTPUT", -4.0f);
        set ("BYPASS", 1.0f);
        const auto saved = save();

        // The saved values are overwritten first, so a restore that did nothing could not pass.
        set ("OUTPUT", 0.0f);
        set ("BYPASS", 0.0f);
        node ("PRESET").setProperty ("value", "Other", nullptr);
        ASSERT_TRUE (restore (saved));

        EXPECT_NEAR (valueOf ("OUTPUT"), -4.0f, 1.0e-4f);
        EXPECT_FLOAT_EQ (valueOf ("BYPASS"), 1.0f);
        EXPECT_EQ (node ("PRESET")["value"].toString(), "Warm");
        EXPECT_EQ (node ("PAGE")["value"].toString(), "B");
        EXPECT_TRUE (state().getChildWithName ("PAGE").isValid());
    }

    TEST_F (StateTest, SaveRightAfterAChangeHoldsTheNewValue)
    {
        set ("EQUALISER_TILT", 6.0f);
        // The save follows straight on the change, so it must fetch the current value itself and
        // cannot rely on a later update.
        const auto saved = save();
        const auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
        EXPECT_NEAR ((double) zeltra::ValueTree::getChildWithID (tree, "EQUALISER_TILT")["value"], 6.0, 1.0e-4);
    }

    TEST_F (StateTest, BytesThatFormNoTreeChangeNothing)
    {
        addPanel();
        set ("OUTPUT", -4.0f);
        const auto saved = save();
        const auto before = model().copyState();

        std::vector<juce::MemoryBlock> blobs;
        blobs.emplace_back();
        // Half of a real state, checked further down by its index 1, so new blobs belong after it.
        blobs.emplace_back (saved.getData(), saved.getSize() / 2);
        blobs.emplace_back (saved.getData(), 3);
        // The fixed seed gives the same noise on every run. The range excludes its end, so blocks
        // have 1 to 511 bytes.
        juce::Random random (42);
        for (int i = 0; i < 200; ++i)
        {
            juce::MemoryBlock noise ((size_t) random.nextInt ({ 1, 512 }));
            random.fillBitsRandomly (noise.getData(), noise.getSize());
            blobs.push_back (noise);
        }
        // A tree claiming two billion children, and one nested far deeper than any state.
        blobs.push_back (juce::MemoryBlock ("VARO\0\0\x04\xff\xff\xff\x7f", 11));
        {
            juce::MemoryOutputStream deep;
            // Each round writes a node of type T with no properties and one child, and the next
            // round is that child. Five bytes a level make 500000 bytes; a reader calling itself
            // per level could run out of stack.
            for (int i = 0; i < 100000; ++i)
                for (const char byte : { 'T', '\0', '\0', '\1', '\1' })
                    deep.writeByte (byte);
            blobs.push_back (deep.getMemoryBlock());
        }

        for (const auto& blob : blobs)
        {
            // The answer is ignored because noise may happen to form a tree. The call has to
            // return and leave OUTPUT finite.
            model().restoreState (blob.getData(), (int) blob.getSize());
            EXPECT_TRUE (std::isfinite (valueOf ("OUTPUT")));
        }
        EXPECT_FALSE (restore (juce::MemoryBlock()));
        EXPECT_FALSE (restore (blobs[1]));

        // Random bytes rarely form a tree; when they do, it is accepted like any foreign tree. Here the
        // truncated and hostile blobs, and the original, decide.
        ASSERT_TRUE (restore (saved));
        EXPECT_TRUE (model().copyState().isEquivalentTo (before));
    }

    namespace
    {
        // Written byte by byte: JUCE builds a node of many properties only slowly, which is the point.
        juce::MemoryBlock crowdedState (int numProperties, int numChildren)
        {
            // Follows the order in which ValueTree reads: type, number of properties, each name
            // and value, number of children, then the children. A wrong count would make the
            // reader misread what follows.
            juce::MemoryOutputStream stream;
            stream.writeString ("VARO");
            stream.writeCompressedInt (numProperties);
            for (int i = 0; i < numProperties; ++i)
            {
                stream.writeString ("p" + juce::String (i));
                juce::var (i).writeToStream (stream);
            }
            stream.writeCompressedInt (numChildren);
            for (int i = 0; i < numChildren; ++i)
            {
                stream.writeString ("C");
                stream.writeCompressedInt (0);
                stream.writeCompressedInt (0);
            }
            return stream.getMemoryBlock();
        }
    } // namespace

    // A node with more properties or children than any state the product writes is refused like any
    // other bad state; up to the bounds a state is read (as a foreign tree, so parameters go to defaults).
    TEST_F (StateTest, NodesWithTooManyPropertiesOrChildrenAreRefusedWhole)
    {
        using zeltra::StateData::maxChildrenPerNode;
        using zeltra::StateData::maxPropertiesPerNode;
        struct Case
        {
            int properties, children;
            bool accepted;
        };
        // Each limit is tried exactly, one above, which catches an off-by-one, and far above.
        for (const auto& c : { Case { maxPropertiesPerNode, 0, true },
                               Case { maxPropertiesPerNode + 1, 0, false },
                               Case { 100000, 0, false },
                               Case { 0, maxChildrenPerNode, true },
                               Case { 0, maxChildrenPerNode + 1, false },
                               Case { 0, 200000, false } })
        {
            // Set anew for each case, since an accepted state puts OUTPUT back to 0. So 0 is the
            // sign of acceptance and -4 that of refusal.
            set ("OUTPUT", -4.0f);
            EXPECT_EQ (restore (crowdedState (c.properties, c.children)), c.accepted) << c.properties << " properties, " << c.children << " children";
            EXPECT_NEAR (valueOf ("OUTPUT"), c.accepted ? 0.0f : -4.0f, 1.0e-4f) << c.properties << " properties, " << c.children << " children";
        }
    }

    TEST_F (StateTest, ForeignTreeReplacesTheStateAndParametersReturnToDefaults)
    {
        set ("OUTPUT", -4.0f);
        juce::ValueTree foreign ("SOMETHING_ELSE");
        foreign.setProperty ("version", "9.9.9", nullptr);
        ASSERT_TRUE (restore (varo::test::stateBlockOf (foreign)));

        EXPECT_EQ (state().getType().toString(), "SOMETHING_ELSE");
        EXPECT_FLOAT_EQ (valueOf ("OUTPUT"), 0.0f);
        // The foreign tree came without parameter nodes, so the restore must have added them.
        EXPECT_TRUE (zeltra::ValueTree::getChildWithID (state(), "OUTPUT").isValid());
    }

    TEST_F (StateTest, NonFiniteValuesInARestoredTreeKeepTheParameter)
    {
        set ("OUTPUT", -4.0f);
        set ("EQUALISER_TILT", 2.0f);
        auto tree = model().copyState();
        zeltra::ValueTree::getChildWithID (tree, "OUTPUT").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
        zeltra::ValueTree::getChildWithID (tree, "EQUALISER_TILT").setProperty ("value", "inf", nullptr);
        // A usable value beside a NaN and the text inf: the bad values are skipped one by one,
        // without refusing the whole tree.
        zeltra::ValueTree::getChildWithID (tree, "EQUALISER_Q").setProperty ("value", 0.5, nullptr);
        // Drops the changes recorded so far, so the loop below sees those of the restore.
        processor->changes.clear();

        ASSERT_TRUE (restore (varo::test::stateBlockOf (tree)));
        EXPECT_NEAR (valueOf ("OUTPUT"), -4.0f, 1.0e-4f);
        EXPECT_NEAR (valueOf ("EQUALISER_TILT"), 2.0f, 1.0e-4f);
        EXPECT_NEAR (valueOf ("EQUALISER_Q"), 0.5f, 1.0e-3f);
        for (const auto& [id, value] : processor->changes)
            EXPECT_TRUE (std::isfinite (value)) << id;
    }

    TEST_F (StateTest, RestoreIsAnnouncedOnTheMessageThread)
    {
        struct Counter : juce::ChangeListener
        {
            void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
            int calls = 0;
        } counter;

        model().getStateRestoredBroadcaster().addChangeListener (&counter);
        ASSERT_TRUE (restore (save()));
        EXPECT_FALSE (restore (juce::MemoryBlock ("junk", 4)));
        // Change messages are delivered by the message loop, so it has to run before the count is
        // checked.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        // The counter lives on the stack and must be unregistered before it goes.
        model().getStateRestoredBroadcaster().removeChangeListener (&counter);
        EXPECT_EQ (counter.calls, 1);
    }
} // namespace varo::test
