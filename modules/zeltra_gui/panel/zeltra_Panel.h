#pragma once

namespace zeltra
{
    /** The editor's frame: as large as the editor, it holds the top and the bottom bar, puts the editor's
        rows of panel controls into them, binds each control's value to the model's state tree and lays the
        bars out with the "PANEL_HEIGHT" setting as their height. Message thread only. */
    class Panel : public juce::Component
    {
    public:
        using Rows = zeltra::Owner<zeltra::Owner<juce::Component>>;

        /** How wide a bar control is laid out; controls that do not say take a square of the row height. */
        enum class Width
        {
            rowHeight,
            threeRowHeights, // the A/B page selector
            remainder // the preset selector: what the other controls leave of the bar, shown only in a wide bar
        };

        /** Mixed into bar controls that are not one row height wide. */
        struct Sized
        {
            virtual ~Sized() = default;
            virtual Width getPanelWidth() const noexcept = 0;
        };

        /** One bar; the panel places its children. Paints the window background colour. */
        class PanelComponent : public juce::Component
        {
        public:
            explicit PanelComponent (const juce::String& componentID) { setComponentID (componentID); }
            ~PanelComponent() override = default;

            void paint (juce::Graphics&) override;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelComponent)
        };

        /** Builds the bars, puts row i into bar i, binds every control and runs the controls' onAttach. The
            rows stay the caller's and must outlive the panel. Rows beyond the bars are ignored. */
        Panel (Rows& rows, zeltra::Model& model);
        ~Panel() override;

        /** Binds every control of the bars to the nodes of the model's current state tree, then calls each
            zeltra::Component's onAttach. The constructor does this once; call it again after the model's
            state was replaced, so the controls follow the new tree. */
        void bindToState();

        void resized() override;

        static constexpr int barInset = 2, itemMargin = 2;

        /** Wider bars than this show their preset selector. */
        static constexpr int minimumWidthForRemainder = 220;

        const std::vector<std::unique_ptr<PanelComponent>>& getBars() const noexcept { return bars; }

    private:
        void bind (juce::Component& component);
        void layOutRow (PanelComponent& bar, zeltra::Owner<juce::Component>& row);

        Rows& rows;
        zeltra::Model& model;
        std::vector<std::unique_ptr<PanelComponent>> bars;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
    };
} // namespace zeltra
