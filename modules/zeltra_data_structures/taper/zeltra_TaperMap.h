#pragma once

namespace zeltra::Taper
{
    /** The named tapers a parameter row chooses with its "taper" text. A logarithmic taper's code is its
        percentage. */
    class Map : public zeltra::Map::Instance
    {
    public:
        enum Code
        {
            linear = 0,
            skew = 1000
        };

        /** The one table of the process, made on first use. */
        static const Map& instance()
        {
            static const Map table;
            return table;
        }

    private:
        Map()
        {
            using Id = Identifier<juce::String>;
            map = { { linear, Id::linear }, { skew, Id::skew }, { 1, Id::log1 }, { 2, Id::log2 }, { 3, Id::log3 }, { 4, Id::log4 }, { 5, Id::log5 }, { 10, Id::log10 }, { 15, Id::log15 }, { 20, Id::log20 }, { 25, Id::log25 }, { 30, Id::log30 }, { 35, Id::log35 }, { 40, Id::log40 }, { 45, Id::log45 } };
        }
    };
} // namespace zeltra::Taper
