/*
 * Lays a soft shadow overlay around a control and paints it, with an optional pill behind a
 * slider's label. Placement derives the overlay's bounds and the casting area from the control's
 * bounds; a change of size or area resets the shadows and asks for a repaint. Painting goes
 * through a cached picture whose source first looks in a store for one with the same key. What
 * paint draws must therefore show in that key as well.
 */
namespace zeltra::Overlay::Graphics
{
    namespace
    {
        struct ShadowSettings
        {
            // The table below fills these by position, so swapping two of the floats here would
            // shift its values without a compile error.
            float angle, scale, distance, startAlpha, endAlpha, startPosition, endPosition;
            int blurRadius;
        };

        // Three shadows of one overhead light spread wide: one left, one straight down, one right.
        constexpr std::array<ShadowSettings, 3> knobShadows { {
            { -110.5f, 0.7766f, 0.46287f, 1.0f, 0.05f, -0.2f, 1.0f, 12 },
            { -90.0f, 0.84f, 0.60265f, 1.0f, 0.0f, 0.0f, 1.2f, 20 },
            { -49.0f, 0.856f, 0.4367f, 1.0f, 0.0f, 0.0f, 0.9f, 14 },
        } };

        constexpr float labelCornerSize = 8.0f;
    } // namespace

    DrawShadow::DrawShadow (juce::Component& targetToShadow)
        : target (targetToShadow)
    {
        for (const auto& settings : knobShadows)
        {
            zeltra::Graphics::Shadow<DrawShadow>::Gradient gradient;
            gradient.startAlpha = settings.startAlpha;
            gradient.endAlpha = settings.endAlpha;
            gradient.startPosition = settings.startPosition;
            gradient.endPosition = settings.endPosition;
            gradient.colour = juce::Colours::black;
            gradient.radial = true;
            shadows.push_back (std::make_unique<zeltra::Graphics::Shadow<DrawShadow>> (
                *this,
                settings.angle,
                settings.scale,
                settings.distance,
                gradient,
                settings.blurRadius));
        }

        setInterceptsMouseClicks (false, false);
        auto picture = std::make_unique<zeltra::Graphics::PixelScaleCachedImage> (*this);
        // The lambda asks for the type when a picture is needed. Asked in this constructor, typeid
        // would still name DrawShadow even for a derived overlay.
        picture->setPictureSource ([this] (float scale, int imageTypeID, const std::function<zeltra::Graphics::Picture()>& paintPicture) {
            // A derived overlay paints more than the key holds: its pictures are its own.
            if (typeid (*this) != typeid (DrawShadow))
                return std::make_shared<const zeltra::Graphics::Picture> (paintPicture());

            const auto backing = getLabelBackingArea();
            // Without a pill the colour goes in as 0, so overlays that differ only in a window
            // colour they don't show still share a picture.
            const PictureKey key { getWidth(), getHeight(), area, opacity, scale, imageTypeID, backing, backing.has_value() ? findColour (juce::ResizableWindow::backgroundColourId).getARGB() : 0u };
            return store->get (key, paintPicture);
        });
        setCachedComponentImage (picture.release());
        updateDrawShadowBounds();
    }

    DrawShadow::~DrawShadow() = default;

    // The size follows from the control's width alone. A width of 80 gives a length of 220 and an
    // overlay of 176 by 220; a 64 by 64 casting area centred on (40, 40) then puts it at (-34,
    // -12), with the area starting near (41.3, 19.1) inside it.
    DrawShadow::Placement DrawShadow::place (juce::Rectangle<float> castingArea, float controlWidth)
    {
        const auto length = heightPerWidth * controlWidth;
        const auto width = juce::roundToInt (widthPerHeight * length);
        const auto height = juce::roundToInt (length);
        const auto centre = castingArea.getCentre();

        // The cast drops the fraction, so the area's centre can land up to a pixel away from the
        // casting centre.
        const auto x = (int) (centre.x + (0.5f - anchorX) * widthPerHeight * length) - width / 2;
        const auto y = (int) (centre.y + (0.5f - anchorY) * length) - height / 2;

        return { { x, y, width, height },
                 { anchorX * (float) width - castingArea.getWidth() / 2.0f,
                   anchorY * (float) height - castingArea.getHeight() / 2.0f,
                   castingArea.getWidth(),
                   castingArea.getHeight() } };
    }

