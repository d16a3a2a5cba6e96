#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::test
{
    /** A mouse event at a point of a component, from the main mouse source, as a window would deliver it. */
    inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 position,
                 mods,
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY,
                 &component,
                 &component,
                 now,
                 position,
                 now,
                 1,
                 false };
    }

    /** Holds the global modifier state (the buttons JUCE believes are down) for a scope. */
    class ScopedModifiers
    {
    public:
        explicit ScopedModifiers (juce::ModifierKeys mods) : previous (juce::ModifierKeys::currentModifiers)
        {
            juce::ModifierKeys::currentModifiers = mods;
        }

        ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = previous; }

        ScopedModifiers (const ScopedModifiers&) = delete;
        ScopedModifiers& operator= (const ScopedModifiers&) = delete;

    private:
        juce::ModifierKeys previous;
    };
} // namespace varo::test
