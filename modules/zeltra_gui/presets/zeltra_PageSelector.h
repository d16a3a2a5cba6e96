#pragma once

namespace zeltra
{
    /** The A/B compare control of the bottom bar: two page buttons and a copy button. Its value is the
        current page's name, bound to the PAGE node. A switch loads the other page's stored values (the first
        switch of an instance makes both pages from the live values); the copy writes the live values into
        the other page. Neither touches the master bypass. Message thread only. */
    class PageSelector : public zeltra::Component,
                         public zeltra::Panel::Sized,
                         private juce::Value::Listener
    {
    public:
        /** A page button drawn as its page name. */
        class TextButton : public juce::TextButton
        {
        public:
            using juce::TextButton::TextButton;
            ~TextButton() override;

            void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        private:
            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextButton)
        };

        PageSelector (zeltra::Model& model, std::unique_ptr<juce::Button> copyButton);
        ~PageSelector() override;

        void resized() override;
        juce::Value& getValueObject() override { return value; }
        zeltra::Panel::Width getPanelWidth() const noexcept override { return zeltra::Panel::Width::threeRowHeights; }

        juce::Button& getButton (std::size_t index) noexcept { return buttons[index]; }

        /** The radio group of the page buttons: the hash of the component ID. */
        static int getRadioGroupID();

    private:
        void valueChanged (juce::Value&) override;
        void switchTo (int pageCode);
        void copyToOtherPage();

        /** The code of the current page; a name from a foreign state counts as the map's default page. */
        int getCurrentPageCode() const;

        const zeltra::Map::Instance& pages;
        zeltra::Model& model;
        juce::Value value;
        zeltra::Owner<juce::Button> buttons;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageSelector)
    };
} // namespace zeltra
