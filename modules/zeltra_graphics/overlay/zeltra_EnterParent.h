#pragma once

namespace zeltra::Mouse
{
    /** Tells its owner when the mouse enters or leaves another component. The report comes later, on the
        message thread, and only when the state differs from the last one reported, so an enter and an
        exit that both happen before the message loop turns report nothing. The watched component's own
        children count as part of it. Message thread only. */
    class EnterParent
    {
    public:
        explicit EnterParent (juce::Component& componentToWatch);
        virtual ~EnterParent();

        virtual void mouseEnterParent (const juce::MouseEvent&) = 0;
        virtual void mouseExitParent (const juce::MouseEvent&) = 0;

        bool isMouseOverParent() const noexcept { return mouseOver; }

        /** The listener registered on the watched component (and its children). */
        juce::MouseListener& getMouseListener() noexcept { return listener; }

    protected:
        juce::Component& parent;

    private:
        class Helper : public juce::MouseListener,
                       public juce::AsyncUpdater
        {
        public:
            explicit Helper (EnterParent& ownerToTell) : owner (ownerToTell) {}

            void mouseEnter (const juce::MouseEvent&) override;
            void mouseExit (const juce::MouseEvent&) override;
            void handleAsyncUpdate() override;

        private:
            EnterParent& owner;
        };

        void remember (const juce::MouseEvent&, bool isOver);

        Helper listener { *this };
        bool notifiedOver = false;
        bool mouseOver = false;
        std::optional<juce::MouseEvent> lastEvent;

        JUCE_DECLARE_NON_COPYABLE (EnterParent)
    };
} // namespace zeltra::Mouse
