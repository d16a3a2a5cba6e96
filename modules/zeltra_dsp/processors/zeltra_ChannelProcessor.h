#pragma once

namespace zeltra::dsp::Channel
{
    /** The polymorphic base of every per-channel stage, so a chain can switch them alike. */
    class CommonProcessor
    {
    public:
        virtual ~CommonProcessor() = default;

        virtual void setBypassed (bool shouldBeBypassed) = 0;

        /** Polarity switch hook; no stage of this library acts on it. */
        virtual void setInverted (bool) {}
    };

    /** An element whose parameter-side calculations can be captured as one record and installed
        elsewhere at a sample boundary. */
    template <typename T>
    concept Publishable = requires (T& element, const T& model, const typename T::Settings& settings)
    {
        {
            model.getSettings()
            } -> std::convertible_to<typename T::Settings>;
        element.apply (settings);
    };

    /** An element whose signal history can turn non-finite, and which can tell and clear it; a
        stage clears such elements (resetNonFiniteElements). */
    template <typename T>
    concept RecoversFromNonFinite = requires (T& element, const T& model)
    {
        {
            model.hasFiniteState()
            } -> std::convertible_to<bool>;
        element.reset();
    };

    /** An element that clears its signal history on request (reset). */
    template <typename T>
    concept Resettable = requires (T& element)
    {
        element.reset();
    };

    /** An element that takes its channel's index, to give each channel its own sequence (dither). */
    template <typename T>
    concept SeedsPerChannel = requires (T& element)
    {
        element.setChannelIndex (std::size_t {});
    };

    /** An element type that processes two channels' blocks in one pass. */
    template <typename T, typename Sample>
    concept ProcessesPairs = requires (T& first, T& second, Sample* firstSamples, Sample* secondSamples, int numSamples)
    {
        T::processPair (first, firstSamples, second, secondSamples, numSamples);
    };

    namespace Detail
    {
        template <typename T, bool = Publishable<T>>
        struct Handover
        {
            template <typename... Args>
            explicit Handover (const Args&...)
            {}
        };

        template <typename T>
        struct Handover<T, true>
        {
            template <typename... Args>
            explicit Handover (const Args&... args)
                : model (args...), exchange (model.getSettings())
            {
            }

            void publish() noexcept { exchange.publish (model.getSettings()); }

            T model;
            SettingsExchange<typename T::Settings> exchange;
        };
    } // namespace Detail

    /** One DSP object per audio channel, switched together.

        Two ways to drive it:
        - directly, from one thread at a time: the element setters through operator[], and the
          stage-wide setBypassed and setSampleRate;
        - across threads: a parameter thread runs change(), which edits the stage's parameter-side
          model (an element of the same type that never processes audio) and publishes its complete
          settings; the audio thread calls pullSettings() between two samples, which installs the
          newest settings into every element at once. Calls to change() must be serialised.
    */
    template <typename T, typename... Args>
    class Processor : public CommonProcessor
    {
    public:
        explicit Processor (std::size_t numChannels, const Args&... args)
            : elements (numChannels, args...), handover (args...)
        {
            if constexpr (SeedsPerChannel<T>)
                for (std::size_t i = 0; i < elements.size(); ++i)
                    elements[i].setChannelIndex (i);
        }

        void setBypassed (bool shouldBeBypassed) override
        {
            elements.forEach ([shouldBeBypassed] (T& element) { element.setBypassed (shouldBeBypassed); });
        }

        /** Call only while no audio is processed (while the host's processing is suspended). */
        virtual void setSampleRate (double newRate)
        {
            elements.forEach ([newRate] (T& element) { element.setSampleRate (newRate); });

            // The newest record must carry the new rate, or a later pull would bring back the old one.
            if constexpr (Publishable<T>)
            {
                handover.model.setSampleRate (newRate);
                handover.publish();
            }
        }

        std::size_t size() const noexcept { return elements.size(); }

        T& operator[] (std::size_t channel) noexcept { return elements[channel]; }
        const T& operator[] (std::size_t channel) const noexcept { return elements[channel]; }

        /** Range-tested access; throws std::out_of_range. Not for the audio thread. */
        T& at (std::size_t channel) { return elements.at (channel); }

        /** Element 0 processes left and element 1 right; a stage with one element leaves right alone. */
        template <typename Sample>
        void process (Sample& left, Sample& right) noexcept
        {
            if (elements.size() > 1)
            {
                elements[0].process (left);
                elements[1].process (right);
            }
            else if (! elements.empty())
            {
                elements[0].process (left);
            }
        }

        /** Blocks of one or two channels (right may be null): element 0 processes left and
            element 1 right, both in one pass where the element type offers it. The same result
            as sample by sample. */
        template <typename Sample>
        void processBlock (Sample* left, Sample* right, int numSamples) noexcept
        {
            if (right != nullptr && elements.size() > 1)
            {
                if constexpr (ProcessesPairs<T, Sample>)
                {
                    T::processPair (elements[0], left, elements[1], right, numSamples);
                }
                else
                {
                    elements[0].process (left, numSamples);
                    elements[1].process (right, numSamples);
                }
            }
            else if (! elements.empty())
            {
                elements[0].process (left, numSamples);
            }
        }

        /** Clears every element's signal history; settings and coefficients stay. */
        void reset() noexcept
        {
            if constexpr (Resettable<T>)
                elements.forEach ([] (T& element) { element.reset(); });
        }

        /** Clears the history of every element whose state is no longer finite; returns true when it did. */
        bool resetNonFiniteElements() noexcept
        {
            bool any = false;

            if constexpr (RecoversFromNonFinite<T>)
            {
                elements.forEach ([&any] (T& element) {
                    if (! element.hasFiniteState())
                    {
                        element.reset();
                        any = true;
                    }
                });
            }

            return any;
        }

        //==============================================================================
        /** Parameter side: edits the model with the given function and publishes its settings. */
        template <typename Change>
        void change (Change&& edit) requires Publishable<T>
        {
            edit (handover.model);
            handover.publish();
        }

        /** Parameter side: the model whose settings the audio thread receives. */
        const T& getModel() const noexcept
            requires Publishable<T>
        {
            return handover.model;
        }

        /** Audio side: installs the newest published settings into every element; returns true when there were any. */
        bool pullSettings() noexcept
            requires Publishable<T>
        {
            if (! handover.exchange.pull())
                return false;

            const auto& settings = handover.exchange.current();
            elements.forEach ([&settings] (T& element) { element.apply (settings); });
            return true;
        }

    private:
        Owner<T> elements;
        Detail::Handover<T> handover;
    };
} // namespace zeltra::dsp::Channel
