#pragma once

namespace zeltra::Button
{
    /** A row of mutually exclusive buttons editing one text value: the n-th button stands for the option
        with code n of a map. Clicking a button writes its option's name into the value; writing a name
        into the value switches its button on. A name outside the map shows the map's default button and
        stays in the value until a button is clicked. Message thread only; every notification, from the
        value or a button, arrives asynchronously. */
    class Group : public zeltra::Component,
                  public juce::Value::Listener
    {
    public:
        /** The map must outlive the group. */
        Group (const juce::String& componentID, const juce::var& initialValue, const Map::Instance& optionMap);
        ~Group() override;

        /** When set, lays the buttons out in the group's local bounds in place of the equal-width row. */
        std::function<void (juce::Rectangle<int>)> onLayout;

        /** Called first on every value notification that reaches the group, with the value that changed. */
        std::function<void (juce::Value&)> onValueChange;

        /** Takes the button, makes it a toggle of this group's radio group and adds it at the row's end. */
        void addButton (std::unique_ptr<juce::Button> button);

        void resized() override;
        juce::Value& getValueObject() override { return value; }
        void valueChanged (juce::Value&) override;

        const std::vector<std::unique_ptr<juce::Button>>& getButtons() const noexcept { return buttons; }
        int getSelectedIndex() const noexcept { return selectedIndex; }

        /** The radio group ID of a group's buttons: the hash of its component ID, never 0, which JUCE
            takes for no radio group at all. */
        static int getRadioGroupID (const juce::String& componentID);

    private:
        std::optional<int> findShownCode() const;

        juce::Value value;
        const Map::Instance& optionMap;
        int selectedIndex = 0;
        std::vector<std::unique_ptr<juce::Button>> buttons;

        // The value as the group last saw it, through its own write or a value notification.
        juce::String lastSeenValue;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Group)
    };
} // namespace zeltra::Button

namespace zeltra::Buttons
{
    /** An icon button showing an eighth note, the same drawing in every state; as a toggle it shows
        faded while off. */
    class EighthNote : public juce::Button
    {
    public:
        explicit EighthNote (const juce::String& buttonName = {});
        ~EighthNote() override;

        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EighthNote)
    };
} // namespace zeltra::Buttons
