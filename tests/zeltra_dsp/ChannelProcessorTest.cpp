/*
 * Checks the container that holds a stage's elements, the stages built on it, and the exchange
 * that carries settings between threads. In a stage, change() edits a model and publishes the
 * result; the elements keep their old settings until pullSettings() takes the newest record. Rate,
 * bypass and direct access through the index operator act on the elements without a pull. The last
 * test runs the exchange with a real producer thread.
 */
#include "DspTestSupport.h"

#include <zeltra_dsp/zeltra_dsp.h>

#include "Varo.h"

#include <numeric>
#include <thread>

namespace
{
    using zeltra::dsp::PurestGain;
    using zeltra::dsp::Channel::Processor;
    using zeltra::dsp::Filter::Pole;
    using zeltra::dsp::Filter::RBJ;
    using zeltra::dsp::Filter::Type;

    using GainStage = Processor<PurestGain>;
    using TiltStage = Processor<Varo>;
    using FilterStage = Processor<RBJ, Type, Pole>;

    // Counts live objects and throws when the construction numbered failAt, counted from 0, is
    // reached; -1 never matches. The counters are static, so a test that relies on failAt must set
    // made to 0 first.
    struct Counted
    {
        inline static int alive = 0;
        inline static int made = 0;

        explicit Counted (int failAt)
        {
            // Throws before alive is raised. The destructor doesn't run for an object whose
            // constructor threw, so the count stays balanced.
            if (made++ == failAt)
                throw std::runtime_error ("no more");

            ++alive;
        }

        ~Counted() { --alive; }
    };

    TEST (Owner, BuildsEveryElementAlikeOrNone)
    {
        Counted::made = 0;
        {
            zeltra::Owner<Counted> owner (3, -1);
            EXPECT_EQ (owner.size(), 3u);
            EXPECT_EQ (Counted::alive, 3);
            EXPECT_THROW (owner.at (3), std::out_of_range);
        }
        EXPECT_EQ (Counted::alive, 0);

        Counted::made = 0;
        // Constructions 0 and 1 succeed and number 2 throws. The two finished elements must be
        // destroyed and the exception passed on.
        EXPECT_THROW (zeltra::Owner<Counted> (4, 2), std::runtime_error);
        EXPECT_EQ (Counted::alive, 0);
    }

    TEST (Owner, ElementsMadeFromACountLieSideBySideAtTheirAlignment)
    {
        // With an alignment of 64 the size is 64 as well, so neighbours in one array are all
        // aligned if the first one is.
        struct alignas (64) Wide
        {
            explicit Wide (double v) : value (v) {}
            double value;
        };

        zeltra::Owner<Wide> owner (3, 1.5);
        for (std::size_t i = 0; i < owner.size(); ++i)
        {
            EXPECT_EQ (&owner[i], &owner[0] + i);
            EXPECT_EQ (reinterpret_cast<std::uintptr_t> (&owner[i]) % 64, 0u);
        }

        // Taking over another owner's elements first destroys its own, then keeps the others alive.
        Counted::made = 0;
        zeltra::Owner<Counted> counted (2, -1), other (3, -1);
        EXPECT_EQ (Counted::alive, 5);
        // Five objects are alive before the move. The two that counted held are destroyed and the
        // three from other remain.
        counted = std::move (other);
        EXPECT_EQ (Counted::alive, 3);
        EXPECT_EQ (counted.size(), 3u);
        // An element allocated on its own can join those built together from a count.
        counted.add (std::make_unique<Counted> (-1));
        EXPECT_EQ (Counted::alive, 4);
    }

