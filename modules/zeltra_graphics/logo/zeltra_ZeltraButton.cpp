/*
 * Paints the logo in one of three looks chosen from the button's state, scaled to the button less
 * its inset. paintButton only guards the call, while paintLogo picks the look and builds a Logo
 * for that one paint.
 */
namespace zeltra::Buttons
{
    Zeltra::Zeltra (const juce::String& name, int insetToUse)
        : juce::Button (name),
          inset (insetToUse)
    {
    }

    Zeltra::~Zeltra() = default;

    void Zeltra::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
    {
        // Nothing a paint throws may reach the host; a missed picture is harmless.
        try
        {
            paintLogo (g, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
        }
        catch (...)
        {
            jassertfalse;
        }
    }

    void Zeltra::paintLogo (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) const
    {
        // Clamped at 0: a button 3 pixels wide with an inset of 2 would otherwise give a width of
        // -1.
        const juce::Rectangle<float> area ((float) inset,
                                           (float) inset,
                                           (float) juce::jmax (0, getWidth() - 2 * inset),
                                           (float) juce::jmax (0, getHeight() - 2 * inset));
        const Graphics::Logo logo;

        // Tested before hover, since a pressed button is usually hovered as well.
        if (shouldDrawButtonAsDown)
        {
            logo.drawStroke (g, area, Graphics::Logo::default3, outlineThickness, 3, 1.0f);
        }
        else if (shouldDrawButtonAsHighlighted)
        {
            logo.drawFill (g, area, 1.0f, true, false);
        }
        else
        {
            const auto off = findColour (juce::TextButton::textColourOffId);
            logo.drawStroke (g, area, { off, off.darker (0.5f), off.darker (1.0f) }, outlineThickness, 3, 1.0f);
        }
    }
} // namespace zeltra::Buttons
