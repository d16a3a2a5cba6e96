/*
 * Keeps one generator for the whole process and builds the bounded draws and shuffles on it, so
 * one call to seed() fixes the results of all that follow.
 */
namespace zeltra::Animation::Random
{
    namespace
    {
        std::uint32_t systemSeed()
        {
            try
            {
                std::random_device device ("/dev/urandom");
                return device();
            }
            catch (...)
            {
                // No random device: the clock still gives each process its own order.
                return (std::uint32_t) juce::Time::getHighResolutionTicks();
            }
        }
    } // namespace

    std::mt19937& getGenerator()
    {
        // Built on the first call, so the system seed is read once.
        static std::mt19937 generator { systemSeed() };
        return generator;
    }

    void seed (std::uint32_t value)
    {
        getGenerator().seed (value);
    }

    int uniform (int low, int high)
    {
        if (high <= low)
            return low;

        return std::uniform_int_distribution<int> (low, high) (getGenerator());
    }

    std::vector<int> getShuffledIndex (int n)
    {
        std::vector<int> index ((size_t) juce::jmax (0, n));
        std::iota (index.begin(), index.end(), 0);

        // Swaps place p with one from p to n - 1: for n = 4 and p = 1, j is 0 to 2 and the partner
        // 1 to 3.
        for (int p = 0; p + 1 < n; ++p)
            if (const auto j = uniform (0, n - 1 - p); j != 0)
                std::swap (index[(size_t) p], index[(size_t) (p + j)]);

        return index;
    }
} // namespace zeltra::Animation::Random