    TEST (ChannelProcessor, BypassAndRateReachEveryElement)
    {
        GainStage gain (2);
        TiltStage tilt (2);
        FilterStage filter (2, Type::lowPass, Pole::two);

        // Bypass is set through the common base class, so the call has to reach the elements of
        // each concrete stage.
        for (zeltra::dsp::Channel::CommonProcessor* stage : std::initializer_list<zeltra::dsp::Channel::CommonProcessor*> { &gain, &tilt, &filter })
        {
            stage->setBypassed (true);
            stage->setInverted (true); // no effect anywhere
        }

        gain.setSampleRate (96000.0);
        tilt.setSampleRate (96000.0);
        filter.setSampleRate (96000.0);

        for (size_t channel = 0; channel < 2; ++channel)
        {
            EXPECT_TRUE (gain[channel].isBypassed());
            EXPECT_TRUE (tilt[channel].isBypassed());
            EXPECT_TRUE (filter[channel].isBypassed());
            EXPECT_EQ (gain[channel].getSampleRate(), 96000.0);
            EXPECT_EQ (tilt[channel].getSampleRate(), 96000.0);
            EXPECT_EQ (filter[channel].getSampleRate(), 96000.0);
            EXPECT_EQ (filter[channel].getType(), Type::lowPass);
        }
    }

    // Setting the rate a stage already has must not disturb the tilt's ramp counter or the
    // filter's settings.
    TEST (ChannelProcessor, TheSameRateRecalculatesFiltersAndLeavesTheTiltAlone)
    {
        TiltStage tilt (2);
        tilt.setSampleRate (48000.0);
        tilt[0].setTilt (6.0f);
        const auto counter = tilt[0].getHighShelf().getRampCounter();

        FilterStage filter (2, Type::highPass, Pole::two);
        filter.setSampleRate (48000.0);
        filter[0].setFrequency (100.0f);
        const auto before = filter[0].getSettings();

        tilt.setSampleRate (48000.0);
        filter.setSampleRate (48000.0);

        EXPECT_EQ (tilt[0].getHighShelf().getRampCounter(), counter);
        EXPECT_EQ (filter[0].getSettings(), before);
    }

    TEST (ChannelProcessor, LeftGoesThroughElementZeroAndRightThroughElementOne)
    {
        // With the second element bypassed, an unchanged right sample shows that it went through
        // that element and not the first.
        FilterStage filter (2, Type::lowPass, Pole::two);
        filter.setSampleRate (48000.0);
        filter[1].setBypassed (true);

        auto left = 1.0, right = 1.0;
        filter.process (left, right);
        EXPECT_NE (left, 1.0);
        EXPECT_EQ (right, 1.0);

        // A mono stage leaves the right sample alone.
        FilterStage mono (1, Type::lowPass, Pole::two);
        mono.setSampleRate (48000.0);
        left = right = 1.0f;
        mono.process (left, right);
        EXPECT_NE (left, 1.0);
        EXPECT_EQ (right, 1.0);
    }

    TEST (ChannelProcessor, ChannelsDitherDifferently)
    {
        // Equal states would give both channels the same dither.
        GainStage gain (2);
        EXPECT_NE (gain[0].getDitherState(), gain[1].getDitherState());
        EXPECT_NE (gain[0].getDitherState(), 0u);
        EXPECT_NE (gain[1].getDitherState(), 0u);
    }

    TEST (ChannelProcessor, OnlyNonFiniteElementsAreReset)
    {
        FilterStage filter (2, Type::lowPass, Pole::two);
        filter.setSampleRate (48000.0);
        // One infinite input leaves infinity or NaN in a recursive filter's history, where it
        // would feed every later output. Only the first element gets it.
        auto left = std::numeric_limits<double>::infinity(), right = 0.5;
        filter.process (left, right);
        EXPECT_FALSE (filter[0].hasFiniteState());

        EXPECT_TRUE (filter.resetNonFiniteElements());
        EXPECT_TRUE (filter[0].hasFiniteState());
        // The return value says whether anything was reset, so a second call finds nothing to do.
        EXPECT_FALSE (filter.resetNonFiniteElements());

        left = 0.25;
        filter.process (left, right);
        EXPECT_TRUE (std::isfinite (left));
        EXPECT_NE (right, 0.5); // right kept its history
    }

