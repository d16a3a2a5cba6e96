/*
 * Surrounds a knob with two stacked dot rings, a plain one at index 0 and a subdivided one at
 * index 1, and cross-fades between them as the mouse enters and leaves. The constructor builds
 * both rings before it places the marker, because placing reads the first ring's dot size. A new
 * size then reaches both rings through resized.
 */
namespace zeltra::Overlay::Graphics
{
    RotaryMarker::Dots::Dots (int countToUse, int subdivisionsToUse, float sizeToUse)
        : count (countToUse), subdivisions (subdivisionsToUse), size (sizeToUse)
    {
        setInterceptsMouseClicks (false, false);
        // The component takes ownership of this raw pointer and deletes it.
        setCachedComponentImage (new zeltra::Graphics::PixelScaleCachedImage (*this));
    }

    void RotaryMarker::Dots::paint (juce::Graphics& g)
    {
        const auto width = (float) getWidth();
        const juce::Point<float> centre { width / 2.0f, (float) getHeight() / 2.0f };

        if (subdivisions == 0)
        {
            g.setColour (findColour (juce::TextButton::textColourOffId).withAlpha ((juce::uint8) 0x80));
            zeltra::Graphics::Rotary::Dot (centre, width, count, outerOffset, size, rangeDegrees, 0.0f).draw (g);
        }
        else
        {
            g.setColour (findColour (juce::TextButton::textColourOnId));
            zeltra::Graphics::Rotary::DotSub (centre, width, count, subdivisions, outerOffset, size, subDotRatio, rangeDegrees, 0.0f).draw (g);
        }
    }

    RotaryMarker::RotaryMarker (juce::Component& knobToMark)
        : EnterParent (knobToMark), knob (knobToMark)
    {
        dots.push_back (std::make_unique<Dots> (3, 0, 8.0f));
        dots.push_back (std::make_unique<Dots> (3, 4, 8.0f));

        setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*dots[0]);
        // Added hidden, so that only the plain ring shows until a mouse enter fades this one in.
        addChildComponent (*dots[1]);
        updateBounds();
    }

    RotaryMarker::~RotaryMarker()
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        // The animator belongs to the desktop and outlives the marker, so running fades are
        // dropped here; false leaves the rings as they are instead of moving them to their end
        // state.
        for (auto& layer : dots)
            animator.cancelAnimation (layer.get(), false);
    }

    void RotaryMarker::updateBounds()
    {
        auto shift = 0;
        if (auto* knobLook = dynamic_cast<LookAndFeel::Graphics::Knob_V1*> (&knob.getLookAndFeel()))
            shift = juce::roundToInt (knobLook->getMinExtrusionDepth() - dots[0]->size);

        const auto bounds = knob.getBounds();
        // With a shift of 12, a knob 80 wide and 100 high at (50, 30) gets a marker at (30, 22) of
        // 120 by 120, since the height follows the knob's shorter side.
        setBounds (bounds.getX() - margin,
                   bounds.getY() + shift - margin,
                   juce::jmax (bounds.getWidth() + 2 * margin, 0),
                   juce::jmax (juce::jmin (bounds.getHeight(), bounds.getWidth()) + 2 * margin, 0));
    }

    void RotaryMarker::resized()
    {
        for (auto& layer : dots)
            layer->setBounds (getLocalBounds());
    }

    void RotaryMarker::mouseEnterParent (const juce::MouseEvent&)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        animator.fadeOut (dots[0].get(), fadeOutMilliseconds);
        animator.fadeIn (dots[1].get(), fadeInMilliseconds);
    }

    void RotaryMarker::mouseExitParent (const juce::MouseEvent&)
    {
        auto& animator = juce::Desktop::getInstance().getAnimator();
        animator.fadeIn (dots[0].get(), fadeInMilliseconds);
        animator.fadeOut (dots[1].get(), fadeOutMilliseconds);
    }
} // namespace zeltra::Overlay::Graphics
