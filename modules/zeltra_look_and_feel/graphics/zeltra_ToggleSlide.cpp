/*
 * Draws a toggle as a cap sliding in a grooved track, horizontal when the button is wider than it
 * is high and vertical otherwise. drawToggleButton paints the background first and the cap over
 * it. Both take their geometry from getTrackArea and their state from isEngaged, so groove colour
 * and cap position change together. Nothing is stored between paints apart from the settings and
 * the two shadow objects.
 */
namespace zeltra::LookAndFeel::Graphics::Toggle
{
    Slide::Slide()
        : grooveShadow (melatonin::ShadowParameters { shadowColour.withAlpha (shadowOpacity), shadowRadius, shadowOffset, 0, false }), capShadow (melatonin::ShadowParameters { shadowColour.withAlpha (shadowOpacity), shadowRadius, shadowOffset, 0, false })
    {
    }

    Slide::~Slide() = default;

    juce::Colour Slide::getCapColour (const juce::ToggleButton& button) const
    {
        // Lightness exactly one half counts as light.
        const auto body = button.findColour (juce::TextButton::buttonColourId);
        const auto largest = juce::jmax (body.getRed(), body.getGreen(), body.getBlue());
        const auto smallest = juce::jmin (body.getRed(), body.getGreen(), body.getBlue());
        return (int) largest + (int) smallest < 255 ? body.brighter (0.15f) : body.darker (0.15f);
    }

    juce::Colour Slide::getOnColour (const juce::ToggleButton& button) const
    {
        return button.findColour (juce::TextButton::buttonOnColourId);
    }

    bool Slide::isEngaged (const juce::ToggleButton& button) const
    {
        // Engaged means that the toggle state differs from inverted, so flipping inverted swaps
        // the two ends for the same toggle state.
        return button.getToggleState() != inverted;
    }

    juce::Rectangle<float> Slide::getTrackArea (const juce::ToggleButton& button) const
    {
        // The margin is cut to whole pixels, here and in getTrackCornerSize; both need the same
        // rounding for the track's ends to stay half circles.
        const auto margin = (int) trackMargin;
        return juce::Rectangle<int> (margin, margin, juce::jmax (button.getWidth() - 2 * margin, 0), juce::jmax (button.getHeight() - 2 * margin, 0))
            .toFloat();
    }

    float Slide::getTrackCornerSize (const juce::ToggleButton& button) const
    {
        const auto margin = (int) trackMargin;
        return (float) juce::jmax (juce::jmin (button.getWidth(), button.getHeight()) - 2 * margin, 0) * 0.5f;
    }

    juce::Rectangle<float> Slide::getGrooveArea (const juce::ToggleButton& button) const
    {
        return getTrackArea (button).reduced (inset);
    }

    juce::Rectangle<float> Slide::getCapArea (const juce::ToggleButton& button) const
    {
        const auto track = getTrackArea (button);
        const auto side = juce::jmin (track.getWidth(), track.getHeight());
        const auto engaged = isEngaged (button);
        // The shift points towards the middle from either end. If the track were (2, 2, 56, 26)
        // and the inset 4, the side would be 26: the engaged slot starts at x 30 and the released
        // one at 4, giving caps at x 34 and 8, each 18 wide.
        const auto shift = engaged ? -0.5f * inset : 0.5f * inset;

        // The slot stops half an inset short of the track's end, towards the middle.
        const auto slot = button.getWidth() > button.getHeight()
                              ? juce::Rectangle<float> ((engaged ? track.getRight() - side : track.getX()) + shift,
                                                        track.getY(),
                                                        side,
                                                        track.getHeight())
                              : juce::Rectangle<float> (track.getX(), (engaged ? track.getY() : track.getBottom() - side) - shift, track.getWidth(), side);
        return slot.reduced (inset);
    }

    void Slide::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
    {
        drawToggleBackground (g, button);
        drawToggleCap (g, button);
    }

    void Slide::drawToggleBackground (juce::Graphics& g, juce::ToggleButton& button)
    {
        const auto track = getTrackArea (button);
        const auto corner = getTrackCornerSize (button);
        const auto capColour = getCapColour (button);

        juce::Path trackShape;
        trackShape.addRoundedRectangle (track, corner);
        // The gradient reaches its lighter end 5 units above the track's bottom, and the rest
        // keeps that colour.
        g.setGradientFill (juce::ColourGradient::vertical (capColour.withMultipliedLightness (0.5f), track.getY(), capColour.withMultipliedLightness (1.5f), track.getBottom() - 5.0f));
        g.fillPath (trackShape);

        juce::Path groove;
        // The groove's radius is the track's less half the inset, held at zero so that a small
        // button can't make it negative.
        groove.addRoundedRectangle (getGrooveArea (button), juce::jmax (0.0f, (corner * 2.0f - inset) * 0.5f));
        g.setColour (isEngaged (button) ? getOnColour (button) : capColour.darker (1.0f));
        g.fillPath (groove);
        grooveShadow.render (g, groove);
    }

    void Slide::drawToggleCap (juce::Graphics& g, juce::ToggleButton& button)
    {
        const auto cap = getCapArea (button);
        const auto colour = getCapColour (button);

        juce::Path capShape;
        capShape.addEllipse (cap);
        capShadow.render (g, capShape);

        // The gradient runs from light at the top to dark at the bottom and stays visible as a
        // rim, one inset wide, around the flat face drawn last.
        g.setGradientFill (juce::ColourGradient::vertical (colour.withMultipliedLightness (2.0f), cap.getY(), colour.withMultipliedLightness (0.72f), cap.getBottom()));
        g.fillPath (capShape);

        g.setColour (colour.brighter (0.1f));
        g.fillEllipse (cap.reduced (inset));
    }
} // namespace zeltra::LookAndFeel::Graphics::Toggle
