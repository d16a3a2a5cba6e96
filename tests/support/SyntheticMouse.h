/*
 * Builds a mouse event by hand, so that a test can call a component's handlers without a window or
 * pointer input.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::test
{
    /** A left-button press on the component at the position, for calling its mouse handlers directly. */
    inline juce::MouseEvent mousePressOn (juce::Component& component, juce::Point<float> position = {})
    {
        // One time and one position serve as both the current and the mouse-down values, so the
        // event reads as a single click that has not moved or dragged.
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 position,
                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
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
} // namespace varo::test
