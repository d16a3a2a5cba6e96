#pragma once

namespace zeltra::dsp
{
    /** The left and right channel's values side by side, so one instruction does the same
        arithmetic on both. Each lane is computed exactly as a lone double would be (the same
        operations in the same order), so a stereo pair run this way gives the same samples as
        each channel run on its own, as long as the build contracts neither into fused
        multiply-adds.
    */
#if defined(__GNUC__) && ! defined(ZELTRA_DSP_PLAIN_LANES)
    typedef double StereoLanes __attribute__ ((vector_size (16)));
#else
    struct StereoLanes
    {
        double lane[2];

        double operator[] (int i) const noexcept { return lane[i]; }

        friend StereoLanes operator+ (StereoLanes a, StereoLanes b) noexcept { return { { a.lane[0] + b.lane[0], a.lane[1] + b.lane[1] } }; }
        friend StereoLanes operator- (StereoLanes a, StereoLanes b) noexcept { return { { a.lane[0] - b.lane[0], a.lane[1] - b.lane[1] } }; }
        friend StereoLanes operator* (double a, StereoLanes b) noexcept { return { { a * b.lane[0], a * b.lane[1] } }; }
        friend StereoLanes operator* (StereoLanes a, StereoLanes b) noexcept { return { { a.lane[0] * b.lane[0], a.lane[1] * b.lane[1] } }; }
    };
#endif

    /** How a block run loads its per-channel values into a lane and stores them back: double for
        one channel, StereoLanes for two. */
    template <typename Lane>
    struct Lanes;

    template <>
    struct Lanes<double>
    {
        static constexpr std::size_t width = 1;

        static double load (const double* values) noexcept { return values[0]; }
        static void store (double lane, double* values) noexcept { values[0] = lane; }
    };

    template <>
    struct Lanes<StereoLanes>
    {
        static constexpr std::size_t width = 2;

        static StereoLanes load (const double* values) noexcept { return StereoLanes { values[0], values[1] }; }

        static void store (StereoLanes lane, double* values) noexcept
        {
            values[0] = lane[0];
            values[1] = lane[1];
        }
    };
} // namespace zeltra::dsp