    void DrawShadow::updateDrawShadowBounds()
    {
        const auto bounds = target.getBounds().toFloat();
        const auto w = bounds.getWidth();
        const auto h = juce::jmax (bounds.getHeight(), 0.0f);
        const juce::Rectangle<float> casting { bounds.getX() + areaInset,
                                               bounds.getY() + areaInset,
                                               juce::jmax (w - 2.0f * areaInset, 0.0f),
                                               juce::jmax (juce::jmin (h, w) - 2.0f * areaInset, 0.0f) };
        const auto placed = place (casting, w);
        // Compared before the new area is stored below, or the two would be equal.
        const auto areaChanged = placed.area != area;

        // The shadows' regions are made from the area when a size change resets them: it is stored
        // first. A new area in an unchanged size resets them too.
        area = placed.area;
        // Read before setBounds, which makes the sizes equal and calls resized, and with it
        // resetShadows, at once. An 80 wide control shrinking from 100 to 60 high keeps the
        // overlay at 176 by 220 but lowers the area from 64 to 44, so resized stays silent and the
        // reset below is needed.
        const auto sizeChanged = placed.bounds.getWidth() != getWidth() || placed.bounds.getHeight() != getHeight();
        setBounds (placed.bounds);

        if (areaChanged && ! sizeChanged)
            resetShadows();

        // A plain move changes neither size nor area, so this is what asks for the repaint then.
        followTarget();
    }

    void DrawShadow::updateBounds()
    {
        updateDrawShadowBounds();
    }

    void DrawShadow::resized()
    {
        resetShadows();
    }

    void DrawShadow::resetShadows()
    {
        for (auto& shadow : shadows)
            shadow->reset();

        repaint();
    }

    void DrawShadow::setOpacity (float newOpacity)
    {
        if (juce::approximatelyEqual (opacity, newOpacity))
            return;

        opacity = newOpacity;
        resetShadows();
    }

    void DrawShadow::followTarget()
    {
        if (target.getBounds() == placedTargetBounds)
            return;

        placedTargetBounds = target.getBounds();
        repaint();
    }

    void DrawShadow::paint (juce::Graphics& g)
    {
        paintLabelBacking (g);
        paintShadows (g);
    }

    void DrawShadow::paintShadows (juce::Graphics& g)
    {
        try
        {
            for (auto& shadow : shadows)
            {
                // The shadow draws from its own gradient, so the current opacity is handed over
                // before each draw.
                shadow->gradient.opacity = opacity;
                shadow->draw (g, *store);
            }
        }
        catch (const std::bad_alloc&)
        {
            // No memory for the masks: this paint goes without the shadows.
            for (auto& shadow : shadows)
                shadow->image = {};
        }
    }

    std::optional<juce::Rectangle<float>> DrawShadow::getLabelBackingArea() const
    {
        // Both the picture key and the painting ask here, so they agree on whether there is a pill
        // and where it lies.
        auto* slider = dynamic_cast<juce::Slider*> (&target);
        if (! labelBacking || slider == nullptr)
            return std::nullopt;

        auto& lookAndFeel = slider->getLookAndFeel();
        const auto textBox = getLocalArea (slider, lookAndFeel.getSliderLayout (*slider).textBoxBounds).toFloat();

        // 0 unless an editor drawn by Omni holds the knob.
        auto textWidth = 0.0f;
        if (auto* knob = dynamic_cast<LookAndFeel::Graphics::Knob_V1*> (&lookAndFeel))
            textWidth = knob->getLabelWidth (*slider);

        // Half the text box's height is added as padding: a box 20 high with a 50 wide label gives
        // a pill 60 wide, 5 to spare on either side.
        const auto width = textBox.getHeight() / 2.0f + textWidth;
        return juce::Rectangle<float> (width, textBox.getHeight()).withCentre ({ textBox.getCentreX(), textBox.getCentreY() });
    }

    void DrawShadow::paintLabelBacking (juce::Graphics& g)
    {
        if (const auto backing = getLabelBackingArea())
        {
            g.setColour (findColour (juce::ResizableWindow::backgroundColourId));
            g.fillRoundedRectangle (*backing, labelCornerSize);
        }
    }
} // namespace zeltra::Overlay::Graphics
