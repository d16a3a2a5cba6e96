/*
 * Feeds the model extremely deep input, once as a preset file and once as binary host state, on a
 * worker thread whose stack a recursive reader could exhaust. Parameters must keep their values in
 * both cases.
 */
#include <HostWorkerThread.h>
#include "ModelFixture.h"

namespace
{
    using varo::test::ModelTest;

    // The file a restored host state names is read on every flush, on whatever thread flushes.
    TEST_F (ModelTest, DeeplyNestedPresetFileNeitherCrashesNorMarksTheFlush)
    {
        addPanel();
        const auto file = root.getChildFile ("Deep.zvrp");
        ASSERT_TRUE (file.replaceWithText (varo::test::nestedXml (100000, "<PARAM id=\"OUTPUT\" value=\"9\"/>")));

        auto preset = node ("PRESET");
        preset.setProperty ("value", "Deep", nullptr);
        preset.setProperty ("file", file.getFullPathName(), nullptr);
        preset.setProperty ("isDirty", false, nullptr);

        // The file nests OUTPUT at 9 while the model holds 4, yet the preset must stay unmarked.
        set ("OUTPUT", 4.0f);
        ASSERT_TRUE (varo::test::runOnHostWorkerThread ([this] { model().flushParameters(); }));
        EXPECT_FALSE ((bool) node ("PRESET")["isDirty"]);
        EXPECT_NEAR ((double) node ("OUTPUT")["value"], 4.0, 1.0e-4) << "the flush itself went through";
    }

    TEST_F (ModelTest, DeeplyNestedHostStateIsRefusedOnAHostWorkersStack)
    {
        set ("OUTPUT", 3.0f);
        juce::MemoryOutputStream deep;
        // Each level takes five bytes, and the count of one child is itself written as a length
        // byte plus a value byte.
        for (int i = 0; i < 100000; ++i)
            for (const char byte : { 'T', '\0', '\0', '\1', '\1' }) // type "T", no properties, one child
                deep.writeByte (byte);
        deep.writeByte ('T');
        deep.writeByte ('\0');
        deep.writeByte ('\0');
        deep.writeByte ('\0');

        // Starts as true so that only an actual refusal can turn it false.
        bool restored = true;
        ASSERT_TRUE (varo::test::runOnHostWorkerThread ([&] { restored = model().restoreState (deep.getData(), (int) deep.getDataSize()); }));
        EXPECT_FALSE (restored);
        EXPECT_FLOAT_EQ (valueOf ("OUTPUT"), 3.0f);
    }
} // namespace
