#pragma once

namespace zeltra::Map
{
    /** The kinds of host parameter a row of the parameter description can ask for, by their "type" texts. */
    class AudioParameter : public Instance
    {
    public:
        enum Code
        {
            floatingPoint = 0,
            boolean = 1,
            choice = 2,
            integer = 3
        };

        /** The one table of the process, made on first use. */
        static const AudioParameter& instance()
        {
            static const AudioParameter table;
            return table;
        }

    private:
        AudioParameter()
        {
            using Id = Identifier<juce::String>;
            map = { { floatingPoint, Id::floatingPoint }, { boolean, Id::boolean }, { choice, Id::choice }, { integer, Id::integer } };
        }
    };
} // namespace zeltra::Map
