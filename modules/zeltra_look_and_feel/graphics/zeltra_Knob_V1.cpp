/*
 * Draws a rotary knob and its short name label, with all geometry taken from one layout
 * calculation so that JUCE's placement and the painting agree. drawRotarySlider paints back to
 * front: body, pointer, then the label if it is shown. Where the context allows it, the body is a
 * picture that this look-and-feel holds and fetches again from a shared store when its key
 * changes; pointer and label are drawn at each paint. Drawing and measuring the label both go
 * through getKnobLabel, which needs an AudioProcessorEditor above the slider whose look-and-feel
 * is Omni.
 */
namespace zeltra::LookAndFeel::Graphics
{
    namespace
    {
        juce::Colour shadedFaceColour (juce::Colour body, float amount)
        {
            // Lightness exactly one half counts as light.
            const auto largest = juce::jmax (body.getRed(), body.getGreen(), body.getBlue());
            const auto smallest = juce::jmin (body.getRed(), body.getGreen(), body.getBlue());
            // The sum is twice the HSL lightness on a scale of 0 to 510, so 255 is the middle. A
            // body of (40, 60, 80) sums to 120 and is brightened; (200, 150, 100) sums to 300 and
            // is darkened.
            return (int) largest + (int) smallest < 255 ? body.brighter (amount) : body.darker (amount);
        }

        float measureText (const juce::Font& font, const juce::String& text)
        {
            return juce::TextLayout::getStringBounds (font, text).getWidth();
        }
    } // namespace

    // The initialiser list reads the shadow members, so they must stay declared before
    // pointerShadow in the class: members are initialised in declaration order.
    Knob_V1::Knob_V1()
        : pointerShadow (melatonin::ShadowParameters { shadowColour.withAlpha (shadowOpacity), shadowRadius, shadowOffset, 0, false })
    {
    }

    Knob_V1::~Knob_V1() = default;

    // Must stay empty: the value box occupies the same strip as the name label, and painting it
    // would put the value over the name.
    void Knob_V1::drawLabel (juce::Graphics&, juce::Label&)
    {
    }

    juce::Slider::SliderLayout Knob_V1::layoutFor (const juce::Slider& slider) const
    {
        const auto width = slider.getWidth();
        const auto height = slider.getHeight();
        juce::Slider::SliderLayout layout;

        if (labelPosition == 1)
        {
            // With a height of 100 and a label height of 28, the strip starts at y 72 and the gap
            // of 10 leaves 62 for the slider. At a height of 20 the strip takes everything and the
            // rest stays 0 instead of going negative.
            const auto strip = juce::jmin (height, labelHeight);
            layout.textBoxBounds = { 0, height - strip, width, strip };
            auto rest = height - strip;

            if (showLabel)
                rest -= juce::jmin (rest, 10);

            layout.sliderBounds = { 0, 0, width, rest };
        }
        else if (labelPosition == 0)
        {
            const auto strip = juce::jmin (height, labelHeight);
            layout.textBoxBounds = { 0, 0, width, strip };
            auto rest = height - strip;
            auto top = strip;

            if (showLabel)
            {
                // The gap both lowers the top and shortens the rest: a height of 100 and a label
                // height of 28 give a slider area that starts at y 38 and is 62 high.
                const auto gap = juce::jmin (rest, 10);
                top += gap;
                rest -= gap;
            }

            layout.sliderBounds = { 0, top, width, rest };
        }
        else
        {
            layout.sliderBounds = { 0, 0, width, height };
        }

        return layout;
    }

    juce::Slider::SliderLayout Knob_V1::getSliderLayout (juce::Slider& slider)
    {
        return layoutFor (slider);
    }

    // The width alone sets the diameter; the height just centres the knob. Slider bounds of 60 x
    // 80 at the origin give a square of 50 at (5, 15).
    juce::Rectangle<float> Knob_V1::getKnobArea (juce::Slider& slider) const
    {
        const auto bounds = layoutFor (slider).sliderBounds;
        const auto inset = (int) capInset;
        const auto side = juce::jmax (bounds.getWidth() - 2 * inset, 0);
        const auto top = bounds.getY() + (bounds.getHeight() - bounds.getWidth()) / 2 + inset;
        return juce::Rectangle<int> (bounds.getX() + inset, top, side, side).toFloat();
    }

    juce::Colour Knob_V1::getFaceColour (const juce::Slider& slider) const
    {
        return shadedFaceColour (slider.findColour (juce::Slider::backgroundColourId), 0.16f);
    }

