#pragma once

namespace zeltra
{
    /** Base of every widget that carries a value of its own rather than a host parameter.
        The widget hands out that value, so the panels can bind it to the state tree. */
    class Component : public juce::Component
    {
    public:
        explicit Component (const juce::String& componentID = {})
        {
            setComponentID (componentID);
        }

        ~Component() override = default;

        /** The value the widget shows and edits. */
        virtual juce::Value& getValueObject() = 0;

        /** Called once the widget's value has been bound to the state tree. */
        std::function<void()> onAttach;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Component)
    };
} // namespace zeltra