    //==============================================================================
    TEST (ChannelProcessor, PublishedSettingsReachEveryElementOnlyWhenPulled)
    {
        TiltStage tilt (2);
        tilt.setSampleRate (48000.0);
        tilt.change ([] (Varo& v) {
            v.setTilt (6.0f);
            v.setFrequency (2000.0f);
        });

        // Publishing alone leaves the elements as they were. The first pull reports new settings,
        // the second finds none.
        EXPECT_EQ (tilt[0].getTilt(), 0.0f);
        EXPECT_TRUE (tilt.pullSettings());
        EXPECT_FALSE (tilt.pullSettings());

        for (size_t channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ (tilt[channel].getTilt(), 6.0f);
            // The elements must end with the same targets as the model, and a counter of 0 means
            // that no sample of the new ramp has been processed yet.
            EXPECT_EQ (tilt[channel].getHighShelf().getTargetCoefficients(), tilt.getModel().getHighShelf().getTargetCoefficients());
            EXPECT_EQ (tilt[channel].getHighShelf().getRampCounter(), 0);
        }

        FilterStage filter (2, Type::lowPass, Pole::two);
        filter.setSampleRate (48000.0);
        filter.change ([] (RBJ& f) { f.setFrequency (5000.0f); });
        filter.pullSettings();
        EXPECT_EQ (filter[1].getSettings(), filter.getModel().getSettings());

        GainStage gain (2);
        gain.change ([] (PurestGain& g) { g.setGain (-4.0); });
        gain.pullSettings();
        EXPECT_EQ (gain[0].getGain(), -4.0);
        EXPECT_EQ (gain[1].getGain(), -4.0);
    }

    TEST (ChannelProcessor, ARateChangeOverridesSettingsPublishedBeforeIt)
    {
        TiltStage tilt (2);
        tilt.setSampleRate (44100.0);
        // This record is published at 44100 Hz and still waiting when the rate changes. The later
        // pull must not bring the old rate back, yet the tilt of 6 has to survive.
        tilt.change ([] (Varo& v) { v.setTilt (6.0f); });
        tilt.setSampleRate (96000.0);
        tilt.pullSettings();

        EXPECT_EQ (tilt[0].getSampleRate(), 96000.0);
        // 10 ms at 96000 Hz is 960 samples.
        EXPECT_EQ (tilt[0].getHighShelf().getRampLength(), 960);
        EXPECT_EQ (tilt[0].getTilt(), 6.0f);
        // No sample has been processed, so the new coefficients must be in use at once and not by
        // way of a ramp.
        EXPECT_EQ (tilt[0].getHighShelf().getCoefficientsInUse(), tilt.getModel().getHighShelf().getTargetCoefficients());
    }

    /** Records whose every field carries the same number: a torn one shows mixed numbers. */
    struct Record
    {
        std::array<std::uint64_t, 16> fields {};
    };

    TEST (SettingsExchange, TheConsumerSeesOnlyWholeRecordsInOrder)
    {
        zeltra::dsp::SettingsExchange<Record> exchange;
        constexpr std::uint64_t last = 200000;
        std::atomic<bool> done { false };

        std::thread producer ([&] {
            // Counting starts at 1 because seen uses 0 for nothing received yet.
            for (std::uint64_t i = 1; i <= last; ++i)
            {
                Record r;
                r.fields.fill (i);
                exchange.publish (r);
            }

            done = true;
        });

        std::uint64_t seen = 0;
        bool whole = true, ordered = true;

        while (seen != last)
        {
            // done is read before the pull. If it were read after a failed pull, the producer
            // could publish its last record and set done in between, and the loop would stop
            // without taking that record.
            const auto finished = done.load();

            if (exchange.pull())
            {
                const auto& r = exchange.current();
                whole = whole && std::all_of (r.fields.begin(), r.fields.end(), [&r] (auto f) { return f == r.fields[0]; });
                // Numbers must rise but may skip, since the producer doesn't wait and a newer
                // record can replace one that was not pulled.
                ordered = ordered && r.fields[0] > seen;
                seen = r.fields[0];
            }
            else if (finished)
            {
                break;
            }
        }

        // The thread must be joined before its object goes out of scope, or the program
        // terminates.
        producer.join();
        EXPECT_TRUE (whole);
        EXPECT_TRUE (ordered);
        EXPECT_EQ (seen, last); // the newest record is never lost
    }
} // namespace
