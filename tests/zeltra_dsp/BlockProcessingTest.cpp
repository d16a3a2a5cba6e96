/*
 * Feeds the same noise and the same setting changes to two equal stages, one called block by block
 * and the other sample by sample, and requires identical output. One helper drives both stages;
 * each test supplies the changes to make before a block and the per-sample call. Filters, gain and
 * tilt go through it, and a last test covers a block with no right channel.
 */
#include "DspTestSupport.h"

#include <zeltra_dsp/zeltra_dsp.h>

#include "Varo.h"

namespace
{
    using namespace zeltra::dsp;

    /** Block sizes that put changes mid-ramp, at ramp ends and inside the smoother's chase. */
    const std::vector<int>& blockSizes()
    {
        // There are eleven sizes. The gain test has one request per block, so a size added here
        // needs another entry there.
        static const std::vector<int> sizes { 1, 7, 64, 512, 3, 480, 1000, 33, 2048, 5, 256 };
        return sizes;
    }

    template <typename Sample>
    std::vector<Sample> noiseOf (int count, std::uint32_t seed)
    {
        const auto source = varo::test::noise (count, seed);
        return { source.begin(), source.end() };
    }

    /** Runs the same sequence of changes and blocks through a per-sample pair of elements and a
        block-processed stage, and asks for identical output. */
    template <typename Sample, typename Stage, typename Change, typename PerSample>
    void expectBlocksMatchSamples (Stage& blocks, Stage& samples, Change&& change, PerSample&& perSample)
    {
        // Both stages must arrive in the same state. They get the same changes with the same block
        // index, before any sample of that block.
        const auto total = std::accumulate (blockSizes().begin(), blockSizes().end(), 0);
        // Different seeds for left and right let mixed-up channels show as a mismatch.
        auto left = noiseOf<Sample> (total, 1), right = noiseOf<Sample> (total, 2);
        auto expectedLeft = left, expectedRight = right;
        int start = 0;

        for (size_t b = 0; b < blockSizes().size(); ++b)
        {
            const auto size = blockSizes()[b];
            change (blocks, (int) b);
            change (samples, (int) b);

            blocks.processBlock (left.data() + start, right.data() + start, size);

            for (int n = start; n < start + size; ++n)
                perSample (samples, expectedLeft[(size_t) n], expectedRight[(size_t) n]);

            start += size;
        }

        // Compared exactly, since both paths must do the same arithmetic in the same order.
        for (size_t n = 0; n < left.size(); ++n)
        {
            ASSERT_EQ (left[n], expectedLeft[n]) << "left " << n;
            ASSERT_EQ (right[n], expectedRight[n]) << "right " << n;
        }
    }

    template <typename Sample>
    void checkFilters()
    {
        using Stage = Channel::Processor<Filter::RBJ, Filter::Type, Filter::Pole>;
        Stage blocks (2, Filter::Type::highPass, Filter::Pole::two), samples (2, Filter::Type::highPass, Filter::Pole::two);
        blocks.setSampleRate (48000.0);
        samples.setSampleRate (48000.0);

        expectBlocksMatchSamples<Sample> (
            blocks,
            samples,
            [] (Stage& s, int b) {
                // The first element moves by 50 Hz per block, from 100 to 600 Hz. The second is
                // asked for 300 Hz every time and is bypassed in blocks 3 and 7, so bypass is both
                // entered and left.
                s[0].setFrequency (100.0f + 50.0f * (float) b);
                s[1].setFrequency (300.0f);
                s[1].setBypassed (b % 4 == 3);
            },
            [] (Stage& s, Sample& l, Sample& r) { s.process (l, r); });
    }

    TEST (BlockProcessing, FiltersMatchSampleBySample)
    {
        checkFilters<float>();
        checkFilters<double>();
    }

    template <typename Sample>
    void checkGain()
    {
        using Stage = Channel::Processor<PurestGain>;
        Stage blocks (2), samples (2);

        expectBlocksMatchSamples<Sample> (
            blocks,
            samples,
            [] (Stage& s, int b) {
                // Repeated values cover requests that change nothing, the others cover small and
                // large moves. The second element gets the opposite sign and is bypassed for block
                // 6 only.
                const double requests[] { 0.0, 6.0, 6.0, -3.0, -2.0, 12.0, 12.0, 12.0, 0.0, 0.0, -15.0 };
                s[0].setGain (requests[b]);
                s[1].setGain (-requests[b]);
                s[1].setBypassed (b == 6);
            },
            [] (Stage& s, Sample& l, Sample& r) {
                s[0].process (l);
                s[1].process (r);
            });
    }

    TEST (BlockProcessing, GainMatchesSampleBySample)
    {
        checkGain<float>();
        checkGain<double>();
    }

    TEST (BlockProcessing, TiltMatchesSampleBySample)
    {
        using Stage = Channel::Processor<Varo>;
        Stage blocks (2), samples (2);
        blocks.setSampleRate (48000.0);
        samples.setSampleRate (48000.0);

        expectBlocksMatchSamples<double> (
            blocks,
            samples,
            [] (Stage& s, int b) {
                // Goes through change() and pullSettings() instead of setting the elements
                // directly. Tilt flips every block and frequency follows a cycle of three, so
                // block 3 gets -4 and 800 Hz.
                s.change ([b] (Varo& v) {
                    v.setTilt (b % 2 == 0 ? 9.0f : -4.0f);
                    v.setFrequency (b % 3 == 0 ? 800.0f : 2000.0f);
                });
                s.pullSettings();
                s[1].setBypassed (b == 4);
            },
            [] (Stage& s, double& l, double& r) {
                s[0].process (l);
                s[1].process (r);
            });
    }

    TEST (BlockProcessing, AMonoBlockLeavesTheSecondElementAlone)
    {
        Channel::Processor<Filter::RBJ, Filter::Type, Filter::Pole> stage (2, Filter::Type::lowPass, Filter::Pole::two);
        stage.setSampleRate (48000.0);
        auto samples = noiseOf<float> (64, 3);
        // A null right pointer means mono. The second element must then respond to an impulse just
        // like a filter that has never run.
        stage.processBlock<float> (samples.data(), nullptr, 64);

        auto probe = 1.0, untouched = 1.0;
        Filter::RBJ fresh (Filter::Type::lowPass, Filter::Pole::two);
        fresh.setSampleRate (48000.0);
        stage[1].process (probe);
        fresh.process (untouched);
        EXPECT_EQ (probe, untouched);
    }
} // namespace
