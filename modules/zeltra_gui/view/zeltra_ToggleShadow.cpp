/*
 * Paints the recess a push toggle sits in, and the cap's shadow while the toggle state equals the
 * look's inverted flag. updateBounds derives the cap's area from the target's bounds and extrusion
 * depth, and paint centres the socket on that stored area. Button callbacks only ask for a
 * repaint; state and look are read afresh in paint.
 */
namespace zeltra::Overlay::Graphics
{
    ToggleShadow::ToggleShadow (juce::Component& targetToShadow)
        : DrawShadow (targetToShadow),
          button (dynamic_cast<juce::ToggleButton*> (&targetToShadow))
    {
        if (button != nullptr)
            button->addListener (this);

        ToggleShadow::updateBounds();
    }

    ToggleShadow::~ToggleShadow()
    {
        // The button is held by plain pointer, so the overlay must be destroyed before its target.
        if (button != nullptr)
            button->removeListener (this);
    }

    void ToggleShadow::updateBounds()
    {
        auto offset = 0.0f;
        if (auto* push = dynamic_cast<LookAndFeel::Graphics::Toggle::Push*> (&target.getLookAndFeel()))
            offset = push->getExtrusionDepth() * 0.5f;

        const auto bounds = target.getBounds().toFloat();
        const auto w = bounds.getWidth();
        const auto h = juce::jmax (bounds.getHeight(), 0.0f);
        // Capped at the height so that h - m cannot go negative. A target 40 wide and 50 high with
        // an offset of 6 leaves 44, which the width limits to a 40 by 40 cap before the inset.
        const auto m = juce::jmin (offset, h);
        const juce::Rectangle<float> cap { bounds.getX() + areaInset,
                                           bounds.getY() + m + areaInset,
                                           juce::jmax (w - 2.0f * areaInset, 0.0f),
                                           juce::jmax (juce::jmin (h - m, w) - 2.0f * areaInset, 0.0f) };
        const auto placed = place (cap, w);
        capArea = placed.area;
        setBounds (placed.bounds);
        followTarget();
    }

    juce::Colour ToggleShadow::getSocketColour (juce::Colour buttonColour)
    {
        const auto r = (int) buttonColour.getRed(), gr = (int) buttonColour.getGreen(), b = (int) buttonColour.getBlue();
        // Halfway between the strongest and weakest channel, scaled to 0..1; it picks one
        // direction for all three channels. Grey 200 is light and darkens to 173, while grey 50 is
        // dark and lightens to 76.
        const auto lightness = (float) (juce::jmax (r, gr, b) + juce::jmin (r, gr, b)) / 2.0f / 255.0f;
        constexpr float inverseContrast = 1.0f / socketContrast;

        const auto shift = [lightness, inverseContrast] (int channel) {
            const auto value = lightness >= 0.5f ? (float) channel * inverseContrast
                                                 : 255.0f - (float) (255 - channel) * inverseContrast;
            return (juce::uint8) juce::jlimit (0, 255, (int) value);
        };

        return juce::Colour (shift (r), shift (gr), shift (b), buttonColour.getAlpha());
    }

    void ToggleShadow::paint (juce::Graphics& g)
    {
        if (button == nullptr)
            return;

        auto* push = dynamic_cast<LookAndFeel::Graphics::Toggle::Push*> (&button->getLookAndFeel());
        if (push == nullptr)
            return;

        const auto buttonWidth = (float) button->getWidth();
        const auto buttonHeight = (float) button->getHeight();
        const auto socketHeight = buttonHeight - juce::jmin (push->getExtrusionDepth() * 0.5f, buttonHeight);
        const auto socket = juce::Rectangle<float> (buttonWidth, socketHeight).withCentre (capArea.getCentre());

        const auto base = getSocketColour (button->findColour (juce::TextButton::buttonColourId));
        // The gradient ends ten units below the socket, so the bottom edge stops short of the
        // lightest tone.
        g.setGradientFill (juce::ColourGradient (base.withMultipliedLightness (0.72f), 0.0f, socket.getY(), base.withMultipliedLightness (1.5f), 0.0f, socket.getY() + socketHeight + 10.0f, false));
        g.fillEllipse (socket);

        const auto inset = push->getCapInset();
        // The inset is limited to half of each side, so a large one shrinks the ellipse to nothing
        // and no further.
        const auto inner = socket.reduced (juce::jmin (inset, socket.getWidth() / 2.0f), juce::jmin (inset, socket.getHeight() / 2.0f));
        const auto darker = [] (juce::uint8 channel) { return (juce::uint8) ((float) channel * 0.8f); };
        g.setColour (juce::Colour (darker (base.getRed()), darker (base.getGreen()), darker (base.getBlue()), base.getAlpha()));
        g.fillEllipse (inner);

        // The cap casts its shadow only while it stands up.
        if (button->getToggleState() == push->inverted)
            paintShadows (g);
    }

    void ToggleShadow::buttonClicked (juce::Button*)
    {
        repaint();
    }

    void ToggleShadow::buttonStateChanged (juce::Button*)
    {
        // JUCE also reports hover and press changes here, so the picture is redrawn without a
        // completed click.
        repaint();
    }
} // namespace zeltra::Overlay::Graphics