    // The rectangle and the rotary angles JUCE passes are ignored: the geometry comes from
    // layoutFor and the sweep from pointerAngleLimit, so changing the slider's rotary parameters
    // does not move the pointer's end stops.
    void Knob_V1::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPosProportional, float, float, juce::Slider& slider)
    {
        drawKnobBody (g, slider);
        drawKnobPointer (g, slider, sliderPosProportional);

        if (showLabel)
            drawKnobLabel (g, slider);
    }

    juce::Path Knob_V1::getExtrusionPath (juce::Slider& slider) const
    {
        const auto knob = getKnobArea (slider);
        // The minimum of 20 holds up to a knob width of 160; beyond that the depth is an eighth of
        // the width.
        const auto depth = juce::jmax (minExtrusionDepth, knob.getWidth() * 0.125f);

        // The lower half-ellipse hangs from the slider bounds' top, so the extrusion follows the knob
        // wherever the label strip puts it.
        const auto ellipseTop = (float) layoutFor (slider).sliderBounds.getY() + depth;

        juce::Path path;
        path.addRectangle (knob.getX(), knob.getY() + knob.getHeight() * 0.5f, knob.getWidth(), depth);
        // JUCE measures these angles clockwise from twelve o'clock, so the segment runs from three
        // o'clock through six to nine: the lower half.
        path.addPieSegment (knob.getX(), ellipseTop, knob.getWidth(), knob.getHeight(), juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi * 3.0f, 0.0f);
        return path;
    }

    void Knob_V1::drawKnobBody (juce::Graphics& g, juce::Slider& slider)
    {
        const auto device = zeltra::Graphics::DevicePixels::of (g);

        if (! device.blitsWholePixels || slider.getWidth() <= 0 || slider.getHeight() <= 0)
        {
            drawKnobExtrusion (g, slider);
            drawKnobCap (g, slider);
            return;
        }

        // The body changes with the knob's size and colour only, but its gradient and ellipses cost more
        // than a blit: it is drawn once for its place on the device and shared.
        const auto area = getKnobArea (slider).getUnion (getExtrusionPath (slider).getBounds()).getSmallestIntegerContainer().expanded (1);
        const auto fraction = device.getFraction (area.getPosition());
        // The slider bounds are part of the key because the cap's gradient spans them, not the
        // knob. capInset and minExtrusionDepth also shape the picture but keep their initial
        // values; a setter for either would have to bring it into the key.
        const KnobBodyKey key { area, layoutFor (slider).sliderBounds, getFaceColour (slider), device.scale, fraction };

        // Comparing with the last key spares the store lookup on repaints where nothing but the
        // pointer moved. Knobs that share this look-and-feel but differ in key replace each
        // other's body here.
        if (body == nullptr || ! (key == bodyKey))
        {
            body = store->get (key, [&] {
                const auto size = device.getPictureSize ({ area.getWidth(), area.getHeight() }, fraction);
                juce::Image picture (juce::Image::ARGB, size.x, size.y, true, zeltra::Graphics::PictureImageType());
                juce::Graphics drawing (picture);
                // Maps slider coordinates into the picture, so the same two methods serve both
                // this path and the direct one.
                drawing.addTransform (device.toPicture (area.getPosition(), fraction));
                drawKnobExtrusion (drawing, slider);
                drawKnobCap (drawing, slider);
                return picture;
            });

            bodyKey = key;
            ++bodyCount;
        }

        device.drawPicture (g, *body, area.getPosition(), fraction);
    }

    void Knob_V1::drawKnobExtrusion (juce::Graphics& g, juce::Slider& slider)
    {
        g.setColour (getFaceColour (slider).darker (0.1f));
        g.fillPath (getExtrusionPath (slider));
    }

    void Knob_V1::drawKnobCap (juce::Graphics& g, juce::Slider& slider)
    {
        const auto bounds = layoutFor (slider).sliderBounds.toFloat();
        const auto knob = getKnobArea (slider);
        const auto face = getFaceColour (slider);

        g.setGradientFill (juce::ColourGradient::vertical (face.withMultipliedLightness (1.5f), bounds.getY(), face.withMultipliedLightness (0.72f), bounds.getBottom()));
        g.fillEllipse (knob);

        g.setColour (face);
        // The smaller flat ellipse leaves a ring of the gradient, capInset wide, visible as the
        // rim.
        g.fillEllipse (knob.reduced (capInset));
    }

    juce::Path Knob_V1::getPointerPath (juce::Slider& slider, float sliderPosProportional) const
    {
        const auto face = getKnobArea (slider).reduced (capInset);
        const auto radius = face.getWidth() * 0.5f;

        // Too small a face leaves no room for a bar of positive length.
        if (radius <= 6.0f)
            return {};

        // Position 0 turns the bar to -140 degrees, 0.5 leaves it upright and 1 turns it to +140.
        // The clamp holds positions outside 0 to 1 at the end stops.
        const auto limit = pointerAngleLimit * 0.017453292f;
        const auto angle = juce::jlimit (juce::jmin (-limit, limit), juce::jmax (-limit, limit), -limit + (limit + limit) * sliderPosProportional);

        juce::Path path;
        // Built upright around the origin, so that the rotation turns it about the knob's centre
        // before the translation moves it there. A face radius of 20 gives a bar from 14 to 3.5
        // above the centre.
        path.addRoundedRectangle (-pointerWidth * 0.5f, 6.0f - radius, pointerWidth, (radius - 6.0f) * pointerLengthRatio, pointerCornerSize, pointerCornerSize);
        path.applyTransform (juce::AffineTransform::rotation (angle).translated (face.getCentre()));
        return path;
    }

    void Knob_V1::drawKnobPointer (juce::Graphics& g, juce::Slider& slider, float sliderPosProportional)
    {
        const auto pointer = getPointerPath (slider, sliderPosProportional);

        if (pointer.isEmpty())
            return;

        g.setColour (slider.findColour (juce::Slider::thumbColourId));
        g.fillPath (pointer);
        // An inner shadow lies on top of its shape, so it has to follow the fill.
        pointerShadow.render (g, pointer);
    }

    juce::String Knob_V1::makeLabelText (const juce::String& componentID)
    {
        const auto name = componentID.fromFirstOccurrenceOf ("_", false, false);

        // These names skip both the initials and the upper-casing: what follows their own first
        // underscore is returned as written, or an empty string if there is none.
        if (name.containsIgnoreCase (zeltra::Identifier<juce::StringRef>::equaliser))
            return name.fromFirstOccurrenceOf ("_", false, false);

        auto text = name.replace ("_", " ");
        const auto words = zeltra::String::toWords (text);

        if (words.size() >= 2)
        {
            juce::String initials;

            for (const auto& word : words)
                initials += word.substring (0, 1);

            text = initials;
        }

        return text.toUpperCase();
    }

    std::optional<Knob_V1::Label> Knob_V1::getKnobLabel (juce::Slider& slider) const
    {
        const auto* editor = slider.findParentComponentOfClass<juce::AudioProcessorEditor>();

        if (editor == nullptr)
            return std::nullopt;

        // The font comes from the editor's look-and-feel, not the slider's, which is this class.
        const auto* omni = dynamic_cast<const Omni*> (&editor->getLookAndFeel());

        if (omni == nullptr)
            return std::nullopt;

        const auto box = layoutFor (slider).textBoxBounds;
        auto font = omni->getCommonFont();
        font.setHeight ((float) box.getHeight());
        font.setExtraKerningFactor (0.025f);
        return Label { makeLabelText (slider.getComponentID()), font, box.toFloat() };
    }

    void Knob_V1::drawKnobLabel (juce::Graphics& g, juce::Slider& slider)
    {
        if (slider.findParentComponentOfClass<juce::AudioProcessorEditor>() == nullptr)
            return;

        // Stored before the Omni check, so getLabelText is up to date even when no label can be
        // drawn. Without an editor the previous text stays.
        labelText = makeLabelText (slider.getComponentID());

        if (const auto label = getKnobLabel (slider))
        {
            g.setFont (label->font);
            g.setColour (slider.findColour (juce::Label::textColourId));
            g.drawText (label->text, label->box, juce::Justification::centred, true);
        }
    }

    float Knob_V1::getLabelWidth (juce::Slider& slider)
    {
        // Measured from the label this slider draws, not the one drawn last, so that whatever sizes
        // itself by it before the knob's first paint (the overlay under the knob paints first) gets
        // the width a repaint gets.
        if (! showLabel)
            return 0.0f;

        // The box does not limit the result: a label too long for its strip is drawn with an
        // ellipsis but reports its full width.
        if (const auto label = getKnobLabel (slider))
            return *store->get (KnobLabelWidthKey { label->font, label->text }, [&] { return measureText (label->font, label->text); });

        return 0.0f;
    }
} // namespace zeltra::LookAndFeel::Graphics
