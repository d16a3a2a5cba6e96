#pragma once

namespace zeltra::Animation::Random
{
    /** The one random source of the animations: a Mersenne Twister seeded once from the system's random
        device on first use. Tests seed it to make scrambles and shuffles repeatable.
        Message thread only, as the animations that draw from it. */
    std::mt19937& getGenerator();

    /** Restarts the generator from a known seed (tests). */
    void seed (std::uint32_t value);

    /** A whole number drawn uniformly from low to high, both included; low when high is below low. */
    int uniform (int low, int high);

    /** 0 to n - 1 in a random order (forward Fisher-Yates); empty for n <= 0. */
    std::vector<int> getShuffledIndex (int n);

    /** Puts the values in a random order. */
    template <typename Container>
    void shuffle (Container& values)
    {
        std::shuffle (std::begin (values), std::end (values), getGenerator());
    }
} // namespace zeltra::Animation::Random
