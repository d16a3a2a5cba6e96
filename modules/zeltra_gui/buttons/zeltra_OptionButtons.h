#pragma once

namespace zeltra::Button
{
    /** An icon button that offers every option of a map in a pop-up menu, the current one ticked;
        the chosen option's name becomes the widget's value. Message thread only. */
    class Options : public zeltra::Component
    {
    public:
        Options (const juce::String& name, const Map::Instance& map, std::unique_ptr<juce::Button> button, juce::var startValue, juce::PopupMenu::Options::PopupDirection direction);
        ~Options() override;

        /** Called after a menu choice has changed the value. */
        std::function<void()> onValueChange;

        void resized() override;
        juce::Value& getValueObject() override { return value; }

        /** The menu as it would open now: a header, a separator and one item per option. A value that
            names no option ticks nothing. */
        juce::PopupMenu getMenu() const;

        /** Opens the menu asynchronously above or below the widget. */
        void showMenu();

        /** The handler that takes the menu's answer (0 when dismissed). It holds the widget weakly,
            so an answer that arrives after the widget is gone does nothing. */
        std::function<void (int)> action (int currentCode);

        juce::Button& getButton() const noexcept { return *button; }

    private:
        void menuItemChosen (int itemID);

        const Map::Instance& optionMap;
        juce::Value value;
        std::unique_ptr<juce::Button> button;
        juce::String name;
        juce::PopupMenu::Options::PopupDirection direction;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Options)
    };

    /** An icon button that toggles between the options with codes 1 (off) and 2 (on) of a map.
        Any other value shows the button off and is left as it is. Message thread only. */
    class ToggleValue : public zeltra::Component,
                        public juce::Value::Listener
    {
    public:
        ToggleValue (const juce::String& componentID, const Map::Instance& map, std::unique_ptr<juce::Button> button, const juce::String& startName);
        ~ToggleValue() override;

        /** Called on every change of the value, wherever it came from. */
        std::function<void()> onValueChange;

        void resized() override;
        juce::Value& getValueObject() override { return value; }
        void valueChanged (juce::Value&) override;

        juce::Button& getButton() const noexcept { return *button; }

    protected:
        /** Shows the value on the button without running its click handler. */
        void showValueOnButton();

        const Map::Instance& optionMap;
        juce::Value value;
        std::unique_ptr<juce::Button> button;

    private:
        void buttonClicked();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleValue)
    };

    /** The light/dark toggle: a stored "DESKTOP" starts at the desktop's current appearance, a name
        the appearance map does not hold starts at its default. */
    class ToggleAppearance : public ToggleValue
    {
    public:
        ToggleAppearance (std::unique_ptr<juce::Button> button, const juce::String& startAppearance);
        ~ToggleAppearance() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleAppearance)
    };
} // namespace zeltra::Button
